/*
 * Lets a pointer pick up a node, carry it and let it go. OnFrame turns the polled pointer into a
 * press (m_isDown), then DragStep for each frame it is held and ReleaseStep when it ends; the
 * first DragStep that passes the veto runs BeginStep, which saves the pose and lifts the sprites.
 * ReleaseStep either leaves the target where it is or has BackPosition return or destroy it by the
 * chosen effect. Listeners and message handlers may destroy the drag, so methods hold a Ref to
 * themselves and test it after calling out.
 */
#include "gameplay/drag/sprite_drag.h"

#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/world.h"
#include "engine/tween/node_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/tweens.h"
#include "gameplay/input/input_util.h"
#include "gameplay/input/pointer_poll.h"

namespace gameplay {

using eng::Node;
using eng::vec2;
using eng::vec3;
namespace tween = eng::tween;

void SpriteDrag::Describe(eng::Type<SpriteDrag>& type) {
    // EndDragAndBackPosition is overloaded, so the cast at its handler picks the form without
    // arguments.
    type.Field("dragTarget", &SpriteDrag::dragTarget)
        .Field("rayCastCamera", &SpriteDrag::rayCastCamera)
        .Field("dragRayCastMask", &SpriteDrag::dragRayCastMask)
        .Field("dropRayCastMask", &SpriteDrag::dropRayCastMask)
        .Field("dragCheckKGUI", &SpriteDrag::dragCheckKGUI)
        .Field("dragIgnoreTop", &SpriteDrag::dragIgnoreTop)
        .Field("dropIgnoreBottom", &SpriteDrag::dropIgnoreBottom)
        .Field("isDragOriginPoint", &SpriteDrag::isDragOriginPoint)
        .Field("dragOffset", &SpriteDrag::dragOffset)
        .Field("dragOffsetZ", &SpriteDrag::dragOffsetZ)
        .Field("dragChangeScale", &SpriteDrag::dragChangeScale)
        .Field("dragChangeRotate", &SpriteDrag::dragChangeRotate)
        .Field("dragSortLayerName", &SpriteDrag::dragSortLayerName)
        .Field("dragChangeOrder", &SpriteDrag::dragChangeOrder)
        .Field("triggerPos", &SpriteDrag::triggerPos)
        .Field("triggerType", &SpriteDrag::triggerType)
        .Field("triggerRadius", &SpriteDrag::triggerRadius)
        .Field("triggerRange", &SpriteDrag::triggerRange)
        .Field("sendHoverEvent", &SpriteDrag::sendHoverEvent)
        .Field("onHoverMethodName", &SpriteDrag::onHoverMethodName)
        .Field("onHoverOutMethodName", &SpriteDrag::onHoverOutMethodName)
        .Field("onDropMethodName", &SpriteDrag::onDropMethodName)
        .Field("releaseAutoBack", &SpriteDrag::releaseAutoBack)
        .Field("backEffect", &SpriteDrag::backEffect)
        .Field("backDuring", &SpriteDrag::backDuring)
        .Field("tweenEase", &SpriteDrag::tweenEase)
        .Field("moveEnable", &SpriteDrag::moveEnable)
        .Field("touchEnable", &SpriteDrag::m_touchEnable)
        .Field("canDrag", &SpriteDrag::m_canDrag)
        .Handler("BackPosition", &SpriteDrag::BackPosition)
        .Handler("EndDragAndBackPosition", static_cast<void (SpriteDrag::*)()>(&SpriteDrag::EndDragAndBackPosition))
        .Handler("PauseDragState", &SpriteDrag::PauseDragState)
        .Handler("ResumeDragState", &SpriteDrag::ResumeDragState);
}

void SpriteDrag::SetUp() {
    // OnFirstFrame, OnFrame and BackPosition all call this, and whichever comes first does the
    // work. Later calls must not read the pose again, as the target may have moved by then.
    if (setUp_) return;
    setUp_ = true;
    if (!dragTarget) dragTarget = node();
    // Filled after dragTarget, because it falls back to it.
    if (!triggerPos) triggerPos = dragTarget;
    if (!rayCastCamera) rayCastCamera = eng::Camera::MainOf(world());
    Node* t = dragTarget.get();
    m_defaultPosition = t->position();
    m_defaultScale = t->localScale();
    m_defaultRotation = t->localAngles();
    spriteRender = t->FindBelow<eng::SpriteView>(true);
    m_sortLayerName = spriteRender ? spriteRender->drawLayer : "Default";
    if (dragSortLayerName.empty()) dragSortLayerName = m_sortLayerName;
}

void SpriteDrag::OnFirstFrame() { SetUp(); }
void SpriteDrag::OnEnabled() { m_isDown = m_isDragging = false; }
void SpriteDrag::OnDisabled() { m_isDown = m_isDragging = false; }

void SpriteDrag::SetCanDrag(bool value) {
    m_canDrag = value;
    if (!value) m_isDown = m_isDragging = false;
}

vec3 SpriteDrag::orginToTriggerOffset() const {
    // Added to the trigger's position this gives the target's: a target at x 5 and a trigger at x
    // 3 give 2.
    if (!dragTarget || !triggerPos) return vec3(0);
    return dragTarget->position() - triggerPos->position();
}

vec3 SpriteDrag::FingerAt(float z) const {
    // Only x and y follow the pointer; the caller chooses the depth, so a dragged node keeps its
    // own z.
    vec3 p = PointerWorldPoint(world(), rayCastCamera.get());
    return vec3(p.x, p.y, z);
}

bool SpriteDrag::PressIsMine() const {
    eng::QueryFilter filter;
    filter.mask = dragRayCastMask;
    auto hits = eng::Physics::AllAtPoint(vec2(FingerAt(0)), filter);
    if (hits.empty()) return false;
    // With dragIgnoreTop this node's collider must be the first hit; without it, a place anywhere
    // among the hits is enough. Only a collider on this very node counts, not one on a child.
    if (dragIgnoreTop) return hits.front()->node() == node();
    for (auto* c : hits)
        if (c->node() == node()) return true;
    return false;
}

void SpriteDrag::OnFrame() {
    if (!isActiveAndEnabled() || !m_touchEnable) return;
    SetUp();
    PointerFrame pointer = PollPointer(world());
    // A second finger freezes the drag: the target neither moves nor is released until one touch
    // or none is left.
    if (pointer.touchCount > 1) return;
    if (pointer.wentDown) {
        if (!m_isDown && canDrag() && !InputUtil::isOnUI && !(dragCheckKGUI && InputUtil::CheckMouseOnUI()) &&
            PressIsMine()) {
            m_isDown = true;
            m_downTime = static_cast<float>(world().time().realTime);
            m_mousePressPosition = vec3(eng::Input::Of(world()).pointerPosition(), 0);
        }
        // A touch that came and went within the frame.
        if (m_isDown && (pointer.wentUp || !pointer.held)) ReleaseStep();
        // The frame of the press ends here, so a drag begins on the next frame at the earliest.
        return;
    }
    if (!m_isDown) return;
    if (pointer.held && !pointer.wentUp)
        DragStep();
    else
        ReleaseStep();
}

void SpriteDrag::OnFocusChanged(bool focused) {
    // Losing focus ends a running drag like a normal release, with its return and messages.
    if (!focused && canDrag() && m_isDragging) ReleaseStep();
}

void SpriteDrag::DragStep() {
    if (m_isPauseDrag) return;
    eng::Ref<SpriteDrag> self(this);
    if (enabled() && !m_isDragging) BeginStep();
    if (!self || !dragTarget) return;
    if (enabled() && m_isDragging && moveEnable) {
        // The follow starts at 0.3 in BeginStep and gains 0.01 a frame, reaching 1 after about 70
        // frames. With the target at 0 and its goal at 10, the first step covers 0.31 of the gap
        // and lands on 3.1, the second 0.32 of the remaining 6.9 and lands near 5.3. At 1 the
        // target sits on its goal.
        if (m_dragMoveDamp < 1) m_dragMoveDamp = std::min(1.0f, m_dragMoveDamp + 0.01f);
        Node* t = dragTarget.get();
        // Either the target's origin goes to the finger plus dragOffset, or the target stays held
        // at the spot where it was gripped.
        vec3 offset = isDragOriginPoint ? vec3(dragOffset, 0) : m_dragOffset;
        m_currentPosition = FingerAt(t->position().z) + offset;
        t->SetPosition(t->position() + (m_currentPosition - t->position()) * m_dragMoveDamp);
    }
    if (sendHoverEvent) Report(onHoverMethodName, false);
    if (self) OnDragAction.Invoke(this);
}

void SpriteDrag::BeginStep() {
    if (m_isPauseDrag || !enabled() || !m_isDown) return;
    // Asked again each frame the finger stays down; a refusal ends with the press.
    if (DragValidCheckEvent.isSet() && !DragValidCheckEvent.Ask()) return;
    eng::Ref<SpriteDrag> self(this);
    // Called before anything is changed, so these listeners still see the target in its resting
    // pose and not yet dragging.
    OnPrevBeginDragAction.Invoke(this);
    if (!self || !dragTarget) return;
    m_dragMoveDamp = 0.3f;
    m_isDragging = true;
    Node* t = dragTarget.get();
    // Stopped before the pose is read, so no older tween keeps moving the target while it is
    // carried.
    tween::StopAll(t);
    // The pose is saved before scale, rotation and depth are changed, since it is what the release
    // returns to.
    m_cachePosition = t->position();
    m_cacheScale = t->localScale();
    m_cacheRotation = t->localAngles();
    hasCache_ = true;
    if (dragChangeScale != 1) tween::Scale(t, m_cacheScale * dragChangeScale, 0.25f);
    if (dragChangeRotate != 0) tween::LocalRotate(t, m_cacheRotation + vec3(0, 0, dragChangeRotate), 0.4f);
    t->SetPosition(t->position() + vec3(0, 0, dragOffsetZ));
    m_currentPosition = m_cachePosition;
    m_dragOffset = vec3(0);
    LiftRenderers();
    vec2 screen = rayCastCamera ? rayCastCamera->WorldToScreen(t->position())
                                : eng::Input::Of(world()).screen().WorldToScreen(t->position());
    m_screenPosition = vec3(screen, t->position().z);
    // Taken after the depth shift and at the same z, so the offset is flat. A target at x 5
    // gripped at x 4.6 gives 0.4, and a finger at x 7 then aims it at 7.4.
    if (!isDragOriginPoint) m_dragOffset = t->position() - FingerAt(t->position().z);
    OnBeginDragAction.Invoke(this);
}

void SpriteDrag::ReleaseStep() {
    if (m_isPauseDrag) return;
    // Cleared even for a press that never became a drag; the next check ends such a press without
    // return or messages.
    m_isDown = false;
    if (!enabled() || !m_isDragging || !dragTarget) return;
    m_isDragging = false;
    Node* t = dragTarget.get();
    // The pick-up tweens may still be running and would work against those that bring the pose
    // back.
    tween::StopAll(t);
    if (dragChangeScale != 0) tween::Scale(t, m_cacheScale, 0.25f);
    if (dragChangeRotate != 0) tween::LocalRotate(t, m_cacheRotation, 0.25f);
    eng::Ref<SpriteDrag> self(this);
    if (releaseAutoBack) {
        BackPosition();
    } else {
        // Only the depth shift is undone: x and y stay where the target was let go.
        t->SetPosition(t->position() - vec3(0, 0, dragOffsetZ));
        RestoreRenderers();
    }
    if (!self) return;
    if (sendHoverEvent) Report(onDropMethodName, true);
    if (self) OnEndDragAction.Invoke(this);
}

// The first collider under the trigger (all of them, without dropIgnoreBottom) hears the
// message with what is dragged, unless it is the drag's own; the drag's own object then hears
// it with every collider found. Over nothing, or only over itself, a hover is also a hover-out.
void SpriteDrag::Report(const std::string& method, bool drop) {
    Node* trigger = triggerPos ? triggerPos.get() : dragTarget.get();
    if (!trigger) return;
    Colliders found = QueryTrigger(trigger, triggerType, triggerRadius, triggerRange, dropRayCastMask, -100, 100);
    eng::Ref<Node> self(node());
    // A drop over nothing goes on: no collider hears it, but the drag's own node still gets the
    // message with an empty list.
    if (found.empty() && !drop) {
        node()->Message(onHoverOutMethodName, {}, eng::Receiver::Optional);
        return;
    }
    eng::Value dragged(dragTarget.get());
    size_t considered = dropIgnoreBottom ? std::min<size_t>(1, found.size()) : found.size();
    bool onlyItself = found.size() == 1 && found.front()->node() == node();
    for (size_t i = 0; i < considered; ++i) {
        eng::Ref<eng::Collider> each(found[i]);
        if (each && each->node() != node()) each->node()->Message(method, dragged, eng::Receiver::Optional);
    }
    if (!self) return;
    if (!drop && onlyItself) node()->Message(onHoverOutMethodName, {}, eng::Receiver::Optional);
    if (self) node()->Message(method, eng::Value::Boxed(found), eng::Receiver::Optional);
}

void SpriteDrag::LiftRenderers() {
    // The flag lets the order be raised once per lift. With an order of 3 and a change of 100, a
    // second pass would make 203, and RestoreRenderers would bring it down only to 103.
    if (lifted_ || !dragTarget) return;
    lifted_ = true;
    for (auto* r : dragTarget->FindAllBelow<eng::SpriteView>()) {
        r->drawLayer = dragSortLayerName;
        r->drawOrder += dragChangeOrder;
    }
}

// Only what a drag lifted is put back, so a return asked for without a drag changes no order.
void SpriteDrag::RestoreRenderers() {
    if (!lifted_) return;
    lifted_ = false;
    for (auto* r : node()->FindAllBelow<eng::SpriteView>()) {
        r->drawLayer = m_sortLayerName;
        // Subtracting keeps order changes made by others during the drag, but it relies on
        // dragChangeOrder being the same as at the lift.
        r->drawOrder -= dragChangeOrder;
    }
}

void SpriteDrag::BackPosition() {
    SetUp();
    // Before any drag, "back" is the pose of the first frame.
    if (!hasCache_) {
        // hasCache_ stays false here, so until a first drag each call takes the defaults afresh.
        m_cachePosition = m_defaultPosition;
        m_cacheScale = m_defaultScale;
        m_cacheRotation = m_defaultRotation;
    }
    eng::Ref<SpriteDrag> self(this);
    OnTweenStartAction.Invoke(this);
    if (!self || !dragTarget) return;
    Node* t = dragTarget.get();
    const float d = backDuring;
    // The component is off while the return runs, so OnFrame takes no new press in the meantime.
    auto startReturn = [this] {
        returning_ = true;
        SetEnabled(false);
    };
    // The tween may outlive the component, so the callback holds a Ref and not a bare this. The
    // drag is enabled again before the listeners hear of the return.
    auto back = [self] {
        if (!self) return;
        self->returning_ = false;
        self->SetEnabled(true);
        self->Returned();
    };
    auto gone = [self] {
        if (self) self->ReturnedGone();
    };
    switch (backEffect) {
        case DragBackEffect::TweenPosition: {
            startReturn();
            tween::LocalRotate(t, m_cacheRotation, d).Eased(tweenEase);
            tween::Scale(t, m_cacheScale, d).Eased(tweenEase);
            // The flight keeps the depth of the drag; the saved z and the draw order come back
            // together on arrival. Only the move carries the callback, as all three tweens last
            // equally long.
            vec3 to(m_cachePosition.x, m_cachePosition.y, t->position().z);
            tween::Move(t, to, d).Eased(tweenEase).Done([self, back] {
                if (!self) return;
                if (self->dragTarget) self->dragTarget->SetPosition(self->m_cachePosition);
                self->RestoreRenderers();
                back();
            });
            break;
        }
        case DragBackEffect::TweenScale:
            startReturn();
            RestoreRenderers();
            // The target jumps home at zero size and grows there, so no flight is seen and the
            // draw order can be restored at once.
            t->SetPosition(m_cachePosition);
            t->SetLocalScale(vec3(0));
            t->SetLocalAngles(m_cacheRotation);
            tween::Scale(t, m_cacheScale, d).Eased(tweenEase).Done(back);
            break;
        case DragBackEffect::ScaleDestroy:
            startReturn();
            tween::Scale(t, vec3(0), d).Eased(tweenEase).Done(gone);
            break;
        case DragBackEffect::FadeOutDestroy: {
            startReturn();
            auto* group = t->Add<eng::ui::UiGroup>();
            group->blocksTouches = false;
            tween::Fade(group, 0, d).Eased(tweenEase).Done(gone);
            break;
        }
        case DragBackEffect::Destroy:
            eng::Destroy(t);
            break;
        // None and Immediately both end here. The pose is set in one step, the component stays
        // enabled, and OnTweenBackAction is not called.
        default:
            RestoreRenderers();
            t->SetPosition(m_cachePosition);
            t->SetLocalAngles(m_cacheRotation);
            t->SetLocalScale(m_cacheScale);
            break;
    }
}

void SpriteDrag::Returned() {
    eng::Ref<SpriteDrag> self(this);
    OnTweenBackAction.Invoke(this);
    if (!self) return;
    OnTweenBackActionOnce.Invoke(this);
    if (!self) return;
    // Both the added and the persistent listeners are emptied, so the next return does not call
    // them again.
    OnTweenBackActionOnce.RemoveAllListeners();
    OnTweenBackActionOnce.persistent.clear();
}

// The target goes first (at the end of this frame), then the listeners hear of the return.
void SpriteDrag::ReturnedGone() {
    if (dragTarget) eng::Destroy(dragTarget.get());
    Returned();
}

void SpriteDrag::PauseDragState() {
    // Only a running drag can be paused. While the flag is set DragStep, BeginStep and ReleaseStep
    // return at once, so the target stays put and lifted.
    if (!m_isDragging || m_isPauseDrag) return;
    m_isPauseDrag = true;
    SetEnabled(false);
    m_isDown = m_isDragging = false;
}

void SpriteDrag::ResumeDragState() {
    if (!m_isPauseDrag) return;
    m_isPauseDrag = false;
    SetEnabled(true);
    // OnEnabled clears this flag, so it is raised only after SetEnabled.
    m_isDragging = true;
}

void SpriteDrag::EndDragAndBackPosition() {
    // ReleaseStep does nothing while paused or not dragging, so a paused drag is resumed first.
    // For a drag that is not paused this call has no effect.
    ResumeDragState();
    ReleaseStep();
}

void SpriteDrag::EndDragAndBackPosition(vec3 position) {
    // Replaces the saved position before the release, so the return goes there. It matters only
    // with releaseAutoBack, since a release in place does not read it.
    m_cachePosition = position;
    EndDragAndBackPosition();
}

void SpriteDrag::SetDefaultPosition(vec3 worldPosition) {
    // BackPosition uses this value only until the first drag begins; from then on it returns to
    // the pose saved by the latest drag.
    m_defaultPosition = worldPosition;
    if (dragTarget) dragTarget->SetPosition(worldPosition);
}
void SpriteDrag::SetDefaultRotation() {
    // Takes no new default: it turns the target back to the rotation SetUp recorded, as
    // SetDefaultScale does for the scale.
    if (dragTarget) dragTarget->SetLocalAngles(m_defaultRotation);
}
void SpriteDrag::SetDefaultScale() {
    if (dragTarget) dragTarget->SetLocalScale(m_defaultScale);
}

}  // namespace gameplay
