#include "minigames/chapter4/make_change_popup.h"

#include <stdexcept>

#include "minigames/chapter4/chapter4.h"

namespace minigames {

using namespace chapter4;

void MakeChangePopup::Describe(eng::Type<MakeChangePopup>& type) {
    type.Base<MakePopup>()
        .Field("animHand", &MakeChangePopup::animHand)
        .Field("changeMaterial", &MakeChangePopup::changeMaterial)
        .Field("paopao", &MakeChangePopup::paopao)
        .Field("curmaterialNum", &MakeChangePopup::curmaterialNum)
        .Handler("OnClickHand", &MakeChangePopup::OnClickHand)
        .Handler("OnToolChangeMaterialHover", &MakeChangePopup::OnToolChangeMaterialHover)
        .Handler("OnClickNecklace", &MakeChangePopup::OnClickNecklace);
}

Node* MakeChangePopup::Material(int index) const {
    if (index < 0 || index >= static_cast<int>(changeMaterial.size()) || !changeMaterial[index])
        throw std::runtime_error("the template has no changeMaterial " + std::to_string(index));
    return changeMaterial[index].get();
}

// The first button below the hand panel (the hand rig's parent).
Node* MakeChangePopup::HandButton() const {
    auto* button = animHand.Checked()->node()->parent()->FindBelow<eng::ui::Button>();
    if (!button) throw std::runtime_error("the template has no button beside the waving hand");
    return button->node();
}

// Step 1: the hand waits to be tapped.
Routine MakeChangePopup::FirstStep() {
    Node* button = HandButton();
    SetButton(button, true);
    ShowHandClickTip(button->position());
    co_return;
}

void MakeChangePopup::OnClickHand(eng::ui::Button* button) {
    if (button) StartRoutine(Wave(button));
}

// Step 2: the hand waves and fetches the next treasure, which rises.
Routine MakeChangePopup::Wave(Ref<eng::ui::Button> button) {
    HideHandClickTip();
    button->SetInteractable(false);
    StartRoutine(DelayCallBack(0.5f, [] { Say("Sounds/Lv1/wave"); }));
    co_await PlayToEnd(animHand.get(), "2work");
    animHand->Play("1standby");
    tween::LocalMoveX(button->node()->parent(), 600, 0.5f);
    Ref<Node> material = Material(curmaterialNum);
    tween::Scale(material.get(), 0.4f, 0.5f);
    if (auto* sparkle = material->FindBelow<eng::Particles>()) sparkle->Play();
    Say("Sounds/lv1/get");
    co_await tween::LocalMoveY(material.get(), 200, 0.5f);
    co_await Offer(material);
}

// Step 3: the bubble comes in with the first treasure; the treasure settles and may be dragged.
Routine MakeChangePopup::Offer(Ref<Node> material) {
    Node* bubble = paopao.Checked();
    if (bubble->localPosition().x != 0) tween::LocalMoveX(bubble, 0, 0.5f);
    tween::Scale(material.get(), 0.8f, 0.5f);
    co_await tween::LocalMoveY(material.get(), -50, 0.5f);
    if (auto* sparkle = material->FindBelow<eng::Particles>()) sparkle->Stop();
    HintDrag(material.get());
    EnableDrag(material.get());
}

void MakeChangePopup::OnToolChangeMaterialHover(CollisionTriggerTool* tool) {
    if (tool && tool->currentCollider()) StartRoutine(Drop(tool));
}

// Step 4: a treasure into the bubble; the hand comes back for the next, or the necklace rises.
Routine MakeChangePopup::Drop(Ref<CollisionTriggerTool> tool) {
    tool->SetDragEnable(false);
    HideArrow(tool.get());  // the drag that showed it ends without its end event
    if (eng::Armature* rig = RigOf(paopao.get())) {
        rig->Play(-1);
        rig->Play("1standby");
    }
    if (eng::Particles* splash = Par(0)) splash->Play();
    Say("Sounds/lv1/put");
    tween::Move(tool->node(), tool->currentCollider()->node()->position(), 0.5f);
    co_await tween::Scale(tool->node(), 0, 0.5f);
    ++curmaterialNum;
    if (curmaterialNum < 3) {
        Ref<Node> button = HandButton();
        co_await tween::LocalMoveX(button->parent(), 0, 0.5f);
        ShowHandClickTip(button->position());
        SetButton(button.get(), true);
        co_return;
    }
    Ref<Node> necklace = Material(3);
    co_await tween::LocalMoveY(necklace.get(), 200, 0.5f);
    ShowHandClickTip(necklace->position());
    SetButton(necklace.get(), true);
}

void MakeChangePopup::OnClickNecklace(eng::ui::Button* button) {
    if (button) StartRoutine(Necklace(button));
}

// Step 5: the bubble shines, the necklace flies off to Ondine, and the game ends.
Routine MakeChangePopup::Necklace(Ref<eng::ui::Button> button) {
    button->SetInteractable(false);
    HideHandClickTip();
    Say("Sounds/lv1/snake");
    co_await PlayToEnd(RigOf(paopao.get()), "2work");
    co_await tween::MoveX(Material(3), -6, 0.5f);
    if (eng::Particles* burst = Par(4)) burst->Play();
    PlayMagicLoop();
    Finish(1.2f, [] {
        if (auto* chapter = Chapter()) chapter->EndOfTools1();
    });
}

namespace {

// Only a marker that is switched on itself is sized; a target without one is left alone.
void SizeMarkers(CollisionTriggerTool* tool, float scale) {
    if (!tool) return;
    for (auto& target : tool->colliders) {
        Node* marker = target ? target->node()->Find("UIArrow") : nullptr;
        if (marker && marker->activeItself()) marker->SetLocalScale(vec3(scale));
    }
}

}  // namespace

void MakeChangePopup::ShowArrow(CollisionTriggerTool* tool) { SizeMarkers(tool, 0.01f); }
void MakeChangePopup::HideArrow(CollisionTriggerTool* tool) { SizeMarkers(tool, 0); }

}  // namespace minigames
