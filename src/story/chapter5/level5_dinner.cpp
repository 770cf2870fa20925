// Chapter 5's last three tools, each leading to a mini-game. The steak tool zooms on the fridge:
// the child taps the door open, taps again to take the beef out, and drags the door shut, and
// the steak mini-game opens. The drinks tool opens its mini-game at once. The dinner tool goes
// back to the living room, for good, and opens the table-laying mini-game.
#include "engine/rig/rig_slot.h"
#include "engine/tween/node_tweens.h"
#include "story/chapter5/level5_view.h"

namespace story::Level5 {

using eng::Node;
using eng::vec3;
using gameplay::SpriteDragHoverListener;
using gameplay::SpriteTouch;
using gameplay::UIToolCompleteCheck;
namespace tween = eng::tween;

namespace {

Node* Fridge(Node* kitchen) { return kitchen ? kitchen->Find("refrigerator") : nullptr; }

eng::Armature* FridgeRig(Node* kitchen) {
    Node* fridge = Fridge(kitchen);
    return fridge ? fridge->Get<eng::Armature>() : nullptr;
}

void ShowNote(Node* kitchen, int display) {
    if (eng::Armature* rig = FridgeRig(kitchen))
        if (eng::RigSlot* note = rig->Slot("refrigerator4")) note->SetDisplayIndex(display);
}

}  // namespace

// ---- the steak and the fridge

void GameViewController::OnToolSteakClick(UIToolCompleteCheck* tool) {
    Node* kitchen = Room(2);
    // A second tap while the zoom stands: the mini-game at once.
    if (kitchen && kitchen->localPosition() == aimpos) {
        OpenPopup("MakeSteakPopup", Tool(2) ? Tool(2)->node() : nullptr);
        return;
    }
    if (tool && kitchen) StartRoutine(ZoomOnFridge(tool));
}

eng::Routine GameViewController::ZoomOnFridge(eng::Ref<UIToolCompleteCheck> tool) {
    tool->SetTouchEnable(false);
    HideFirstBar();
    Node* kitchen = Room(2);
    tween::LocalMove(kitchen, aimpos, 0.5f);
    ShowNote(kitchen, -1);
    co_await tween::Scale(kitchen, scale, 0.5f);
    Node* door = Fridge(kitchen) ? Fridge(kitchen)->Find("ClickPos") : nullptr;
    if (!door) co_return;
    if (auto* touch = door->Get<SpriteTouch>()) touch->SetTouchEnable(true);
    Play("Vo/106-2");
    if (auto* ui = UI()) ui->ShowHandClickTip(door->position());
}

void GameViewController::OnClickIceBox(SpriteTouch* tool) {
    if (!tool || !tool->touchEnable()) return;
    eng::Armature* fridge = tool->node()->parent() ? tool->node()->parent()->Get<eng::Armature>() : nullptr;
    if (!fridge) return;
    if (auto* ui = UI()) ui->HideHandClickTip();
    PlayMagicLoop();
    PlayPar(1, tool->node());
    tool->SetTouchEnable(false);
    // The door opens first ("2work" is the fridge's animation 1); the next tap takes the beef.
    if (fridge->currentIndex() != 1)
        StartRoutine(OpenFridge(tool));
    else
        StartRoutine(TakeBeef(tool));
}

eng::Routine GameViewController::OpenFridge(eng::Ref<SpriteTouch> door) {
    Play("Sounds/LV1/door");
    eng::Ref<eng::Armature> fridge(door->node()->parent()->Get<eng::Armature>());
    co_await fridge->Play("2work");
    Play("Vo/106-5");
    door->SetTouchEnable(true);
    if (auto* ui = UI()) ui->ShowHandClickTip(door->node()->position());
}

eng::Routine GameViewController::TakeBeef(eng::Ref<SpriteTouch> door) {
    Node* fridgeNode = door->node()->parent();
    eng::Armature* fridge = fridgeNode->Get<eng::Armature>();
    eng::RigSlot* beefSlot = fridge->Slot("beef");
    if (!beefSlot || beefSlot->node()->childCount() == 0) co_return;
    eng::Ref<Node> beef(beefSlot->node()->child(0));
    tween::LocalMove(beef.get(), vec3(-1, -0.1f, 0), 0.3f);
    co_await tween::Scale(beef.get(), 2, 0.3f);
    co_await tween::Scale(beef.get(), 0, 0.5f).After(0.4f).Eased(tween::Ease::Linear);
    PlayPar(7);
    PlayMagicLoop();
    Node* handle = fridgeNode->Find("CloseDoor");
    if (!handle) co_return;
    if (auto* drag = handle->Get<gameplay::SpriteDrag>()) drag->SetEnabled(true);
    Play("Vo/106-6");
    if (auto* ui = UI()) ui->ShowHandTip(handle->position(), door->node()->position(), 0.5f);
}

void GameViewController::OnToolCloseDoorHover(SpriteDragHoverListener* tool) {
    // Once shut the door stays shut: a second drag would close it again and reopen the steak.
    if (!tool || fridgeShut_) return;
    fridgeShut_ = true;
    if (auto* ui = UI()) ui->HideHandTip();
    if (tool->dragger) {
        tool->dragger->SetCanDrag(false);
        tool->dragger->SetEnabled(false);
    }
    Play("Sounds/LV1/door");
    Node* parent = tool->node()->parent();
    eng::Armature* fridge = parent ? parent->Get<eng::Armature>() : nullptr;
    if (!fridge) return;
    fridge->Play("3work", [this] {
        ShowFirstBar();
        OpenPopup("MakeSteakPopup", Tool(2) ? Tool(2)->node() : nullptr);
        SetTouchable(Tool(2), true);
    });
}

void GameViewController::EndOfTools3() {
    if (Node* kitchen = Room(2)) {
        eng::Ref<Node> room(kitchen);
        tween::LocalMove(kitchen, vec3(0), 0.5f);
        tween::Scale(kitchen, 1, 0.5f).Done([room] { ShowNote(room.get(), 0); });
    }
    SetToolDone(Tool(2));
}

// ---- the drinks

void GameViewController::OnToolDrinksClick(UIToolCompleteCheck* tool) {
    OpenPopup("MakeDrinksPopup", tool ? tool->node() : nullptr);
}

void GameViewController::EndOfTool4() { SetToolDone(Tool(3)); }

// ---- the dinner

void GameViewController::OnToolDinnerClick(UIToolCompleteCheck* tool) {
    Node* kitchen = Room(2);
    if (!kitchen || !kitchen->activeItself()) {
        OpenPopup("MakeTablePopup", tool ? tool->node() : nullptr);
        return;
    }
    if (tool) StartRoutine(BackToLivingRoom(tool));
}

eng::Routine GameViewController::BackToLivingRoom(eng::Ref<UIToolCompleteCheck> tool) {
    tool->SetTouchEnable(false);
    Node* kitchen = Room(2);
    co_await tween::Scale(kitchen, 1.3f, 0.3f);
    kitchen->Activate(false);
    if (Node* livingRoom = Room(1)) {
        livingRoom->SetLocalScale(vec3(1));
        co_await tween::Scale(livingRoom, 1.3f, 0.3f).From();
    }
    OpenPopup("MakeTablePopup", tool->node());
    tool->SetTouchEnable(true);
}

void GameViewController::EndOfTools5() {
    Play("Vo/111-3");
    SetToolDone(Tool(4));
}

}  // namespace story::Level5
