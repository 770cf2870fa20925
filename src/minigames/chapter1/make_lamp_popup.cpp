#include "minigames/chapter1/make_lamp_popup.h"

#include "minigames/chapter1/chapter1.h"

namespace minigames {

void MakeLampPopup::Describe(eng::Type<MakeLampPopup>& type) {
    type.Base<MakePopup>()
        .Field("bottom", &MakeLampPopup::bottom)
        .Field("bg2", &MakeLampPopup::bg2)
        .Field("animTessa", &MakeLampPopup::animTessa)
        .Handler("OnToolStart", &MakeLampPopup::OnToolStart)
        .Handler("OnToolEnd", &MakeLampPopup::OnToolEnd)
        .Handler("OnToolVitroHover", &MakeLampPopup::OnToolVitroHover)
        .Handler("OncClickLampSwitch", &MakeLampPopup::OncClickLampSwitch)
        .Handler("OnToolLightHover", &MakeLampPopup::OnToolLightHover)
        .Handler("OnToolPipeHover", &MakeLampPopup::OnToolPipeHover)
        .Handler("OnClickPipe", &MakeLampPopup::OnClickPipe)
        .Handler("OnToolSyringeHover", &MakeLampPopup::OnToolSyringeHover);
}

// Stage 1: the test tube, the panel's first tool, comes in.
Routine MakeLampPopup::FirstStep() {
    bottom->SetLocalScale(vec3(1));
    co_await BringIn(bottom->childCount() > 0 ? bottom->child(0) : nullptr, "Vo/10-1");
}

void MakeLampPopup::OnToolStart(CollisionTriggerTool* tool) {
    if (auto* sparkle = tool ? tool->node()->FindBelow<eng::Particles>() : nullptr) sparkle->Play();
}

void MakeLampPopup::OnToolEnd(CollisionTriggerTool* tool) {
    if (auto* sparkle = tool ? tool->node()->FindBelow<eng::Particles>() : nullptr) sparkle->Stop();
}

void MakeLampPopup::OnToolVitroHover(CollisionTriggerTool* tool) {
    if (tool && tool->currentCollider()) StartRoutine(TestTube(tool));
}

// Stage 1: the test tube on a target: it takes its drop there, or, carrying one, pours it.
Routine MakeLampPopup::TestTube(Ref<CollisionTriggerTool> tube) {
    Ref<Node> target = tube->currentCollider()->node();
    HideArrow(tube.get());
    co_await Snap(tube.get(), target->position(), 0.5f);
    if (haveBlood)
        co_await Pour(tube, target);
    else
        co_await TakeDrop(tube);
}

// The drop taken: the tube goes back, the stage's picture fills, and the dish shows.
Routine MakeLampPopup::TakeDrop(Ref<CollisionTriggerTool> tube) {
    Ref<eng::Armature> rig = RigOf(tube->node());
    co_await PlayToEnd(rig.get(), "2work");
    Say("Sounds/lv1/blood_drop");
    co_await PlayToEnd(rig.get(), "3work");
    rig->Play("4standby");
    tube->RemoveCurrentCollider(nullptr, true);
    haveBlood = true;
    if (KGUIDrag* drag = tube->drager()) drag->BackPosition();
    co_await FillStage(1);
    tube->SetDragEnable(true);
    if (Node* dish = Target(tube.get(), 1)) dish->SetLocalScale(vec3(1));
    HintDrag(tube->node(), 1);
}

// The drop poured into the dish; the tube leaves and the lamp comes, its switch to tap.
Routine MakeLampPopup::Pour(Ref<CollisionTriggerTool> tube, Ref<Node> dish) {
    haveBlood = false;
    if (eng::Armature* rig = RigOf(tube->node())) rig->Play("5work");
    Say("Sounds/lv1/pour");
    Ref<eng::Armature> filling = RigOf(dish->parent());
    co_await PlayToEnd(filling.get(), "0work");
    filling->Play("1standby");
    co_await tween::MoveX(tube->node(), -8, 0.5f);
    Say("Vo/11");
    co_await tween::LocalMoveX(Stage("light"), -233, 0.5f);
    Node* button = Stage("light/switchBtn");
    ShowHandClickTip(button->position());
    SetButton(button, true);
}

void MakeLampPopup::OncClickLampSwitch() { StartRoutine(SwitchOn()); }

// Stage 2: the switch lights the lamp and brings the light tool.
Routine MakeLampPopup::SwitchOn() {
    HideHandClickTip();
    SetButton(Stage("light/switchBtn"), false);
    Say("UI/button");
    Say("Sounds/lv3/wand5");
    if (eng::Particles* sparkle = Par(2)) sparkle->Play();
    co_await tween::FillPart(Need<eng::ui::Image>(bg2.get(), "light/slots/Lightline"), 1, 1.0f);
    Stage("light/slots/Lightline")->Activate(false);
    if (eng::RigSlot* glow = Need<eng::Armature>(bg2.get(), "light")->Slot("light")) glow->SetDisplayIndex(0);
    Stage("lightTool")->SetLocalScale(vec3(1));
    Stage("light/switchBtn")->SetLocalScale(vec3(0));
    Ref<eng::Armature> unit = RigOf(Stage("bottom"));
    co_await PlayToEnd(unit.get(), "2work");
    Node* light = Stage("lightTool");
    EnableDrag(light);
    unit->Play("3standby");
    ShowHandTip(light->position(), light->position() + vec3(0, -1, 0), 0.5f);
}

void MakeLampPopup::OnToolLightHover(CollisionTriggerTool* tool) {
    if (tool) StartRoutine(Light(tool));
}

// Stage 3: the light on the lamp; its beam finds the dark spots on Tessa's face, which stay faint
// once it goes; 2 s after it shines, the pipe comes.
Routine MakeLampPopup::Light(Ref<CollisionTriggerTool> lens) {
    lens->SetDragEnable(false);
    HideHandTip();
    // The lens sits on the lamp from now on, and leaves with it.
    if (Node* seat = bg2->Find("light/LensTarget")) {
        lens->node()->SetParent(seat, true);
        tween::Move(lens->node(), seat->position(), 0.2f);
    }
    Say("Sounds/lv1/machine");
    Ref<eng::Armature> lamp = Need<eng::Armature>(bg2.get(), "light");
    co_await PlayToEnd(lamp.get(), "2work");
    Say("Sounds/lv1/light");
    for (int k : {3, 0})
        if (eng::Particles* p = Par(k)) p->Play();
    lamp->Play("3standby");
    if (animTessa) animTessa->Play("lit");
    co_await eng::Wait(2.0f);
    co_await BringIn(Need(bottom.get(), "pipeTool"), {}, Hand::None);
    if (eng::RigSlot* glow = lamp->Slot("light")) glow->SetDisplayIndex(-1);
    if (animTessa) animTessa->Play("found");
    tween::MoveX(Stage("light"), -8, 0.3f);
}

// Stage 4: the pipe fitted; its button to tap.
void MakeLampPopup::OnToolPipeHover(CollisionTriggerTool* tool) {
    if (!tool) return;
    tool->SetDragEnable(false);
    tool->node()->Activate(false);
    Say("Sounds/lv5/puzzle");
    if (eng::Armature* beaker = RigOf(Stage("bottom/beaker"))) beaker->Play("8standby");
    Node* button = Stage("bottom/beaker/pipeBtn");
    SetButton(button, true);
    button->SetLocalScale(vec3(0.1f));
    ShowHandClickTip(button->position());
    Say("Vo/12");
}

void MakeLampPopup::OnClickPipe(eng::ui::Button* button) { StartRoutine(Bubble(button)); }

// Stage 4: the beaker bubbles through its three animations; then the syringe comes.
Routine MakeLampPopup::Bubble(Ref<eng::ui::Button> button) {
    if (button) {
        button->SetInteractable(false);
        button->node()->SetLocalScale(vec3(0));
    }
    HideHandClickTip();
    if (eng::Particles* bubbles = Par(1)) bubbles->Play();
    for (float delay : {0.0f, 1.7f, 3.4f}) Say("Sounds/lv1/bubble", delay);
    Ref<eng::Armature> beaker = RigOf(Stage("bottom/beaker"));
    for (const char* animation : {"5work", "6standby", "7work"}) co_await PlayToEnd(beaker.get(), animation);
    co_await BringIn(Need(bottom.get(), "syringeTool"));
}

// Stage 5: the syringe draws a dose at the bottle, then brings it over; elsewhere the drag goes on.
void MakeLampPopup::OnToolSyringeHover(CollisionTriggerTool* tool) {
    if (!tool || !tool->currentCollider()) return;
    Node* target = tool->currentCollider()->node();
    if (target != Target(tool, haveBlood ? 1 : 0)) return;
    StartRoutine(haveBlood ? Dose(tool) : Draw(tool));
}

// The dose drawn from above the bottle; the syringe goes back and the stage's picture empties.
Routine MakeLampPopup::Draw(Ref<CollisionTriggerTool> syringe) {
    Ref<Node> bottle = syringe->currentCollider()->node();
    const vec3 above = bottle->position() + vec3(0, 1.6f, 0);
    HideArrow(syringe.get());
    co_await Snap(syringe.get(), above, 0.3f).Eased(tween::Ease::Linear);
    Stage("bottom/bottle")->Activate(true);
    co_await tween::Move(syringe->node(), bottle->position(), 0.3f).Eased(tween::Ease::Linear);
    Say("Sounds/lv1/foam");
    Ref<eng::Armature> rig = RigOf(syringe->node());
    co_await PlayToEnd(rig.get(), "2work");
    rig->Play("3standby");
    co_await tween::Move(syringe->node(), above, 0.3f).Eased(tween::Ease::Linear);
    syringe->TempRemoveCurrentCollider();
    Stage("bottom/bottle")->Activate(false);
    if (KGUIDrag* drag = syringe->drager()) drag->BackPosition();
    co_await FillStage(0);
    syringe->SetDragEnable(true);
    haveBlood = true;
    Say("Vo/12-1");
    HintDrag(syringe->node(), 1);
}

// The dose given: the syringe leaves, and the last step.
Routine MakeLampPopup::Dose(Ref<CollisionTriggerTool> syringe) {
    HideArrow(syringe.get());
    co_await Snap(syringe.get(), syringe->currentCollider()->node()->position(), 0.3f);
    Say("Sounds/lv1/foam");
    co_await PlayToEnd(RigOf(syringe->node()), "3standby2");
    PlayMagicLoop();
    tween::MoveX(syringe->node(), -7, 0.5f);
    Finish(1.2f, [] {
        if (auto* chapter = Chapter1()) chapter->EndOfTool3();
    });
}

}  // namespace minigames
