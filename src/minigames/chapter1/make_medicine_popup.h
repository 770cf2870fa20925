#pragma once
// Chapter 1's first mini-game: Tessa takes her medicine. The child drags the bowl to her mouth,
// the medicine goes in and the picture of her strength fills up; then a capsule of starlight
// sweeps away the five sulky germs, each vanishing in a burst. After the fifth the popup
// finishes and hands back to the chapter (EndOfTool1) 1.1 s after the last step.
#include "minigames/kit/kit.h"

namespace minigames {

class MakeMedicinePopup final : public MakePopup {
public:
    static void Describe(eng::Type<MakeMedicinePopup>& type);

    Ref<Node> bg;      // the stage; its child "bg2" fills up after the feeding
    Ref<Node> bottom;  // the tool panel: "MedicineBowlTool" and "MedicineTool"
    int virusesCount = 5;

    void OnToolMedicineBowlHover(CollisionTriggerTool* tool);
    void OnToolCapsuleHover(CollisionTriggerTool* tool);

protected:
    Routine FirstStep() override;

private:
    Routine Feed(Ref<CollisionTriggerTool> bowl);
};

}  // namespace minigames
