/*
 * Passes button touches on to listeners and keeps reporting a held button on every frame.
 * TouchDown adds the touch to a list, TouchUp takes it out, and OnFrame reports the one at the
 * front. Wiring up the knob's drag is separate and happens once on waking.
 */
#include "gameplay/tools/control_pad.h"

#include <algorithm>

#include "engine/base/log.h"

namespace gameplay {

void ControlPad::Describe(eng::Type<ControlPad>& type) {
    type.Field("OnTouchDown", &ControlPad::OnTouchDown)
        .Field("OnTouchUp", &ControlPad::OnTouchUp)
        .Field("OnClick", &ControlPad::OnClick)
        .Field("OnTouchDownHold", &ControlPad::OnTouchDownHold)
        .Field("circleDrag", &ControlPad::circleDrag)
        .Handler("TouchDown", &ControlPad::TouchDown)
        .Handler("TouchUp", &ControlPad::TouchUp)
        .Handler("Click", &ControlPad::Click);
}

void ControlPad::OnWake() {
    if (!circleDrag) return;
    circleRect = circleDrag->node();
    circleDrag->DragValidCheckEvent.Add(this, [this](KGUIDrag::PointerData*) {
        if (circleRect) {
            eng::vec2 at = circleRect->anchorOffset();
            eng::LogInfo("knob at ({:.1f}, {:.1f})", at.x, at.y);
        }
        // The drag is always allowed; the check is used only to log the knob's place.
        return true;
    });
}

void ControlPad::TouchDown(framework::UITouchScale* touch) {
    OnTouchDown.Invoke(touch);
    currentTouch.emplace_back(touch);
}

void ControlPad::TouchUp(framework::UITouchScale* touch) {
    OnTouchUp.Invoke(touch);
    auto it = std::find(currentTouch.begin(), currentTouch.end(), eng::Ref<framework::UITouchScale>(touch));
    if (it != currentTouch.end()) currentTouch.erase(it);
}

void ControlPad::Click(framework::UITouchScale* touch) { OnClick.Invoke(touch); }

void ControlPad::OnFrame() {
    // A button that went while held is held no more.
    std::erase_if(currentTouch, [](const auto& touch) { return !touch; });
    // The oldest held button wins: with A then B down, A is reported until released, then B.
    // Dropping dead entries first keeps front valid.
    if (!currentTouch.empty()) OnTouchDownHold.Invoke(currentTouch.front().get());
}

}  // namespace gameplay
