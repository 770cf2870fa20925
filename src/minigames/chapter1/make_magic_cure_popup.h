#pragma once
// Chapter 1's fourth mini-game: the child rubs a magic ball over the five dark spots the spell
// left on Tessa's brow. Each fades while the ball moves over it and vanishes in a burst when it is
// faint enough; after the fifth her face is well again and the chapter gets EndOfTool4 1 s later.
// Closed half-way, it points the chapter's tapping hand back at the magic tool.
#include "minigames/kit/kit.h"

namespace minigames {

class MakeMagicCurePopup final : public MakePopup {
public:
    static void Describe(eng::Type<MakeMagicCurePopup>& type);

    Ref<Node> bottom;  // the tool panel: "MagicBallTool"
    Ref<eng::Armature> animHead;
    int dirtyPlace = 5;

    void OnStartBall();
    void OnEndBall();
    void OnToolMagicBallHover(CollisionTriggerTool* tool);
    void OnClose() override;

protected:
    Routine FirstStep() override;

private:
    Routine Cure(Ref<CollisionTriggerTool> ball);
};

}  // namespace minigames
