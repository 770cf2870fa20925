#pragma once
// Chapter 1's second mini-game: steadying Tessa's heart. The child drags the heart machine to its
// place, picks a sticker for it from the bar, taps its button, and pushes the slider up through
// two levels while the machine hums. A poll each second sees both levels reached, finishes the
// popup and hands back to the chapter (EndOfTool2) 1.1 s later.
#include "minigames/kit/make_popup.h"

namespace eng {
class Armature;
namespace ui {
class Button;
class Slider;
}  // namespace ui
}  // namespace eng

namespace minigames {

class MakePacemakerPopup final : public MakePopup {
public:
    static void Describe(eng::Type<MakePacemakerPopup>& type);

    eng::Ref<eng::Node> bottom;         // the tool panel: "MachineTool"
    eng::Ref<eng::Node> machineSwitch;  // the level gauge; its first child is the marker
    eng::Ref<eng::Armature> animTessa;
    eng::Ref<eng::Node> bg;  // the stage; its child "part" is the machine's place
    std::vector<float> posY{-150, 0, 150};
    bool bfinish2 = false, bfinish3 = false;

    void ShowTip(gameplay::CollisionTriggerTool* tool);
    void HideTip(gameplay::CollisionTriggerTool* tool);
    void OnToolMachineHover(gameplay::CollisionTriggerTool* tool);
    void OnChangeIcon(eng::Node* icon);
    void OnClickFinish();
    void OnClickLaunch(eng::ui::Button* launch);
    void OnChangeSwitch(eng::ui::Slider* slider);
    void ShowBar() override;
    void HideBar() override;
    void Close() override;

protected:
    void FirstStep() override;

private:
    eng::Routine Manager();
    eng::Node* Machine();
    eng::Ref<eng::Node> machine_;
    eng::Armature* SliderRig(eng::Node* near) const;
    void MarkerTo(int level);
    void HintUpFrom(eng::Node* handle);
};

}  // namespace minigames
