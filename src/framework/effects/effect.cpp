/*
 * Moves nodes in and out of view with tweens and reports the start or end of each move through
 * events. Effect supplies the delays and the bus listener, and UIEffect overrides show() and
 * disAppear() to slide between two points worked out on the first frame. AppearInOutScreen stands
 * apart from Effect and guards its calls with its own showing flag. Tween callbacks go through
 * WhileAlive, because a tween can outlast the component that started it.
 */
#include "framework/effects/effect.h"

#include <algorithm>

#include "engine/render/sprite_renderer.h"
#include "engine/tween/node_tweens.h"
#include "engine/tween/sequence.h"
#include "framework/audio/audio_manager.h"
#include "framework/bus/messenger.h"
#include "framework/screen/screen_util.h"

namespace framework {

namespace {

// A missing clip plays nothing.
void Play(const std::shared_ptr<eng::SoundClip>& clip) {
    if (clip) AudioManager::Instance()->PlaySoundEffect(clip, 1, 0);
}

// A callback of a tween on some node that runs only while the component that asked lives.
template <class C, class F>
std::function<void()> WhileAlive(C* component, F&& fn) {
    // The moved node may be another than the component's own, so the component is tested when the
    // callback runs, not when it is made.
    eng::Ref<C> self(component);
    return [self, fn = std::forward<F>(fn)] {
        if (self) fn(self.get());
    };
}

// The world width of what the sprite on the node covers.
float SpriteWidth(const eng::Node* node) {
    auto* view = node->Get<eng::SpriteView>();
    // The scale check also keeps the division below from dividing by zero. A width of 0 makes the
    // caller place the sprite by the bare screen edge.
    if (!view || !view->sprite || view->sprite->pixelsPerUnit <= 0) return 0;
    const eng::Sprite& s = *view->sprite;
    // A sprite of 200 by 100 pixels at 100 pixels per unit is 2 by 1 units; with its pivot at
    // (0.5, 0.5) the lowest corner is (-1, -0.5).
    eng::vec2 size = s.rect.size() / s.pixelsPerUnit;
    eng::vec2 lo = -s.pivot * size;
    float minX = 0, maxX = 0;
    // The bits of i choose the corner: 0 to 3 give (0,0), (1,0), (0,1) and (1,1). All four are
    // converted because on a rotated node any of them can be the outermost. The first one seeds
    // both limits, so that the initial 0 never counts as a corner.
    for (int i = 0; i < 4; ++i) {
        eng::vec2 corner = lo + size * eng::vec2(i & 1, i >> 1);
        float x = node->ToWorldPoint({corner, 0}).x;
        minX = i ? std::min(minX, x) : x;
        maxX = i ? std::max(maxX, x) : x;
    }
    return maxX - minX;
}

}  // namespace

// --- Effect

void Effect::Describe(eng::Type<Effect>& type) {
    type.Field("effectTarget", &Effect::effectTarget)
        .Field("autoShow", &Effect::autoShow)
        .Field("delay", &Effect::delay)
        .Field("disappearDelay", &Effect::disappearDelay)
        .Field("showDisAppearEffect", &Effect::showDisAppearEffect)
        .Field("OnShowEnd", &Effect::OnShowEnd)
        .Field("OnDisAppearEnd", &Effect::OnDisAppearEnd)
        .Handler("show", &Effect::show)
        .Handler("disAppear", &Effect::disAppear);
}

// Sent without arguments, which has to match the Listener<> that OnEnabled registers. Disabled
// effects have left the bus and do not hear it.
void Effect::DisAppearUI() { Messenger::DispatchEvent(EVENT_UI_DISAPPEAR_EFFECT); }

void Effect::OnEnabled() {
    Messenger::AddListener(EVENT_UI_DISAPPEAR_EFFECT, Listener<>(this, &Effect::OnDisappearBroadcast));
}

void Effect::OnDisabled() {
    // A listener built anew from the same receiver and method equals the one added, so no handle
    // has to be stored.
    Messenger::RemoveListener(EVENT_UI_DISAPPEAR_EFFECT, Listener<>(this, &Effect::OnDisappearBroadcast));
}

void Effect::OnDisappearBroadcast() {
    if (showDisAppearEffect) delayDisAppear(disappearDelay);
}

void Effect::delayShow(float seconds) {
    // A delay this short runs show() within the call itself, without a routine.
    if (seconds <= 0.01f) {
        show();
        return;
    }
    // On a component that is not active and enabled the request is dropped, not kept for later.
    if (isActiveAndEnabled()) StartRoutine(ShowAfter(seconds));
}

// Less strict than delayShow: the node has to be active, but the component itself may be disabled.
void Effect::delayDisAppear(float seconds) {
    if (seconds <= 0.01f) {
        disAppear();
        return;
    }
    // A wait needs a live object; on an inactive one there is nothing to wait on.
    if (node()->activeInTree()) StartRoutine(DisAppearAfter(seconds));
}

eng::Routine Effect::ShowAfter(float seconds) {
    co_await eng::Wait(seconds);
    show();
}

eng::Routine Effect::DisAppearAfter(float seconds) {
    co_await eng::Wait(seconds);
    disAppear();
}

// --- UIEffect

void UIEffect::UIEffectCallBack::Describe(eng::Struct<UIEffectCallBack>& s) {
    s.Field("onDidShow", &UIEffectCallBack::onDidShow).Field("onDidDisappear", &UIEffectCallBack::onDidDisappear);
}

void UIEffect::Describe(eng::Type<UIEffect>& type) {
    type.Base<Effect>()
        .Field("callBack", &UIEffect::callBack)
        .Field("disappearActive", &UIEffect::disappearActive)
        .Field("appearDirection", &UIEffect::appearDirection)
        .Field("targetType", &UIEffect::targetType)
        .Field("disAppearType", &UIEffect::disAppearType)
        .Field("targetOffset", &UIEffect::targetOffset)
        .Field("appearOffset", &UIEffect::appearOffset)
        .Field("easeShow", &UIEffect::easeShow)
        .Field("easeDisappear", &UIEffect::easeDisappear)
        .Field("tweenTime", &UIEffect::tweenTime)
        .Field("tweenTimeDisappear", &UIEffect::tweenTimeDisappear)
        .Field("showMoveBackEffect", &UIEffect::showMoveBackEffect)
        .Field("disAppearAffterEffect", &UIEffect::disAppearAffterEffect)
        .Field("showSound", &UIEffect::showSound)
        .Field("disappearSound", &UIEffect::disappearSound);
}

// The fallback matters before the first frame has filled effectTarget, and after the target has
// been destroyed.
eng::Node* UIEffect::Target() { return effectTarget ? effectTarget.get() : node(); }

// Fixes the two points that show() and disAppear() travel between, so a show() that should slide
// to the right place has to come after this.
void UIEffect::OnFirstFrame() {
    if (!effectTarget) effectTarget = node();
    eng::Node* target = effectTarget.get();
    eng::vec3 here = target->position();

    m_targetPos = here;
    // None and CURRENT keep the target's own place. For the others, TOP (3) less CENTER (2) gives
    // screen point 1, so the two enums must keep the same order.
    if (targetType != TargetType::None && targetType != TargetType::CURRENT) {
        // CENTER .. BOTTOM_RIGHT are the nine screen points in their order.
        auto point = static_cast<ScreenPoint>(static_cast<int>(targetType) - static_cast<int>(TargetType::CENTER));
        // The screen gives only x and y; the target keeps its own depth.
        m_targetPos = eng::vec3(Native2dScreenUtil::GetScreenPoint(point), here.z);
    }
    // Offsets are written in the units of the parent (a canvas's, under a canvas).
    float scale = node()->parent() ? node()->parent()->localScale().x : 1;
    // Under a parent scaled to 0.01, an offset of 50 shifts the point by 0.5 world units. The
    // parent's x scale serves both axes.
    m_targetPos += eng::vec3(targetOffset * scale, 0);

    m_appearPos = m_targetPos;
    // With the target point at x 3 and an appearOffset of 2, Left starts at 1 and slides right.
    // Center starts from the world origin and ignores appearOffset. None leaves both points equal,
    // so the show moves nothing.
    switch (appearDirection) {
        case AppearDirection::Left:
            m_appearPos.x -= appearOffset;
            break;
        case AppearDirection::Right:
            m_appearPos.x += appearOffset;
            break;
        case AppearDirection::Up:
            m_appearPos.y += appearOffset;
            break;
        case AppearDirection::Center:
            m_appearPos = {0, 0, m_targetPos.z};
            break;
        case AppearDirection::None:
            break;
    }
    // Done even without autoShow, so the target waits at the appear point until show() is called.
    // It has to come before delayShow, which may start the slide at once.
    target->SetPosition(m_appearPos);

    if (autoShow) delayShow(delay);
    // Passes the end events of Effect on to callBack, so either can be listened to.
    OnShowEnd.Add(this, [this] { callBack.onDidShow.Invoke(); });
    OnDisAppearEnd.Add(this, [this] { callBack.onDidDisappear.Invoke(); });
}

void UIEffect::show() {
    Play(showSound);
    eng::Node* target = Target();
    auto ended = WhileAlive(this, [](UIEffect* self) { self->OnShowEnd.Invoke(); });
    if (!showMoveBackEffect) {
        eng::tween::Move(target, m_targetPos, tweenTime).Done(ended);
        return;
    }
    // Overshoots by a tenth of the way: from x 1 to 3 the target runs on to 3.2 and then settles
    // back. The two extra legs add 0.3 to tweenTime, and OnShowEnd waits for the last of them.
    eng::vec3 beyond = m_targetPos + 0.1f * (m_targetPos - m_appearPos);
    beyond.z = m_targetPos.z;
    eng::tween::Sequence::Make(target)
        .Add(eng::tween::Move(target, m_targetPos, tweenTime).Eased(easeShow))
        .Add(eng::tween::Move(target, beyond, 0.2f))
        .Add(eng::tween::Move(target, m_targetPos, 0.1f))
        .Done(ended);
}

void UIEffect::disAppear() {
    Play(disappearSound);
    eng::Node* target = Target();
    // With DisAppearType::None the end is where the target already stands, so the tween only
    // serves as the wait before the end event.
    eng::vec3 end = target->position();
    if (disAppearType == DisAppearType::AppearPoint) end = m_appearPos;
    // The appear point mirrored across the target point: appearing from 1 to 3 leaves towards 5.
    if (disAppearType == DisAppearType::OppositeAppearPoint) end = m_targetPos + (m_targetPos - m_appearPos);
    // The target can be destroyed separately from this component, so it gets a check of its own.
    eng::Ref<eng::Node> moved(target);
    eng::tween::Move(target, end, tweenTimeDisappear)
        .Eased(easeDisappear)
        .Done(WhileAlive(this, [moved](UIEffect* self) {
            // The active state is set before the event, so listeners find the target as it will
            // stay.
            if (self->disAppearAffterEffect && moved) moved->Activate(self->disappearActive);
            self->OnDisAppearEnd.Invoke();
        }));
}

// --- AppearInOutScreen

void AppearInOutScreen::EventCallBack::Describe(eng::Struct<EventCallBack>& s) {
    s.Field("OnShowBegin", &EventCallBack::OnShowBegin)
        .Field("OnShowEnd", &EventCallBack::OnShowEnd)
        .Field("OnHideBegin", &EventCallBack::OnHideBegin)
        .Field("OnHideEnd", &EventCallBack::OnHideEnd);
}

void AppearInOutScreen::Describe(eng::Type<AppearInOutScreen>& type) {
    // hide is registered twice; the casts choose the overload, since its bare address would be
    // ambiguous.
    type.Field("autoShow", &AppearInOutScreen::autoShow)
        .Field("autoShowDelay", &AppearInOutScreen::autoShowDelay)
        .Field("disappearActive", &AppearInOutScreen::disappearActive)
        .Field("appearOffsetX", &AppearInOutScreen::appearOffsetX)
        .Field("eventCallBack", &AppearInOutScreen::eventCallBack)
        .Field("appearEase", &AppearInOutScreen::appearEase)
        .Field("disappearEase", &AppearInOutScreen::disappearEase)
        .Field("showTime", &AppearInOutScreen::showTime)
        .Field("hideTime", &AppearInOutScreen::hideTime)
        .Field("appearIndicate", &AppearInOutScreen::appearIndicate)
        .Field("appearType", &AppearInOutScreen::appearType)
        .Field("showSound", &AppearInOutScreen::showSound)
        .Field("disappearSound", &AppearInOutScreen::disappearSound)
        .Handler("show", &AppearInOutScreen::show)
        .Handler("hide", static_cast<void (AppearInOutScreen::*)()>(&AppearInOutScreen::hide))
        .Handler("hide", static_cast<void (AppearInOutScreen::*)(bool)>(&AppearInOutScreen::hide));
}

// It starts where the scene put it; only the two places are worked out here.
void AppearInOutScreen::OnFirstFrame() {
    // Measured once, so later changes of scale do not move either place.
    spriteWidth = SpriteWidth(node());
    if (appearType == AppearType::Left) {
        float edge = Native2dScreenUtil::GetScreenBottomLeft().x;
        // With the edge at -5, a width of 2 and no offset, a sprite pivoted at its middle rests at
        // -4, just inside. Its hidden place is about -6.33: two thirds of the width instead of
        // half leaves a sixth to spare beyond the edge.
        desinationX = edge + spriteWidth * 0.5f + appearOffsetX;
        hideX = edge - spriteWidth / 1.5f;
    } else {
        float edge = Native2dScreenUtil::GetScreenBottomRight().x;
        // The offset is added on this side too, so a positive one shifts the sprite towards the
        // right edge, not inwards.
        desinationX = edge - spriteWidth * 0.5f + appearOffsetX;
        hideX = edge + spriteWidth / 1.5f;
    }
    if (autoShow) StartRoutine(ShowAfter(autoShowDelay));
}

eng::Routine AppearInOutScreen::ShowAfter(float seconds) {
    co_await eng::Wait(seconds);
    show();
}

void AppearInOutScreen::show() {
    // The flag stays set until a hide has finished, so a show() during the slide out is ignored.
    if (m_isShowing) return;
    Play(showSound);
    m_isShowing = true;
    m_isShowEnd = false;
    // Ends a pulse left running by an earlier hide().
    eng::tween::StopAll(node());
    eng::tween::Sequence::Make(node())
        .Add(eng::tween::MoveX(node(), desinationX, showTime).Eased(appearEase))
        .Done(WhileAlive(this, [](AppearInOutScreen* self) {
            // Listeners run before the flag is set, so isShowEnd() is still false inside them.
            self->eventCallBack.OnShowEnd.Invoke();
            self->m_isShowEnd = true;
            if (self->appearIndicate) self->Pulse();
        }));
    // Raised once the flags and the tween are set up, so a listener already sees isShowing() as
    // true.
    eventCallBack.OnShowBegin.Invoke();
}

void AppearInOutScreen::Pulse() {
    eng::tween::StopAll(node());
    eng::vec3 s = node()->localScale();
    // The growth is added, not multiplied: scale 1 swells to 1.1 and 0.5 to 0.6, and Mirror brings
    // it back the same way.
    eng::tween::Scale(node(), s + eng::vec3(0.1f, 0.1f, 0), 0.5f).Repeat(-1, eng::tween::RepeatMode::Mirror);
}

// Neither the pulse nor a show still under way is stopped.
void AppearInOutScreen::hide() {
    if (!m_isShowing) return;
    Play(disappearSound);
    eng::tween::MoveX(node(), hideX, hideTime).Eased(disappearEase).Done(WhileAlive(this, [](AppearInOutScreen* self) {
        // Cleared before the event, so that a listener calling show() is not turned away. The
        // active state comes last, after the listeners.
        self->m_isShowing = false;
        self->eventCallBack.OnHideEnd.Invoke();
        self->node()->Activate(self->disappearActive);
    }));
    eventCallBack.OnHideBegin.Invoke();
}

void AppearInOutScreen::hide(bool active) {
    // Stored even when hide() then returns early, and kept for later hides.
    disappearActive = active;
    hide();
}

}  // namespace framework
