#pragma once
// Chapter 1's third mini-game: the spell tested under the jellyfish lamp. In five stages the
// child fills a test tube with a drop and pours it out, taps the lamp's switch and brings the
// light to it, fits the pipe to the beaker and taps its button, and draws a dose with the
// syringe and brings it over. The chapter gets EndOfTool3 1.2 s after the last step.
#include "minigames/kit/kit.h"

namespace minigames {

class MakeLampPopup final : public MakePopup {
public:
    static void Describe(eng::Type<MakeLampPopup>& type);

    Ref<Node> bottom;              // the tool panel: the test tube first, "pipeTool", "syringeTool"
    Ref<Node> bg2;                 // the laboratory; its picture fills with the drop
    Ref<eng::Armature> animTessa;  // asleep; "lit" in the lamp's beam, "found" once it goes
    bool haveBlood = false;        // the tool in use carries a drop or a dose

    void OnToolStart(CollisionTriggerTool* tool);
    void OnToolEnd(CollisionTriggerTool* tool);
    void OnToolVitroHover(CollisionTriggerTool* tool);
    void OncClickLampSwitch();
    void OnToolLightHover(CollisionTriggerTool* tool);
    void OnToolPipeHover(CollisionTriggerTool* tool);
    void OnClickPipe(eng::ui::Button* button);
    void OnToolSyringeHover(CollisionTriggerTool* tool);

protected:
    Routine FirstStep() override;

private:
    Routine TestTube(Ref<CollisionTriggerTool> tube);
    Routine TakeDrop(Ref<CollisionTriggerTool> tube);
    Routine Pour(Ref<CollisionTriggerTool> tube, Ref<Node> dish);
    Routine SwitchOn();
    Routine Light(Ref<CollisionTriggerTool> lens);
    Routine Bubble(Ref<eng::ui::Button> button);
    Routine Draw(Ref<CollisionTriggerTool> syringe);
    Routine Dose(Ref<CollisionTriggerTool> syringe);
    Node* Stage(std::string_view path) const { return Need(bg2.get(), path); }
    tween::Tween FillStage(float amount) { return tween::FillPart(Need<eng::ui::Image>(bg2.get()), amount, 0.5f); }
};

}  // namespace minigames
