// Chapter 5's first tool: the living room "bg1" tidied in four steps. The child drags six bits
// of rubbish into the bin, puts the cushion back on the sofa, taps four tilted things to set
// them straight (the room pans to them) and taps the broken lamp (the room zooms on it), which
// opens the light mini-game; when it hands back the lamp is lit and the tool is done.
#include "engine/physics/collider.h"
#include "engine/rig/rig_slot.h"
#include "engine/tween/node_tweens.h"
#include "framework/popups/base_popup.h"
#include "story/chapter5/level5_view.h"

namespace story::Level5 {

using eng::Node;
using eng::Ref;
using eng::vec3;
using gameplay::SpriteDrag;
using gameplay::SpriteDragHoverListener;
using gameplay::SpriteTouch;
using gameplay::UIToolCompleteCheck;
namespace tween = eng::tween;

namespace {

constexpr const char* kFirstRubbish = "sitting_room/slots/garbage6_move";

SpriteDragHoverListener* ListenerIn(Node* node) {
    return node ? node->FindBelow<SpriteDragHoverListener>(true) : nullptr;
}

// The first target a dragged thing is meant for, or none.
Node* FirstTarget(SpriteDragHoverListener* listener) {
    if (!listener || listener->specifiedTargets.empty() || !listener->specifiedTargets[0]) return nullptr;
    return listener->specifiedTargets[0]->node();
}

// The marker on a thing's first target, shown or hidden.
void MarkTarget(Node* thing, bool shown) {
    if (Node* target = FirstTarget(ListenerIn(thing)))
        if (Node* arrow = target->Find("Arrow")) arrow->SetLocalScale(vec3(shown ? 1.0f : 0.0f));
}

eng::Collider* ColliderIn(Node* node) { return node ? node->FindBelow<eng::Collider>(true) : nullptr; }

}  // namespace

void GameViewController::OnToolLivingRoomClick(UIToolCompleteCheck* tool) {
    Play("Vo/103");
    if (tool) tool->SetTouchEnable(false);
    HideFirstBar();
    StartCleanLivingRoom();
}

void GameViewController::StartCleanLivingRoom() {
    Node* room = Room(1);
    if (!room) return;
    for (auto* drag : room->FindAllBelow<SpriteDrag>(true)) drag->SetEnabled(true);
    Node* first = room->Find(kFirstRubbish);
    Node* piece = first && first->childCount() > 0 ? first->child(0) : nullptr;
    Node* target = FirstTarget(ListenerIn(first));
    if (auto* ui = UI(); ui && piece && target) ui->ShowHandTip(piece->position(), target->position(), 0.5f);
}

// ---- the rubbish

void GameViewController::OnToolGarbageStart(Node* tf) {
    if (!tf) return;
    if (auto* ui = UI()) ui->HideHandTip();
    tf->SetLocalPosition(tf->localPosition() + vec3(0, 0, -1));
    MarkTarget(tf, true);
}

void GameViewController::OnToolGarbageEnd(Node* tf) {
    if (!tf) return;
    tf->SetLocalPosition(tf->localPosition() + vec3(0, 0, 1));
    MarkTarget(tf, false);
}

void GameViewController::OnToolGarbageHover(SpriteDrag* tool) {
    if (tool && tool->enabled() && FirstTarget(ListenerIn(tool->node()))) StartRoutine(BinGarbage(tool));
}

// A piece at the bin: it drops in, the bin wobbles, and the next hint (or the cushion) comes.
eng::Routine GameViewController::BinGarbage(eng::Ref<SpriteDrag> piece) {
    Ref<Node> self = piece->node();
    Ref<Node> target = FirstTarget(ListenerIn(self.get()));
    piece->SetCanDrag(false);
    piece->SetEnabled(false);
    tween::Scale(self.get(), 0.8f, 0.3f);
    Play("Sounds/LV1/rubbish");
    co_await tween::Move(self.get(), target->position() + vec3(0, 0.2f, 0), 0.3f);

    OnToolGarbageEnd(self.get());
    const tween::ShakeOptions wobble{10, 90, true};
    Node* bin = target->parent();
    if (bin) tween::ShakeRotation(bin, 1, vec3(0, 0, 5), wobble);
    if (eng::Armature* rig = LivingRoom())
        if (eng::RigSlot* slot = rig->Slot("trash_move"); slot && slot->node()->childCount() > 0)
            tween::ShakeRotation(slot->node()->child(0), 1, vec3(0, 0, 5), wobble);
    PlayPar(0);
    PlayMagicLoop();
    OnGoodffMusic();
    co_await tween::Move(self.get(), (bin ? bin : target.get())->position(), 0.3f);

    --garbageCount;
    self->Activate(false);
    if (Node* holder = self->parent())
        if (auto* slot = holder->Get<eng::RigSlot>()) slot->SetDisplayIndex(-1);
    auto* ui = UI();
    if (garbageCount == 0) {
        Play("Vo/104-1");
        eng::RigSlot* pillow = LivingRoom() ? LivingRoom()->Slot("pillow_move") : nullptr;
        if (!pillow) co_return;
        if (eng::Collider* hold = ColliderIn(pillow->node())) hold->SetEnabled(true);
        Node* shown = pillow->node()->childCount() > 0 ? pillow->node()->child(0) : nullptr;
        Node* place = FirstTarget(ListenerIn(pillow->node()));
        if (ui && shown && place) ui->ShowHandTip(shown->position(), place->position(), 0.5f);
        co_return;
    }
    // Each request replaces the last: the hand ends on the last piece still to bin.
    for (auto& left : garbage)
        if (left && left->enabled())
            if (Node* to = FirstTarget(ListenerIn(left->node())); ui && to)
                ui->ShowHandTip(left->node()->position(), to->position(), 0.5f);
}

// ---- the cushion

void GameViewController::OnToolPillowHover(SpriteDragHoverListener* tool) {
    if (tool && tool->dragger && tool->dragger->canDrag() && FirstTarget(tool)) StartRoutine(PutPillowBack(tool));
}

eng::Routine GameViewController::PutPillowBack(eng::Ref<SpriteDragHoverListener> pillow) {
    Ref<Node> self = pillow->node();
    OnToolGarbageEnd(self.get());
    pillow->dragger->SetCanDrag(false);
    tween::Scale(self.get(), 1, 0.3f);
    co_await tween::Move(self.get(), FirstTarget(pillow.get())->position(), 0.3f);
    pillow->dragger->SetEnabled(false);
    PlayPar(6, self.get());
    PlayMagicLoop();
    Play("Vo/f_nice");
    co_await eng::Wait(1.1f);
    // Along the room to the things the wind has knocked askew.
    if (Node* room = Room(1)) co_await tween::LocalMoveX(room, 3, 0.5f).Eased(tween::Ease::Linear);
    ShowSpriteTouch();
}

// ---- the tilted things

void GameViewController::ShowSpriteTouch() {
    Play("Vo/104-2");
    for (auto& touch : rotaObject)
        if (touch) touch->SetTouchEnable(true);
    if (auto* ui = UI(); ui && !rotaObject.empty() && rotaObject[0])
        ui->ShowHandClickTip(rotaObject[0]->node()->position() - vec3(0, 0.5f, 0));
}

void GameViewController::OnClickPating(SpriteTouch* touch) {
    OnClickToRotation(touch, 0);
    if (!touch || pars.size() <= 6 || !pars[6]) return;
    eng::Ref<Node> at(touch->node());
    DelayCall(0.5f, [this, at] {
        if (at) PlayPar(6, at.get());
    });
}

void GameViewController::OnClickCandle1(SpriteTouch* touch) { OnClickToRotation(touch, 1); }
void GameViewController::OnClickCandle2(SpriteTouch* touch) { OnClickToRotation(touch, 2); }
void GameViewController::OnClickFlower(SpriteTouch* touch) { OnClickToRotation(touch, 3); }

void GameViewController::OnClickToRotation(SpriteTouch* touch, int num) {
    if (!touch || num < 0 || num >= static_cast<int>(restartRota.size())) return;
    StartRoutine(SetUpright(touch, num));
}

eng::Routine GameViewController::SetUpright(eng::Ref<SpriteTouch> touch, int num) {
    if (auto* ui = UI()) ui->HideHandClickTip();
    touch->SetTouchEnable(false);
    co_await tween::LocalRotate(touch->node(), restartRota[num], 0.5f);
    PlayMagicLoop();
    PlayPar(1, touch->node());
    ShowClickRotaObjectTip();
}

void GameViewController::ShowClickRotaObjectTip() {
    for (auto& touch : rotaObject)
        if (touch && touch->touchEnable()) {
            if (auto* ui = UI()) ui->ShowHandClickTip(touch->node()->position());
            return;
        }
    // Two things set straight within half a second both find none left: the lamp comes once.
    if (lampShown_) return;
    lampShown_ = true;
    Play("Vo/f_great");
    DelayCall(1.1f, [this] { StartRoutine(ShowLight()); });
}

// ---- the lamp

eng::Routine GameViewController::ShowLight() {
    Node* room = Room(1);
    if (!room) co_return;
    tween::Scale(room, 3, 0.5f);
    co_await tween::LocalMove(room, vec3(-8.8f, -9.9f, 0), 0.5f);
    Play("Vo/104");
    eng::RigSlot* lamp = LivingRoom() ? LivingRoom()->Slot("badlight") : nullptr;
    eng::Collider* hit = lamp ? ColliderIn(lamp->node()) : nullptr;
    if (!hit) co_return;
    hit->SetEnabled(true);
    if (auto* ui = UI(); ui && hit->node()->childCount() > 0) ui->ShowHandClickTip(hit->node()->child(0)->position());
}

void GameViewController::OnClickLight(SpriteTouch* btn) {
    if (!btn || lampMended_) return;
    if (auto* ui = UI()) ui->HideHandClickTip();
    btn->SetTouchEnable(false);
    OpenPopup("MakeLightPopup", btn->node());
    btn->SetTouchEnable(true);
}

void GameViewController::EndOfTools1() {
    // The mended lamp is tapped no more: it would open the mini-game and finish the tool again.
    lampMended_ = true;
    eng::Armature* rig = LivingRoom();
    if (eng::RigSlot* lamp = rig ? rig->Slot("badlight") : nullptr)
        if (auto* touch = lamp->node()->FindBelow<SpriteTouch>(true)) touch->SetTouchEnable(false);
    if (eng::RigSlot* light = rig ? rig->Slot("light") : nullptr) light->SetDisplayIndex(0);
    // The mended head hangs where the broken one did: that one shows no more.
    if (eng::RigSlot* broken = rig ? rig->Slot("badlight") : nullptr) broken->SetDisplayIndex(-1);
    Node* room = Room(1);
    if (!room) return;
    tween::Scale(room, 1, 0.5f);
    tween::Move(room, vec3(0), 0.5f).Done([this] {
        ShowFirstBar();
        SetToolDone(Tool(0));
    });
}

}  // namespace story::Level5
