#pragma once
// An on-screen pad: the press-feedback buttons of its arrows (bound in the scene to TouchDown,
// TouchUp and Click, each with the button) are gathered into four events, one of them raised
// every frame with the earliest button still held. It also carries a draggable knob whose drag
// check logs where the knob stands.
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/type.h"
#include "framework/widgets/ui_touch_scale.h"
#include "gameplay/drag/ui_drag.h"

namespace gameplay {

class ControlPad : public eng::Component {
public:
    using TouchEvent = eng::Event<framework::UITouchScale*>;
    static void Describe(eng::Type<ControlPad>& type);

    std::vector<eng::Ref<framework::UITouchScale>> currentTouch;  // held now, in press order
    TouchEvent OnTouchDown, OnTouchUp, OnClick, OnTouchDownHold;
    eng::Ref<eng::Node> circleRect;
    eng::Ref<KGUIDrag> circleDrag;

    void TouchDown(framework::UITouchScale* touch);
    // Takes the first listing of the button out; a release without a press removes nothing.
    void TouchUp(framework::UITouchScale* touch);
    void Click(framework::UITouchScale* touch);

    void OnWake() override;
    void OnFrame() override;
};

}  // namespace gameplay
