/*
 * Leads the chapter from its opening story through five tools to the finish story. Each mini-game
 * popup hands back through an EndOfTool method, which marks its tool done; after the first two the
 * middle story tells a line, and its Skip calls back here for the next step. bSecMenu is shared by
 * the medicine, magic and acupuncture tools: while false, a click starts the step before the
 * mini-game, and once true it opens the popup itself. The medicine step fills a bowl from five
 * bottles, counted in medicineNumArr and rowDone.
 */
#include "story/chapter1/level1_view.h"

#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/rig/armature.h"
#include "engine/rig/rig_slot.h"
#include "engine/tween/node_tweens.h"
#include "engine/tween/property.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/tweens.h"
#include "framework/audio/audio_manager.h"
#include "framework/popups/base_popup.h"
#include "framework/views/block_layer.h"
#include "story/chapters/chapter_parts.h"

namespace story::Level1 {

using eng::Node;
using eng::vec2;
using eng::vec3;
using framework::AudioManager;
using framework::BlockLayer;
using gameplay::CollisionTriggerTool;
using gameplay::KGUIDrag;
using gameplay::UIToolCompleteCheck;
namespace tween = eng::tween;

void GameViewController::Describe(eng::Type<GameViewController>& type) {
    type.Base<ChapterGameView>()
        .Field("gaming", &GameViewController::gaming)
        .Field("mask", &GameViewController::mask)
        .Field("bgMusic_Tool", &GameViewController::bgMusic_Tool)
        .Field("bgMusic_FinishStory", &GameViewController::bgMusic_FinishStory)
        .Field("sceneTools", &GameViewController::sceneTools)
        .Field("parManager", &GameViewController::parManager)
        .Field("midStory", &GameViewController::midStory)
        .Field("listImg", &GameViewController::listImg)
        .Field("animShelf", &GameViewController::animShelf)
        .Field("medicinePanel", &GameViewController::medicinePanel)
        .Field("listPanel", &GameViewController::listPanel)
        .Handler("OnToolMedicineClick", &GameViewController::OnToolMedicineClick)
        .Handler("OnToolPacemakerClick", &GameViewController::OnToolPacemakerClick)
        .Handler("OnToolLampClick", &GameViewController::OnToolLampClick)
        .Handler("OnToolMagicClick", &GameViewController::OnToolMagicClick)
        .Handler("OnToolAcupunctureClick", &GameViewController::OnToolAcupunctureClick)
        .Handler("OnClickPrescription", &GameViewController::OnClickPrescription)
        .Handler("OnToolBottle0Hover", &GameViewController::OnToolBottle0Hover)
        .Handler("OnToolBottle1Hover", &GameViewController::OnToolBottle1Hover)
        .Handler("OnToolBottle2Hover", &GameViewController::OnToolBottle2Hover)
        .Handler("OnToolBottle3Hover", &GameViewController::OnToolBottle3Hover)
        .Handler("OnToolBottle4Hover", &GameViewController::OnToolBottle4Hover)
        .Handler("ShowArrow", &GameViewController::ShowArrow)
        .Handler("HideArrow", &GameViewController::HideArrow);
}

// ---- helpers

GameUIController* GameViewController::UI() const {
    // Null when no level page is up, so each caller tests it before use.
    return LevelPageManager::Instance ? LevelPageManager::Instance->uiController.get() : nullptr;
}

void GameViewController::OpenPopup(const std::string& name, KGUIDrag* tool) {
    // The choice between the two pointers has the type Node*, so this reaches the overload below
    // and does not call itself.
    OpenPopup(name, tool ? tool->node() : nullptr);
}

void GameViewController::OpenPopup(const std::string& name, Node* centre) {
    framework::BasePopUp::Show<framework::BasePopUp>(name, centre);
}

namespace {

void SetDraggable(KGUIDrag* tool, bool on) {
    if (tool) tool->SetEnabled(on);
}

Node* Child(const eng::Ref<Node>& parent, const std::string& path) { return parent ? parent->Find(path) : nullptr; }

}  // namespace

// ---- the opening

void GameViewController::ShowStory(Done callBack) {
    PlayEffect("UI/RopeSwing");
    auto* opening = dynamic_cast<LevelStartStory*>(startStory.get());
    // Without an opening story the callback still runs, so whoever waits for it goes on.
    if (!opening) {
        if (callBack) callBack();
        return;
    }
    eng::Ref<LevelStartStory> story(opening);
    // The line animated "2_1" goes on by itself once its animation has played.
    opening->OnPlayAnimationCallBack.Add(this, [this, story](Node*, const std::string& animation) {
        if (animation != "2_1") return;
        // The inner function holds a Ref, which reads as null if the story has gone during the
        // 2.167 s.
        DelayCall(2.167f, [story] {
            if (story) story->Skip();
        });
    });
    opening->OnStoryEnd.Add(this, [this, callBack] {
        if (!bgMusic_Tool.empty()) AudioManager::Instance()->PlayBgMusic(bgMusic_Tool, true);
        if (gaming) {
            gaming->SetLocalScale(vec3(1));
            PlayParticles(gaming->Find("Paopao"));
        }
        if (callBack) callBack();
        // The first tool can be dragged only 1.2 s after the story. The doses are drawn here,
        // before the player can reach the shelf.
        DelayCall(1.2f, [this] {
            SetDraggable(Tool(0), true);
            PrescriptionInit();
            if (auto* ui = UI(); ui && Tool(0)) ui->ShowHandClickTip(Tool(0)->node()->position());
        });
    });
    // Heard before it starts, so a story that ends at once is not missed.
    opening->StartStory();
}

// ---- the tools of the first bar

void GameViewController::OnToolMedicineClick(UIToolCompleteCheck*) {
    // The first click runs the shelf step; FindMedicine sets bSecMenu at its end, and later clicks
    // open the mini-game.
    if (bSecMenu) {
        OpenPopup("MakeMedicinePopup", Tool(0));
        return;
    }
    StartMedicineStep();
}

void GameViewController::OnToolPacemakerClick(UIToolCompleteCheck* check) {
    // This tool has no step of its own before the mini-game, so bSecMenu plays no part.
    PlayEffect("Vo/8");
    OpenPopup("MakePacemakerPopup", check ? check->node() : nullptr);
}

void GameViewController::OnToolLampClick(UIToolCompleteCheck* check) {
    OpenPopup("MakeLampPopup", check ? check->node() : nullptr);
}

void GameViewController::OnToolMagicClick(UIToolCompleteCheck*) {
    // Set by EndOfMagicStory. Before that, a click locks the tool, hides the bar and has the
    // middle story tell its next line, whose Skip leads there.
    if (bSecMenu) {
        if (auto* ui = UI()) ui->HideHandClickTip();
        OpenPopup("MakeMagicCurePopup", Tool(3));
        return;
    }
    SetDraggable(Tool(3), false);
    if (auto* ui = UI()) ui->HideFirstBar();
    if (midStory) midStory->StartText();
    PlayEffect("Sounds/lv1/magic", 5);
    PlayEffect("Sounds/lv1/magic_brush", 10);
}

void GameViewController::OnToolAcupunctureClick(UIToolCompleteCheck*) {
    // The same two stages as the magic tool, with EndOfMomStory setting the flag.
    if (bSecMenu) {
        OpenPopup("MakeAcupuncturePopup", Tool(4));
        return;
    }
    SetDraggable(Tool(4), false);
    if (auto* ui = UI()) ui->HideFirstBar();
    if (midStory) midStory->StartText();
    PlayEffect("Sounds/lv1/magic_wand", 4.4f);
}

// ---- the mini-games hand back

void GameViewController::EndOfTool1() {
    // Cleared so that the next tool with two stages begins with its first one.
    bSecMenu = false;
    SetToolDone(Tool(0));
    // Enabled now, though NextMidLine starts it only 3 s later.
    if (midStory) midStory->SetEnabled(true);
    StartRoutine(NextMidLine(true));
}

// The done mark is left to NextMidLine, which sets it once touches are blocked.
void GameViewController::EndOfTool2() { StartRoutine(NextMidLine(false)); }

// The bar stays while the tool's done mark comes, then goes, and the middle story tells its
// next line: its first (it starts) after the medicine, the next one after the pacemaker.
eng::Routine GameViewController::NextMidLine(bool first) {
    // Touches stay blocked for the 2.5 s of the mark and the 0.5 s after the bar goes.
    auto blocked = BlockLayer::Hold("BlockLayer2");
    if (!first) SetToolDone(Tool(1));
    co_await eng::Wait(2.5f);
    if (auto* ui = UI()) ui->HideFirstBar();
    co_await eng::Wait(0.5f);
    // Freed before the line starts, so its own buttons can be tapped.
    blocked.Release();
    if (!midStory) co_return;
    if (first) {
        // StartStory does not restore the scale as StartText does, so it is set here.
        midStory->node()->SetLocalScale(vec3(1));
        midStory->StartStory();
    } else {
        midStory->StartText();
    }
}

void GameViewController::EndOfTool3() { SetToolDone(Tool(2)); }

void GameViewController::EndOfTool4() {
    bSecMenu = false;
    SetToolDone(Tool(3));
}

void GameViewController::EndOfTool5() {
    bSecMenu = false;
    SetToolDone(Tool(4));
}

void GameViewController::ShowFirstBar() {
    if (auto* ui = UI()) ui->ShowFirstBar();
}

// The number does not matter: any finished tool brings back the same bar.
void GameViewController::FinishTool(int) { ShowFirstBar(); }

void GameViewController::EndOfMagicStory() {
    ShowFirstBar();
    // From here a click on the magic tool opens its popup again, should the player close it
    // unfinished.
    bSecMenu = true;
    SetDraggable(Tool(3), true);
    // Untouchable for the half second until the popup comes, so a tap cannot open a second one.
    SetTouchable(Tool(3), false);
    DelayCall(0.5f, [this] {
        OpenPopup("MakeMagicCurePopup", Tool(3));
        SetTouchable(Tool(3), true);
    });
}

void GameViewController::EndOfMomStory() {
    ShowFirstBar();
    SetDraggable(Tool(4), true);
    // Set before the popup opens, so clicks on the acupuncture tool now lead to its mini-game.
    bSecMenu = true;
    // The magic tool, finished by now, goes untouchable; the pins' own tool stays as it is.
    SetTouchable(Tool(3), false);
    OpenPopup("MakeAcupuncturePopup", Tool(4));
}

// ---- praise

void GameViewController::OnGoodfMusic() {
    // Every other call is heard: the counter plays at 1, stays silent at 2 and plays at 3.
    // OnGoodffMusic moves the same counter, so its calls shift this rhythm.
    ++goodMusicIndex;
    if (goodMusicIndex % 2 == 0) return;
    PlayEffect(goodfMusic[world().decorationRandom().Range(0, 3)]);
}

void GameViewController::OnGoodffMusic() {
    // This one sounds at each call and goes round three entries: a counter of 4 picks entry 1, 5
    // picks entry 2, 6 picks entry 0.
    ++goodMusicIndex;
    PlayEffect(goodfMusic[goodMusicIndex % 3]);
}

// ---- the finish

void GameViewController::OnAllToolsDone() {
    // The base class does its part before the finish story is set going.
    ChapterGameView::OnAllToolsDone();
    StartRoutine(StartFinishStory());
}

eng::Routine GameViewController::StartFinishStory() {
    // With the half second below, the finish begins 2 s after the last tool is done.
    co_await eng::Wait(1.5f);
    if (auto* ui = UI()) ui->HideFirstBar();
    co_await eng::Wait(0.5f);
    if (!bgMusic_FinishStory.empty()) AudioManager::Instance()->PlayBgMusic(bgMusic_FinishStory, true);
    if (gaming) gaming->SetLocalScale(vec3(0));
    if (sceneTools) sceneTools->SetLocalScale(vec3(0));
    auto* finish = dynamic_cast<LevelFinishStory*>(finishStory.get());
    // A finish story that is missing or has no children cannot be told, so the chapter ends at
    // once.
    if (!finish || finish->node()->childCount() == 0) {
        OnGameDone();
        co_return;
    }
    finish->node()->SetLocalScale(vec3(1));
    finish->SetEnabled(true);
    // Added before StartStory, so an end that comes straight away is still heard.
    finish->OnStoryEnd.Add(this, [this] { OnGameDone(); });
    finish->StartStory();
}

// ---- the prescription and the shelf

void GameViewController::PrescriptionInit() {
    Node* rows = Child(listImg, "num");
    Node* counts = Child(listImg, "sprite");
    if (!rows || !counts) return;
    // Stops at the shorter of the list's rows and the dose array, so neither is read past its end.
    for (int i = 0; i < rows->childCount() && i < static_cast<int>(medicineNumArr.size()); ++i) {
        int r = world().random().Range(0, 2);
        // The draw is both the index of the count picture and, plus one, the number of doses: a
        // draw of 1 shows the second picture and asks for 2. It is stored even when a picture is
        // missing.
        medicineNumArr[i] = r + 1;
        auto* image = rows->child(i)->Get<eng::ui::Image>();
        auto* count = r < counts->childCount() ? counts->child(r)->Get<eng::ui::Image>() : nullptr;
        if (!image || !count) continue;
        image->sprite = count->sprite;
        // The count pictures may differ in size, so the image takes that of its new sprite.
        image->SetNativeSize();
    }
}

void GameViewController::StartMedicineStep() {
    if (auto* ui = UI()) ui->HideHandClickTip();
    if (Node* bowl = Child(gaming, "MedicinePos/bowl")) tween::LocalMoveX(bowl, -0.71f, 0.5f);
    PlayEffect("Vo/5");
    // Stays so until FindMedicine has seen all rows done.
    SetTouchable(Tool(0), false);
    if (auto* ui = UI()) ui->HideFirstBar();
    if (animShelf) tween::LocalMoveX(animShelf.get(), -400, 0.5f);
    if (!listImg) return;
    eng::Ref<Node> list = listImg;
    // The shelf and the list slide in together. The panel and the hand wait for the list to
    // arrive, since the hand points at its final place.
    tween::AnchorPosX(list.get(), -60, 0.5f).Done([this, list] {
        if (medicinePanel) medicinePanel->Activate(true);
        if (auto* ui = UI(); ui && list) ui->ShowHandClickTip(list->position());
    });
}

namespace {

eng::ui::Button* ListButton(Node* list) { return list ? list->Get<eng::ui::Button>() : nullptr; }

void SetListButton(Node* list, bool on) {
    if (auto* button = ListButton(list)) button->SetInteractable(on);
}

// The anchors of a rect node, both at once, over seconds.
tween::Tween AnchorsTo(Node* node, vec2 anchors, float seconds) {
    // Only the lower anchor is read while both are written, so the node's two anchors are expected
    // to be equal.
    auto get = [node] { return node->rect().anchorMin; };
    auto set = [node](vec2 a) { node->SetAnchors(a, a); };
    return tween::To<vec2>(node, get, set, anchors, seconds);
}

}  // namespace

void GameViewController::OnClickPrescription() {
    if (auto* ui = UI()) {
        ui->HideHandClickTip();
        ui->HideHandTip();
    }
    PlayEffect("UI/button");
    // Off until the list has finished moving; the tweens in ShowPrescription and HidePrescription
    // turn it on again. Otherwise a quick second tap would turn the list round halfway.
    SetListButton(listImg.get(), false);
    if (isOpenPrescription)
        HidePrescription();
    else
        ShowPrescription(-1);
}

void GameViewController::SetBottlesDraggable(bool on) {
    Node* bottles = Child(animShelf, "bottle");
    if (!bottles) return;
    for (int i = 0; i < bottles->childCount(); ++i)
        if (auto* drag = bottles->child(i)->Get<KGUIDrag>()) drag->SetEnabled(on);
}

void GameViewController::ShowPrescription(int num) {
    if (!listImg) return;
    Node* list = listImg.get();
    AnchorsTo(list, {0.5f, 0.5f}, 0.25f);
    tween::AnchorPos(list, {0, 0}, 0.25f);
    // The icons are scaled against the list itself. Open, a count shows at 2 * 1 = 2; folded away
    // by HidePrescription it shows at 3 * 0.2 = 0.6.
    ChangePrescriptiomScalse(2, 2, 1);
    isOpenPrescription = !isOpenPrescription;
    // The bottles are locked while the list lies open and freed when it has folded away.
    SetBottlesDraggable(false);
    BlockLayer::Show("BlockLayer2");
    // As long as the tweens, so touches return when the list is in place.
    BlockLayer::Remove(0.25f);
    if (listPanel) listPanel->SetLocalScale(vec3(1));
    eng::Ref<Node> ref(list);
    tween::Scale(list, 1, 0.25f).Done([this, ref, num] {
        // With -1 this just points the hand at the list; a row number would also mark that row as
        // done.
        StartRoutine(FindMedicine(num));
        SetListButton(ref.get(), true);
    });
}

void GameViewController::HidePrescription() {
    if (!listImg) return;
    Node* list = listImg.get();
    if (listPanel) listPanel->SetLocalScale(vec3(0));
    isOpenPrescription = !isOpenPrescription;
    ChangePrescriptiomScalse(3, 2, 2);
    AnchorsTo(list, {1, 0}, 0.25f);
    // The corner place beside the shelf, at the same -60 to which StartMedicineStep slides the
    // list.
    tween::AnchorPos(list, {-60, 230}, 0.25f);
    eng::Ref<Node> ref(list);
    tween::Scale(list, 0.2f, 0.25f).Done([this, ref] {
        // Only after the list has shrunk, so it no longer covers the bottles when they can be
        // dragged.
        SetBottlesDraggable(true);
        SetListButton(ref.get(), true);
        PointAtNeededBottle();
    });
}

void GameViewController::PointAtNeededBottle() {
    Node* bottles = Child(animShelf, "bottle");
    auto* ui = UI();
    if (!bottles || !ui) return;
    // Each request replaces the last: the hand ends on the last medicine still needed.
    for (int i = 0; i < bottles->childCount() && i < static_cast<int>(medicineNumArr.size()); ++i) {
        // With doses left of 0, 2, 1, 0, 0 the hand is asked for bottle 1, then bottle 2, and
        // stays with bottle 2.
        if (medicineNumArr[i] <= 0) continue;
        auto* bottle = bottles->child(i)->Get<CollisionTriggerTool>();
        // The first collider is the drag's goal; without it there is nothing to point towards.
        if (!bottle || bottle->colliders.empty() || !bottle->colliders[0]) continue;
        ui->ShowHandTip(bottle->node()->position(), bottle->colliders[0]->node()->position(), 0.5f);
    }
}

void GameViewController::ChangePrescriptiomScalse(int num, int x, int yao) {
    // Each pair names a child group of the list and the scale its images go to; a group that is
    // not there is skipped.
    for (auto [child, scale] : {std::pair{"num", num}, std::pair{"x", x}, std::pair{"yao", yao}}) {
        Node* group = Child(listImg, child);
        if (!group) continue;
        for (auto* image : group->FindAllBelow<eng::ui::Image>())
            tween::Scale(image->node(), static_cast<float>(scale), 0.25f);
    }
}

eng::Routine GameViewController::FindMedicine(int num) {
    // Stands for no row at all: the list was merely opened, so nothing is marked and no check
    // follows.
    if (num == -1) {
        if (auto* ui = UI(); ui && listImg) ui->ShowHandClickTip(listImg->position());
        co_return;
    }
    Node* marks = Child(listImg, "finish");
    Node* mark = marks && num < marks->childCount() ? marks->child(num) : nullptr;
    // Set before the wait below, so a row finished in the meantime counts this one too.
    if (num >= 0 && num < static_cast<int>(rowDone.size())) rowDone[num] = true;
    if (mark) {
        mark->SetLocalScale(vec3(2));
        tween::Scale(mark, 3, 0.25f).Repeat(2, tween::RepeatMode::Mirror).Eased(tween::Ease::Linear);
        PlayParticles(mark);
    }
    {
        // The braces limit the block to the half second of praise.
        auto blocked = BlockLayer::Hold("BlockLayer2");
        OnGoodffMusic();
        PlayMagicLoop();
        co_await eng::Wait(0.5f);
    }
    // Flags, not the marks' scale: a mark still pulsing would hide a row that is done.
    for (bool done : rowDone)
        if (!done) co_return;
    // Two rows marked within half a second both find all five done: the step ends once.
    if (prescriptionDone) co_return;
    // Set before the next wait, or a second run of this routine could pass the test above.
    prescriptionDone = true;

    PlayParticles(Child(parManager, "plane"));
    PlayMagicLoop();
    auto blocked = BlockLayer::Hold("BlockLayer2");
    co_await eng::Wait(1.0f);
    HidePrescription();
    if (Node* place = Child(gaming, "MedicinePos")) tween::LocalMoveX(place, -6, 0.5f);
    if (medicinePanel) medicinePanel->Activate(false);
    // The one movement that is waited for: the list is hidden and the popup opened after the shelf
    // has left.
    if (animShelf) co_await tween::MoveX(animShelf.get(), -15, 0.5f);
    if (listImg) listImg->SetLocalScale(vec3(0));
    // Released before the popup opens, so it can be touched at once.
    blocked.Release();
    OpenPopup("MakeMedicinePopup", Tool(0));
    ShowFirstBar();
    // Turns the next click on the medicine tool from the shelf step into the mini-game.
    bSecMenu = true;
    SetTouchable(Tool(0), true);
}

void GameViewController::OnToolBottleHover(CollisionTriggerTool* tool, int num) {
    // PourBottle moves the bottle to this collider and uses num as an index, so both are checked
    // before it starts.
    if (!tool || !tool->currentCollider() || num < 0 || num >= static_cast<int>(medicineNumArr.size())) return;
    StartRoutine(PourBottle(tool, num));
}

// A bottle at the bowl: it opens, tips and pours; its medicine shows where the pour lands and
// flies to its dose slot in the bowl, and the bottle goes back to the shelf.
eng::Routine GameViewController::PourBottle(eng::Ref<CollisionTriggerTool> bottle, int num) {
    HideArrow(bottle.get());
    // Locked first, so the bottle cannot be pulled away or poured a second time while the routine
    // runs.
    bottle->SetDragEnable(false);
    auto blocked = BlockLayer::Hold("BlockLayer2");
    co_await tween::Move(bottle->node(), bottle->currentCollider()->node()->position(), 0.3f);
    PlayEffect("Sounds/Lv4/open");
    eng::Ref<eng::Armature> rig(bottle->node()->FindBelow<eng::Armature>());
    if (rig) rig->Play("2work");
    // The waits are fixed and do not depend on the rig, so a bottle without one pours in the same
    // time.
    co_await eng::Wait(0.75f);
    if (rig) rig->Play("3work");
    co_await eng::Wait(0.4f);
    if (rig)
        if (eng::RigSlot* slot = rig->Slot("bottle2")) PlayParticles(slot->node());
    PlayMagicLoop();
    Node* medicines = Child(sceneTools, "Medicine");
    eng::Ref<Node> medicine(medicines && num < medicines->childCount() ? medicines->child(num) : nullptr);
    // Run beside this routine. Its 0.5 s growth ends within the 0.7 s wait below, so the medicine
    // has its full size when its scale is copied to the slot.
    if (medicine) StartRoutine(ShowPouredMedicine(medicine));
    co_await eng::Wait(0.7f);

    if (rig) rig->Play("1standby");
    if (auto* drag = bottle->node()->Get<KGUIDrag>()) drag->BackPosition();
    // Counts down the doses left, which PointAtNeededBottle reads as well.
    --medicineNumArr[num];
    Node* slots = Child(gaming, "MedicinePos/medicine");
    // Ten slots are needed, two for each of the five rows: the second dose of row 4 goes to slot 4
    // + 5 = 9.
    if (!slots || slots->childCount() < 10 || !medicine) co_return;
    // The first dose fills the row's slot, the second the one five further on.
    Node* slot = slots->child(num);
    // A slot that can be seen is already filled, which makes this the second dose.
    if (auto* look = slot->Get<eng::SpriteView>(); look && look->color.a > 0) slot = slots->child(num + 5);
    if (auto* look = slot->Get<eng::SpriteView>()) look->color = eng::Color::White();
    // The slot's resting pose is kept, then the slot is laid over the poured medicine and flies
    // home from there. The medicine is hidden in the same step, so the two look like one object.
    const vec3 at = slot->position(), scale = slot->localScale(), turn = slot->localAngles();
    slot->SetPosition(medicine->position());
    slot->SetLocalScale(medicine->localScale());
    slot->SetLocalAngles(medicine->localAngles());
    medicine->SetLocalScale(vec3(0));
    tween::Move(slot, at, 0.5f);
    tween::Scale(slot, scale, 0.5f);
    // All three tweens last 0.5 s, so waiting for the last one covers them all.
    co_await tween::LocalRotate(slot, turn, 0.5f);
    blocked.Release();
    // With 2 doses the first pour leaves 1 and frees the bottle for another; the second leaves 0,
    // and the row is marked while the bottle stays locked here.
    if (medicineNumArr[num] <= 0)
        StartRoutine(FindMedicine(num));
    else
        bottle->SetDragEnable(true);
}

// A routine of its own, so the particles can follow the growth without holding up the pour.
eng::Routine GameViewController::ShowPouredMedicine(eng::Ref<Node> medicine) {
    co_await tween::Scale(medicine.get(), 1, 0.5f);
    PlayParticles(medicine.get());
    PlayMagicLoop();
}

// A handler is given the tool alone, so the row number is fixed in each. It has to match the
// bottle's place on the shelf, by which PointAtNeededBottle reads the doses.
void GameViewController::OnToolBottle0Hover(CollisionTriggerTool* tool) { OnToolBottleHover(tool, 0); }
void GameViewController::OnToolBottle1Hover(CollisionTriggerTool* tool) { OnToolBottleHover(tool, 1); }
void GameViewController::OnToolBottle2Hover(CollisionTriggerTool* tool) { OnToolBottleHover(tool, 2); }
void GameViewController::OnToolBottle3Hover(CollisionTriggerTool* tool) { OnToolBottleHover(tool, 3); }
void GameViewController::OnToolBottle4Hover(CollisionTriggerTool* tool) { OnToolBottleHover(tool, 4); }

// ---- other operations

void GameViewController::ShowArrow(CollisionTriggerTool* tool) {
    if (!tool) return;
    // Arrows are shown and hidden by scale; a goal without a child named "Arrow" is passed over.
    for (auto& target : tool->colliders)
        if (target)
            if (Node* arrow = target->node()->Find("Arrow")) arrow->SetLocalScale(vec3(1));
}

void GameViewController::HideArrow(CollisionTriggerTool* tool) {
    if (!tool) return;
    for (auto& target : tool->colliders)
        if (target)
            if (Node* arrow = target->node()->Find("Arrow")) arrow->SetLocalScale(vec3(0));
}

void GameViewController::Shake(Node* target, Done callBack, float change, float duration) {
    shaker.Shake(target, std::move(callBack), change, duration);
}

void GameViewController::ShowStage(Node* stage, Done endCallBack, Done stayCallBack) {
    // Without a mask the stage does not change and neither callback is called.
    if (mask) StartRoutine(ChangeStage(stage, std::move(endCallBack), std::move(stayCallBack)));
}

// Under the cover the old stage goes and the new one comes.
eng::Routine GameViewController::ChangeStage(eng::Ref<Node> stage, Done endCallBack, Done stayCallBack) {
    auto blocked = BlockLayer::Hold("BlockLayer2");
    Node* cover = mask->node();
    // Moved behind its siblings in order, so that it is drawn over them.
    cover->SetAsLastSibling();
    cover->Activate(true);
    // Starts clear whatever the last change left, so the cover does not appear at a stroke.
    mask->color.a = 0;
    co_await tween::Fade(mask.get(), 1, 0.7f);
    // The swap happens while the cover is fully opaque. A null stage is allowed: the old one goes
    // and none takes its place.
    if (currentStage) currentStage->SetLocalScale(vec3(0));
    currentStage = stage;
    if (stage) stage->SetLocalScale(vec3(1));
    auto clear = tween::Fade(mask.get(), 0, 0.7f);
    // Called as the cover starts to clear, with the new stage already in place; endCallBack
    // follows 0.7 s later, when it can be seen in full.
    if (stayCallBack) stayCallBack();
    co_await clear;
    // Put away once clear, so that an invisible cover does not lie over the stage.
    mask->node()->Activate(false);
    if (endCallBack) endCallBack();
}

}  // namespace story::Level1
