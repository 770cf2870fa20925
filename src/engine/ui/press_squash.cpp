/*
 * Scales a control by squash while it is pressed and springs it back at the release, with one
 * tween at a time. rest_ is the scale to return to, and down_ pairs a release with its press, so
 * OnRelease does nothing after a press that was refused.
 */
#include "engine/ui/press_squash.h"

#include "engine/tween/node_tweens.h"
#include "engine/ui/selectable.h"

namespace eng::ui {

void PressSquash::Describe(Type<PressSquash>& type) {
    type.Field("target", &PressSquash::target)
        .Field("squash", &PressSquash::squash)
        .Field("pressTime", &PressSquash::pressTime)
        .Field("releaseTime", &PressSquash::releaseTime);
}

Node* PressSquash::Target() { return target ? target.get() : node(); }

void PressSquash::OnPress(PointerData& data) {
    if (data.button != PointerButton::Left || down_) return;
    if (auto* control = Get<Pressable>(); control && !control->IsInteractable()) return;
    Node* n = Target();
    // The resting scale is read when it rests, so code may resize the control between presses.
    if (!tween_.active()) rest_ = n->localScale();
    down_ = true;
    tween_.Stop();
    tween_ = tween::Scale(n, rest_ * vec3(squash, 1), pressTime).RealTime();
}

void PressSquash::OnRelease(PointerData&) {
    if (!down_) return;
    down_ = false;
    SpringBack(releaseTime);
}

void PressSquash::OnDisabled() {
    // When idle the scale is left alone, since rest_ may be older than a resize made between
    // presses.
    if (!down_ && !tween_.active()) return;
    down_ = false;
    tween_.Stop();
    Target()->SetLocalScale(rest_);
}

void PressSquash::SpringBack(float seconds) {
    tween_.Stop();
    tween_ = tween::Scale(Target(), rest_, seconds).Eased(tween::Ease::OutBack).RealTime();
}

}  // namespace eng::ui
