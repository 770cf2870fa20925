#pragma once
// Chapter 5's coffee machine mended, the second tool's mini-game. The child taps the machine
// open, drags its two broken parts into the bin, and fits a new part into each of the two empty
// places; the machine runs. The chapter gets EndOfTools2 1.2 s after the last step.
#include "minigames/kit/kit.h"

namespace minigames {

class MakeCoffeePopup final : public MakePopup {
public:
    static void Describe(eng::Type<MakeCoffeePopup>& type);

    Ref<eng::Armature> animMachine;  // the machine: the broken parts and the places below it
    Ref<Node> bottom;                // the panel: "trashcan" and "PartTool"
    Ref<eng::ui::Button> machineBtn;
    int partCount = 2;  // parts still to bin, then still to fit

    void OnClickMachine(eng::ui::Button* button);
    void ShowGarbageTip();
    void OnToolBadPartHover(CollisionTriggerTool* tool);
    void OnToolPartTool(CollisionTriggerTool* tool);
    // The target markers: OnToolStart at full size; ShowArrow and OnPartStart (empty places
    // only) at the hundredth size the places' markers are drawn for.
    void OnToolStart(CollisionTriggerTool* tool);
    void OnToolEnd(CollisionTriggerTool* tool);
    void ShowArrow(CollisionTriggerTool* tool) override;
    void HideArrow(CollisionTriggerTool* tool) override;
    void OnPartStart(CollisionTriggerTool* tool);

protected:
    Routine FirstStep() override;

private:
    Routine OpenMachine(Ref<eng::ui::Button> button);
    Routine BinPart(Ref<CollisionTriggerTool> part);
    Routine ChangeTools();
    Routine FitPart(Ref<CollisionTriggerTool> part);
};

}  // namespace minigames
