/*
 * Runs the lamp repair as a chain of coroutines, one for each thing the child does. A handler
 * checks its argument where it has one and starts a routine; the routine plays its tweens and ends
 * by enabling the tool or showing the button that leads to the next handler, so the order of steps
 * rests on what is enabled at the time. The routines share the rig's slots, whose display index
 * and colour hold the visible state of the lamp, and the shade's starting position, taken before
 * the first step moves it.
 */
#include "minigames/chapter5/make_light_popup.h"

#include "engine/physics/collider.h"
#include "minigames/chapter5/chapter5.h"

namespace minigames {

void MakeLightPopup::Describe(eng::Type<MakeLightPopup>& type) {
    type.Base<MakePopup>()
        .Field("animLight", &MakeLightPopup::animLight)
        .Field("toolparent", &MakeLightPopup::toolparent)
        .Field("badlamp", &MakeLightPopup::badlamp)
        .Field("bottom", &MakeLightPopup::bottom)
        .Field("switchBtn", &MakeLightPopup::switchBtn)
        .Handler("OnClickLampshade", &MakeLightPopup::OnClickLampshade)
        .Handler("OnToolStart", &MakeLightPopup::OnToolStart)
        .Handler("OnToolEnd", &MakeLightPopup::OnToolEnd)
        .Handler("OnToolBadLampHover", &MakeLightPopup::OnToolBadLampHover)
        .Handler("OnToolLightHover", &MakeLightPopup::OnToolLightHover)
        .Handler("OnClickLamp", &MakeLightPopup::OnClickLamp);
}

// The shade's picture: display 0 of the slot "chimney1".
Node* MakeLightPopup::Shade() const { return NeedDisplay(animLight.get(), "chimney1", 0); }

// The bulb's pictures: display 0 lit, 2 the new one.
Node* MakeLightPopup::Bulb(int display) const { return NeedDisplay(animLight.get(), "light", display); }

// Step 1: the shade's tapping hand.
Routine MakeLightPopup::FirstStep() {
    // Must be read before the shade moves: LiftShade offsets from this value and SwitchOn returns
    // to it.
    startPos = Shade()->position();
    auto* button = Need(toolparent.get())->FindBelow<eng::ui::Button>();
    if (button) ShowHandClickTip(button->node()->position());
    bottom->SetLocalScale(vec3(1));
    Say("Vo/104-3");
    // With nothing to await, this statement is what makes the function a coroutine.
    co_return;
}

void MakeLightPopup::OnClickLampshade(eng::ui::Button* button) {
    if (button) StartRoutine(LiftShade(button));
}

// Step 2: the shade lifts off and fades; the bin comes, and the broken bulb may go in.
Routine MakeLightPopup::LiftShade(Ref<eng::ui::Button> button) {
    Say("UI/button");
    HideHandClickTip();
    button->SetInteractable(false);
    button->node()->Activate(false);
    // Not awaited, so the fade to zero alpha runs alongside the half-second move below.
    SlotColour(NeedSlot(animLight.get(), "chimney1"), eng::Color{0.8f, 0.8f, 0.8f, 0}, 0.5f);
    co_await tween::Move(Shade(), startPos + vec3(1, 1, 0), 0.5f);
    co_await tween::LocalMoveX(Need(bottom.get(), "trashcan"), -250, 0.5f);
    // Enabled only after the bin has slid in, so the bulb cannot be dragged before its target is
    // there.
    EnableDrag(badlamp.get());
    Say("Vo/104-4");
    HintDrag(badlamp.get());
}

void MakeLightPopup::OnToolStart(CollisionTriggerTool* tool) { MarkTarget(Target(tool, 0), true); }
void MakeLightPopup::OnToolEnd(CollisionTriggerTool* tool) { MarkTarget(Target(tool, 0), false); }

void MakeLightPopup::OnToolBadLampHover(CollisionTriggerTool* tool) {
    // BinBulb uses the collider unchecked, so a drop that touched no target has to stop here.
    if (tool && tool->currentCollider()) StartRoutine(BinBulb(tool));
}

// Step 4: the broken bulb drops into the bin, which leaves with it; the new bulb comes in.
Routine MakeLightPopup::BinBulb(Ref<CollisionTriggerTool> bulb) {
    OnToolEnd(bulb.get());
    // Held in a local because it is needed again after several awaits, when the tool's current
    // collider may have changed.
    Ref<Node> bin = bulb->currentCollider()->node();
    Say("Sounds/LV1/rubbish");
    co_await Snap(bulb.get(), bin->position(), 0.3f);
    // As a child of the bin's node the bulb follows it, so the slide further down carries both
    // away.
    bulb->node()->SetParent(bin.get(), true);
    co_await tween::Scale(bulb->node(), 0.3f, 0.3f);
    if (eng::Particles* sparkle = Par(0)) sparkle->Play();
    Chapter5Chime();
    co_await tween::Move(bulb->node(), bin->parent()->position(), 0.3f).Eased(tween::Ease::Linear);
    // Not awaited: the bin slides out while the new bulb slides in.
    tween::LocalMoveX(Need(bottom.get(), "trashcan"), -800, 0.5f);
    Ref<Node> lamp = Need(bottom.get(), "LampTool");
    co_await tween::LocalMoveX(lamp.get(), 0, 0.5f);
    EnableDrag(lamp.get());
    Say("Vo/104-5");
    HintDrag(lamp.get());
}

void MakeLightPopup::OnToolLightHover(CollisionTriggerTool* tool) {
    if (tool && tool->currentCollider()) StartRoutine(FitBulb(tool));
}

// Step 6: the new bulb in the socket; the switch comes.
Routine MakeLightPopup::FitBulb(Ref<CollisionTriggerTool> bulb) {
    OnToolEnd(bulb.get());
    co_await Snap(bulb.get(), bulb->currentCollider()->node()->position(), 0.3f);
    // The rig's own picture takes over where the dragged tool came to rest, and the tool is then
    // hidden, so one bulb seems to stay in the socket.
    NeedSlot(animLight.get(), "light")->SetDisplayIndex(2);
    bulb->node()->Activate(false);
    if (eng::Particles* sparkle = Par(0)) {
        sparkle->node()->SetPosition(Bulb(0)->position());
        sparkle->Play();
    }
    Chapter5Chime();
    ShowHandClickTip(switchBtn->node()->position());
    switchBtn->node()->SetLocalScale(vec3(1));
    Say("Vo/104-6");
}

void MakeLightPopup::OnClickLamp() { StartRoutine(SwitchOn()); }

// Steps 7 and 8: the bulb turns in and lights, the room brightens, the shade comes back.
Routine MakeLightPopup::SwitchOn() {
    HideHandClickTip();
    // A second tap during the animation would start this routine again and reach Finish twice.
    switchBtn->SetInteractable(false);
    Say("UI/button");
    // The new bulb moves to the height of the lit picture before the displays are swapped, so the
    // change does not jump vertically.
    co_await tween::LocalMoveY(Bulb(2), Bulb(0)->localPosition().y, 0.5f);
    NeedSlot(animLight.get(), "light")->SetDisplayIndex(0);
    Chapter5Chime();
    SlotColour(NeedSlot(animLight.get(), "bg"), eng::Color::White(), 0.5f);
    // The shade turns opaque while still lifted, and only then moves: from a start of (2, 3, 0) it
    // was left at (3, 4, 0) and now returns to (2, 3, 0).
    co_await SlotColour(NeedSlot(animLight.get(), "chimney1"), eng::Color::White(), 0.5f);
    co_await tween::Move(Shade(), startPos, 0.5f);
    Chapter5Chime();
    if (eng::Particles* burst = Par(1)) burst->Play();
    Finish(1.2f, [] {
        // The chapter is looked up when the callback runs, not captured earlier, so nothing is
        // called if there is none by then.
        if (auto* chapter = Chapter5()) chapter->EndOfTools1();
    });
}

// Closed half-way: the chapter's tapping hand goes back to the broken lamp in the room.
void MakeLightPopup::OnClose() {
    if (isFinish) return;
    auto* chapter = Chapter5();
    auto* ui = Chapter5UI();
    // Each lookup passes null on to the next, so if any part of the room is not found the hand is
    // simply not shown.
    Node* room = chapter && chapter->bg ? chapter->bg->Find("bg1") : nullptr;
    auto* rig = room ? room->FindBelow<eng::Armature>(true) : nullptr;
    eng::RigSlot* lamp = rig ? rig->Slot("badlight") : nullptr;
    auto* hit = lamp ? lamp->node()->FindBelow<eng::Collider>(true) : nullptr;
    // The hand is placed at the collider's first child, hence the check that it has one.
    if (ui && hit && hit->node()->childCount() > 0) ui->ShowHandClickTip(hit->node()->child(0)->position());
}

}  // namespace minigames
