#pragma once
// Chapter 1's second mini-game: steadying Tessa's heart. The child drags the heart machine to its
// place, picks a sticker for it from the bar, taps its button, and pushes the slider up through
// two levels while the machine hums. A poll each second sees both levels reached, finishes the
// popup and hands back to the chapter (EndOfTool2) 1.1 s later.
#include "minigames/kit/kit.h"

namespace eng::ui {
class Slider;
}

namespace minigames {

class MakePacemakerPopup final : public MakePopup {
public:
    static void Describe(eng::Type<MakePacemakerPopup>& type);

    Ref<Node> bottom;         // the tool panel: "MachineTool"
    Ref<Node> machineSwitch;  // the level gauge; its first child is the marker
    Ref<eng::Armature> animTessa;
    Ref<Node> bg;  // the stage; its child "part" is the machine's place
    std::vector<float> posY{-150, 0, 150};
    bool bfinish2 = false, bfinish3 = false;

    void ShowTip(CollisionTriggerTool* tool);
    void HideTip(CollisionTriggerTool* tool);
    void OnToolMachineHover(CollisionTriggerTool* tool);
    void OnChangeIcon(Node* icon);
    void OnClickFinish();
    void OnClickLaunch(eng::ui::Button* launch);
    void OnChangeSwitch(eng::ui::Slider* slider);
    void ShowBar() override;
    void HideBar() override;
    void Close() override;

protected:
    Routine FirstStep() override;

private:
    Routine Place(Ref<CollisionTriggerTool> machine);
    Routine SlideStickersIn();
    Routine Launch(Ref<eng::ui::Button> launch);
    Routine Level2(Ref<eng::Armature> rig, Ref<eng::ui::Slider> slider, Ref<Node> handle);
    Routine Level3(Ref<eng::Armature> rig);
    Routine Manager();
    Node* Machine();
    Ref<Node> machine_;
    eng::Armature* SliderRig(Node* near) const;
    void SliderPlays(Routine reaction);
    eng::RoutineId sliderPlay_ = 0;  // what waits for the slider rig's animation now
    Node* Marker() const;
    void MarkerTo(int level);
    void HintUpFrom(Node* handle);
};

}  // namespace minigames
