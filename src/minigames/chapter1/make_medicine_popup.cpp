#include "minigames/chapter1/make_medicine_popup.h"

#include "minigames/chapter1/chapter1.h"

namespace minigames {

void MakeMedicinePopup::Describe(eng::Type<MakeMedicinePopup>& type) {
    type.Base<MakePopup>()
        .Field("spriteHandTip", &MakeMedicinePopup::spriteHandTip)
        .Field("bg", &MakeMedicinePopup::bg)
        .Field("bottom", &MakeMedicinePopup::bottom)
        .Field("virusesCount", &MakeMedicinePopup::virusesCount)
        .Handler("OnToolMedicineBowlHover", &MakeMedicinePopup::OnToolMedicineBowlHover)
        .Handler("OnToolCapsuleHover", &MakeMedicinePopup::OnToolCapsuleHover);
}

// Step 1: the bowl comes in, with the hand in the world.
Routine MakeMedicinePopup::FirstStep() {
    co_await BringIn(Need(bottom.get(), "MedicineBowlTool"), "Vo/6-1", Hand::Sprite);
}

void MakeMedicinePopup::OnToolMedicineBowlHover(CollisionTriggerTool* tool) {
    if (tool && tool->currentCollider()) StartRoutine(Feed(tool));
}

// Step 2: the bowl at her mouth, the medicine goes in and her heart fills; then the capsule.
Routine MakeMedicinePopup::Feed(Ref<CollisionTriggerTool> bowl) {
    Ref<Node> mouth = bowl->currentCollider()->node();
    Node* pose = Need(mouth.get(), "pos");
    Snap(bowl.get(), pose->position(), 0.5f);
    tween::Scale(bowl->node(), pose->localScale(), 0.5f);
    co_await tween::LocalRotate(bowl->node(), pose->localAngles(), 0.5f);

    Ref<eng::RigSlot> lips = Need<eng::Armature>(mouth->parent())->Slot("mouse1");
    if (lips) lips->SetDisplayIndex(1);
    Node* medicine = Need(bowl->node(), "medicine");
    tween::Move(medicine, mouth->position(), 0.3f);
    PlayMagicLoop();
    co_await tween::Scale(medicine, 0, 0.3f);
    if (lips) lips->SetDisplayIndex(0);

    co_await tween::MoveX(bowl->node(), -5, 0.5f);
    bowl->node()->SetLocalScale(vec3(0));
    co_await tween::FillPart(Need<eng::ui::Image>(bg.get(), "bg2"), 1, 0.5f);
    co_await BringIn(Need(bottom.get(), "MedicineTool"), "Vo/6");
}

// Step 3: a germ swept away; step 4 after the fifth.
void MakeMedicinePopup::OnToolCapsuleHover(CollisionTriggerTool* tool) {
    if (!tool || !tool->currentCollider()) return;
    Node* germ = tool->currentCollider()->node();
    eng::Particles* burst = Par(0);
    if (burst) burst->node()->SetPosition(germ->position());
    if (auto* slot = germ->FindAbove<eng::RigSlot>()) slot->SetDisplayIndex(-1);
    PlayMagicLoop();
    --virusesCount;
    tool->TempRemoveCurrentCollider();
    if (burst) burst->Play();
    if (virusesCount != 0) return;

    tool->SetDragEnable(false);
    tween::Scale(tool->node(), 0, 0.3f);
    // The last germ gone, she feels better at once: the fever fades and she smiles.
    if (eng::Armature* patient = Need<eng::Armature>(bg.get(), "Patient")) patient->Play("better");
    if (eng::Particles* last = Par(1)) last->Play();
    PlayMagicLoop();
    Finish(1.1f, [] {
        if (auto* chapter = Chapter1()) chapter->EndOfTool1();
    });
}

}  // namespace minigames
