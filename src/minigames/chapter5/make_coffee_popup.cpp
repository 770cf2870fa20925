#include "minigames/chapter5/make_coffee_popup.h"

#include "engine/physics/collider.h"
#include "minigames/chapter5/chapter5.h"

namespace minigames {

void MakeCoffeePopup::Describe(eng::Type<MakeCoffeePopup>& type) {
    type.Base<MakePopup>()
        .Field("animMachine", &MakeCoffeePopup::animMachine)
        .Field("bottom", &MakeCoffeePopup::bottom)
        .Field("machineBtn", &MakeCoffeePopup::machineBtn)
        .Field("partCount", &MakeCoffeePopup::partCount)
        .Handler("OnClickMachine", &MakeCoffeePopup::OnClickMachine)
        .Handler("ShowGarbageTip", &MakeCoffeePopup::ShowGarbageTip)
        .Handler("OnToolBadPartHover", &MakeCoffeePopup::OnToolBadPartHover)
        .Handler("OnToolPartTool", &MakeCoffeePopup::OnToolPartTool)
        .Handler("OnToolStart", &MakeCoffeePopup::OnToolStart)
        .Handler("OnToolEnd", &MakeCoffeePopup::OnToolEnd)
        .Handler("OnPartStart", &MakeCoffeePopup::OnPartStart);
}

namespace {

// A place is empty while the picture of its fitted part (child 0 of its slot) is not shown.
bool PlaceEmpty(Node* place) {
    auto* slot = place->Get<eng::RigSlot>();
    return slot ? slot->displayIndex() < 0 : !(place->childCount() > 0 && place->child(0)->activeItself());
}

void ScaleMarkers(CollisionTriggerTool* tool, float scale, bool emptyOnly) {
    if (!tool) return;
    for (auto& target : tool->colliders) {
        if (!target || (emptyOnly && !PlaceEmpty(target->node()))) continue;
        if (Node* arrow = target->node()->Find("UIArrow")) arrow->SetLocalScale(vec3(scale));
    }
}

}  // namespace

void MakeCoffeePopup::OnToolStart(CollisionTriggerTool* tool) { ScaleMarkers(tool, 1, false); }
void MakeCoffeePopup::OnToolEnd(CollisionTriggerTool* tool) { ScaleMarkers(tool, 0, false); }
void MakeCoffeePopup::ShowArrow(CollisionTriggerTool* tool) { ScaleMarkers(tool, 0.01f, false); }
void MakeCoffeePopup::HideArrow(CollisionTriggerTool* tool) { ScaleMarkers(tool, 0, false); }
void MakeCoffeePopup::OnPartStart(CollisionTriggerTool* tool) { ScaleMarkers(tool, 0.01f, true); }

// Step 1: the panel slides in; the machine waits for a tap.
Routine MakeCoffeePopup::FirstStep() {
    bottom->SetLocalScale(vec3(1));
    co_await tween::LocalMoveX(bottom.get(), -16, 0.6f);
    machineBtn->SetInteractable(true);
    ShowHandClickTip(machineBtn->node()->position());
    Say("Vo/105-1");
}

void MakeCoffeePopup::OnClickMachine(eng::ui::Button* button) {
    if (button) StartRoutine(OpenMachine(button));
}

// Step 2: the machine opens; the bin comes.
Routine MakeCoffeePopup::OpenMachine(Ref<eng::ui::Button> button) {
    HideHandClickTip();
    button->SetInteractable(false);
    button->node()->Activate(false);
    Say("Sounds/LV1/door");
    co_await PlayToEnd(animMachine.get(), "2work");
    // The broken parts, behind the front until now, may be taken out.
    Need(animMachine->node(), "Parts")->Activate(true);
    Node* bin = Need(bottom.get(), "trashcan");
    bin->Activate(true);
    co_await tween::LocalMoveX(bin, -200, 0.5f);
    ShowGarbageTip();
    Say("Vo/105-4");
}

// Step 3: the broken parts may be dragged; the hand shows the first to the bin.
void MakeCoffeePopup::ShowGarbageTip() {
    for (auto* drag : animMachine->node()->FindAllBelow<KGUIDrag>())
        if (drag->node()->activeInTree()) drag->SetEnabled(true);
    auto* first = animMachine->node()->FindBelow<KGUIDrag>();
    auto* tool = animMachine->node()->FindBelow<CollisionTriggerTool>();
    if (Node* target = Target(tool, 0); first && target)
        ShowHandTip(first->node()->position(), target->position(), 0.5f);
}

void MakeCoffeePopup::OnToolBadPartHover(CollisionTriggerTool* tool) {
    if (tool && tool->currentCollider()) StartRoutine(BinPart(tool));
}

// Step 4: a broken part into the bin. The count goes down at once and is read when the part
// has landed, so two parts dropped close together change tools once.
Routine MakeCoffeePopup::BinPart(Ref<CollisionTriggerTool> part) {
    OnToolEnd(part.get());
    --partCount;
    Ref<Node> bin = part->currentCollider()->node();
    part->SetDragEnable(false);
    part->node()->SetParent(bin.get(), true);
    co_await tween::Move(part->node(), bin->position(), 0.3f);
    tween::Scale(part->node(), 0.6f, 0.3f);
    Node* can = Need(bottom.get(), "trashcan");
    tween::ShakeRotation(can, 1, vec3(5), {10, 90, true});
    Say("Sounds/LV1/rubbish");
    co_await tween::Move(part->node(), bin->parent()->position(), 0.3f).Eased(tween::Ease::Linear);
    if (eng::Particles* sparkle = Par(0)) sparkle->Play();
    if (partCount != 0) co_return;
    partCount = 2;
    StartRoutine(ChangeTools());
}

// The bin leaves with the old parts, the new part comes in.
Routine MakeCoffeePopup::ChangeTools() {
    co_await eng::Wait(0.5f);
    Ref<Node> bin = Need(bottom.get(), "trashcan");
    tween::LocalMoveX(bin.get(), -800, 0.5f);
    Ref<Node> part = Need(bottom.get(), "PartTool");
    co_await tween::LocalMoveX(part.get(), 0, 0.5f);
    bin->Activate(false);
    EnableDrag(part.get());
    Say("Vo/105-3");
    HintDrag(part.get());
}

void MakeCoffeePopup::OnToolPartTool(CollisionTriggerTool* tool) {
    if (tool && tool->currentCollider()) StartRoutine(FitPart(tool));
}

// Step 5: a new part in a place; the tool springs back for the other, and after the second the
// machine runs.
Routine MakeCoffeePopup::FitPart(Ref<CollisionTriggerTool> part) {
    OnToolEnd(part.get());
    --partCount;
    Ref<eng::Collider> place = part->currentCollider();
    co_await Snap(part.get(), place->node()->position(), 0.3f);
    if (auto* slot = place->node()->Get<eng::RigSlot>())
        slot->SetDisplayIndex(0);
    else if (place->node()->childCount() > 0)
        place->node()->child(0)->Activate(true);
    place->SetEnabled(false);
    Chapter5Chime();
    part->TempRemoveCurrentCollider();
    if (partCount != 0) {
        if (KGUIDrag* drag = part->drager()) drag->BackPosition();
        co_await eng::Wait(0.5f);
        part->SetDragEnable(true);
        co_return;
    }
    part->node()->Activate(false);
    Say("Sounds/LV1/door");
    Say("Vo/105-2");
    co_await PlayToEnd(animMachine.get(), "5work");
    if (eng::Particles* steam = Par(2)) steam->Play();
    Chapter5Chime();
    Finish(1.2f, [] {
        if (auto* chapter = Chapter5()) chapter->EndOfTools2();
    });
}

}  // namespace minigames
