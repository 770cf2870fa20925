#pragma once
// Chapter 5's steak, the third tool's mini-game: the child cooks the beef from the fridge and
// then garnishes and plates it. On the board: the steak salted, kneaded and salted again. At the
// stove: the first switch flares up, the extinguisher puts it out and a clean stove front comes;
// the second switch lights the cooking flame. In the pot: the steak, two stirs, butter and
// vanilla, two stirs more, and the spatula serves it. Then two pages of icons, garnish and plate;
// the second confirmation finishes, and the chapter gets EndOfTools3 1.2 s later.
//
// The steps tell their two uses of one handler apart as the kitchen shows them: the steak goes
// to the board while the flame is out and into the pot while it burns, the switch flares while
// the flare has its size and cooks once the flare is put away. From the second switch on, the
// hints are the kit's hand in the world (spriteHandTip), pulsing to tap or moving to drag.
#include <vector>

#include "gameplay/tools/tool_complete_check.h"
#include "minigames/kit/kit.h"

namespace minigames {

class MakeSteakPopup final : public MakePopup {
public:
    static void Describe(eng::Type<MakeSteakPopup>& type);

    Ref<Node> bottom;                       // the tool panel, its tools by name
    std::vector<Ref<eng::Particles>> fire;  // 0 the cooking flame, 1 the first switch's flare
    Ref<eng::Armature> animBeef;            // the plated dish

    vec3 fireScale{0};
    int clickCount = 2;                     // the pot's taps (see OnToolPotClick)
    int condimentsCount = 2;                // butter, then vanilla
    std::vector<int> dish{1, 2, 7, 8, 11};  // garnishes that fill all three decoration slots

    void OnToolSteakHover(CollisionTriggerTool* tool);
    void OnToolSaltHover(CollisionTriggerTool* tool);
    void OnClickSteak(gameplay::UIToolCompleteCheck* check);
    void OnClickSwitch(eng::ui::Button* button);
    void OnToolExtinguisherHover(CollisionTriggerTool* tool);
    void OnToolPotClick(gameplay::UIToolCompleteCheck* check);
    void OnToolVanillaHover(CollisionTriggerTool* tool);
    void OnToolSpatulaHover(CollisionTriggerTool* tool);
    void OnToolSpatulaClick(gameplay::UIToolCompleteCheck* check);
    void OnChangeDish(Node* icon);
    void OnChangePlate(Node* icon);
    void OnClickFinish();
    void ShowBar() override;
    // Both cooking loops stop with the popup however it ends (the kit's loops).
    void Close() override;

protected:
    Routine FirstStep() override;

private:
    // A tool of the tray by name, wherever a drag has carried it in the stage.
    Node* Tool(std::string_view name) const { return NeedDeep(container.get(), name); }
    Node* Kitchen(std::string_view path) const {
        return Need(container.get(), std::string("Scene/BG/bg2/") + std::string(path));
    }
    eng::Particles* Flame() const { return fire.size() > 0 ? fire[0].get() : nullptr; }
    eng::Particles* Flare() const { return fire.size() > 1 ? fire[1].get() : nullptr; }
    void HintTo(Node* tool, float seconds, bool spriteHand);
    Routine SteakOnBoard(Ref<CollisionTriggerTool> steak);
    Routine Salt(Ref<CollisionTriggerTool> salt);
    Routine SteakTap(Ref<Node> steak);
    Routine FlareUp(Ref<eng::ui::Button> button);
    Routine PutOut(Ref<CollisionTriggerTool> extinguisher);
    Routine LightFlame(Ref<eng::ui::Button> button);
    Routine SteakInPot(Ref<CollisionTriggerTool> steak);
    Routine Stir(Ref<Node> pot);
    Routine Condiment(Ref<CollisionTriggerTool> tool);
    Routine Serve(Ref<CollisionTriggerTool> spatula);
    Routine Plate(Ref<Node> spatula);
    Routine Garnish(int n);
    void PopIn(eng::RigSlot* slot, int index, std::function<void()> then);
    eng::Armature* PotRig() const { return RigOf(Tool("potTool")); }
};

}  // namespace minigames
