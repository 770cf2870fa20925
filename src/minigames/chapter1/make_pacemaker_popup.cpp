/*
 * Runs the popup as a chain in which each step opens the next: machine placed, sticker chosen,
 * choice confirmed, button tapped, slider raised. Handlers named in Describe start coroutines,
 * which wait for animations and only then hand on. From the launch two strands run side by side:
 * the slider's changes drive the level animations, and a poll watches bfinish2 and bfinish3, the
 * flags those animations set when they end. Both flags stay set once reached, so sliding back down
 * afterwards does not cost the child a level.
 */
#include "minigames/chapter1/make_pacemaker_popup.h"

#include "minigames/chapter1/chapter1.h"

namespace minigames {

namespace {
constexpr const char* kHum = "Sounds/LV1/electric_wave";
constexpr int kStickers = 15;
}  // namespace

void MakePacemakerPopup::Describe(eng::Type<MakePacemakerPopup>& type) {
    type.Base<MakePopup>()
        .Field("bottom", &MakePacemakerPopup::bottom)
        .Field("machineSwitch", &MakePacemakerPopup::machineSwitch)
        .Field("animTessa", &MakePacemakerPopup::animTessa)
        .Field("bg", &MakePacemakerPopup::bg)
        .Field("posY", &MakePacemakerPopup::posY)
        .Handler("ShowTip", &MakePacemakerPopup::ShowTip)
        .Handler("HideTip", &MakePacemakerPopup::HideTip)
        .Handler("OnToolMachineHover", &MakePacemakerPopup::OnToolMachineHover)
        .Handler("OnChangeIcon", &MakePacemakerPopup::OnChangeIcon)
        .Handler("OnClickFinish", &MakePacemakerPopup::OnClickFinish)
        .Handler("OnClickLaunch", &MakePacemakerPopup::OnClickLaunch)
        .Handler("OnChangeSwitch", &MakePacemakerPopup::OnChangeSwitch);
}

// Found once: a dragged tool is lifted out of the panel and stays where it was put.
Node* MakePacemakerPopup::Machine() {
    if (!machine_) machine_ = Need(bottom.get(), "MachineTool");
    return machine_.get();
}

// Step 1: the machine comes in.
Routine MakePacemakerPopup::FirstStep() {
    bottom->SetLocalScale(vec3(1));
    co_await BringIn(Machine(), "Vo/9");
}

// Its markers are the first target's only.
void MakePacemakerPopup::ShowTip(CollisionTriggerTool* tool) { MarkTarget(Target(tool, 0), true); }
void MakePacemakerPopup::HideTip(CollisionTriggerTool* tool) { MarkTarget(Target(tool, 0), false); }

void MakePacemakerPopup::OnToolMachineHover(CollisionTriggerTool* tool) {
    if (tool && tool->currentCollider()) StartRoutine(Place(tool));
}

// Step 2: the machine in its place; then the sticker bar.
Routine MakePacemakerPopup::Place(Ref<CollisionTriggerTool> machine) {
    HideTip(machine.get());
    co_await Snap(machine.get(), machine->currentCollider()->node()->position(), 0.5f);
    co_await PlayToEnd(RigOf(machine->node()), "2work");
    // Out of sight while the stickers are chosen; OnClickFinish brings it back at 0.9.
    Need(bg.get(), "part")->SetLocalScale(vec3(0));
    ShowBar();
}

void MakePacemakerPopup::ShowBar() {
    if (!bar) return;
    bar->Activate(true);
    StartRoutine(SlideStickersIn());
}

Routine MakePacemakerPopup::SlideStickersIn() {
    co_await eng::Wait(0.2f);
    if (Node* slide = bar->Find("ScrollBar/Viewport/Content")) {
        vec3 at = slide->localPosition();
        slide->SetLocalPosition({-875, at.y, 0});
        tween::LocalMoveX(slide, 875, 1.2f).Eased(tween::Ease::OutQuad);
        // The slide's tween is not awaited, so the ticks are cleared and the voice starts while
        // the row is still moving. A row with fewer than kStickers children is cleared as far as
        // it goes.
        if (Node* stickers = slide->Find("pasterIcons"))
            for (int i = 0; i < kStickers && i < stickers->childCount(); ++i)
                if (auto* toggle = stickers->child(i)->Get<eng::ui::Toggle>()) toggle->SetTickedQuietly(false);
    }
    Say("Vo/choose");
}

void MakePacemakerPopup::HideBar() {
    // Hidden by scale alone: the node stays active, and ShowBar does not touch the scale.
    if (bar) bar->SetLocalScale(vec3(0));
}

// Step 3: a sticker chosen (as often as the child likes).
void MakePacemakerPopup::OnChangeIcon(Node* icon) {
    if (auto* chapter = Chapter1()) chapter->OnGoodfMusic();
    // Choices count from 1 and display indices from 0, so choice 3 shows index 2, in both slots.
    const int n = ChoiceNumber(icon);
    if (auto* rig = RigOf(Machine()))
        for (const char* name : {"1", "1_1"})
            if (eng::RigSlot* slot = rig->Slot(name)) slot->SetDisplayIndex(n - 1);
    // The button appears only with a choice made, so scale and active state are both set here;
    // OnClickFinish deactivates it again.
    if (closeBtn) {
        closeBtn->SetLocalScale(vec3(1));
        closeBtn->Activate(true);
    }
    if (eng::Particles* sparkle = Par(2)) sparkle->Play();
    PlayMagicLoop();
}

// Step 4: the choice confirmed.
void MakePacemakerPopup::OnClickFinish() {
    HideBar();
    if (closeBtn) closeBtn->Activate(false);
    Need(bg.get(), "part")->SetLocalScale(vec3(0.9f));
    auto* launch = Machine()->FindBelow<eng::ui::Button>();
    if (!launch) return;
    ShowHandClickTip(launch->node()->position());
    launch->SetInteractable(true);
}

// Of the rigs beside the button and the slider, the one that shows the levels.
eng::Armature* MakePacemakerPopup::SliderRig(Node* near) const {
    Node* parent = near ? near->parent() : nullptr;
    if (!parent) return nullptr;
    // The rig is known by owning the animation "3number1", not by its place among its siblings.
    // Callers must allow for null.
    for (eng::Armature* rig : parent->FindAllBelow<eng::Armature>())
        if (rig->rigData() && rig->rigData()->FindAnimation("3number1") >= 0) return rig;
    return nullptr;
}

void MakePacemakerPopup::OnClickLaunch(eng::ui::Button* launch) {
    if (launch) StartRoutine(Launch(launch));
}

// Step 5: the machine starts; its first level shows, and the slider comes alive.
Routine MakePacemakerPopup::Launch(Ref<eng::ui::Button> launch) {
    HideHandClickTip();
    Say("Sounds/LV1/snake");
    StartLoop(kHum);
    // Disabled before the first wait, so a second tap cannot start another launch and another
    // poll.
    launch->SetInteractable(false);
    launch->node()->SetLocalScale(vec3(0));
    StartRoutine(Manager());
    if (eng::Particles* hum = Par(0)) hum->Play();
    Ref<eng::ui::Slider> slider = launch->node()->parent()->FindBelow<eng::ui::Slider>();
    co_await PlayToEnd(SliderRig(launch->node()), "3number1");
    co_await tween::Scale(machineSwitch.Checked(), 0.5f, 0.2f);
    Say("Vo/9-1");
    if (Node* marker = Marker()) ShowHandTip(marker->position(), slider->node()->position(), 0.5f);
    // Enabled last, once the first level's animation has ended and the gauge has appeared.
    slider->SetInteractable(true);
}

Node* MakePacemakerPopup::Marker() const {
    return machineSwitch && machineSwitch->childCount() > 0 ? machineSwitch->child(0) : nullptr;
}

void MakePacemakerPopup::MarkerTo(int level) {
    Node* marker = Marker();
    // posY is an editable field and may hold fewer than three heights; a level beyond its end
    // leaves the marker where it is.
    if (!marker || level >= static_cast<int>(posY.size())) return;
    vec3 at = marker->localPosition();
    marker->SetLocalPosition({at.x, posY[level], 0});
    if (auto* sparkle = marker->FindBelow<eng::Particles>()) sparkle->Play();
}

void MakePacemakerPopup::HintUpFrom(Node* handle) {
    if (handle) ShowHandTip(handle->position(), handle->position() + vec3(0, 1, 0), 0.5f);
}

// One reaction of the slider's rig at a time: a new play drops what waited for the one before.
void MakePacemakerPopup::SliderPlays(Routine reaction) {
    StopRoutine(sliderPlay_);
    sliderPlay_ = StartRoutine(std::move(reaction));
}

// Step 6: every change of the slider's value.
void MakePacemakerPopup::OnChangeSwitch(eng::ui::Slider* slider) {
    HideHandTip();
    if (!slider) return;
    const float v = slider->value();
    auto* rig = SliderRig(slider->node());
    if (!rig) return;
    const int i = rig->currentIndex();
    Node* handle = slider->handleRect ? slider->handleRect.get() : slider->node();
    // Which branch runs depends on the value and on the rig's current animation index. A quick
    // push to 0.9 at index 2 still gives level 2 first; level 3 needs index 3, at least 0.65 and
    // bfinish2, so it cannot be reached in one sweep the first time.
    if (v > 0.35f && i == 2) {
        MarkerTo(1);
        Say("Sounds/LV3/spot1");
        if (animTessa) animTessa->Play("1stanby");
        if (eng::Particles* glow = Par(1)) glow->Play();
        SliderPlays(Level2(rig, slider, handle));
    } else if (v <= 0.35f) {
        // Silent when the rig is already at index 2, so small movements at the bottom do not
        // repeat the sound.
        if (i != 2) Say("Sounds/LV3/spot3");
        if (animTessa) animTessa->Play("1stanby");
        MarkerTo(0);
        HintUpFrom(handle);  // the next change of value hides it again at once
        if (eng::Particles* glow = Par(1)) {
            glow->Stop();
            glow->Clear();
        }
        // Stopped before the rig changes animation: a Level2 still waiting could otherwise resume,
        // set bfinish2 and pull the slider up to 0.36.
        StopRoutine(sliderPlay_);
        rig->Play("3number1");
    } else if (i == 3 && v >= 0.65f && bfinish2) {
        MarkerTo(2);
        Say("Sounds/LV3/spot2");
        SliderPlays(Level3(rig));
    }
}

// Level 2 reached once its number has shown.
Routine MakePacemakerPopup::Level2(Ref<eng::Armature> rig, Ref<eng::ui::Slider> slider, Ref<Node> handle) {
    co_await PlayToEnd(rig.get(), "3number2");
    // Just above the 0.35 limit, so level 2 holds, and well short of 0.65, so the child must push
    // again for level 3. The hint comes after this line because OnChangeSwitch begins by hiding
    // the hand.
    slider->SetValue(0.36f);  // heard again, and changes nothing
    bfinish2 = true;
    HintUpFrom(handle.get());
}

Routine MakePacemakerPopup::Level3(Ref<eng::Armature> rig) {
    co_await PlayToEnd(rig.get(), "3number3");
    // Set only when the animation has played out; dropping to 0.35 or below before that stops this
    // routine and leaves the flag unset.
    bfinish3 = true;
    if (animTessa) animTessa->Play("2standby");
}

// The poll, each second from the launch: once both levels were reached, the finish.
Routine MakePacemakerPopup::Manager() {
    while (!(bfinish2 && bfinish3)) co_await eng::Wait(1.0f);
    // Reached up to a second after the last flag: with level 3 done 4.3 s after the launch, the
    // poll sees it at about 5 s and the chapter hears at about 6.1 s.
    if (eng::Particles* burst = Par(3)) burst->Play();
    PlayMagicLoop();
    Finish(1.1f, [this] {
        // The burst from just above and the effect Launch started are both cleared before the
        // chapter takes over.
        for (int k : {3, 0})
            if (eng::Particles* p = Par(k)) {
                p->Stop();
                p->Clear();
            }
        if (auto* chapter = Chapter1()) chapter->EndOfTool2();
    });
}

void MakePacemakerPopup::Close() {
    // The hum begun in Launch is stopped nowhere else in this class, so closing half-way must pass
    // through here too.
    StopLoop(kHum);
    MakePopup::Close();
}

}  // namespace minigames
