#pragma once
// Chapter 1's fifth mini-game: the starlight pins that Mother brings. On Tessa's arm the child
// draws a line with a finger through four glowing points, rubs four spots clean with a cotton and
// throws it away, opens the box of pins and taps it again so they fly out, puts each pin on a
// point, and twists each once. The chapter gets EndOfTool5 1.1 s after the last twist.
#include <array>

#include "minigames/kit/make_popup.h"

namespace eng {
class Armature;
namespace ui {
class Button;
}
}  // namespace eng

namespace minigames {

class MakeAcupuncturePopup final : public MakePopup {
public:
    static void Describe(eng::Type<MakeAcupuncturePopup>& type);

    eng::Ref<eng::Node> bottom;         // "Tray", "BoxBtn", "neddleTools", "neddleBtns"
    bool bCanConnect = true;            // the line is still to be drawn
    eng::Ref<eng::Armature> animTessa;  // her child "Point" holds the points "0" .. "3"
    int curNum = 0;                     // the point the line has reached
    bool curPoint = false;              // the finger is on the line
    bool canPlay = true;                // the rubbing sound may start again
    int numOfPoint = 4;                 // spots to clean, then pins to place
    bool bOpenBox = false;
    std::array<int, 4> arrNeddleTimes{2, 2, 2, 2};

    void OnToolAlcoholCottonHover(gameplay::CollisionTriggerTool* tool);
    void OnClickBox(eng::ui::Button* button);
    void OnToolNeddleHover(gameplay::CollisionTriggerTool* tool);
    void OnClickNeddle(eng::ui::Button* button, int index);
    void OnClickNeddle1(eng::ui::Button* button) { OnClickNeddle(button, 0); }
    void OnClickNeddle2(eng::ui::Button* button) { OnClickNeddle(button, 1); }
    void OnClickNeddle3(eng::ui::Button* button) { OnClickNeddle(button, 2); }
    void OnClickNeddle4(eng::ui::Button* button) { OnClickNeddle(button, 3); }
    void ShowHandClickSpriteTip(eng::vec3 position);
    void HideHandClickSpriteTip();
    eng::vec3 GetAcupointPos() const;
    void ShowTrashcan();
    void HideTrashcan();
    eng::Routine NeddleApear();

    void ShowArrow(gameplay::CollisionTriggerTool* tool) override;
    void Close() override;
    void OnPhysicsStep() override;

protected:
    void FirstStep() override;

private:
    eng::Node* Part(const std::string& name) const { return bottom ? bottom->Find(name) : nullptr; }
    eng::Node* Points() const;
    eng::Node* Trashcan() const;
    void HintBetweenPoints(int from);
    void BringCotton();
    void ThrowAway(gameplay::CollisionTriggerTool* cotton);
    int m_slotCounter = 0;  // the slot the next pin flies to
};

}  // namespace minigames
