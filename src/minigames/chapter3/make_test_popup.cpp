/*
 * Steps through cards 0 to 4 and marks them on card 5, with num as the card in play. The answer
 * handlers start routines that play the flight or flash, undo a wrong answer and, once the card is
 * solved, grow the Next button. OnClickNextBtn() stores the card's mark in testInfo, brings the
 * next card and raises num, on which the number taps and Evaluate() depend. The number cards keep
 * their answers in rig slots, where display -1 means empty; the others count down in members. A
 * routine that puts up a blocker must remove it on every path.
 */
#include "minigames/chapter3/make_test_popup.h"

#include "engine/tween/property.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/tweens.h"
#include "minigames/chapter3/chapter3.h"

namespace minigames {

namespace {

// Node names carry the values here: a button named "8" gives 8. A null node, or a name that
// doesn't start with a number, gives 0.
int NumberOf(const Node* node) { return node ? std::atoi(node->name().c_str()) : 0; }

eng::ui::Graphic* GraphicOf(Node* node) { return node ? node->Get<eng::ui::Graphic>() : nullptr; }

void SetColor(Node* node, eng::Color c) {
    if (auto* look = GraphicOf(node)) look->color = c;
}

}  // namespace

// Progress such as num, result1, clickTimes and the countdowns is not registered; it starts from
// the defaults in the class.
void MakeTestPopup::Describe(eng::Type<MakeTestPopup>& type) {
    type.Base<MakePopup>()
        .Field("bottom", &MakeTestPopup::bottom)
        .Field("bottom2", &MakeTestPopup::bottom2)
        .Field("test", &MakeTestPopup::test)
        .Field("nextBtn", &MakeTestPopup::nextBtn)
        .Field("answer", &MakeTestPopup::answer)
        .Handler("OnClickWord", &MakeTestPopup::OnClickWord)
        .Handler("OnClickBottomNum", &MakeTestPopup::OnClickBottomNum)
        .Handler("OnClickNextBtn", &MakeTestPopup::OnClickNextBtn)
        .Handler("OnPenStart", &MakeTestPopup::OnPenStart)
        .Handler("OnToolPenHover", &MakeTestPopup::OnToolPenHover)
        .Handler("OnColorEnd", &MakeTestPopup::OnColorEnd)
        .Handler("OnToolBlockStart", &MakeTestPopup::OnToolBlockStart)
        .Handler("OnToolBlockHover", &MakeTestPopup::OnToolBlockHover)
        .Handler("OnToolBlockEnd", &MakeTestPopup::OnToolBlockEnd);
}

// ---- the template's parts

Node* MakeTestPopup::Card(int index) const { return Need(test.get())->child(index); }

// A card without a rig throws with its index, so a broken template is reported by card instead of
// failing later on a null pointer. Slot() does the same for a missing slot name.
eng::Armature* MakeTestPopup::CardRig(int index) const {
    eng::Armature* rig = RigOf(Card(index));
    if (!rig) throw std::runtime_error("the test's card " + std::to_string(index) + " has no rig");
    return rig;
}

eng::RigSlot* MakeTestPopup::Slot(int card, const std::string& name) const {
    eng::RigSlot* slot = CardRig(card)->Slot(name);
    if (!slot) throw std::runtime_error("the test's card " + std::to_string(card) + " has no slot '" + name + "'");
    return slot;
}

// The result doubles as the card's state: -1 means the slot shows nothing, and for a number slot
// any other value is the number placed there.
int MakeTestPopup::Shown(int card, const std::string& name) const { return Slot(card, name)->displayIndex(); }
void MakeTestPopup::SetShown(int card, const std::string& name, int display) const {
    Slot(card, name)->SetDisplayIndex(display);
}
Node* MakeTestPopup::SlotChild(int card, const std::string& name, int index) const {
    return Slot(card, name)->display(index);
}

// One particle serves all flights on cards 0 to 2, so only one can be under way at a time. Where
// it is missing, callers skip the flight but still carry out the step.
Node* MakeTestPopup::Sparkle() const {
    eng::Particles* sparkle = Par(3);
    return sparkle ? sparkle->node() : nullptr;
}

void MakeTestPopup::SendSparkle(bool out) const {
    if (Node* sparkle = Sparkle()) {
        // The turn tells the directions apart: 90 degrees about x towards a blank, -90 on the way
        // back. Callers place the node first and start the move afterwards.
        sparkle->SetLocalAngles(vec3(out ? 90.f : -90.f, 0, 0));
        Par(3)->Play();
    }
}

// Goes to the colour and back, leaving the image as it was. The tween is returned so that a caller
// can await it or let it run beside another. It holds the raw image pointer, so the image has to
// outlive it.
eng::tween::Tween MakeTestPopup::Flash(eng::ui::Graphic* image, eng::Color to) {
    return eng::tween::ColorTo(
               image, [image] { return image->color; }, [image](eng::Color c) { image->color = c; }, to, 0.3f)
        .Repeat(2, eng::tween::RepeatMode::Mirror);
}

// The Next button's particle plays and the button grows in.
void MakeTestPopup::ShowNext() {
    // Only the particle is played here; the callers grow the button themselves with a scale tween
    // to 1.
    if (!nextBtn) return;
    if (auto* sparkle = nextBtn->node()->FindBelow<eng::Particles>()) sparkle->Play();
}

Routine MakeTestPopup::FirstStep() {
    Say("Vo/77");
    co_return;
}

void MakeTestPopup::PlayButtonMagic() {
    ++magicNum;
    // The counter is raised first, so the sounds run place2, place3, place1 and round again.
    Say("Magic/place" + std::to_string(magicNum % 3 + 1));
}

// ---- card 0, the words

void MakeTestPopup::OnClickWord(eng::ui::Button* button) {
    // At 0 both blanks are taken and the answer is being judged; further taps are dropped until a
    // wrong answer sets the count back to 2.
    if (!button || clickTimes == 0) return;
    StartRoutine(Word(button));
}

Routine MakeTestPopup::Word(Ref<eng::ui::Button> button) {
    // Counted down before the first wait, because the blank's name comes from it: the first tap
    // leaves 1 and goes to blank "1" (2 - 1), the second leaves 0 and goes to blank "2". The names
    // are joined in tap order, so "3" then "1" gives "31", while the reverse gives "13" and fails.
    --clickTimes;
    result1 += button->node()->name();
    button->SetInteractable(false);
    SetColor(button->node(), eng::Color(0, 0, 0, 0.2f));
    ShowBlocker();
    Node* words = Need(Card(0), "Image/words");
    Node* blank = Need(words, std::to_string(2 - clickTimes));
    if (Node* sparkle = Sparkle()) {
        sparkle->SetPosition(button->node()->position());
        SendSparkle(true);
        co_await tween::Move(sparkle, blank->position(), 0.5f);
        Par(3)->Stop();
    }
    // Child 0 of a blank is its empty look, so word 3 shows child 4.
    Need<gameplay::SwitchChild>(blank)->ChangeChildActive(NumberOf(button->node()) + 1);
    if (clickTimes != 0) {
        RemoveBlocker();
        co_return;
    }
    if (result1 == answer) {
        Say("Magic/magic6");
        if (eng::Particles* burst = Par(0)) burst->Play();
        ShowNext();
        if (auto* chapter = Chapter3()) chapter->MakeRightChooze();
        co_await tween::Scale(nextBtn->node(), 1, 0.3f);
        RemoveBlocker();
        co_return;
    }
    Say("Magic/wrong");
    Say("Vo/77-6-1");
    Node* buttons = button->node()->parent();
    const int first = Need<gameplay::SwitchChild>(words, "1")->curIndex;
    // The first word's flash is not awaited and runs beside the second's, so both buttons turn red
    // together.
    if (Node* firstButton = first >= 0 && first < buttons->childCount() ? buttons->child(first) : nullptr)
        if (auto* look = GraphicOf(firstButton)) Flash(look, eng::Color(1, 0, 0, 0.2f));
    if (auto* look = GraphicOf(button->node())) co_await Flash(look, eng::Color(1, 0, 0, 0.4f));
    // The words go back one after the other because they share the sparkle. The count and the
    // collected text are reset only after both are home, with the blocker still up.
    co_await ReturnWord(words, 2);
    co_await ReturnWord(words, 1);
    clickTimes = 2;
    result1.clear();
    RemoveBlocker();
}

// A word flies back from its blank to its button, which takes taps again.
Routine MakeTestPopup::ReturnWord(Ref<Node> words, int blank) {
    Node* place = Need(words.get(), std::to_string(blank));
    auto* shown = Need<gameplay::SwitchChild>(place);
    // The index is read before the blank is emptied, as it also tells which button the word came
    // from: a blank showing child 4 sends its word back to child 4 of the buttons. The order of
    // the buttons must keep matching that of the blank's children.
    const int index = shown->curIndex;
    shown->ChangeChildActive(0);
    Node* buttons = Need(Card(0), "Image/buttons");
    Node* back = index >= 0 && index < buttons->childCount() ? buttons->child(index) : nullptr;
    if (Node* sparkle = Sparkle(); sparkle && back) {
        sparkle->SetPosition(place->position());
        SendSparkle(false);
        co_await tween::Move(sparkle, back->position(), 0.5f);
    }
    if (back) {
        // Removes the dark tint that Word() put on the tapped button.
        SetColor(back, eng::Color(0, 0, 0, 0));
        SetButton(back, true);
    }
    if (eng::Particles* sparkle = Par(3)) sparkle->Stop();
}

// ---- cards 1 and 2, the numbers

void MakeTestPopup::OnClickBottomNum(eng::ui::Button* button) {
    if (!button) return;
    // Cards 1 and 2 share the strip, so num decides which one a tap answers; on other cards the
    // tap does nothing.
    if (num == 1) StartRoutine(OneNumber(button));
    if (num == 2) StartRoutine(TwoNumbers(button));
}

// A number tapped: the button goes, and the sparkle flies from it to the number's place in the
// blank, under a blocker that the step removes.
Routine MakeTestPopup::FlyNumber(Ref<Node> button, int card, std::string blank) {
    ShowBlocker();
    button->SetLocalScale(vec3(0));
    Node* sparkle = Sparkle();
    if (sparkle) {
        sparkle->SetPosition(button->position());
        SendSparkle(true);
    }
    PlayButtonMagic();
    // The flight aims at the display that is about to show the number, fetched by index while the
    // slot is still empty.
    if (Node* to = SlotChild(card, blank, NumberOf(button.get())); sparkle && to)
        co_await tween::Move(sparkle, to->position(), 0.3f);
    if (eng::Particles* s = Par(3)) s->Stop();
}

Routine MakeTestPopup::OneNumber(Ref<eng::ui::Button> button) {
    HideHandClickTip();
    // "bg_1" marks the open blank: 0 while it waits for a number, -1 once filled. A tap after that
    // is ignored before the button is hidden or a blocker put up.
    if (Shown(1, "bg_1") == -1) co_return;
    Node* b = button->node();
    const int n = NumberOf(b);
    Node* sparkle = Sparkle();
    co_await FlyNumber(b, 1, "1");
    SetShown(1, "1", n);
    SetShown(1, "bg_1", -1);
    if (n == 8) {
        Say("Magic/magic6");
        if (eng::Particles* burst = Par(0)) burst->Play();
        ShowNext();
        // The tapped button grows back even after the right answer, since card 2 uses the same
        // strip.
        tween::Scale(b, 1, 0.3f);
        co_await tween::Scale(nextBtn->node(), 1, 0.3f);
        RemoveBlocker();
        co_return;
    }
    Say("Magic/wrong");
    Say("Vo/77-6-1");
    Node* place = Card(1)->child(1);
    if (auto* look = GraphicOf(place)) co_await Flash(look, eng::Color(1, 0, 0, 0.5f));
    if (sparkle) {
        sparkle->SetPosition(place->position());
        SendSparkle(false);
    }
    // The wrong number is taken out and the marker put back, which opens the blank for another
    // try.
    SetShown(1, "1", -1);
    SetShown(1, "bg_1", 0);
    if (sparkle) co_await tween::Move(sparkle, b->position(), 0.5f);
    auto grow = tween::Scale(b, 1, 0.3f);
    if (eng::Particles* s = Par(3)) s->Stop();
    co_await grow;
    RemoveBlocker();
}

// Gives the display "bg_1" should have: 0 while the first blank is empty, 1 when only the second
// is, -1 when both are filled.
int MakeTestPopup::GetTest3CurIndex() const {
    if (Shown(2, "1") == -1) return 0;
    if (Shown(2, "2") == -1) return 1;
    return -1;
}

Routine MakeTestPopup::TwoNumbers(Ref<eng::ui::Button> button) {
    const int open = Shown(2, "bg_1");
    if (open == -1) co_return;
    // The marker counts from 0 and the blanks from 1, so marker 1 means blank "2".
    const std::string blank = std::to_string(open + 1);
    Node* b = button->node();
    const int n = NumberOf(b);
    Node* sparkle = Sparkle();
    co_await FlyNumber(b, 2, blank);
    SetShown(2, blank, n);
    SetShown(2, "bg_1", GetTest3CurIndex());
    if (n == 3) {
        // curSlot is one more than the right answers so far, and so names the blank in use. After
        // one 3 it is 2; a wrong number then flashes child 2 and empties slot "2", and the marker
        // goes back to 1 while the first answer stays.
        ++curSlot;
        // Next needs both blanks filled; after the first 3 the marker is 1, so only the number
        // grows back.
        if (GetTest3CurIndex() == -1 && GetTest3Score() == 1) {
            ShowNext();
            tween::Scale(b, 1, 0.3f);
            co_await tween::Scale(nextBtn->node(), 1, 0.3f);
        } else {
            co_await tween::Scale(b, 1, 0.3f);
        }
        RemoveBlocker();
        co_return;
    }
    Say("Magic/wrong");
    Say("Vo/77-6-1");
    Node* place = curSlot < Card(2)->childCount() ? Card(2)->child(curSlot) : nullptr;
    if (auto* look = GraphicOf(place)) co_await Flash(look, eng::Color(1, 0, 0, 0.5f));
    SetShown(2, std::to_string(curSlot), -1);
    SetShown(2, "bg_1", GetTest3CurIndex());
    if (sparkle) {
        SendSparkle(false);
        co_await tween::Move(sparkle, b->position(), 0.5f);
    }
    if (eng::Particles* s = Par(3)) s->Stop();
    co_await tween::Scale(b, 1, 0.3f);
    RemoveBlocker();
}

int MakeTestPopup::GetTest2Score() const { return Shown(1, "1") == 8 ? 1 : 0; }
int MakeTestPopup::GetTest3Score() const { return Shown(2, "1") == 3 && Shown(2, "2") == 3 ? 1 : 0; }

void MakeTestPopup::ShowBottomNumber() { StartRoutine(Numbers()); }

// The number strip comes up and its numbers run in from the left.
Routine MakeTestPopup::Numbers() {
    ShowBlocker();
    bottom->SetLocalScale(vec3(0.8f));
    co_await tween::LocalMoveX(bottom.get(), 0, 0.3f);
    if (auto* scroll = bottom->FindBelow<eng::ui::ScrollRectangle>(); scroll && scroll->content) {
        Node* strip = scroll->content.get();
        // The strip's start is set afresh at each showing, so card 2 gets the same run-in as card
        // 1.
        strip->SetLocalPosition({407, 0, 0});
        strip->SetAnchorOffset({-407, strip->anchorOffset().y});
        co_await tween::AnchorPosX(strip, 407, 0.3f).Eased(tween::Ease::Linear);
    }
    RemoveBlocker();
}

void MakeTestPopup::HideBottomNumber() {
    Ref<Node> strip = bottom;
    // Numbers() already left the strip at x 0, so what hides it is the scale of 0 set when the
    // tween ends.
    tween::LocalMoveX(bottom.get(), 0, 0.3f).Done([strip] {
        if (strip) strip->SetLocalScale(vec3(0));
    });
}

// ---- Next

void MakeTestPopup::OnClickNextBtn() {
    if (!nextBtn) return;
    Say("UI/button");
    Node* next = nextBtn->node();
    // A grow tween still running would bring the button back after the scale of 0 below, so it is
    // stopped first.
    tween::StopAll(next);
    if (auto* sparkle = next->FindBelow<eng::Particles>()) sparkle->Stop();
    next->SetLocalScale(vec3(0));
    switch (num) {
        case 0:
            testInfo[0] = GetTest1Score();
            ShowBottomNumber();
            Say("Vo/77-1");
            break;
        case 1:
            testInfo[1] = GetTest2Score();
            ShowBottomNumber();
            Say("Vo/77-3");
            break;
        case 2:
            testInfo[2] = GetTest3Score();
            HideBottomNumber();
            Say("Vo/77-4");
            StartRoutine(BringPen());
            break;
        case 3:
            testInfo[3] = GetTest4Score();
            StartRoutine(BringBlocks());
            break;
        case 4: {
            testInfo[4] = GetTest5Score();
            Ref<Node> tools = bottom2;
            tween::MoveX(bottom2.get(), -7, 0.5f).Done([tools] {
                if (tools) tools->SetLocalScale(vec3(0));
            });
            StartRoutine(Evaluate());
            break;
        }
        default:
            // Leaves before num is raised, so on the result card num stays 5 and no card beyond it
            // is asked for.
            return;
    }
    // The old card is moved with num before the increment and the new one with num after it: at 0,
    // card 0 leaves and card 1 comes to local x 0.
    tween::MoveX(Card(num), -7, 0.5f);
    ++num;
    tween::LocalMoveX(Card(num), 0, 0.5f);
}

// Card 3: the brush comes, and the hand shows it the first paint pot.
Routine MakeTestPopup::BringPen() {
    co_await eng::Wait(0.5f);
    bottom2->SetLocalScale(vec3(0.8f));
    co_await tween::LocalMoveX(bottom2.get(), 0, 0.7f);
    Node* pen = Need(bottom2.get(), "4");
    // The brush can be dragged only once its panel has arrived, so the hint below reads positions
    // that no longer move.
    EnableDrag(pen);
    if (Node* pot = Target(Need<CollisionTriggerTool>(pen), 4)) ShowHandTip(pen->position(), pot->position(), 0.5f);
    Say("Vo/77-5");
}

// Card 4: the blocks come, and the hand shows the first one its hole.
Routine MakeTestPopup::BringBlocks() {
    Node* blocks = Need(bottom2.get(), "5");
    co_await tween::LocalMoveX(blocks, 0, 0.5f);
    Say("Vo/77-8");
    if (blocks->childCount() > 0) HintDrag(blocks->child(0));
}

// ---- card 3, the colours

void MakeTestPopup::OnPenStart(CollisionTriggerTool* pen) {
    if (!pen) return;
    if (auto* drag = pen->node()->Get<KGUIDrag>()) drag->dragTarget = pen->node();
}

void MakeTestPopup::OnToolPenHover(CollisionTriggerTool* pen) {
    eng::Collider* reached = pen ? pen->currentCollider() : nullptr;
    if (!reached) return;
    int index = -1;
    // The order of the brush's colliders matters: 0 to 3 are the pictures in colour order, 4 to 7
    // the pots. A collider that isn't listed leaves -1, which matches neither.
    for (int i = 0; i < static_cast<int>(pen->colliders.size()); ++i)
        if (pen->colliders[i].get() == reached) index = i;
    auto* tip = pen->node()->FindBelow<gameplay::SwitchChild>();
    if (index >= 4 && index <= 7) {
        // A loaded brush ignores the pots, so a colour can't be swapped before it is used.
        if (curColor != PenColor::empty) return;
        auto* pot = reached->node()->Get<gameplay::ColorBottle>();
        if (!pot) return;
        // The pot's colour is cast by number, so its enum must number the colours as PenColor
        // does. Blue is 2, which shows tip child 1 and marks picture 1.
        curColor = static_cast<PenColor>(static_cast<int>(pot->curColor));
        if (tip) tip->ChangeChildActive(static_cast<int>(curColor) - 1);
        pen->TempRemoveCurrentCollider();
        ShowArrow(pen, static_cast<int>(curColor) - 1);
        return;
    }
    // Another colour's picture is passed over without a sound, so the brush may cross it on its
    // way; the wrong answer is spoken only when a loaded brush is let go.
    if (curColor == PenColor::empty || index != static_cast<int>(curColor) - 1) return;
    OnPaintBoard(pen, reached->node());
}

void MakeTestPopup::OnPaintBoard(CollisionTriggerTool* pen, Node* board) {
    SetColor(board, eng::Color::White());
    --colorCount;
    if (auto* chapter = Chapter3()) chapter->MakeRightChooze();
    // The brush is emptied here, so the next picture needs a new dip.
    curColor = PenColor::empty;
    if (auto* tip = pen->node()->FindBelow<gameplay::SwitchChild>()) tip->ChangeChildActive(-1);
    HideArrow(pen);
    if (eng::Particles* burst = Par(2)) {
        burst->node()->SetPosition(board->position());
        burst->Play();
    }
    PlayMagicLoop3();
    if (colorCount == 0) StartRoutine(Painted(pen));
}

// All four pictures painted: the brush goes and Next comes.
Routine MakeTestPopup::Painted(Ref<CollisionTriggerTool> pen) {
    pen->SetDragEnable(false);
    co_await tween::MoveX(pen->node(), -7, 0.5f);
    ShowBlocker();
    ShowNext();
    co_await tween::Scale(nextBtn->node(), 1, 0.3f);
    RemoveBlocker();
}

void MakeTestPopup::OnColorEnd(CollisionTriggerTool*) {
    // The colour stays on the brush after a miss, and the child can pick it up and try again
    // without a new dip.
    if (curColor != PenColor::empty) OnToolWrongChooze();
}

void MakeTestPopup::OnToolWrongChooze() {
    if (auto* chapter = Chapter3()) chapter->MakeWrongChooze();
}

void MakeTestPopup::ShowArrow(CollisionTriggerTool* pen, int index) {
    if (index >= 0 && index < static_cast<int>(pen->colliders.size())) MarkTarget(Target(pen, index), true);
}

void MakeTestPopup::HideArrow(CollisionTriggerTool* pen) {
    if (!pen) return;
    // Clears the mark on every target, so callers need not know which one was marked.
    for (auto& target : pen->colliders)
        if (target) MarkTarget(target->node(), false);
}

// ---- card 4, the blocks

void MakeTestPopup::OnToolBlockStart(CollisionTriggerTool*) { isFinishBlock = false; }

void MakeTestPopup::OnToolBlockHover(CollisionTriggerTool* block) {
    if (block && block->currentCollider()) StartRoutine(Placed(block));
}

Routine MakeTestPopup::Placed(Ref<CollisionTriggerTool> block) {
    ShowBlocker();
    block->SetDragEnable(false);
    isFinishBlock = true;
    if (auto* chapter = Chapter3()) chapter->MakeRightChooze();
    // The hole is read before the first wait, since the block's current collider may differ
    // afterwards.
    Node* hole = block->currentCollider()->node();
    block->node()->SetLocalScale(vec3(0));
    SetColor(block->node(), eng::Color(0, 0, 0, 0));
    if (auto* trail = block->node()->FindBelow<eng::Particles>()) trail->Stop();
    SetColor(hole, eng::Color::White());
    --count;
    // Runs from scale 2 down to the hole's own scale, so the filled hole drops into place.
    co_await tween::Scale(hole, 2, 0.5f).From();
    RemoveBlocker();
    if (eng::Particles* burst = Par(4)) {
        burst->node()->SetPosition(hole->position());
        burst->Play();
    }
    PlayMagicLoop3();
    if (count == 0) {
        tween::Scale(nextBtn->node(), 1, 0.3f);
        ShowNext();
    }
}

void MakeTestPopup::OnToolBlockEnd(CollisionTriggerTool* block) {
    if (!block || isFinishBlock) return;
    StartRoutine(Missed(block));
}

// A block let go beside its hole flashes red and slides back.
Routine MakeTestPopup::Missed(Ref<CollisionTriggerTool> block) {
    ShowBlocker();
    isFinishBlock = true;
    OnToolWrongChooze();
    if (auto* look = GraphicOf(block->node())) {
        auto flash = eng::tween::ColorTo(
                         look, [look] { return look->color; }, [look](eng::Color c) { look->color = c; },
                         eng::Color(1, 0, 0, 1), 0.2f)
                         .Repeat(2, eng::tween::RepeatMode::Mirror);
        co_await flash;
    }
    // The slide back starts only after the flash has ended, and the blocker's removal is given the
    // same 0.5 as the slide.
    if (auto* drag = block->node()->Get<KGUIDrag>()) drag->BackPosition(gameplay::DragBackEffect::TweenPosition, 0.5f);
    RemoveBlocker(0.5f);
}

// ---- the result

int MakeTestPopup::GetTotalScore() const {
    int total = 0;
    for (int mark : testInfo) total += mark;
    return total;
}

Routine MakeTestPopup::Evaluate() {
    // The wait matters beyond its timing: this routine is started while num is still 4, and
    // OnClickNextBtn() raises it to 5 before the slots below are looked up on the result card.
    co_await eng::Wait(0.2f);
    for (int i = 0; i < 5; ++i) {
        const std::string name = "no" + std::to_string(i);
        // The mark is used as the display index: 0 shows the wrong picture, 1 the right one, in
        // slots "no0" to "no4".
        SetShown(num, name, testInfo[i]);
        Say(testInfo[i] == 1 ? "Magic/right" : "Magic/wrong");
        if (Node* mark = SlotChild(num, name, testInfo[i]))
            tween::Scale(mark, 0.03f, 0.5f).From().Eased(tween::Ease::Linear);
        co_await eng::Wait(0.5f);
    }
    // The table runs from worst to best: a total of 5 gives picture 0, a total of 3 picture 2. The
    // clamp keeps the index inside its six entries.
    const int grade = kGrades[std::clamp(GetTotalScore(), 0, 5)];
    SetShown(num, "a", grade);
    Say("Magic/ta");
    if (Node* shown = SlotChild(num, "a", grade))
        co_await tween::Scale(shown, 0.03f, 0.8f).From().Eased(tween::Ease::Linear);
    if (eng::Particles* burst = Par(5)) burst->Play();
    PlayMagicLoop3();
    Say("Vo/78");
    Finish(1.2f, [] {
        if (auto* chapter = Chapter3()) chapter->EndOfTool5();
    });
}

}  // namespace minigames
