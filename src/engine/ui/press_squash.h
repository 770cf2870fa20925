#pragma once
// Press feedback by shape: while a finger holds the control down its target squashes a little,
// and on release it springs back. It runs on real time, so buttons answer on a paused screen,
// and does nothing while the control on its node is not interactable.
#include "engine/scene/component.h"
#include "engine/scene/type.h"
#include "engine/tween/tween.h"
#include "engine/ui/pointer.h"

namespace eng::ui {

class PressSquash : public Component, public PressHandler, public ReleaseHandler {
public:
    static void Describe(Type<PressSquash>& type);

    Ref<Node> target;           // what squashes; none: this node
    vec2 squash{0.94f, 0.86f};  // the scale while pressed, times the resting scale
    float pressTime = 0.06f;
    float releaseTime = 0.3f;

    void OnPress(PointerData& data) override;
    void OnRelease(PointerData& data) override;
    void OnDisabled() override;

private:
    Node* Target();
    void SpringBack(float seconds);
    vec3 rest_{1};
    bool down_ = false;
    tween::Tween tween_;
};

}  // namespace eng::ui
