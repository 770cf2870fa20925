/*
 * Two separate ways for a sprite to answer touch. SpriteTouch polls the pointer each frame and
 * raises its events from m_isDown, which a press on its own collider sets and the next release
 * clears. SpriteTouchScale polls nothing and tweens its node when the toolkit calls its press and
 * release handlers.
 */
#include "gameplay/input/sprite_touch.h"

#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/tween/node_tweens.h"
#include "gameplay/input/input_util.h"
#include "gameplay/input/pointer_poll.h"

namespace gameplay {

void SpriteTouch::Describe(eng::Type<SpriteTouch>& type) {
    type.Field("layerMask", &SpriteTouch::layerMask)
        .Field("checkOnKGUI", &SpriteTouch::checkOnKGUI)
        .Field("onClick", &SpriteTouch::m_onClick)
        .Field("onDown", &SpriteTouch::m_onDown)
        .Field("onUp", &SpriteTouch::m_onUp);
}

bool SpriteTouch::touchEnable() const { return m_col && m_col->enabled(); }

void SpriteTouch::SetTouchEnable(bool enable) {
    if (m_col) m_col->SetEnabled(enable);
}

void SpriteTouch::OnWake() { m_col = Get<eng::Collider>(); }

bool SpriteTouch::FirstUnderPointerIsMine() const {
    eng::QueryFilter filter;
    filter.mask = layerMask;
    eng::vec3 point = PointerWorldPoint(world(), eng::Camera::MainOf(world()));
    // The query must return this very collider, so layerMask has to include its layer, and another
    // collider returned instead blocks the tap.
    return eng::Physics::AtPoint(eng::vec2(point), filter) == m_col.get();
}

void SpriteTouch::OnFrame() {
    if (!m_col || !m_col->enabled()) return;
    PointerFrame pointer = PollPointer(world());
    if (pointer.wentDown && !(checkOnKGUI && InputUtil::CheckMouseOnUI()) && FirstUnderPointerIsMine()) {
        m_isDown = true;
        m_touchTimeDelta = world().time().realTime;
        m_onDown.Invoke();
    }
    // Not an else: a tap that starts and ends in one frame raises onDown, onClick and onUp in that
    // order. onUp follows wherever the finger lifts.
    if (m_isDown && pointer.wentUp) {
        if (world().time().realTime - m_touchTimeDelta < kClickTime && FirstUnderPointerIsMine()) m_onClick.Invoke();
        m_isDown = false;
        m_onUp.Invoke();
    }
}

void SpriteTouchScale::Describe(eng::Type<SpriteTouchScale>& type) {
    type.Field("scale", &SpriteTouchScale::scale)
        .Field("during", &SpriteTouchScale::during)
        .Field("baseScale", &SpriteTouchScale::baseScale);
}

// The target is worked out from baseScale, not the current scale, so repeated presses don't add
// up: 1 with scale 0.1 gives 1.1.
void SpriteTouchScale::OnPress(eng::ui::PointerData&) { eng::tween::Scale(node(), baseScale * (1 + scale), during); }

void SpriteTouchScale::OnRelease(eng::ui::PointerData&) { eng::tween::Scale(node(), baseScale, during); }

}  // namespace gameplay
