#pragma once
// Chapter 1's fourth mini-game: the child rubs a magic ball over the five dark spots the spell
// left on Tessa's brow. Each fades while the ball moves over it and vanishes in a burst when it is
// faint enough; after the fifth her face is well again and the chapter gets EndOfTool4 1 s later.
// Closed half-way, it points the chapter's tapping hand back at the magic tool.
#include "minigames/kit/make_popup.h"

namespace eng {
class Armature;
}

namespace minigames {

class MakeMagicCurePopup final : public MakePopup {
public:
    static void Describe(eng::Type<MakeMagicCurePopup>& type);

    eng::Ref<eng::Node> bottom;  // the tool panel: "MagicBallTool"
    eng::Ref<eng::Armature> animHead;
    int dirtyPlace = 5;

    void OnStartBall();
    void OnEndBall();
    void OnToolMagicBallHover(gameplay::CollisionTriggerTool* tool);
    void OnClose() override;

protected:
    void FirstStep() override;
};

}  // namespace minigames
