#include "minigames/chapter1/make_pacemaker_popup.h"

#include "engine/rig/armature.h"
#include "engine/rig/rig_slot.h"
#include "engine/tween/node_tweens.h"
#include "engine/ui/selectable.h"
#include "framework/audio/audio_manager.h"
#include "gameplay/drag/ui_drag.h"
#include "minigames/chapter1/chapter1.h"

namespace minigames {

using eng::Node;
using eng::vec3;
using gameplay::CollisionTriggerTool;
namespace tween = eng::tween;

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
    if (!machine_ && bottom) machine_ = bottom->Find("MachineTool");
    return machine_.get();
}

// Step 1: the machine comes in.
void MakePacemakerPopup::FirstStep() {
    Node* machine = Machine();
    if (!machine) return;
    bottom->SetLocalScale(vec3(1));
    eng::Ref<Node> ref(machine);
    tween::LocalMoveX(machine, 0, 0.5f).Done([this, ref] {
        if (!ref) return;
        if (auto* tool = ref->Get<CollisionTriggerTool>(); tool && !tool->colliders.empty() && tool->colliders[0])
            ShowHandTip(ref->position(), tool->colliders[0]->node()->position(), 0.5f);
        Say("Vo/9");
    });
}

namespace {

void ScaleFirstArrow(CollisionTriggerTool* tool, float scale) {
    if (!tool || tool->colliders.empty() || !tool->colliders[0]) return;
    if (Node* arrow = tool->colliders[0]->node()->Find("UIArrow")) arrow->SetLocalScale(vec3(scale));
}

}  // namespace

void MakePacemakerPopup::ShowTip(CollisionTriggerTool* tool) { ScaleFirstArrow(tool, 1); }
void MakePacemakerPopup::HideTip(CollisionTriggerTool* tool) { ScaleFirstArrow(tool, 0); }

// Step 2: the machine in its place.
void MakePacemakerPopup::OnToolMachineHover(CollisionTriggerTool* tool) {
    if (!tool || !tool->currentCollider()) return;
    tool->SetDragEnable(false);
    HideTip(tool);
    eng::Ref<Node> machine(tool->node());
    tween::Move(tool->node(), tool->currentCollider()->node()->position(), 0.5f).Done([this, machine] {
        auto* rig = machine ? machine->FindBelow<eng::Armature>() : nullptr;
        if (!rig) return;
        rig->Play("2work", [this] {
            if (Node* place = bg ? bg->Find("part") : nullptr) place->SetLocalScale(vec3(0));
            ShowBar();
        });
    });
}

void MakePacemakerPopup::ShowBar() {
    if (!bar) return;
    bar->Activate(true);
    StartRoutine(DelayCallBack(0.2f, [this] {
        if (!bar) return;
        if (Node* slide = bar->Find("ScrollBar/Viewport/Content")) {
            vec3 at = slide->localPosition();
            slide->SetLocalPosition({-875, at.y, 0});
            tween::LocalMoveX(slide, 875, 1.2f).Eased(tween::Ease::OutQuad);
            if (Node* stickers = slide->Find("pasterIcons"))
                for (int i = 0; i < kStickers && i < stickers->childCount(); ++i)
                    if (auto* toggle = stickers->child(i)->Get<eng::ui::Toggle>()) toggle->SetTickedQuietly(false);
        }
        Say("Vo/choose");
    }));
}

void MakePacemakerPopup::HideBar() {
    if (bar) bar->SetLocalScale(vec3(0));
}

// Step 3: a sticker chosen (as often as the child likes).
void MakePacemakerPopup::OnChangeIcon(Node* icon) {
    if (auto* chapter = Chapter1()) chapter->OnGoodfMusic();
    const int n = ChoiceNumber(icon);
    if (Node* machine = Machine())
        if (auto* rig = machine->FindBelow<eng::Armature>())
            for (const char* name : {"1", "1_1"})
                if (eng::RigSlot* slot = rig->Slot(name)) slot->SetDisplayIndex(n - 1);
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
    if (Node* place = bg ? bg->Find("part") : nullptr) place->SetLocalScale(vec3(0.9f));
    Node* machine = Machine();
    auto* launch = machine ? machine->FindBelow<eng::ui::Button>() : nullptr;
    if (!launch) return;
    ShowHandClickTip(launch->node()->position());
    launch->SetInteractable(true);
}

// Of the rigs beside the button and the slider, the one that shows the levels.
eng::Armature* MakePacemakerPopup::SliderRig(Node* near) const {
    Node* parent = near ? near->parent() : nullptr;
    if (!parent) return nullptr;
    for (eng::Armature* rig : parent->FindAllBelow<eng::Armature>())
        if (rig->rigData() && rig->rigData()->FindAnimation("3number1") >= 0) return rig;
    return nullptr;
}

// Step 5: the machine starts.
void MakePacemakerPopup::OnClickLaunch(eng::ui::Button* launch) {
    if (!launch) return;
    HideHandClickTip();
    Say("Sounds/LV1/snake");
    StartLoop(kHum);
    launch->SetInteractable(false);
    launch->node()->SetLocalScale(vec3(0));
    StartRoutine(Manager());
    if (eng::Particles* hum = Par(0)) hum->Play();
    Node* holder = launch->node()->parent();
    auto* slider = holder ? holder->FindBelow<eng::ui::Slider>() : nullptr;
    auto* rig = SliderRig(launch->node());
    if (!rig) return;
    eng::Ref<eng::ui::Slider> sliderRef(slider);
    rig->Play("3number1", [this, sliderRef] {
        if (!machineSwitch) return;
        tween::Scale(machineSwitch.get(), 0.5f, 0.2f).Done([this, sliderRef] {
            Say("Vo/9-1");
            if (machineSwitch && machineSwitch->childCount() > 0 && sliderRef)
                ShowHandTip(machineSwitch->child(0)->position(), sliderRef->node()->position(), 0.5f);
            if (sliderRef) sliderRef->SetInteractable(true);
        });
    });
}

void MakePacemakerPopup::MarkerTo(int level) {
    if (!machineSwitch || machineSwitch->childCount() == 0 || level >= static_cast<int>(posY.size())) return;
    Node* marker = machineSwitch->child(0);
    vec3 at = marker->localPosition();
    marker->SetLocalPosition({at.x, posY[level], 0});
    if (auto* sparkle = marker->FindBelow<eng::Particles>()) sparkle->Play();
}

void MakePacemakerPopup::HintUpFrom(Node* handle) {
    if (handle) ShowHandTip(handle->position(), handle->position() + vec3(0, 1, 0), 0.5f);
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
    eng::Ref<eng::ui::Slider> sliderRef(slider);
    eng::Ref<Node> handleRef(handle);
    if (v > 0.35f && i == 2) {
        MarkerTo(1);
        Say("Sounds/LV3/spot1");
        if (animTessa) animTessa->Play("1stanby");
        if (eng::Particles* glow = Par(1)) glow->Play();
        rig->Play("3number2", [this, sliderRef, handleRef] {
            if (sliderRef) sliderRef->SetValue(0.36f);  // heard again, and changes nothing
            bfinish2 = true;
            HintUpFrom(handleRef.get());
        });
    } else if (v <= 0.35f) {
        if (i != 2) Say("Sounds/LV3/spot3");
        if (animTessa) animTessa->Play("1stanby");
        MarkerTo(0);
        HintUpFrom(handle);  // hidden at once by the next change: kept as the steps give it
        if (eng::Particles* glow = Par(1)) {
            glow->Stop();
            glow->Clear();
        }
        rig->Play("3number1");
    } else if (i == 3 && v >= 0.65f && bfinish2) {
        MarkerTo(2);
        Say("Sounds/LV3/spot2");
        rig->Play("3number3", [this] {
            bfinish3 = true;
            if (animTessa) animTessa->Play("2standby");
        });
    }
}

// The poll: once both levels were reached, the finish.
eng::Routine MakePacemakerPopup::Manager() {
    while (!(bfinish2 && bfinish3)) co_await eng::Wait(1.0f);
    if (eng::Particles* burst = Par(3)) burst->Play();
    PlayMagicLoop();
    Finish(1.1f, [this] {
        for (int k : {3, 0})
            if (eng::Particles* p = Par(k)) {
                p->Stop();
                p->Clear();
            }
        if (auto* chapter = Chapter1()) chapter->EndOfTool2();
    });
}

void MakePacemakerPopup::Close() {
    StopLoop(kHum);
    MakePopup::Close();
}

}  // namespace minigames
