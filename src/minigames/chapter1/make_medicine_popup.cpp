#include "minigames/chapter1/make_medicine_popup.h"

#include "engine/rig/armature.h"
#include "engine/rig/rig_slot.h"
#include "engine/tween/node_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/tweens.h"
#include "framework/audio/audio_manager.h"
#include "gameplay/drag/ui_drag.h"
#include "minigames/chapter1/chapter1.h"

namespace minigames {

using eng::Node;
using eng::vec3;
using gameplay::CollisionTriggerTool;
namespace tween = eng::tween;

void MakeMedicinePopup::Describe(eng::Type<MakeMedicinePopup>& type) {
    type.Base<MakePopup>()
        .Field("bg", &MakeMedicinePopup::bg)
        .Field("bottom", &MakeMedicinePopup::bottom)
        .Field("virusesCount", &MakeMedicinePopup::virusesCount)
        .Handler("OnToolMedicineBowlHover", &MakeMedicinePopup::OnToolMedicineBowlHover)
        .Handler("OnToolCapsuleHover", &MakeMedicinePopup::OnToolCapsuleHover);
}

// Step 1: the bowl comes in.
void MakeMedicinePopup::FirstStep() {
    Node* bowl = bottom ? bottom->Find("MedicineBowlTool") : nullptr;
    if (!bowl) return;
    bowl->SetLocalScale(vec3(1));
    eng::Ref<Node> ref(bowl);
    tween::LocalMoveX(bowl, 0, 0.5f).Done([this, ref] {
        if (!ref) return;
        EnableDrag(ref.get());
        Say("Vo/6-1");
        if (auto* tool = ref->Get<CollisionTriggerTool>(); tool && !tool->colliders.empty() && tool->colliders[0])
            ShowSpriteHandTip(ref->position(), tool->colliders[0]->node()->position(), 0.5f);
    });
}

// Step 2: the bowl at her mouth, the medicine goes in.
void MakeMedicinePopup::OnToolMedicineBowlHover(CollisionTriggerTool* tool) {
    if (!tool || !tool->currentCollider()) return;
    tool->SetDragEnable(false);
    Node* bowl = tool->node();
    Node* target = tool->currentCollider()->node();
    Node* pose = target->Find("pos");
    if (!pose) return;
    eng::Ref<Node> bowlRef(bowl), targetRef(target);
    tween::Move(bowl, pose->position(), 0.5f);
    tween::Scale(bowl, pose->localScale(), 0.5f);
    tween::LocalRotate(bowl, pose->localAngles(), 0.5f).Done([this, bowlRef, targetRef] {
        if (!bowlRef || !targetRef) return;
        eng::RigSlot* mouth = nullptr;
        if (Node* face = targetRef->parent())
            if (auto* rig = face->Get<eng::Armature>()) mouth = rig->Slot("mouse1");
        if (mouth) mouth->SetDisplayIndex(1);
        PlayMagicLoop();
        Node* medicine = bowlRef->Find("medicine");
        if (!medicine) return;
        tween::Move(medicine, targetRef->position(), 0.3f);
        eng::Ref<eng::RigSlot> mouthRef(mouth);
        tween::Scale(medicine, 0, 0.3f).Done([this, bowlRef, mouthRef] {
            if (mouthRef) mouthRef->SetDisplayIndex(0);
            if (!bowlRef) return;
            tween::MoveX(bowlRef.get(), -5, 0.5f).Done([this, bowlRef] {
                if (bowlRef) bowlRef->SetLocalScale(vec3(0));
                auto* fill = bg && bg->Find("bg2") ? bg->Find("bg2")->Get<eng::ui::Image>() : nullptr;
                if (!fill) {
                    BringCapsule();
                    return;
                }
                tween::FillPart(fill, 1, 0.5f).Done([this] { BringCapsule(); });
            });
        });
    });
}

void MakeMedicinePopup::BringCapsule() {
    Node* capsule = bottom ? bottom->Find("MedicineTool") : nullptr;
    if (!capsule) return;
    capsule->SetLocalScale(vec3(1));
    eng::Ref<Node> ref(capsule);
    tween::LocalMoveX(capsule, 0, 0.5f).Done([this, ref] {
        if (!ref) return;
        EnableDrag(ref.get());
        if (auto* tool = ref->Get<CollisionTriggerTool>(); tool && !tool->colliders.empty() && tool->colliders[0])
            ShowHandTip(ref->position(), tool->colliders[0]->node()->position(), 0.5f);
        Say("Vo/6");
    });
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
    if (eng::Particles* last = Par(1)) last->Play();
    PlayMagicLoop();
    Finish(1.1f, [] {
        if (auto* chapter = Chapter1()) chapter->EndOfTool1();
    });
}

}  // namespace minigames
