/*
 * Answers presses, releases and taps with events, a scale tween and a click sound, each handler
 * first asking CheckEnable. The first frame settles the target and looks up the button and toggle
 * on it, which that check then consults. A press starts the animation, and downPlaySound decides
 * whether the sound goes with the press or with the tap.
 */
#include "framework/widgets/ui_touch_scale.h"

#include "engine/tween/node_tweens.h"
#include "engine/tween/sequence.h"
#include "framework/audio/audio_manager.h"

namespace framework {

void UITouchScale::Describe(eng::Type<UITouchScale>& type) {
    type.Field("target", &UITouchScale::target)
        .Field("changeScale", &UITouchScale::changeScale)
        .Field("during", &UITouchScale::during)
        .Field("animable", &UITouchScale::animable)
        .Field("onlyScale", &UITouchScale::onlyScale)
        .Field("baseScale", &UITouchScale::baseScale)
        .Field("onTouchDown", &UITouchScale::onTouchDown)
        .Field("onTouchUp", &UITouchScale::onTouchUp)
        .Field("onTouchClick", &UITouchScale::onTouchClick)
        .Field("clickSound", &UITouchScale::clickSound)
        .Field("downPlaySound", &UITouchScale::downPlaySound);
}

void UITouchScale::OnFirstFrame() {
    if (!target) target = node();
    // Looked up once, so a button or toggle added to the target later does not gate the feedback.
    m_btn = target->Get<eng::ui::Button>();
    m_Toggle = target->Get<eng::ui::Toggle>();
}

bool UITouchScale::CheckEnable() const {
    auto usable = [](const eng::ui::Pressable* control) {
        // A missing control counts as usable, which lets a plain icon without button or toggle
        // respond.
        return !control || (control->IsInteractable() && control->enabled());
    };
    return enabled() && usable(m_Toggle.get()) && usable(m_btn.get());
}

void UITouchScale::PlayClick() const {
    if (!clickSound.empty()) AudioManager::Instance()->PlaySoundEffect(clickSound, 1, 0);
}

void UITouchScale::OnPress(eng::ui::PointerData&) {
    if (!CheckEnable()) return;
    onTouchDown.Invoke();
    if (animable) Anim();
    if (downPlaySound) PlayClick();
}

void UITouchScale::OnRelease(eng::ui::PointerData&) {
    if (CheckEnable()) onTouchUp.Invoke();
}

void UITouchScale::OnTap(eng::ui::PointerData&) {
    if (!CheckEnable()) return;
    // The sound is requested before the listeners run, so it does not depend on what they do to
    // this element.
    if (!downPlaySound) PlayClick();
    onTouchClick.Invoke();
}

// Widen and flatten, then the other way, then rest; a mirrored element squashes mirrored. A new
// press runs over a running one, and both end at rest.
void UITouchScale::Anim() {
    // Falls back to its own node, as Anim is public and may be called before the first frame has
    // set target.
    eng::Node* t = target ? target.get() : node();
    const eng::vec3 b = baseScale;
    const float c = changeScale, d = during;
    // Starts from rest, so quick presses do not build on a half-squashed scale.
    t->SetLocalScale(b);
    auto seq = eng::tween::Sequence::Make(t);
    if (onlyScale) {
        seq.Add(eng::tween::Scale(t, eng::vec3(b.x * (1 + c), b.y * (1 + c), b.z), d * 0.5f))
            .Add(eng::tween::Scale(t, b, d * 0.5f));
        return;
    }
    // Mirrored in one axis (or flat): both axes shrink first, then both grow.
    bool mirrored = b.x * b.y <= 0;
    float dx = mirrored ? -c : c;
    // With changeScale 0.14, a base of (1, 1) goes to (1.14, 0.86), then (0.86, 1.14), then back;
    // a base of (-1, 1) goes to (-1.14, 0.86), then (-0.86, 1.14). The three steps take 5/6 of
    // during, about 0.42 for 0.5.
    seq.Add(eng::tween::Scale(t, {b.x + dx, b.y - c, b.z}, d * 0.25f))
        .Add(eng::tween::Scale(t, {b.x - dx, b.y + c, b.z}, d * 0.25f))
        .Add(eng::tween::Scale(t, b, d / 3));
}

}  // namespace framework
