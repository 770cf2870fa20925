#pragma once
// Chapter 1's fifth mini-game: the starlight pins that Mother brings. On Tessa's arm the child
// draws a line with a finger through four glowing points, rubs four spots clean with a cotton and
// throws it away, opens the box of pins and taps it again so they fly out, puts each pin on a
// point, and twists each once. The chapter gets EndOfTool5 1.1 s after the last twist.
#include <array>

#include "minigames/kit/kit.h"

namespace minigames {

// The line's progress is the kit's curNum: the point the line has reached (0 to 3).
class MakeAcupuncturePopup final : public MakePopup {
public:
    static void Describe(eng::Type<MakeAcupuncturePopup>& type);

    Ref<Node> bottom;              // "Tray", "BoxBtn", "neddleTools", "neddleBtns"
    bool bCanConnect = true;       // the line is still to be drawn
    Ref<eng::Armature> animTessa;  // her child "Point" holds the points "0" .. "3"
    bool curPoint = false;         // the finger is on the line
    bool canPlay = true;           // the rubbing sound may start again
    int numOfPoint = 4;            // spots to clean, then pins to place
    bool bOpenBox = false;
    std::array<int, 4> arrNeddleTimes{2, 2, 2, 2};

    void OnToolAlcoholCottonHover(CollisionTriggerTool* tool);
    void OnClickBox(eng::ui::Button* button);
    void OnToolNeddleHover(CollisionTriggerTool* tool);
    void OnClickNeddle(eng::ui::Button* button, int index);
    void OnClickNeddle1(eng::ui::Button* button) { OnClickNeddle(button, 0); }
    void OnClickNeddle2(eng::ui::Button* button) { OnClickNeddle(button, 1); }
    void OnClickNeddle3(eng::ui::Button* button) { OnClickNeddle(button, 2); }
    void OnClickNeddle4(eng::ui::Button* button) { OnClickNeddle(button, 3); }
    vec3 GetAcupointPos() const;
    void ShowTrashcan();
    void HideTrashcan();
    Routine NeddleApear();

    void ShowArrow(CollisionTriggerTool* tool) override;
    void Close() override;
    void OnPhysicsStep() override;

protected:
    Routine FirstStep() override;

private:
    Node* Part(std::string_view name) const { return Need(bottom.get(), name); }
    Node* Points() const { return Need(animTessa->node(), "Point"); }
    Node* Trashcan() const { return Need(container.get(), "Content/Bg/trashcan"); }
    void HintBetweenPoints(int from);
    Routine BringCotton();
    Routine ToTheBin(Ref<CollisionTriggerTool> cotton);
    Routine ThrowAway(Ref<CollisionTriggerTool> cotton);
    Routine OpenBox(Ref<eng::ui::Button> box);
    Routine LetPinsOut(Ref<eng::ui::Button> box);
    Routine FlyToSlot(Ref<Node> pin, Ref<Node> slots);
    Routine PutIn(Ref<CollisionTriggerTool> pin);
    Routine Twist(Ref<eng::ui::Button> button, int n);
    int m_slotCounter = 0;  // the slot the next pin flies to
};

}  // namespace minigames
