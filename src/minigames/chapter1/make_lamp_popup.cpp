#include "minigames/chapter1/make_lamp_popup.h"

#include "engine/rig/armature.h"
#include "engine/rig/rig_slot.h"
#include "engine/tween/node_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/tweens.h"
#include "gameplay/drag/ui_drag.h"
#include "minigames/chapter1/chapter1.h"

namespace minigames {

using eng::Node;
using eng::vec3;
using gameplay::CollisionTriggerTool;
namespace tween = eng::tween;

void MakeLampPopup::Describe(eng::Type<MakeLampPopup>& type) {
    type.Base<MakePopup>()
        .Field("bottom", &MakeLampPopup::bottom)
        .Field("bg2", &MakeLampPopup::bg2)
        .Handler("OnToolStart", &MakeLampPopup::OnToolStart)
        .Handler("OnToolEnd", &MakeLampPopup::OnToolEnd)
        .Handler("OnToolVitroHover", &MakeLampPopup::OnToolVitroHover)
        .Handler("OncClickLampSwitch", &MakeLampPopup::OncClickLampSwitch)
        .Handler("OnToolLightHover", &MakeLampPopup::OnToolLightHover)
        .Handler("OnToolPipeHover", &MakeLampPopup::OnToolPipeHover)
        .Handler("OnClickPipe", &MakeLampPopup::OnClickPipe)
        .Handler("OnToolSyringeHover", &MakeLampPopup::OnToolSyringeHover);
}

namespace {

eng::Armature* RigOf(Node* node) { return node ? node->FindBelow<eng::Armature>() : nullptr; }

eng::ui::Button* ButtonOf(Node* node) { return node ? node->Get<eng::ui::Button>() : nullptr; }

void SetButton(Node* node, bool on) {
    if (auto* button = ButtonOf(node)) button->SetInteractable(on);
}

Node* TargetNode(CollisionTriggerTool* tool, int index) {
    if (!tool || index >= static_cast<int>(tool->colliders.size()) || !tool->colliders[index]) return nullptr;
    return tool->colliders[index]->node();
}

}  // namespace

eng::tween::Tween MakeLampPopup::FillStage(float amount) {
    auto* picture = bg2 ? bg2->Get<eng::ui::Image>() : nullptr;
    if (!picture) return tween::CallAfter(this, 0.5f, [] {});
    return tween::FillPart(picture, amount, 0.5f);
}

void MakeLampPopup::HintTo(Node* tool, int target) {
    Node* to = TargetNode(tool ? tool->Get<CollisionTriggerTool>() : nullptr, target);
    if (!to) return;
    Node* arrow = to->Find("UIArrow");
    ShowHandTip(tool->position(), (arrow ? arrow : to)->position(), 0.5f);
}

void MakeLampPopup::SlideInTool(Node* tool, std::function<void()> arrived) {
    if (!tool) return;
    tool->SetLocalScale(vec3(1));
    tween::LocalMoveX(tool, 0, 0.5f).Done(std::move(arrived));
}

// Stage 1: the test tube comes in.
void MakeLampPopup::FirstStep() {
    if (!bottom) return;
    bottom->SetLocalScale(vec3(1));
    eng::Ref<Node> tube(TestTube());
    SlideInTool(tube.get(), [this, tube] {
        Say("Vo/10-1");
        HintTo(tube.get(), 0);
    });
}

void MakeLampPopup::OnToolStart(CollisionTriggerTool* tool) {
    if (auto* sparkle = tool ? tool->node()->FindBelow<eng::Particles>() : nullptr) sparkle->Play();
}

void MakeLampPopup::OnToolEnd(CollisionTriggerTool* tool) {
    if (auto* sparkle = tool ? tool->node()->FindBelow<eng::Particles>() : nullptr) sparkle->Stop();
}

// Stage 1: the test tube takes its drop, then pours it out.
void MakeLampPopup::OnToolVitroHover(CollisionTriggerTool* tool) {
    if (!tool || !tool->currentCollider()) return;
    tool->SetDragEnable(false);
    HideArrow(tool);
    eng::Ref<CollisionTriggerTool> tube(tool);
    eng::Ref<Node> target(tool->currentCollider()->node());
    tween::Move(tool->node(), target->position(), 0.5f).Done([this, tube, target] {
        if (!tube) return;
        eng::Armature* rig = RigOf(tube->node());
        if (!haveBlood) {
            if (!rig) return;
            rig->Play("2work", [this, tube] {
                if (!tube) return;
                Say("Sounds/lv1/blood_drop");
                RigOf(tube->node())->Play("3work", [this, tube] {
                    if (!tube) return;
                    RigOf(tube->node())->Play("4standby");
                    tube->RemoveCurrentCollider(nullptr, true);
                    haveBlood = true;
                    if (auto* drag = tube->node()->Get<gameplay::KGUIDrag>()) drag->BackPosition();
                    FillStage(1).Done([this, tube] {
                        if (!tube) return;
                        tube->SetDragEnable(true);
                        if (Node* next = TargetNode(tube.get(), 1)) next->SetLocalScale(vec3(1));
                        HintTo(tube->node(), 1);
                    });
                });
            });
            return;
        }
        haveBlood = false;
        if (rig) rig->Play("5work");
        Say("Sounds/lv1/pour");
        eng::Armature* flask = target ? RigOf(target->parent()) : nullptr;
        if (!flask) return;
        flask->Play("0work", [this, tube, target] {
            if (target)
                if (eng::Armature* f = RigOf(target->parent())) f->Play("1standby");
            if (!tube) return;
            tween::MoveX(tube->node(), -8, 0.5f).Done([this] {
                Say("Vo/11");
                Node* lamp = Stage("light");
                if (!lamp) return;
                tween::LocalMoveX(lamp, -233, 0.5f).Done([this] {
                    Node* button = Stage("light/switchBtn");
                    if (!button) return;
                    ShowHandClickTip(button->position());
                    SetButton(button, true);
                });
            });
        });
    });
}

// Stage 2: the switch lights the lamp and brings the light tool.
void MakeLampPopup::OncClickLampSwitch() {
    HideHandClickTip();
    SetButton(Stage("light/switchBtn"), false);
    Say("UI/button");
    Say("Sounds/lv3/wand5");
    if (eng::Particles* sparkle = Par(2)) sparkle->Play();
    auto* line = Stage("light/slots/Lightline") ? Stage("light/slots/Lightline")->Get<eng::ui::Image>() : nullptr;
    auto lit = [this] {
        if (Node* line = Stage("light/slots/Lightline")) line->Activate(false);
        if (auto* lamp = RigOf(Stage("light")))
            if (eng::RigSlot* glow = lamp->Slot("light")) glow->SetDisplayIndex(0);
        if (Node* light = Stage("lightTool")) light->SetLocalScale(vec3(1));
        if (Node* button = Stage("light/switchBtn")) button->SetLocalScale(vec3(0));
        eng::Armature* unit = RigOf(Stage("bottom"));
        if (!unit) return;
        unit->Play("2work", [this] {
            Node* light = Stage("lightTool");
            EnableDrag(light);
            if (eng::Armature* u = RigOf(Stage("bottom"))) u->Play("3standby");
            if (light) ShowHandTip(light->position(), light->position() + vec3(0, -1, 0), 0.5f);
        });
    };
    if (!line) {
        lit();
        return;
    }
    tween::FillPart(line, 1, 1.0f).Done(lit);
}

// Stage 3: the light on the lamp.
void MakeLampPopup::OnToolLightHover(CollisionTriggerTool* tool) {
    if (!tool) return;
    tool->SetDragEnable(false);
    HideHandTip();
    // The lens sits on the lamp from now on, and leaves with it.
    if (Node* seat = Stage("light/LensTarget")) {
        tool->node()->SetParent(seat, true);
        tween::Move(tool->node(), seat->position(), 0.2f);
    }
    Say("Sounds/lv1/machine");
    eng::Armature* lamp = RigOf(Stage("light"));
    if (!lamp) return;
    lamp->Play("2work", [this] {
        Say("Sounds/lv1/light");
        for (int k : {3, 0})
            if (eng::Particles* p = Par(k)) p->Play();
        if (eng::Armature* l = RigOf(Stage("light"))) l->Play("3standby");
        StartRoutine(DelayCallBack(2.0f, [this] {
            eng::Ref<Node> pipe(Panel("pipeTool"));
            SlideInTool(pipe.get(), [this, pipe] {
                EnableDrag(pipe.get());
                if (eng::Armature* l = RigOf(Stage("light")))
                    if (eng::RigSlot* glow = l->Slot("light")) glow->SetDisplayIndex(-1);
                if (Node* lamp = Stage("light")) tween::MoveX(lamp, -8, 0.3f);
            });
        }));
    });
}

// Stage 4: the pipe fitted, then its button.
void MakeLampPopup::OnToolPipeHover(CollisionTriggerTool* tool) {
    if (!tool) return;
    tool->SetDragEnable(false);
    tool->node()->Activate(false);
    Say("Sounds/lv5/puzzle");
    if (eng::Armature* beaker = RigOf(Stage("bottom/beaker"))) beaker->Play("8standby");
    Node* button = Stage("bottom/beaker/pipeBtn");
    if (!button) return;
    SetButton(button, true);
    button->SetLocalScale(vec3(0.1f));
    ShowHandClickTip(button->position());
    Say("Vo/12");
}

void MakeLampPopup::OnClickPipe(eng::ui::Button* button) {
    if (button) {
        button->SetInteractable(false);
        button->node()->SetLocalScale(vec3(0));
    }
    HideHandClickTip();
    if (eng::Particles* bubbles = Par(1)) bubbles->Play();
    for (float delay : {0.0f, 1.7f, 3.4f}) Say("Sounds/lv1/bubble", delay);
    eng::Armature* beaker = RigOf(Stage("bottom/beaker"));
    if (!beaker) return;
    eng::Ref<eng::Armature> rig(beaker);
    rig->Play("5work", [this, rig] {
        if (!rig) return;
        rig->Play("6standby", [this, rig] {
            if (!rig) return;
            rig->Play("7work", [this] {
                eng::Ref<Node> syringe(Panel("syringeTool"));
                SlideInTool(syringe.get(), [this, syringe] {
                    EnableDrag(syringe.get());
                    HintTo(syringe.get(), 0);
                });
            });
        });
    });
}

// Stage 5: the syringe draws a dose at the bottle, then brings it over.
void MakeLampPopup::OnToolSyringeHover(CollisionTriggerTool* tool) {
    if (!tool || !tool->currentCollider()) return;
    Node* target = tool->currentCollider()->node();
    const bool atBottle = target == TargetNode(tool, 0);
    const bool atPatient = target == TargetNode(tool, 1);
    if (haveBlood ? !atPatient : !atBottle) return;  // the wrong place: the drag goes on
    tool->SetDragEnable(false);
    HideArrow(tool);
    eng::Ref<CollisionTriggerTool> syringe(tool);
    eng::Ref<Node> at(target);
    if (haveBlood) {
        tween::Move(tool->node(), target->position(), 0.3f).Done([this, syringe] {
            if (!syringe) return;
            Say("Sounds/lv1/foam");
            eng::Armature* rig = RigOf(syringe->node());
            if (!rig) return;
            rig->Play("3standby2", [this, syringe] {
                PlayMagicLoop();
                if (syringe) tween::MoveX(syringe->node(), -7, 0.5f);
                Finish(1.2f, [] {
                    if (auto* chapter = Chapter1()) chapter->EndOfTool3();
                });
            });
        });
        return;
    }
    const vec3 above = target->position() + vec3(0, 1.6f, 0);
    tween::Move(tool->node(), above, 0.3f).Eased(tween::Ease::Linear).Done([this, syringe, at, above] {
        if (!syringe || !at) return;
        if (Node* bottle = Stage("bottom/bottle")) bottle->Activate(true);
        tween::Move(syringe->node(), at->position(), 0.3f).Eased(tween::Ease::Linear).Done([this, syringe, above] {
            if (!syringe) return;
            Say("Sounds/lv1/foam");
            eng::Armature* rig = RigOf(syringe->node());
            if (!rig) return;
            rig->Play("2work", [this, syringe, above] {
                if (!syringe) return;
                RigOf(syringe->node())->Play("3standby");
                tween::Move(syringe->node(), above, 0.3f).Eased(tween::Ease::Linear).Done([this, syringe] {
                    if (!syringe) return;
                    syringe->TempRemoveCurrentCollider();
                    if (Node* bottle = Stage("bottom/bottle")) bottle->Activate(false);
                    if (auto* drag = syringe->node()->Get<gameplay::KGUIDrag>()) drag->BackPosition();
                    FillStage(0).Done([this, syringe] {
                        if (!syringe) return;
                        syringe->SetDragEnable(true);
                        haveBlood = true;
                        Say("Vo/12-1");
                        HintTo(syringe->node(), 1);
                    });
                });
            });
        });
    });
}

}  // namespace minigames
