#pragma once
// Chapter 4's third mini-game: Ondine's make-up in three parts, eye shadow, eyebrows and
// lipstick, in any order and as often as the child likes. A tab shows a part's page of fifteen
// looks; a look chosen there is rubbed onto her face with the part's tool until it shows fully.
// Once every part has been done the finish button shows; it hands the looks she wears to the
// chapter (makeupIndex) and the chapter hears back (EndOfTool3) 1.2 s later.
//
// The eye-shadow slot shows choice n as display n - 1; the brow and mouth slots, whose display
// 0 is bare, as display n.
#include "minigames/kit/kit.h"

namespace minigames {

class MakeMakeupPopup final : public MakePopup {
public:
    static void Describe(eng::Type<MakeMakeupPopup>& type);

    Ref<eng::Armature> animOndine;
    std::vector<Ref<Node>> imgs;                             // the tabs' marks: the shown page's is on
    std::vector<Ref<CollisionTriggerTool>> tools;            // the brush, the brow pencil, the lipstick
    std::vector<int> makeUpIndexs = std::vector<int>(3, 0);  // the displays committed, slot by slot
    std::vector<std::string> ondineSlotName{"shadow1", "eyebrows1", "ONmouse"};
    bool bEyeshadow = false, bBrow = false, bLipstic = false;
    bool isPainting = false;  // a chosen look is being rubbed on
    int index = 15;           // the last choice less one
    std::string curSlotName = "shadow1";
    bool canPlay = true;

    void OnClickBigIcon(int num);
    void OnChangeIcon(Node* icon);
    void OnToolBurshHover(CollisionTriggerTool* tool);
    void OnToolBrowHover(CollisionTriggerTool* tool);
    void OnToolLipsticHover(CollisionTriggerTool* tool);
    void OnEndMakeUp(CollisionTriggerTool* tool);
    void OnclickFinish();
    void OnToolMakeUp(CollisionTriggerTool* tool, const std::string& slot, int display);
    void FinishMakeUp(const std::string& slot);
    void ChangeOndine();
    // Its markers are the first target's only.
    void ShowArrow(CollisionTriggerTool* tool) override;
    void HideArrow(CollisionTriggerTool* tool) override;

protected:
    Routine FirstStep() override;

private:
    eng::RigSlot* Slot(const std::string& name) const;
    int SlotPosition(const std::string& name) const;
    void Hover(CollisionTriggerTool* tool, int part, const char* sound);
    Routine ShowPage(Ref<Node> page, float y);
    Routine OfferTool(Ref<CollisionTriggerTool> tool);
    Routine PutAway(Ref<CollisionTriggerTool> tool);
};

}  // namespace minigames
