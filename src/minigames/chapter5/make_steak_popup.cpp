#include "minigames/chapter5/make_steak_popup.h"

#include <algorithm>

#include "framework/audio/audio_manager.h"
#include "gameplay/tools/tool_complete_check.h"
#include "minigames/chapter5/chapter5.h"

namespace minigames {

using gameplay::UIToolCompleteCheck;

namespace {

constexpr const char* kFire = "Sounds/LV1/fire";
constexpr const char* kFry = "Sounds/LV1/fry";
const tween::ShakeOptions kShake{10, 90, true};

// From now on the tool is tapped, not dragged.
void MakeTapTool(Node* tool) {
    if (auto* check = tool->Get<UIToolCompleteCheck>()) check->clickTool = true;
}

}  // namespace

void MakeSteakPopup::Describe(eng::Type<MakeSteakPopup>& type) {
    type.Base<MakePopup>()
        .Field("spriteClickTip", &MakeSteakPopup::spriteHandTip)
        .Field("bottom", &MakeSteakPopup::bottom)
        .Field("fire", &MakeSteakPopup::fire)
        .Field("animBeef", &MakeSteakPopup::animBeef)
        .Field("dish", &MakeSteakPopup::dish)
        .Handler("OnToolSteakHover", &MakeSteakPopup::OnToolSteakHover)
        .Handler("OnToolSaltHover", &MakeSteakPopup::OnToolSaltHover)
        .Handler("OnClickSteak", &MakeSteakPopup::OnClickSteak)
        .Handler("OnClickSwitch", &MakeSteakPopup::OnClickSwitch)
        .Handler("OnToolExtinguisherHover", &MakeSteakPopup::OnToolExtinguisherHover)
        .Handler("OnToolPotClick", &MakeSteakPopup::OnToolPotClick)
        .Handler("OnToolVanillaHover", &MakeSteakPopup::OnToolVanillaHover)
        .Handler("OnToolSpatulaHover", &MakeSteakPopup::OnToolSpatulaHover)
        .Handler("OnToolSpatulaClick", &MakeSteakPopup::OnToolSpatulaClick)
        .Handler("OnChangeDish", &MakeSteakPopup::OnChangeDish)
        .Handler("OnChangePlate", &MakeSteakPopup::OnChangePlate)
        .Handler("OnClickFinish", &MakeSteakPopup::OnClickFinish)
        .Handler("Close", &MakeSteakPopup::Close);
}

// The hand from a tool to its first target: the kit's hand, or the second one on the stove.
void MakeSteakPopup::HintTo(Node* tool, float seconds, bool spriteHand) {
    Node* target = Target(tool->Get<CollisionTriggerTool>(), 0);
    if (!target) return;
    Node* to = target->childCount() > 0 ? target->child(0) : target;
    if (spriteHand)
        ShowSpriteHandTip(tool->position(), to->position(), seconds);
    else
        ShowHandTip(tool->position(), to->position(), seconds);
}

// ---- the board

// Step 1: the panel comes, the icons are filled, and the steak waits for the board.
Routine MakeSteakPopup::FirstStep() {
    bottom->SetLocalScale(vec3(1));
    if (Flame()) fireScale = Flame()->node()->localScale();
    if (auto* chapter = Chapter5()) SecondBarIconsLoad(&chapter->sprites, {{60, 0, 1.25f}, {90, 1, {}}});
    co_await tween::LocalMoveX(bottom.get(), -16, 0.5f);
    Node* steak = Tool("SteakTool");
    EnableDrag(steak);
    Say("Vo/107");
    HintTo(steak, 0.6f, false);
}

void MakeSteakPopup::OnToolSteakHover(CollisionTriggerTool* tool) {
    if (!tool || !tool->currentCollider()) return;
    if (Flame() && Flame()->isPlaying())
        StartRoutine(SteakInPot(tool));
    else
        StartRoutine(SteakOnBoard(tool));
}

// Step 2: the steak on the board; the salt comes.
Routine MakeSteakPopup::SteakOnBoard(Ref<CollisionTriggerTool> steak) {
    HideArrow(steak.get());
    co_await Snap(steak.get(), steak->currentCollider()->node()->position(), 0.3f);
    Ref<Node> salt = Tool("SaltTool");
    co_await tween::LocalMoveX(salt.get(), 0, 0.5f);
    EnableDrag(salt.get());
    Say("Vo/107-2");
    HintTo(salt.get(), 0.6f, false);
}

void MakeSteakPopup::OnToolSaltHover(CollisionTriggerTool* tool) {
    if (tool && tool->currentCollider()) StartRoutine(Salt(tool));
}

// Step 3: salt shaken over it; from now on the steak is tapped.
Routine MakeSteakPopup::Salt(Ref<CollisionTriggerTool> salt) {
    HideArrow(salt.get());
    co_await Snap(salt.get(), salt->currentCollider()->node()->position(), 0.3f);
    RigOf(salt->node())->Play("2work");
    co_await eng::Wait(1);
    Say("Sounds/LV1/salt");
    if (auto* grains = salt->node()->FindBelow<eng::Particles>()) grains->Play();
    Ref<Node> steak = Tool("SteakTool");
    co_await PlayToEnd(RigOf(steak.get()), "2salt");
    if (auto* sparkle = steak->FindBelow<eng::Particles>()) sparkle->Play();
    tween::MoveX(salt->node(), -7, 0.5f);
    ShowHandClickTip(steak->position());
    MakeTapTool(steak.get());
    Say("Vo/107-3");
}

void MakeSteakPopup::OnClickSteak(UIToolCompleteCheck* check) {
    if (check) StartRoutine(SteakTap(check->node()));
}

// Step 4: the first tap kneads; the second salts again, and the stove comes in its place.
Routine MakeSteakPopup::SteakTap(Ref<Node> steak) {
    if (auto* sparkle = steak->FindBelow<eng::Particles>()) sparkle->Play();
    Say("UI/button");
    HideHandClickTip();
    EnableDrag(steak.get(), false);
    eng::Armature* rig = RigOf(steak.get());
    // The steak rig lists "2salt" second: the kneading follows the salting only.
    if (rig->currentIndex() == 1) {
        co_await PlayToEnd(rig, "3knead");
        ShowHandClickTip(steak->position());
        EnableDrag(steak.get());
        co_return;
    }
    co_await PlayToEnd(rig, "4salt");
    RigOf(steak.get())->Play("5standby");
    tween::MoveX(steak.get(), -5, 0.5f);
    // The board goes with the steak and comes back bare, the stove slides in.
    Ref<Node> board = Kitchen("board");
    tween::MoveX(board.get(), -5, 0.5f).Done([board] {
        if (!board) return;
        if (auto* image = board->Get<eng::ui::Image>()) image->color = eng::Color{1, 1, 1, 0};
        tween::LocalMoveX(board.get(), 0, 0.5f);
    });
    co_await tween::LocalMoveX(Kitchen("stove"), 0, 0.5f);
    Node* button = Kitchen("stove/SwitchBtn");
    SetButton(button, true);
    ShowHandClickTip(button->position());
    Say("Vo/107-4");
}

// ---- the stove

void MakeSteakPopup::OnClickSwitch(eng::ui::Button* button) {
    if (!button) return;
    if (Flare() && Flare()->node()->localScale() != vec3(0))
        StartRoutine(FlareUp(button));
    else
        StartRoutine(LightFlame(button));
}

// Step 5: the first press flares up; the extinguisher comes.
Routine MakeSteakPopup::FlareUp(Ref<eng::ui::Button> button) {
    HideHandClickTip();
    button->SetInteractable(false);
    if (Flame()) Flame()->Play();
    if (Flare()) Flare()->Play();
    Say("Sounds/LV1/big_fire");
    StartLoop(kFire);
    RigOf(Kitchen("stove"))->Play("5standby");
    Say("Vo/107-1");
    Ref<Node> extinguisher = Tool("ExtinguisherTool");
    co_await tween::LocalMoveX(extinguisher.get(), 0, 0.5f);
    EnableDrag(extinguisher.get());
}

void MakeSteakPopup::OnToolExtinguisherHover(CollisionTriggerTool* tool) {
    if (tool && tool->currentCollider()) StartRoutine(PutOut(tool));
}

// Step 6: the flare put out; the burnt stove front goes and a clean one comes.
Routine MakeSteakPopup::PutOut(Ref<CollisionTriggerTool> extinguisher) {
    // Its drag is switched off on the way, so the drag's end that hides the marker never comes.
    HideArrow(extinguisher.get());
    co_await Snap(extinguisher.get(), extinguisher->currentCollider()->node()->position(), 0.3f);
    co_await eng::Wait(0.5f);
    if (Flare()) tween::Scale(Flare()->node(), 0, 0.5f);
    if (Flame()) tween::Scale(Flame()->node(), 0, 0.5f);
    auto* spray = extinguisher->node()->FindBelow<eng::Particles>();
    if (spray) spray->Play();
    Say("Sounds/LV1/extinguisher");
    StopLoop(kFire);
    RigOf(Kitchen("stove"))->Play("1standby");
    co_await PlayToEnd(RigOf(extinguisher->node()), "2work");
    if (spray) spray->Stop();
    if (eng::Particles* flame = Flame()) {
        flame->Stop();
        flame->Clear();
        flame->node()->SetLocalScale(fireScale);
    }
    co_await tween::MoveX(extinguisher->node(), 600, 0.5f);
    extinguisher->node()->Activate(false);
    tween::LocalMoveX(Kitchen("stove/stove"), -900, 0.5f);
    co_await tween::LocalMoveX(Kitchen("stove/newStove"), -280, 0.5f);
    Node* button = Kitchen("stove/SwitchBtn");
    ShowHandClickTip(button->position());
    SetButton(button, true);
    Say("Vo/107-5");
}

// Step 7: the cooking flame; the pot and the steak come.
Routine MakeSteakPopup::LightFlame(Ref<eng::ui::Button> button) {
    HideHandClickTip();
    button->SetInteractable(false);
    if (Flame()) Flame()->Play();
    StartLoop(kFire, 0.6f);
    co_await PlayToEnd(RigOf(Kitchen("stove")), "2work");
    tween::LocalMoveX(Tool("potTool"), 0, 0.5f);
    Ref<Node> steak = Tool("Steak2Tool");
    co_await tween::LocalMoveX(steak.get(), 0, 0.5f);
    EnableDrag(steak.get());
    Say("Vo/108");
    HintTo(steak.get(), 0.8f, true);
}

// ---- the pot

// Step 8: the steak into the pot, sizzling.
Routine MakeSteakPopup::SteakInPot(Ref<CollisionTriggerTool> steak) {
    HideArrow(steak.get());
    HideSpriteHandTip();
    Node* spot = NeedDisplay(PotRig(), "raw_beef", 0);
    co_await Snap(steak.get(), spot->position(), 0.3f);
    StartLoop(kFry, 0.6f);
    steak->node()->Activate(false);
    PotRig()->Play("2standby");
    Node* pot = Tool("potTool");
    EnableDrag(pot);
    ShowHandClickSpriteTip(pot->position());
}

void MakeSteakPopup::OnToolPotClick(UIToolCompleteCheck* check) {
    if (check) StartRoutine(Stir(check->node()));
}

// Steps 9 and 11: the four stirs. The count runs 2, 1, 0, then -2 (set by the butter), -3, -4:
// each tap plays its own toss and the pot's next stir, and the stirs and condiments play the
// pot's animations 2 to 10 in order.
Routine MakeSteakPopup::Stir(Ref<Node> pot) {
    HideHandClickSpriteTip();
    EnableDrag(pot.get(), false);
    const int c = --clickCount;
    if (auto* sparkle = pot->FindBelow<eng::Particles>()) sparkle->Play();
    Say("Sounds/LV1/toss" + std::to_string((c + 9) % 3 + 1));
    co_await PlayToEnd(PotRig(), std::to_string(4 - c) + "stir");
    if (c == 0) {
        Ref<Node> butter = Tool("butterTool");
        clickCount = -2;
        co_await tween::LocalMoveX(butter.get(), 0, 0.5f);
        EnableDrag(butter.get());
        Say("Vo/108-2");
        HintTo(butter.get(), 0.8f, true);
    } else if (c == -4) {
        PotRig()->Play("9standby");
        EnableDrag(pot.get(), false);
        Ref<Node> spatula = Tool("SpatulaTool");
        co_await tween::LocalMoveX(spatula.get(), 0, 0.5f);
        Say("Vo/108-4");
        HintTo(spatula.get(), 0.8f, true);
    } else {
        ShowHandClickSpriteTip(pot->position());
        if (c == 1 || c == -3) EnableDrag(pot.get());
    }
}

void MakeSteakPopup::OnToolVanillaHover(CollisionTriggerTool* tool) {
    if (tool && tool->currentCollider()) StartRoutine(Condiment(tool));
}

// Step 10: the butter, then the vanilla, into the pot.
Routine MakeSteakPopup::Condiment(Ref<CollisionTriggerTool> tool) {
    HideArrow(tool.get());
    HideSpriteHandTip();
    tool->SetDragEnable(false);
    --condimentsCount;
    tween::Scale(tool->node(), 1, 0.3f);
    co_await tween::Move(tool->node(), tool->currentCollider()->node()->position(), 0.8f);
    tool->node()->Activate(false);
    Chapter5Chime();
    co_await PlayToEnd(PotRig(), std::to_string(6 - condimentsCount) + "work");
    if (condimentsCount != 0) {
        Ref<Node> vanilla = Tool("vanillaTool");
        co_await tween::LocalMoveX(vanilla.get(), 0, 0.5f);
        EnableDrag(vanilla.get());
        Say("Vo/108-3");
        HintTo(vanilla.get(), 0.8f, true);
        co_return;
    }
    Say("Vo/108-1");
    Node* pot = Tool("potTool");
    EnableDrag(pot);
    ShowHandClickSpriteTip(pot->position());
}

void MakeSteakPopup::OnToolSpatulaHover(CollisionTriggerTool* tool) {
    if (tool && tool->currentCollider()) StartRoutine(Serve(tool));
}

// Step 12: the spatula lifts the steak; the stove and the pot go, the plate comes.
Routine MakeSteakPopup::Serve(Ref<CollisionTriggerTool> spatula) {
    HideSpriteHandTip();
    Say("Sounds/LV1/slice");
    co_await Snap(spatula.get(), spatula->currentCollider()->node()->position(), 0.3f);
    co_await tween::ShakeRotation(spatula->node(), 1, vec3(5), kShake);
    if (spatula->node()->childCount() > 0) spatula->node()->child(0)->Activate(true);
    PotRig()->Play("10standby");
    StopLoop(kFire);
    StopLoop(kFry);
    if (eng::Particles* flame = Flame()) {
        flame->Stop();
        flame->Clear();
    }
    tween::MoveX(Kitchen("stove"), -7, 0.5f);
    co_await tween::MoveX(Tool("potTool"), -6, 0.5f);
    tween::LocalMoveX(Kitchen("beef"), 0, 0.5f);
    MakeTapTool(spatula->node());
    ShowHandClickSpriteTip(spatula->node()->position());
    Say("Vo/108-5");
}

void MakeSteakPopup::OnToolSpatulaClick(UIToolCompleteCheck* check) {
    if (check) StartRoutine(Plate(check->node()));
}

// Step 13: the steak on the plate; the garnish page.
Routine MakeSteakPopup::Plate(Ref<Node> spatula) {
    HideHandClickSpriteTip();
    EnableDrag(spatula.get(), false);
    co_await tween::ShakeRotation(spatula.get(), 1, vec3(0, 0, 8), kShake);
    if (spatula->childCount() > 0) spatula->child(0)->Activate(false);
    co_await tween::MoveX(spatula.get(), -7, 0.5f);
    spatula->Activate(false);
    for (const char* slot : {"vanilla", "roast_beef"}) NeedSlot(animBeef.get(), slot)->SetDisplayIndex(0);
    Say("Vo/109");
    ShowBar();
}

// ---- the icon pages

void MakeSteakPopup::ShowBar() {
    bottom->SetLocalScale(vec3(0));
    MakePopup::ShowBar();
}

// A chosen display pops in from almost nothing to its own size.
void MakeSteakPopup::PopIn(eng::RigSlot* slot, int index, std::function<void()> then) {
    if (!slot->SetDisplayIndex(index) || !slot->display(index)) {
        if (then) then();
        return;
    }
    Node* shown = slot->display(index);
    const vec3 size = shown->localScale();
    shown->SetLocalScale(vec3(0.015f));
    tween::Scale(shown, size, 0.3f).Ended(std::move(then));
}

void MakeSteakPopup::OnChangeDish(Node* icon) {
    if (closeBtn) closeBtn->Activate(true);
    Chapter5Praise();
    if (eng::Particles* sparkle = Par(0)) sparkle->Play();
    Chapter5Chime();
    StartRoutine(Garnish(ChoiceNumber(icon)));
}

// A garnish: the first decoration slot, and all three for some of them, one after another,
// under a blocker that goes when the last has popped in.
Routine MakeSteakPopup::Garnish(int n) {
    ShowBlocker();
    std::vector<eng::RigSlot*> slots;
    for (const char* name : {"decoration1", "decoration2", "decoration3"}) {
        slots.push_back(NeedSlot(animBeef.get(), name));
        slots.back()->SetDisplayIndex(-1);
    }
    const bool triple = std::find(dish.begin(), dish.end(), n - 1) != dish.end();
    for (size_t k = 0; k < (triple ? slots.size() : 1); ++k) {
        auto popped = std::make_shared<eng::Completion>();
        PopIn(slots[k], n - 1, [popped] { popped->Complete(); });
        co_await popped;
    }
    RemoveBlocker(0);
}

void MakeSteakPopup::OnChangePlate(Node* icon) {
    if (closeBtn) closeBtn->Activate(true);
    Chapter5Praise();
    if (eng::Particles* sparkle = Par(0)) sparkle->Play();
    Chapter5Chime();
    NeedSlot(animBeef.get(), "plate")->SetDisplayIndex(ChoiceNumber(icon) - 1);
}

void MakeSteakPopup::OnClickFinish() {
    if (closeBtn) closeBtn->Activate(false);
    HideBar();
    ++curNum;
    if (curNum == 1) {
        ShowBar();
        Say("Vo/109-1");
    } else if (curNum == 2) {
        Finish(1.2f, [] {
            if (auto* chapter = Chapter5()) chapter->EndOfTools3();
        });
    }
}

void MakeSteakPopup::Close() {
    StopLoop(kFry);
    StopLoop(kFire);
    MakePopup::Close();
}

}  // namespace minigames
