#include "minigames/chapter1/make_acupuncture_popup.h"

#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/sprite_renderer.h"
#include "framework/audio/audio_manager.h"
#include "minigames/chapter1/chapter1.h"

namespace minigames {

namespace {

constexpr const char* kGear = "Sounds/LV1/gear";

// The first picture on a spot or below it: the cotton rubs it clean.
eng::ui::Image* SpotImage(Node* spot) { return spot ? spot->FindBelow<eng::ui::Image>() : nullptr; }

bool Clean(Node* spot) {
    auto* image = SpotImage(spot);
    return image && image->color == eng::Color::White();
}

}  // namespace

void MakeAcupuncturePopup::Describe(eng::Type<MakeAcupuncturePopup>& type) {
    type.Base<MakePopup>()
        .Field("spriteTip", &MakeAcupuncturePopup::spriteHandTip)
        .Field("bottom", &MakeAcupuncturePopup::bottom)
        .Field("bCanConnect", &MakeAcupuncturePopup::bCanConnect)
        .Field("animTessa", &MakeAcupuncturePopup::animTessa)
        .Handler("OnToolAlcoholCottonHover", &MakeAcupuncturePopup::OnToolAlcoholCottonHover)
        .Handler("OnClickBox", &MakeAcupuncturePopup::OnClickBox)
        .Handler("OnToolNeddleHover", &MakeAcupuncturePopup::OnToolNeddleHover)
        .Handler("OnClickNeddle1", &MakeAcupuncturePopup::OnClickNeddle1)
        .Handler("OnClickNeddle2", &MakeAcupuncturePopup::OnClickNeddle2)
        .Handler("OnClickNeddle3", &MakeAcupuncturePopup::OnClickNeddle3)
        .Handler("OnClickNeddle4", &MakeAcupuncturePopup::OnClickNeddle4);
}

vec3 MakeAcupuncturePopup::GetAcupointPos() const {
    Node* points = Points();
    for (int i = 0; i < points->childCount(); ++i)
        if (points->child(i)->activeItself()) return points->child(i)->position();
    return vec3(0);
}

void MakeAcupuncturePopup::HintBetweenPoints(int from) {
    Node* points = Points();
    if (from + 1 >= points->childCount()) return;
    ShowHandTip(points->child(from)->position(), points->child(from + 1)->position(), 0.5f);
}

// Step 1: the line, drawn point to point with a finger.
Routine MakeAcupuncturePopup::FirstStep() {
    bottom->SetLocalScale(vec3(1));
    Say("Vo/17");
    HintBetweenPoints(0);
    co_return;
}

// The line is not a handler: the finger is followed at each physics step while it is drawn.
void MakeAcupuncturePopup::OnPhysicsStep() {
    if (!bCanConnect) return;
    const eng::Input& input = eng::Input::Of(world());
    if (input.PointerHeld()) {
        Node* points = Points();
        if (auto* own = points->Get<eng::Collider>()) own->SetEnabled(true);
        for (int i = 0; i < points->childCount(); ++i)
            if (points->child(i)->activeItself())
                if (auto* c = points->child(i)->Get<eng::Collider>()) c->SetEnabled(true);
        eng::QueryFilter onPoints;
        onPoints.mask = eng::LayerMask::FromNames({"Point"});
        if (eng::Collider* hit = eng::Physics::AtPoint(input.pointerWorldPosition(), onPoints)) {
            const std::string& name = hit->node()->name();
            if (curPoint && name == std::to_string(curNum + 1)) {
                ++curNum;
                HideHandTip();
                if (auto* glow = hit->node()->FindBelow<eng::Particles>()) glow->Play();
                Say("Sounds/LV1/line");
                if (curNum == 3) {
                    if (eng::Particles* done = Par(1)) done->Play();
                    bCanConnect = false;
                    PlayMagicLoop();
                    StartRoutine(BringCotton());
                    return;
                }
                HintBetweenPoints(curNum);
            } else if (!curPoint && name == std::to_string(curNum)) {
                curPoint = true;  // the finger has found the end of the line
            }
        }
    }
    // A lifted finger breaks the line until it touches the last point reached again.
    if (input.PointerReleased()) curPoint = false;
}

// Step 2: the tray comes with the cotton.
Routine MakeAcupuncturePopup::BringCotton() {
    Ref<Node> tray = Part("Tray");
    co_await tween::LocalMoveX(tray.get(), 0, 0.5f);
    auto* cotton = tray->FindBelow<CollisionTriggerTool>();
    if (!cotton) co_return;
    EnableDrag(cotton->node());
    Say("Vo/17-1");
    if (Node* spot = Target(cotton, 0)) ShowHandTip(tray->position(), spot->position(), 0.5f);
}

void MakeAcupuncturePopup::ShowArrow(CollisionTriggerTool* tool) {
    if (!tool) return;
    if (tool->name() != "AlcoholCottonTool") {
        MakePopup::ShowArrow(tool);
        return;
    }
    // Spots already clean stay unmarked.
    for (auto& target : tool->colliders)
        if (target && !Clean(target->node())) MarkTarget(target->node(), true);
}

// Step 3, at each hover report of the cotton over a spot while spots remain; then step 4.
void MakeAcupuncturePopup::OnToolAlcoholCottonHover(CollisionTriggerTool* tool) {
    if (!tool || !tool->currentCollider()) return;
    if (numOfPoint < 1) {
        StartRoutine(ThrowAway(tool));
        return;
    }
    if (canPlay) {
        canPlay = false;
        framework::AudioManager::Instance()->PlaySoundEffectWithCallBack("Sounds/LV1/net", 1, 0,
                                                                         [this] { canPlay = true; });
    }
    Node* spot = tool->currentCollider()->node();
    auto* image = SpotImage(spot);
    if (!image) return;
    image->color.a += world().time().frameStep() * 0.9f;
    if (image->color.a < 0.9f) return;

    PlayMagicLoop();
    if (eng::Particles* sparkle = Par(2)) {
        sparkle->node()->SetPosition(spot->position());
        sparkle->Play();
    }
    PlayMagicLoop();
    MarkTarget(spot, false);
    image->color = eng::Color::White();
    tween::Scale(image->node(), 0, 0.5f);
    tool->TempRemoveCurrentCollider();
    --numOfPoint;
    if (numOfPoint == 2) Say("Vo/f_nice");
    if (numOfPoint == 0) StartRoutine(ToTheBin(tool));
}

// The four spots clean: the cotton goes back, the bin comes, and the hand points the way.
Routine MakeAcupuncturePopup::ToTheBin(Ref<CollisionTriggerTool> cotton) {
    cotton->SetDragEnable(false);
    if (KGUIDrag* drag = cotton->drager()) drag->BackPosition();
    ShowTrashcan();
    Say("Vo/f_great");
    co_await eng::Wait(0.5f);
    cotton->SetDragEnable(true);
    if (Node* bin = Target(cotton.get(), 4)) ShowHandTip(cotton->node()->position(), bin->position(), 0.5f);
}

// Step 4: the cotton into the bin; the tray leaves and the box of pins comes.
Routine MakeAcupuncturePopup::ThrowAway(Ref<CollisionTriggerTool> cotton) {
    Ref<Node> bin = cotton->currentCollider()->node();
    Say("Sounds/LV1/rubbish");
    co_await Snap(cotton.get(), bin->position(), 0.5f);
    if (eng::Particles* puff = Par(1)) {
        puff->node()->SetPosition(bin->position());
        puff->Play();
    }
    PlayMagicLoop();
    cotton->node()->SetParent(bin.get(), true);
    tween::Scale(cotton->node(), 0.5f, 0.5f);
    tween::LocalMoveX(cotton->node(), -50, 1.0f);
    tween::ShakeRotation(Trashcan(), 2.0f, vec3(5), {.vibrato = 10, .randomness = 90});
    tween::LocalMoveX(Part("Tray"), -7, 0.5f);
    co_await eng::Wait(1.0f);
    HideTrashcan();
    tween::MoveX(Part("Tray"), -6, 0.5f);
    Ref<Node> box = Part("BoxBtn");
    co_await tween::LocalMoveX(box.get(), 0, 0.5f);
    SetButton(box.get(), true);
    ShowHandClickSpriteTip(box->position());
}

void MakeAcupuncturePopup::ShowTrashcan() {
    Node* can = Trashcan();
    can->SetLocalScale(vec3(1));
    tween::LocalMoveX(can, -150, 0.5f);
    MarkTarget(can->Find("Pos"), true);
}

void MakeAcupuncturePopup::HideTrashcan() {
    Node* can = Trashcan();
    tween::LocalMoveX(can, -650, 0.5f);
    MarkTarget(can->Find("Pos"), false);
}

// Step 5: the box, opened by the first tap, the pins out at the second.
void MakeAcupuncturePopup::OnClickBox(eng::ui::Button* button) {
    HideHandClickSpriteTip();
    if (!button) return;
    button->SetInteractable(false);
    StartRoutine(bOpenBox ? LetPinsOut(button) : OpenBox(button));
}

Routine MakeAcupuncturePopup::OpenBox(Ref<eng::ui::Button> box) {
    Ref<eng::Armature> lid = RigOf(Need(box->node(), "box"));
    co_await PlayToEnd(lid.get(), "2work");
    lid->Play("3standby");
    bOpenBox = true;
    box->SetInteractable(true);
    ShowHandClickSpriteTip(box->node()->position());
}

Routine MakeAcupuncturePopup::LetPinsOut(Ref<eng::ui::Button> box) {
    const vec3 at = box->node()->localPosition();
    co_await tween::LocalMoveY(box->node(), at.y + 150, 0.3f);
    co_await NeddleApear();
}

// Step 6: the pins fly out to their places, behind a blocker; then the box leaves.
Routine MakeAcupuncturePopup::NeddleApear() {
    ShowBlocker();
    Ref<Node> box = Part("BoxBtn");
    Ref<Node> slots = Part("neddleTools");
    std::vector<Ref<Node>> pins;
    for (int i = 0; i < box->childCount(); ++i)
        if (box->child(i)->activeItself() && box->child(i)->Get<KGUIDrag>()) pins.emplace_back(box->child(i));
    m_slotCounter = 0;
    for (Ref<Node>& pin : pins) {
        StartRoutine(FlyToSlot(pin, slots));
        co_await eng::Wait(0.6f);
    }
    // Let the last pin's spin and flight end before the box leaves.
    co_await eng::Wait(0.5f);
    co_await tween::MoveX(box.get(), -6, 0.5f);
    numOfPoint = 4;
    RemoveBlocker(0);
    if (slots->childCount() > 0) ShowSpriteHandTip(slots->child(0)->position(), GetAcupointPos(), 0.5f);
    Say("Vo/18");
}

// One pin's flight: two turns on its way to the cushion, then straight to the next free slot.
Routine MakeAcupuncturePopup::FlyToSlot(Ref<Node> pin, Ref<Node> slots) {
    if (auto* glow = pin->FindBelow<eng::Particles>()) glow->Play();
    const vec3 local = pin->localPosition();
    tween::LocalMove(pin.get(), vec3(local.x, local.y, -1), 0.1f);
    Say("Sounds/Lv1/needle");
    tween::Move(pin.get(), slots->position(), 0.5f);
    co_await tween::LocalRotate(pin.get(), vec3(0, 0, 720), 0.5f, tween::RotateMode::Beyond).ByAmount();
    const int k = m_slotCounter++;
    if (k >= slots->childCount()) co_return;
    Ref<Node> slot = slots->child(k);
    tween::LocalRotate(pin.get(), vec3(0), 0.5f);
    co_await tween::Move(pin.get(), slot->position(), 0.5f);
    pin->SetParent(slot.get(), true);
    EnableDrag(pin.get());
    if (auto* image = pin->Get<eng::ui::Image>()) image->takesTouches = true;
    if (auto* glow = pin->FindBelow<eng::Particles>()) glow->Stop();
}

void MakeAcupuncturePopup::OnToolNeddleHover(CollisionTriggerTool* tool) {
    if (tool && tool->currentCollider()) StartRoutine(PutIn(tool));
}

// Step 7: a pin on its point. It goes in; then the hand shows the next pin, or, after the last,
// the twist buttons come alive.
Routine MakeAcupuncturePopup::PutIn(Ref<CollisionTriggerTool> pin) {
    Node* point = pin->currentCollider()->node();
    HideArrow(pin.get());
    HideSpriteHandTip();
    ShowBlocker();
    if (eng::Particles* sparkle = Par(2)) sparkle->node()->SetPosition(point->position());
    Node* stand = point->Find("neddlePos");
    co_await Snap(pin.get(), (stand ? stand : point)->position(), 0.3f);
    pin->RemoveCurrentCollider(nullptr, true);
    // A pin in place takes no more touches: its twist button above it does.
    if (auto* image = pin->Get<eng::ui::Image>()) image->takesTouches = false;
    auto treat = [this] {
        Say("Sounds/lv1/treat");
        if (eng::Particles* sparkle = Par(2)) sparkle->Play();
        PlayMagicLoop();
    };
    StartRoutine(DelayCallBack(0.8f, treat));
    Ref<eng::Armature> rig = RigOf(pin->node());
    co_await PlayToEnd(rig.get(), "2work");
    rig->Play("1standby");
    if (numOfPoint <= 0) co_return;
    RemoveBlocker(0);
    --numOfPoint;
    if (numOfPoint > 0) {
        // The hint that stays runs from the last pin still to place.
        for (auto* other : Part("neddleTools")->FindAllBelow<CollisionTriggerTool>())
            if (KGUIDrag* drag = other->drager(); drag && drag->canDrag())
                ShowSpriteHandTip(other->node()->position(), GetAcupointPos(), 0.5f);
        co_return;
    }
    Node* buttons = Part("neddleBtns");
    if (buttons->childCount() == 0) co_return;
    for (int i = 0; i < buttons->childCount(); ++i) SetButton(buttons->child(i), true);
    ShowHandClickSpriteTip(buttons->child(0)->position());
}

void MakeAcupuncturePopup::OnClickNeddle(eng::ui::Button* button, int n) {
    if (button && n >= 0 && n < static_cast<int>(arrNeddleTimes.size())) StartRoutine(Twist(button, n));
}

// Step 8: one twist of a pin; after the last, the finish.
Routine MakeAcupuncturePopup::Twist(Ref<eng::ui::Button> button, int n) {
    button->SetInteractable(false);
    --arrNeddleTimes[n];
    HideHandClickSpriteTip();
    Say("Sounds/Lv1/spin");
    Ref<eng::Armature> rig = RigOf(button->node());
    co_await PlayToEnd(rig.get(), "3work");
    --arrNeddleTimes[n];
    rig->Play("1standby");
    if (arrNeddleTimes[n] > 0) {
        button->SetInteractable(true);
        co_return;
    }
    if (auto* glow = button->node()->FindBelow<eng::Particles>()) glow->Play();
    PlayMagicLoop();
    Node* buttons = Part("neddleBtns");
    for (int i = 0; i < buttons->childCount(); ++i)
        if (auto* next = buttons->child(i)->Get<eng::ui::Button>(); next && next->interactable) {
            if (!spriteHandTip || !spriteHandTip->activeItself()) ShowHandClickSpriteTip(next->node()->position());
            co_return;
        }
    for (int left : arrNeddleTimes)
        if (left > 0) co_return;  // another pin is still turning
    eng::Particles* burst = Par(0);
    if (burst && burst->isPlaying()) co_return;  // the finish runs once
    if (burst) burst->Play();
    PlayMagicLoop();
    Finish(1.1f, [] {
        if (auto* chapter = Chapter1()) chapter->EndOfTool5();
    });
}

void MakeAcupuncturePopup::Close() {
    StopLoop(kGear);
    MakePopup::Close();
}

}  // namespace minigames
