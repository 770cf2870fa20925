#pragma once
// Chapter 5's first mini-game: the living room's broken lamp mended. The child taps the
// lampshade off, drags the broken bulb into the bin, drags a new bulb into the socket and taps
// the switch: the lamp lights, the room brightens, the shade comes back. The chapter gets
// EndOfTools1 1.2 s after the last step. Closed half-way, it points the chapter's tapping hand
// at the broken lamp again.
#include "minigames/kit/kit.h"

namespace minigames {

class MakeLightPopup final : public MakePopup {
public:
    static void Describe(eng::Type<MakeLightPopup>& type);

    Ref<eng::Armature> animLight;  // slots "chimney1" (the shade), "light" (the bulb), "bg"
    vec3 startPos{0};              // the shade's picture, where it stands when the popup shows
    Ref<Node> toolparent;          // holds the shade's button
    Ref<Node> badlamp;             // the broken bulb; its first target is the bin
    Ref<Node> bottom;              // the panel: "trashcan" and "LampTool", the new bulb
    Ref<eng::ui::Button> switchBtn;

    void OnClickLampshade(eng::ui::Button* button);
    void OnToolStart(CollisionTriggerTool* tool);
    void OnToolEnd(CollisionTriggerTool* tool);
    void OnToolBadLampHover(CollisionTriggerTool* tool);
    void OnToolLightHover(CollisionTriggerTool* tool);
    void OnClickLamp();
    void OnClose() override;

protected:
    Routine FirstStep() override;

private:
    Node* Shade() const;
    Node* Bulb(int display) const;
    Routine LiftShade(Ref<eng::ui::Button> button);
    Routine BinBulb(Ref<CollisionTriggerTool> bulb);
    Routine FitBulb(Ref<CollisionTriggerTool> bulb);
    Routine SwitchOn();
};

}  // namespace minigames
