#pragma once
// Chapter 4's first mini-game: the magic necklace that will let Ondine walk. The child taps the
// waving hand, which fetches a treasure of the sea; the child drags it into the magic bubble;
// three times, in the order of changeMaterial. Then the necklace rises out of the bubble, the
// child taps it, and it flies to the chapter, which hears back (EndOfTools1) 1.2 s later.
#include "minigames/kit/kit.h"

namespace minigames {

class MakeChangePopup final : public MakePopup {
public:
    static void Describe(eng::Type<MakeChangePopup>& type);

    Ref<eng::Armature> animHand;  // the waving hand; its parent, the hand panel, holds its button
    // 0 to 2 the treasures (drag tools whose first target is the bubble), 3 the necklace.
    std::vector<Ref<Node>> changeMaterial;
    Ref<Node> paopao;  // the magic bubble, with its rig
    int curmaterialNum = 0;

    void OnClickHand(eng::ui::Button* button);
    void OnToolChangeMaterialHover(CollisionTriggerTool* tool);
    void OnClickNecklace(eng::ui::Button* button);
    // Its markers stand at 0.01: each target's "UIArrow" is drawn a hundred times its size.
    void ShowArrow(CollisionTriggerTool* tool) override;
    void HideArrow(CollisionTriggerTool* tool) override;

protected:
    Routine FirstStep() override;

private:
    Node* Material(int index) const;
    Node* HandButton() const;
    Routine Wave(Ref<eng::ui::Button> button);
    Routine Offer(Ref<Node> material);
    Routine Drop(Ref<CollisionTriggerTool> tool);
    Routine Necklace(Ref<eng::ui::Button> button);
};

}  // namespace minigames
