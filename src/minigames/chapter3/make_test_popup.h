#pragma once
// Chapter 3's test: five cards answered one after the other, then a result card that marks each
// card and shows a grade. Card 0: two words tapped in order fill two blanks (the star, then the
// shell: "31"); card 1: one number (8) from the number strip; card 2: the same number (3) in two
// blanks; card 3: the brush dipped in a paint pot and taken to the picture of that colour, four
// times; card 4: four blocks dragged into their holes. A card's Next button shows only once it
// is answered right, so every card scores and the grade is always the top one. The chapter
// speaks the right and wrong answers (MakeRightChooze, MakeWrongChooze); the grading hands back
// with EndOfTool5 1.2 s after it ends.
#include <string>

#include "gameplay/tools/small_parts.h"
#include "minigames/kit/kit.h"

namespace minigames {

class MakeTestPopup final : public MakePopup {
public:
    enum class PenColor { empty = 0, red = 1, blue = 2, green = 3, yellow = 4 };
    static void Describe(eng::Type<MakeTestPopup>& type);
    // The grade picture for each total of right cards, 0 to 5.
    static constexpr int kGrades[6] = {4, 4, 3, 2, 1, 0};

    Ref<Node> bottom;   // the number strip
    Ref<Node> bottom2;  // the pen ("4") and the blocks ("5")
    Ref<Node> test;     // the cards 0 .. 4, the result card 5
    int num = 0;
    std::vector<int> testInfo = std::vector<int>(5, 0);
    Ref<eng::ui::Button> nextBtn;
    int magicNum = 0;
    std::string answer = "31";
    std::string result1;
    int clickTimes = 2;
    int curSlot = 1;
    PenColor curColor = PenColor::empty;
    int colorCount = 4;
    int count = 4;
    bool isFinishBlock = false;

    void OnClickWord(eng::ui::Button* button);
    void OnClickBottomNum(eng::ui::Button* button);
    void OnClickNextBtn();
    void OnPenStart(CollisionTriggerTool* pen);
    void OnToolPenHover(CollisionTriggerTool* pen);
    void OnColorEnd(CollisionTriggerTool* pen);
    void OnToolBlockStart(CollisionTriggerTool* block);
    void OnToolBlockHover(CollisionTriggerTool* block);
    void OnToolBlockEnd(CollisionTriggerTool* block);

    void PlayButtonMagic();
    void OnPaintBoard(CollisionTriggerTool* pen, Node* board);
    void OnToolWrongChooze();
    void ShowArrow(CollisionTriggerTool* pen, int index);
    void HideArrow(CollisionTriggerTool* pen) override;
    int GetTest2Score() const;
    int GetTest3Score() const;
    static int GetTest1Score() { return 1; }
    static int GetTest4Score() { return 1; }
    static int GetTest5Score() { return 1; }

protected:
    Routine FirstStep() override;

private:
    Node* Card(int index) const;
    eng::Armature* CardRig(int index) const;
    eng::RigSlot* Slot(int card, const std::string& name) const;
    int Shown(int card, const std::string& name) const;
    void SetShown(int card, const std::string& name, int display) const;
    Node* SlotChild(int card, const std::string& name, int index) const;
    Node* Sparkle() const;
    void SendSparkle(bool out) const;
    void ShowNext();
    int GetTest3CurIndex() const;
    int GetTotalScore() const;
    void ShowBottomNumber();
    void HideBottomNumber();
    Routine Word(Ref<eng::ui::Button> button);
    Routine ReturnWord(Ref<Node> words, int blank);
    Routine FlyNumber(Ref<Node> button, int card, std::string blank);
    Routine OneNumber(Ref<eng::ui::Button> button);
    Routine TwoNumbers(Ref<eng::ui::Button> button);
    Routine BringPen();
    Routine BringBlocks();
    Routine Numbers();
    Routine Painted(Ref<CollisionTriggerTool> pen);
    Routine Placed(Ref<CollisionTriggerTool> block);
    Routine Missed(Ref<CollisionTriggerTool> block);
    Routine Evaluate();
    static eng::tween::Tween Flash(eng::ui::Graphic* image, eng::Color to);
};

}  // namespace minigames
