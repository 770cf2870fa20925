#pragma once
// Chapter 5's drinks, the fourth tool's mini-game: a strawberry milkshake in the blender, then a
// coffee at the coffee machine, dressed on three pages of icons (topping, cup, saucer). Blender:
// the lid opens, two scoops of ice cream go in, the strawberry is cut, the milk poured, the
// blender runs and pours into the glass, which gets its cream. Coffee: beans, water, the cup
// under the spout, a tap on the button. The third confirmation finishes, and the chapter gets
// EndOfTool4 1.2 s later.
//
// The spoon tells its two drops apart by its rig (animation 0 empty, 1 full) and the target it
// reached: full at the blender or empty at the tub; any other drop changes nothing.
#include "minigames/kit/kit.h"

namespace minigames {

class MakeDrinksPopup final : public MakePopup {
public:
    static void Describe(eng::Type<MakeDrinksPopup>& type);

    Ref<Node> bottom;  // the tool panel, its tools by name
    Ref<eng::Armature> animBlender, animIceCream, animCup, animCoffeeCup;
    Ref<Node> coffeeMachine;
    int creamCount = 2;  // scoops still to put in the blender

    void OnClickLib(eng::ui::Button* button);
    void OnToolSpoolHover(CollisionTriggerTool* tool);
    void OnToolCutTool(CollisionTriggerTool* tool);
    void OnToolMilkHover(CollisionTriggerTool* tool);
    void OnClickSwitch(eng::ui::Button* button);
    void OnToolBlenderHover(CollisionTriggerTool* tool);
    void OnToolCreamHover(CollisionTriggerTool* tool);
    void OnToolCoffeeBeanHover(CollisionTriggerTool* tool);
    void OnToolWaterHover(CollisionTriggerTool* tool);
    void OnToolCoffeeCupHover(CollisionTriggerTool* tool);
    void OnClickCoffeeMachine(eng::ui::Button* button);
    void OnChangeBlossoms(Node* icon);
    void OnChangeCup(Node* icon);
    void OnChangePlate(Node* icon);
    void OnClickFinish();
    void ShowBar() override;

protected:
    Routine FirstStep() override;

private:
    // A tool of the tray by name, wherever a drag has carried it in the stage.
    Node* Tool(std::string_view name) const { return NeedDeep(container.get(), name); }
    Node* Blender() const { return animBlender->node()->parent(); }
    void HintFrom(Node* tool, int target = 0);
    Routine OpenLid(Ref<eng::ui::Button> button);
    Routine Scoop(Ref<CollisionTriggerTool> spoon);
    Routine Drop(Ref<CollisionTriggerTool> spoon);
    Routine Cut(Ref<CollisionTriggerTool> knife);
    Routine Milk(Ref<CollisionTriggerTool> milk);
    Routine Blend(Ref<eng::ui::Button> button);
    Routine PourShake(Ref<CollisionTriggerTool> blender);
    Routine Cream(Ref<CollisionTriggerTool> cream);
    Routine Beans(Ref<CollisionTriggerTool> beans);
    Routine Water(Ref<CollisionTriggerTool> water);
    Routine Cup(Ref<CollisionTriggerTool> cup);
    Routine Coffee(Ref<eng::ui::Button> button);
    void Choose(int particle);
};

}  // namespace minigames
