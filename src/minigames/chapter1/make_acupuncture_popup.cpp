#include "minigames/chapter1/make_acupuncture_popup.h"

#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/sprite_renderer.h"
#include "engine/rig/armature.h"
#include "engine/tween/node_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "framework/audio/audio_manager.h"
#include "gameplay/drag/ui_drag.h"
#include "minigames/chapter1/chapter1.h"

namespace minigames {

using eng::Node;
using eng::vec3;
using gameplay::CollisionTriggerTool;
using gameplay::KGUIDrag;
namespace tween = eng::tween;

namespace {

constexpr const char* kGear = "Sounds/LV1/gear";

eng::Armature* RigOf(Node* node) { return node ? node->FindBelow<eng::Armature>() : nullptr; }

void SetButton(Node* node, bool on) {
    if (auto* button = node ? node->Get<eng::ui::Button>() : nullptr) button->SetInteractable(on);
}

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

Node* MakeAcupuncturePopup::Points() const { return animTessa ? animTessa->node()->Find("Point") : nullptr; }

Node* MakeAcupuncturePopup::Trashcan() const { return container ? container->Find("Content/Bg/trashcan") : nullptr; }

vec3 MakeAcupuncturePopup::GetAcupointPos() const {
    if (Node* points = Points())
        for (int i = 0; i < points->childCount(); ++i)
            if (points->child(i)->activeItself()) return points->child(i)->position();
    return vec3(0);
}

void MakeAcupuncturePopup::HintBetweenPoints(int from) {
    Node* points = Points();
    if (!points || from + 1 >= points->childCount()) return;
    ShowHandTip(points->child(from)->position(), points->child(from + 1)->position(), 0.5f);
}

// Step 1: the line, drawn point to point with a finger.
void MakeAcupuncturePopup::FirstStep() {
    if (bottom) bottom->SetLocalScale(vec3(1));
    Say("Vo/17");
    HintBetweenPoints(0);
}

void MakeAcupuncturePopup::OnPhysicsStep() {
    if (!bCanConnect) return;
    const eng::Input& input = eng::Input::Of(world());
    Node* points = Points();
    if (input.PointerHeld() && points) {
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
                    if (Node* tray = Part("Tray")) tween::LocalMoveX(tray, 0, 0.5f).Done([this] { BringCotton(); });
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

// Step 2: the cotton comes.
void MakeAcupuncturePopup::BringCotton() {
    Node* tray = Part("Tray");
    auto* cotton = tray ? tray->FindBelow<CollisionTriggerTool>() : nullptr;
    if (!cotton) return;
    EnableDrag(cotton->node());
    Say("Vo/17-1");
    if (!cotton->colliders.empty() && cotton->colliders[0])
        ShowHandTip(tray->position(), cotton->colliders[0]->node()->position(), 0.5f);
}

void MakeAcupuncturePopup::ShowArrow(CollisionTriggerTool* tool) {
    if (!tool) return;
    if (tool->name() != "AlcoholCottonTool") {
        MakePopup::ShowArrow(tool);
        return;
    }
    // Spots already clean stay unmarked.
    for (auto& target : tool->colliders) {
        if (!target || Clean(target->node())) continue;
        if (Node* arrow = target->node()->Find("UIArrow")) arrow->SetLocalScale(vec3(1));
    }
}

// Steps 3 and 4: rubbing the spots, then into the trash.
void MakeAcupuncturePopup::OnToolAlcoholCottonHover(CollisionTriggerTool* tool) {
    if (!tool || !tool->currentCollider()) return;
    if (numOfPoint < 1) {
        ThrowAway(tool);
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
    if (Node* arrow = spot->Find("UIArrow")) arrow->SetLocalScale(vec3(0));
    image->color = eng::Color::White();
    tween::Scale(image->node(), 0, 0.5f);
    tool->TempRemoveCurrentCollider();
    --numOfPoint;
    if (numOfPoint == 2) Say("Vo/f_nice");
    if (numOfPoint != 0) return;

    tool->SetDragEnable(false);
    if (auto* drag = tool->node()->Get<KGUIDrag>()) drag->BackPosition();
    ShowTrashcan();
    Say("Vo/f_great");
    eng::Ref<CollisionTriggerTool> cotton(tool);
    StartRoutine(DelayCallBack(0.5f, [this, cotton] {
        if (!cotton) return;
        cotton->SetDragEnable(true);
        if (cotton->colliders.size() > 4 && cotton->colliders[4])
            ShowHandTip(cotton->node()->position(), cotton->colliders[4]->node()->position(), 0.5f);
    }));
}

void MakeAcupuncturePopup::ThrowAway(CollisionTriggerTool* tool) {
    tool->SetDragEnable(false);
    Say("Sounds/LV1/rubbish");
    eng::Ref<CollisionTriggerTool> cotton(tool);
    eng::Ref<Node> bin(tool->currentCollider()->node());
    tween::Move(tool->node(), bin->position(), 0.5f).Done([this, cotton, bin] {
        if (!cotton || !bin) return;
        if (eng::Particles* puff = Par(1)) {
            puff->node()->SetPosition(bin->position());
            puff->Play();
        }
        PlayMagicLoop();
        cotton->node()->SetParent(bin.get(), true);
        tween::Scale(cotton->node(), 0.5f, 0.5f);
        tween::LocalMoveX(cotton->node(), -50, 1.0f);
        if (Node* can = Trashcan()) tween::ShakeRotation(can, 2.0f, vec3(5), {.vibrato = 10, .randomness = 90});
        if (Node* tray = Part("Tray")) tween::LocalMoveX(tray, -7, 0.5f);
        StartRoutine(DelayCallBack(1.0f, [this] {
            HideTrashcan();
            if (Node* tray = Part("Tray")) tween::MoveX(tray, -6, 0.5f);
            Node* box = Part("BoxBtn");
            if (!box) return;
            eng::Ref<Node> boxRef(box);
            tween::LocalMoveX(box, 0, 0.5f).Done([this, boxRef] {
                if (!boxRef) return;
                SetButton(boxRef.get(), true);
                ShowHandClickSpriteTip(boxRef->position());
            });
        }));
    });
}

void MakeAcupuncturePopup::ShowTrashcan() {
    Node* can = Trashcan();
    if (!can) return;
    can->SetLocalScale(vec3(1));
    tween::LocalMoveX(can, -150, 0.5f);
    if (Node* arrow = can->Find("Pos/UIArrow")) arrow->SetLocalScale(vec3(1));
}

void MakeAcupuncturePopup::HideTrashcan() {
    Node* can = Trashcan();
    if (!can) return;
    tween::LocalMoveX(can, -650, 0.5f);
    if (Node* arrow = can->Find("Pos/UIArrow")) arrow->SetLocalScale(vec3(0));
}

// The pulsing tap hint on the world-sprite hand; the drag hint's loop is left alone.
void MakeAcupuncturePopup::ShowHandClickSpriteTip(vec3 position) {
    if (!spriteHandTip) return;
    Node* hand = spriteHandTip.get();
    if (auto* look = hand->FindBelow<eng::SpriteView>()) look->color = eng::Color::White();
    tween::StopAll(hand);
    hand->SetPosition(position);
    hand->SetLocalScale(vec3(1));
    tween::Scale(hand, 1.2f, 0.5f).Repeat(-1, tween::RepeatMode::Mirror);
    hand->Activate(true);
}

void MakeAcupuncturePopup::HideHandClickSpriteTip() {
    if (!spriteHandTip) return;
    tween::StopAll(spriteHandTip.get());
    spriteHandTip->Activate(false);
}

// Step 5: the box, opened by the first tap, the pins out at the second.
void MakeAcupuncturePopup::OnClickBox(eng::ui::Button* button) {
    HideHandClickSpriteTip();
    if (!button) return;
    button->SetInteractable(false);
    Node* box = button->node();
    if (!bOpenBox) {
        eng::Armature* lid = RigOf(box->Find("box"));
        if (!lid) return;
        eng::Ref<eng::ui::Button> ref(button);
        lid->Play("2work", [this, ref] {
            if (!ref) return;
            if (eng::Armature* l = RigOf(ref->node()->Find("box"))) l->Play("3standby");
            bOpenBox = true;
            ref->SetInteractable(true);
            ShowHandClickSpriteTip(ref->node()->position());
        });
        return;
    }
    vec3 at = box->localPosition();
    tween::LocalMoveY(box, at.y + 150, 0.3f).Done([this] { StartRoutine(NeddleApear()); });
}

// Step 6: the pins fly out to their places, behind a blocker.
eng::Routine MakeAcupuncturePopup::NeddleApear() {
    ShowBlocker();
    Node* box = Part("BoxBtn");
    Node* slots = Part("neddleTools");
    if (!box || !slots) co_return;
    std::vector<eng::Ref<KGUIDrag>> pins;
    for (int i = 0; i < box->childCount(); ++i)
        if (box->child(i)->activeItself())
            if (auto* drag = box->child(i)->Get<KGUIDrag>()) pins.emplace_back(drag);
    m_slotCounter = 0;
    for (auto& pin : pins) {
        if (!pin || !slots) continue;
        Node* n = pin->node();
        if (auto* glow = n->FindBelow<eng::Particles>()) glow->Play();
        vec3 local = n->localPosition();
        tween::LocalMove(n, {local.x, local.y, -1}, 0.1f);
        Say("Sounds/Lv1/needle");
        tween::Move(n, slots->position(), 0.5f);
        eng::Ref<Node> pinNode(n), slotsRef(slots);
        tween::LocalRotate(n, vec3(0, 0, 720), 0.5f, tween::RotateMode::Beyond)
            .ByAmount()
            .Done([this, pinNode, slotsRef] {
                if (!pinNode || !slotsRef) return;
                const int k = m_slotCounter++;
                if (k >= slotsRef->childCount()) return;
                eng::Ref<Node> slot(slotsRef->child(k));
                tween::LocalRotate(pinNode.get(), vec3(0), 0.5f);
                tween::Move(pinNode.get(), slot->position(), 0.5f).Done([pinNode, slot] {
                    if (!pinNode || !slot) return;
                    pinNode->SetParent(slot.get(), true);
                    if (auto* drag = pinNode->Get<KGUIDrag>()) drag->SetEnabled(true);
                    if (auto* image = pinNode->Get<eng::ui::Image>()) image->takesTouches = true;
                    if (auto* glow = pinNode->FindBelow<eng::Particles>()) glow->Stop();
                });
            });
        co_await eng::Wait(0.6f);
    }
    // Let the last pin's spin and flight end before the box leaves.
    co_await eng::Wait(0.5f);
    if (!box) co_return;
    auto leave = tween::MoveX(box, -6, 0.5f);
    co_await leave;
    numOfPoint = 4;
    RemoveBlocker(0);
    if (slots && slots->childCount() > 0) ShowSpriteHandTip(slots->child(0)->position(), GetAcupointPos(), 0.5f);
    Say("Vo/18");
}

// Step 7: a pin on its point.
void MakeAcupuncturePopup::OnToolNeddleHover(CollisionTriggerTool* tool) {
    if (!tool || !tool->currentCollider()) return;
    HideArrow(tool);
    HideSpriteHandTip();
    tool->SetDragEnable(false);
    ShowBlocker();
    Node* point = tool->currentCollider()->node();
    if (eng::Particles* sparkle = Par(2)) sparkle->node()->SetPosition(point->position());
    Node* stand = point->Find("neddlePos");
    eng::Ref<CollisionTriggerTool> pin(tool);
    tween::Move(tool->node(), (stand ? stand : point)->position(), 0.3f).Done([this, pin] {
        if (!pin) return;
        pin->RemoveCurrentCollider(nullptr, true);
        // A pin in place takes no more touches: its twist button above it does.
        if (auto* image = pin->node()->Get<eng::ui::Image>()) image->takesTouches = false;
        StartRoutine(DelayCallBack(0.8f, [this] {
            Say("Sounds/lv1/treat");
            if (eng::Particles* sparkle = Par(2)) sparkle->Play();
            PlayMagicLoop();
        }));
        eng::Armature* rig = RigOf(pin->node());
        auto placed = [this] {
            if (numOfPoint <= 0) return;
            RemoveBlocker(0);
            --numOfPoint;
            Node* slots = Part("neddleTools");
            if (numOfPoint > 0) {
                // The hint that stays runs from the last pin still to place.
                for (auto* other :
                     slots ? slots->FindAllBelow<CollisionTriggerTool>() : std::vector<CollisionTriggerTool*>{})
                    if (auto* drag = other->node()->Get<KGUIDrag>(); drag && drag->canDrag())
                        ShowSpriteHandTip(other->node()->position(), GetAcupointPos(), 0.5f);
                return;
            }
            Node* buttons = Part("neddleBtns");
            if (!buttons || buttons->childCount() == 0) return;
            for (int i = 0; i < buttons->childCount(); ++i) SetButton(buttons->child(i), true);
            ShowHandClickSpriteTip(buttons->child(0)->position());
        };
        if (!rig) {
            placed();
            return;
        }
        eng::Ref<CollisionTriggerTool> pinRef = pin;
        rig->Play("2work", [pinRef, placed] {
            if (pinRef)
                if (eng::Armature* r = RigOf(pinRef->node())) r->Play("1standby");
            placed();
        });
    });
}

// Step 8: one twist of a pin; after the last, the finish.
void MakeAcupuncturePopup::OnClickNeddle(eng::ui::Button* button, int n) {
    if (!button || n < 0 || n >= static_cast<int>(arrNeddleTimes.size())) return;
    button->SetInteractable(false);
    --arrNeddleTimes[n];
    HideHandClickSpriteTip();
    Say("Sounds/Lv1/spin");
    eng::Armature* rig = RigOf(button->node());
    eng::Ref<eng::ui::Button> ref(button);
    auto twisted = [this, ref, n] {
        if (!ref) return;
        --arrNeddleTimes[n];
        if (eng::Armature* r = RigOf(ref->node())) r->Play("1standby");
        if (arrNeddleTimes[n] > 0) {
            ref->SetInteractable(true);
            return;
        }
        if (auto* glow = ref->node()->FindBelow<eng::Particles>()) glow->Play();
        PlayMagicLoop();
        if (Node* buttons = Part("neddleBtns"))
            for (int i = 0; i < buttons->childCount(); ++i)
                if (auto* other = buttons->child(i)->Get<eng::ui::Button>(); other && other->interactable) {
                    if (!spriteHandTip || !spriteHandTip->activeItself())
                        ShowHandClickSpriteTip(other->node()->position());
                    return;
                }
        for (int left : arrNeddleTimes)
            if (left > 0) return;  // another pin is still turning
        eng::Particles* burst = Par(0);
        if (burst && burst->isPlaying()) return;  // the finish runs once
        if (burst) burst->Play();
        PlayMagicLoop();
        Finish(1.1f, [] {
            if (auto* chapter = Chapter1()) chapter->EndOfTool5();
        });
    };
    if (!rig) {
        twisted();
        return;
    }
    rig->Play("3work", twisted);
}

void MakeAcupuncturePopup::Close() {
    StopLoop(kGear);
    MakePopup::Close();
}

}  // namespace minigames
