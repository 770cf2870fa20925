#pragma once
// Chapter 1's third mini-game: the spell tested under the jellyfish lamp. In five stages the
// child fills a test tube with a drop and pours it out, taps the lamp's switch and brings the
// light to it, fits the pipe to the beaker and taps its button, and draws a dose with the
// syringe and brings it over. The chapter gets EndOfTool3 1.2 s after the last step.
#include "engine/tween/tween.h"
#include "minigames/kit/make_popup.h"

namespace eng::ui {
class Button;
}

namespace minigames {

class MakeLampPopup final : public MakePopup {
public:
    static void Describe(eng::Type<MakeLampPopup>& type);

    eng::Ref<eng::Node> bottom;  // the tool panel: the test tube first, "pipeTool", "syringeTool"
    eng::Ref<eng::Node> bg2;     // the laboratory; its picture fills with the drop
    bool haveBlood = false;      // the tool in use carries a drop or a dose

    void OnToolStart(gameplay::CollisionTriggerTool* tool);
    void OnToolEnd(gameplay::CollisionTriggerTool* tool);
    void OnToolVitroHover(gameplay::CollisionTriggerTool* tool);
    void OncClickLampSwitch();
    void OnToolLightHover(gameplay::CollisionTriggerTool* tool);
    void OnToolPipeHover(gameplay::CollisionTriggerTool* tool);
    void OnClickPipe(eng::ui::Button* button);
    void OnToolSyringeHover(gameplay::CollisionTriggerTool* tool);

protected:
    void FirstStep() override;

private:
    eng::Node* Stage(const std::string& path) const { return bg2 ? bg2->Find(path) : nullptr; }
    eng::Node* Panel(const std::string& name) const { return bottom ? bottom->Find(name) : nullptr; }
    eng::Node* TestTube() const { return bottom && bottom->childCount() > 0 ? bottom->child(0) : nullptr; }
    eng::tween::Tween FillStage(float amount);
    void HintTo(eng::Node* tool, int target);
    void SlideInTool(eng::Node* tool, std::function<void()> arrived);
};

}  // namespace minigames
