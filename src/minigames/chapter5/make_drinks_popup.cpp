/*
 * Runs drink-making as a chain of coroutines: ice cream, strawberry and milk are blended into a
 * milkshake, coffee is brewed, then its topping, cup and plate are picked. Up to the coffee, a tap
 * or hover handler checks its argument and starts a routine; the routine plays the step, brings in
 * the next tool or button, enables it and points the hand at it. The order of the game therefore
 * lies in how those routines end. creamCount holds the scoops still to drop, the spoon's animation
 * index tells a full spoon from an empty one, and curNum counts confirmed pages.
 */
#include "minigames/chapter5/make_drinks_popup.h"

#include "minigames/chapter5/chapter5.h"

namespace minigames {

// The strings are the names the type knows these members by. They are independent of the C++
// names, so renaming a method leaves its string alone, and changing a string must be matched
// wherever it is used.
void MakeDrinksPopup::Describe(eng::Type<MakeDrinksPopup>& type) {
    type.Base<MakePopup>()
        .Field("bottom", &MakeDrinksPopup::bottom)
        .Field("animBlender", &MakeDrinksPopup::animBlender)
        .Field("animIceCream", &MakeDrinksPopup::animIceCream)
        .Field("animCup", &MakeDrinksPopup::animCup)
        .Field("animCoffeeCup", &MakeDrinksPopup::animCoffeeCup)
        .Field("coffeeMachine", &MakeDrinksPopup::coffeeMachine)
        .Handler("OnClickLib", &MakeDrinksPopup::OnClickLib)
        .Handler("OnToolSpoolHover", &MakeDrinksPopup::OnToolSpoolHover)
        .Handler("OnToolCutTool", &MakeDrinksPopup::OnToolCutTool)
        .Handler("OnToolMilkHover", &MakeDrinksPopup::OnToolMilkHover)
        .Handler("OnClickSwitch", &MakeDrinksPopup::OnClickSwitch)
        .Handler("OnToolBlenderHover", &MakeDrinksPopup::OnToolBlenderHover)
        .Handler("OnToolCreamHover", &MakeDrinksPopup::OnToolCreamHover)
        .Handler("OnToolCoffeeBeanHover", &MakeDrinksPopup::OnToolCoffeeBeanHover)
        .Handler("OnToolWaterHover", &MakeDrinksPopup::OnToolWaterHover)
        .Handler("OnToolCoffeeCupHover", &MakeDrinksPopup::OnToolCoffeeCupHover)
        .Handler("OnClickCoffeeMachine", &MakeDrinksPopup::OnClickCoffeeMachine)
        .Handler("OnChangeBlossoms", &MakeDrinksPopup::OnChangeBlossoms)
        .Handler("OnChangeCup", &MakeDrinksPopup::OnChangeCup)
        .Handler("OnChangePlate", &MakeDrinksPopup::OnChangePlate)
        .Handler("OnClickFinish", &MakeDrinksPopup::OnClickFinish);
}

namespace {

// Dereferences the node without a check, so a Ref that may have emptied during a wait has to be
// tested first, as the callback in Cut does.
void Hide(Node* node) { node->Activate(false); }

}  // namespace

// Points the hand from the tool to one of its own targets, by index. If there is no such target no
// hint is shown and the step carries on.
void MakeDrinksPopup::HintFrom(Node* tool, int target) {
    if (Node* to = Target(tool->Get<CollisionTriggerTool>(), target))
        ShowHandTip(tool->position(), to->position(), 0.5f);
}

// Step 1: the panel comes; the blender's lid waits for a tap.
Routine MakeDrinksPopup::FirstStep() {
    bottom->SetLocalScale(vec3(1));
    // The icons are loaded here, long before Coffee opens the first page. Without a chapter there
    // is no sprite table, so loading is skipped and the steps still run.
    if (auto* chapter = Chapter5())
        SecondBarIconsLoad(&chapter->sprites, {{15, 0, 1.25f}, {45, 1, 1.2f}, {30, 2, 1.3f}});
    co_await tween::LocalMoveX(bottom.get(), -16, 0.5f);
    Node* lid = Need(Blender(), "lidBtn");
    ShowHandClickTip(lid->position());
    // The lid is enabled after the slide has been awaited, so this step does not invite a tap on a
    // moving target.
    SetButton(lid, true);
    Say("Vo/110");
}

void MakeDrinksPopup::OnClickLib(eng::ui::Button* button) {
    if (button) StartRoutine(OpenLid(button));
}

// Step 2: the lid opens; the blender steps aside for the tub and the spoon.
Routine MakeDrinksPopup::OpenLid(Ref<eng::ui::Button> button) {
    HideHandClickTip();
    button->SetInteractable(false);
    Hide(button->node());
    Say("Sounds/Lv4/open");
    // The clip plays on the rig of the button's parent. Hiding the button's own node above leaves
    // that parent shown.
    co_await PlayToEnd(RigOf(button->node()->parent()), "2lid");
    co_await tween::LocalMoveX(Blender(), -200, 0.5f);
    tween::LocalMoveX(animIceCream->node()->parent(), 125, 0.5f);
    Ref<Node> spoon = Tool("spoonTool");
    co_await tween::LocalMoveX(spoon.get(), 0, 0.5f);
    EnableDrag(spoon.get());
    Say("Vo/110-1");
    HintFrom(spoon.get(), 0);
}

// Target 0 is the tub and target 1 the blender. Animation index 0 means an empty spoon, and index
// 1 is the state Scoop leaves after "2work". An empty spoon at the blender or a full one at the
// tub matches neither branch and is ignored.
void MakeDrinksPopup::OnToolSpoolHover(CollisionTriggerTool* tool) {
    if (!tool || !tool->currentCollider()) return;
    eng::Armature* rig = RigOf(tool->node());
    Node* at = tool->currentCollider()->node();
    if (at == Target(tool, 0) && rig->currentIndex() == 0)
        StartRoutine(Scoop(tool));
    else if (at == Target(tool, 1) && rig->currentIndex() == 1)
        StartRoutine(Drop(tool));
}

// Step 3, at the tub: a scoop of ice cream; its mark shows in the tub after a second.
Routine MakeDrinksPopup::Scoop(Ref<CollisionTriggerTool> spoon) {
    spoon->SetDragEnable(false);
    Ref<Node> tub = spoon->currentCollider()->node();
    co_await tween::Move(spoon->node(), tub->position(), 0.3f);
    // Built before the waits from the count at this moment: with creamCount at 2 the mark is
    // "ice_cream2", and after one drop it is "ice_cream3".
    const std::string mark = "ice_cream" + std::to_string(4 - creamCount);
    Ref<eng::Armature> tubRig = RigOf(tub->parent());
    // Runs beside the scooping clip started below, so the mark appears part-way through it. The
    // rig and the name are captured by value because the callback may outlive this routine's
    // locals.
    StartRoutine(DelayCallBack(1, [tubRig, mark] {
        if (tubRig)
            if (eng::RigSlot* slot = tubRig->Slot(mark)) slot->SetDisplayIndex(0);
    }));
    Say("Sounds/Lv1/icecream");
    co_await PlayToEnd(RigOf(spoon->node()), "2work");
    // The spoon is sent back and given half a second before dragging is allowed again; enabling it
    // at once would let the child grab it on its way.
    if (KGUIDrag* drag = spoon->drager()) drag->BackPosition();
    co_await eng::Wait(0.5f);
    spoon->SetDragEnable(true);
    HintFrom(spoon->node(), 1);
}

// Step 3, at the blender: the scoop drops in; after the second the tub leaves and the strawberry
// comes.
Routine MakeDrinksPopup::Drop(Ref<CollisionTriggerTool> spoon) {
    // Counted before the first wait, so the tests and the clip name below see the new value.
    // Starting from 2, the first drop leaves 1 and the second leaves 0.
    --creamCount;
    spoon->SetDragEnable(false);
    co_await tween::Move(spoon->node(), spoon->currentCollider()->node()->position(), 0.3f);
    // Back to animation 0, the empty state that OnToolSpoolHover requires before it accepts
    // another scoop.
    RigOf(spoon->node())->Play(0);
    Chapter5Chime();
    if (creamCount >= 1) {
        if (KGUIDrag* drag = spoon->drager()) drag->BackPosition();
        Ref<CollisionTriggerTool> again = spoon;
        // The spoon is released by this timer, not by the end of the blender's clip below, which
        // plays at the same time.
        StartRoutine(DelayCallBack(0.5f, [this, again] {
            if (!again) return;
            again->SetDragEnable(true);
            HintFrom(again->node(), 0);
        }));
    }
    // The clip number rises as the count falls: 1 left plays "3icecream", 0 left plays
    // "4icecream".
    co_await PlayToEnd(animBlender.get(), std::to_string(4 - creamCount) + "icecream");
    if (creamCount != 0) co_return;
    // MoveX works on the world position and LocalMoveX on the parent's scale, so -6 here and 600
    // below are not comparable distances.
    tween::MoveX(spoon->node(), -6, 0.5f);
    tween::LocalMoveX(animIceCream->node()->parent(), 600, 0.5f);
    co_await tween::LocalMoveX(Blender(), 0, 0.5f);
    // Cut brings this scale back to 100 once the strawberry is done; the two values belong
    // together.
    tween::Scale(animBlender->node(), 80, 0.5f);
    co_await PlayToEnd(animBlender.get(), "5strawberry");
    animBlender->Play("6standby");
    Ref<Node> knife = Tool("CutTool");
    co_await tween::LocalMoveX(knife.get(), 0, 0.5f);
    HintFrom(knife.get());
    EnableDrag(knife.get());
    Say("Vo/110-9");
}

// No collider test here, unlike most tool handlers, because Cut does not read the current
// collider.
void MakeDrinksPopup::OnToolCutTool(CollisionTriggerTool* tool) {
    if (tool) StartRoutine(Cut(tool));
}

// Step 4: the knife touches the strawberry and goes; the halves drop in; the milk comes.
Routine MakeDrinksPopup::Cut(Ref<CollisionTriggerTool> knife) {
    knife->SetDragEnable(false);
    Say("Sounds/Lv1/cut");
    Ref<Node> blade = knife->node();
    // Not awaited: the knife leaves while the strawberry clip plays, and is hidden when its own
    // move ends.
    tween::MoveX(blade.get(), -7, 0.5f).Done([blade] {
        if (blade) Hide(blade.get());
    });
    co_await PlayToEnd(animBlender.get(), "7strawberry");
    tween::Scale(animBlender->node(), 100, 0.5f);
    co_await tween::LocalMoveY(Blender(), 170, 0.5f);
    Ref<Node> milk = Tool("MilkTool");
    co_await tween::LocalMoveX(milk.get(), 0, 0.5f);
    EnableDrag(milk.get());
    Say("Vo/110-2");
    HintFrom(milk.get());
}

void MakeDrinksPopup::OnToolMilkHover(CollisionTriggerTool* tool) {
    if (tool) StartRoutine(Milk(tool));
}

// Step 5: the milk pours in; the blender's switch waits for a tap.
Routine MakeDrinksPopup::Milk(Ref<CollisionTriggerTool> milk) {
    milk->SetDragEnable(false);
    // The pouring place is the blender's "MilkPos" node, not the collider that was touched.
    co_await tween::Move(milk->node(), Need(Blender(), "MilkPos")->position(), 0.5f);
    co_await tween::LocalRotate(milk->node(), 55, 0.5f);
    auto* stream = milk->node()->FindBelow<eng::Particles>();
    if (stream) stream->Play();
    Say("Sounds/Lv1/pour");
    // The mask is on just for the pouring clip and goes off again before the milk leaves.
    Node* mask = Need(animBlender->node(), "mask");
    mask->Activate(true);
    co_await PlayToEnd(animBlender.get(), "8milk");
    animBlender->Play("9lid");
    if (stream) {
        stream->Stop();
        stream->Clear();
    }
    mask->Activate(false);
    co_await tween::MoveX(milk->node(), -7, 0.5f);
    Node* button = Need(Blender(), "SwitchBtn");
    ShowHandClickTip(button->position());
    SetButton(button, true);
    Say("Vo/110-10");
}

void MakeDrinksPopup::OnClickSwitch(eng::ui::Button* button) {
    if (button) StartRoutine(Blend(button));
}

// Step 6: the blender whirrs twice; then it steps aside and the glass comes.
Routine MakeDrinksPopup::Blend(Ref<eng::ui::Button> button) {
    // Hidden before the first wait, so the button cannot be tapped again during the three seconds
    // of stirring.
    Hide(button->node());
    HideHandClickTip();
    Say("Sounds/Lv1/juicer", 0, 0.6f);
    Say("Sounds/Lv1/juicer", 1.7f, 0.6f);
    // The stirring is cut by time, 1.5 s for each clip, and does not wait for either to finish.
    animBlender->Play("10stir");
    co_await eng::Wait(1.5f);
    animBlender->Play("12stir");
    co_await eng::Wait(1.5f);
    co_await tween::LocalMoveX(Blender(), 170, 0.5f);
    co_await tween::LocalMoveX(animCup->node()->parent(), 0, 0.5f);
    // The blender itself is now the tool to drag. HintFrom is not used because the hand must end
    // at the parent of the glass target.
    EnableDrag(Blender());
    if (Node* glass = Target(Blender()->Get<CollisionTriggerTool>(), 0))
        ShowHandTip(Blender()->position(), glass->parent()->position(), 0.5f);
    Say("Vo/110-11");
}

void MakeDrinksPopup::OnToolBlenderHover(CollisionTriggerTool* tool) {
    if (tool && tool->currentCollider()) StartRoutine(PourShake(tool));
}

// Step 7: the milkshake poured into the glass; the cream comes.
Routine MakeDrinksPopup::PourShake(Ref<CollisionTriggerTool> blender) {
    co_await Snap(blender.get(), blender->currentCollider()->node()->position(), 0.3f);
    Ref<eng::Armature> glass = animCup;
    // Timed against "14lid" below, which must last longer than 1.4 s: the stream is stopped when
    // that clip ends, and a later start would leave it running.
    StartRoutine(DelayCallBack(1.4f, [this, glass] {
        if (!glass) return;
        Say("Sounds/Lv1/pour");
        Need(glass->node(), "mask")->Activate(true);
        glass->Play("2work");
        if (eng::Particles* pour = Par(3)) pour->Play();
    }));
    co_await PlayToEnd(animBlender.get(), "14lid");
    if (eng::Particles* pour = Par(3)) {
        pour->Stop();
        pour->Clear();
    }
    co_await tween::MoveX(blender->node(), -7, 0.5f);
    // The glass's mask stays on until the blender has gone, then comes off before the cream
    // arrives.
    Need(animCup->node(), "mask")->Activate(false);
    tween::LocalMoveX(animCup->node()->parent(), 160, 0.4f);
    Ref<Node> cream = Tool("creamTool");
    co_await tween::LocalMoveX(cream.get(), 0, 0.5f);
    Say("Vo/110-3");
    HintFrom(cream.get());
    EnableDrag(cream.get());
}

void MakeDrinksPopup::OnToolCreamHover(CollisionTriggerTool* tool) {
    if (tool && tool->currentCollider()) StartRoutine(Cream(tool));
}

// Step 8: the cream on top; the milkshake is done and the coffee machine comes.
Routine MakeDrinksPopup::Cream(Ref<CollisionTriggerTool> cream) {
    co_await Snap(cream.get(), cream->currentCollider()->node()->position(), 0.3f);
    RigOf(cream->node())->Play("2work");
    Say("Sounds/Lv1/foam");
    Say("Sounds/Lv1/foam", 1);
    co_await PlayToEnd(animCup.get(), "3work");
    co_await PlayToEnd(animCup.get(), "4work");
    // The cream tool returns to its standby clip before it slides away, and the glass settles on
    // its finished look.
    RigOf(cream->node())->Play("1standby");
    animCup->Play("5standby");
    if (eng::Particles* done = Par(5)) done->Play();
    Chapter5Chime();
    co_await tween::MoveX(cream->node(), -7, 0.3f);
    co_await eng::Wait(0.5f);
    co_await tween::MoveX(animCup->node()->parent(), -7, 0.3f);
    tween::MoveX(coffeeMachine.get(), 0, 0.5f);
    Say("Vo/110-4");
    Ref<Node> beans = Tool("coffeeBeanTool");
    co_await tween::LocalMoveX(beans.get(), 0, 0.5f);
    EnableDrag(beans.get());
    HintFrom(beans.get());
}

void MakeDrinksPopup::OnToolCoffeeBeanHover(CollisionTriggerTool* tool) {
    if (tool && tool->currentCollider()) StartRoutine(Beans(tool));
}

// Step 9: the beans tipped into the machine; the water comes.
Routine MakeDrinksPopup::Beans(Ref<CollisionTriggerTool> beans) {
    Ref<Node> hopper = beans->currentCollider()->node();
    co_await Snap(beans.get(), hopper->position(), 0.3f);
    co_await tween::LocalRotate(beans->node(), 115, 0.3f);
    Say("Sounds/Lv1/coffee");
    Node* bean = Need(beans->node(), "bean");
    Node* into = Need(hopper->parent(), "beanPos");
    // Shrinking and moving take the same 0.5 s, so awaiting the move covers both.
    tween::Scale(bean, 0, 0.5f);
    co_await tween::Move(bean, into->position(), 0.5f);
    if (beans->dragingParticle) beans->dragingParticle->Stop();
    co_await tween::MoveX(beans->node(), -6, 0.5f);
    Ref<Node> water = Tool("waterTool");
    co_await tween::LocalMoveX(water.get(), 0, 0.5f);
    EnableDrag(water.get());
    Say("Vo/110-12");
    HintFrom(water.get());
}

void MakeDrinksPopup::OnToolWaterHover(CollisionTriggerTool* tool) {
    if (tool && tool->currentCollider()) StartRoutine(Water(tool));
}

// Step 10: the water poured in; the cup comes.
Routine MakeDrinksPopup::Water(Ref<CollisionTriggerTool> water) {
    co_await Snap(water.get(), water->currentCollider()->node()->position(), 0.3f);
    // The water inside is turned separately from the jug and is still turning when the jug's 0.3 s
    // tilt ends.
    tween::LocalRotate(Need(water->node(), "water"), -10, 0.5f);
    co_await tween::LocalRotate(water->node(), 50, 0.3f);
    Say("Sounds/Lv1/add_water1");
    auto* stream = water->node()->FindBelow<eng::Particles>();
    if (stream) stream->Play();
    co_await eng::Wait(1);
    if (stream) {
        stream->Stop();
        stream->Clear();
    }
    co_await tween::MoveX(water->node(), -6, 0.5f);
    Ref<Node> cup = Tool("coffeeCupTool");
    co_await tween::LocalMoveX(cup.get(), 0, 0.5f);
    EnableDrag(cup.get());
    Say("Vo/110-13");
    HintFrom(cup.get());
}

void MakeDrinksPopup::OnToolCoffeeCupHover(CollisionTriggerTool* tool) {
    if (tool && tool->currentCollider()) StartRoutine(Cup(tool));
}

// Step 11: the cup under the spout; the machine's button waits for a tap.
Routine MakeDrinksPopup::Cup(Ref<CollisionTriggerTool> cup) {
    tween::Scale(cup->node(), 0.6f, 0.3f);
    co_await Snap(cup.get(), cup->currentCollider()->node()->position(), 0.3f);
    // With no button below the machine the step ends here, without a hint.
    auto* button = coffeeMachine->FindBelow<eng::ui::Button>(true);
    if (!button) co_return;
    ShowHandClickTip(button->node()->position());
    button->SetInteractable(true);
    Say("Vo/110-14");
}

void MakeDrinksPopup::OnClickCoffeeMachine(eng::ui::Button* button) {
    if (button) StartRoutine(Coffee(button));
}

// Step 12: the coffee runs into the cup; the drink comes forward and the topping page opens.
Routine MakeDrinksPopup::Coffee(Ref<eng::ui::Button> button) {
    HideHandClickTip();
    Hide(button->node());
    if (eng::Particles* drip = Par(4)) drip->Play();
    Say("Sounds/Lv1/gear");
    eng::RigSlot* coffee = NeedSlot(animCoffeeCup.get(), "cafe_0");
    coffee->SetDisplayIndex(0);
    Node* poured = NeedDisplay(animCoffeeCup.get(), "cafe_0", 0);
    // The resting place and size are saved before they are overwritten. The coffee then starts at
    // height 1 and scale 0 and grows to the saved values in 1.5 s; read after the two setters,
    // they would give a tween that goes nowhere.
    const vec3 at = poured->localPosition(), size = poured->localScale();
    poured->SetLocalPosition({at.x, 1, at.z});
    poured->SetLocalScale(vec3(0));
    tween::LocalMoveY(poured, at.y, 1.5f);
    co_await tween::Scale(poured, size, 1.5f);
    if (eng::Particles* drip = Par(4)) drip->Stop();
    co_await tween::MoveX(coffeeMachine.get(), -7, 0.5f);
    co_await tween::Scale(animCoffeeCup->node()->parent(), 1.5f, 0.5f);
    Say("Vo/110-5");
    ShowBar();
}

// ---- the icon pages

void MakeDrinksPopup::ShowBar() {
    // Makes the tool panel's image fully transparent before the icon bar comes. Repeating it for
    // later pages changes nothing.
    if (auto* panel = bottom->Get<eng::ui::Image>()) panel->color = eng::Color{1, 1, 1, 0};
    MakePopup::ShowBar();
}

// The part common to the three pages: a pick brings up the confirm button, which OnClickFinish
// takes away again.
void MakeDrinksPopup::Choose(int particle) {
    if (finishBtn) finishBtn->Activate(true);
    Chapter5Praise();
    if (eng::Particles* sparkle = Par(particle)) sparkle->Play();
    Chapter5Chime();
}

// The topping shows display n: display 0 is the plain coffee.
void MakeDrinksPopup::OnChangeBlossoms(Node* icon) {
    Choose(0);
    NeedSlot(animCoffeeCup.get(), "cafe_0")->SetDisplayIndex(ChoiceNumber(icon));
}

void MakeDrinksPopup::OnChangeCup(Node* icon) {
    Choose(1);
    // Both slots take the same index, so they change as a pair. Unlike the topping, there is no
    // plain display to skip: icon 3 gives display 2 here but display 3 there.
    for (const char* slot : {"cup1_1", "cup2_1"})
        NeedSlot(animCoffeeCup.get(), slot)->SetDisplayIndex(ChoiceNumber(icon) - 1);
}

void MakeDrinksPopup::OnChangePlate(Node* icon) {
    Choose(2);
    NeedSlot(animCoffeeCup.get(), "plate1")->SetDisplayIndex(ChoiceNumber(icon) - 1);
}

// Counting from 0, the first two confirms make curNum 1 and 2 and open the bar again; the third
// makes it 3 and ends the game.
void MakeDrinksPopup::OnClickFinish() {
    if (finishBtn) finishBtn->Activate(false);
    HideBar();
    if (++curNum < 3) {
        ShowBar();
        return;
    }
    Say("Vo/110-6");
    // The chapter is looked up when the delay has run out, not captured now, so one that has gone
    // by then is simply not called.
    Finish(1.2f, [] {
        if (auto* chapter = Chapter5()) chapter->EndOfTool4();
    });
}

}  // namespace minigames
