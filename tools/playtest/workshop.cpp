// The Workshop, a small chapter of the test scenes with a station for each kind of tool, so
// that the tools no chapter uses are played by touch too. Three rooms, one after the other:
// - the reef, with the five bar tools: the jellyfish lamp (a tap tool), the fish's dinner (a
//   tool dragged onto a target), the toy submarine (held inside the reef ring), the shell's
//   colour (a tap that opens an option bar), and the net (two bubbles to catch);
// - the sea bed, with props the finger moves itself: the starfish onto its rock, the pearl into
//   the open clam, the crab across the sand to its hole;
// - the painting and foam stations (the template "WorkshopPaint");
// - the gadget stations (the template "WorkshopGadgets"), through the button on the last
//   painting page.
// Each step says what it did on the trace ("text Workshop: ..."), which the walkthrough waits for.
#include "playtest/workshop.h"

#include <string>

#include "engine/base/trace.h"
#include "engine/scene/type.h"
#include "engine/scene/world.h"
#include "engine/tween/node_tweens.h"
#include "framework/pages/game_page_manager.h"
#include "gameplay/drag/sprite_drag.h"
#include "gameplay/tools/collision_trigger_tool.h"
#include "gameplay/tools/small_parts.h"
#include "gameplay/tools/tool_complete_check.h"
#include "gameplay/views/game_ui.h"
#include "gameplay/views/game_view.h"

namespace playtest {

namespace {

using eng::Node;
using eng::Ref;
using eng::vec3;
using gameplay::CollisionTriggerTool;
using gameplay::SpriteDrag;
using gameplay::UIToolCompleteCheck;

void Say(const std::string& what) { eng::Trace("text", "Workshop: " + what); }

// The page: once the overlay is gone the bar slides in and the tapping hand shows the lamp.
class WorkshopPage final : public framework::GamePageManager {
public:
    static void Describe(eng::Type<WorkshopPage>& type) { type.Base<framework::GamePageManager>(); }
    void OnLoadingRemoved() override { StartRoutine(Begin()); }

private:
    eng::Routine Begin() {
        Ref<gameplay::BaseGameUIController> ui(
            dynamic_cast<gameplay::BaseGameUIController*>(baseGameUIController.get()));
        if (!ui) co_return;
        auto showUi = ui->ShowUI(0);
        co_await std::move(showUi);
        if (Node* lamp = world().Find("LampTool")) ui->ShowHandClickTip(lamp->position());
    }
};

class WorkshopView final : public gameplay::BaseGameViewController {
public:
    static void Describe(eng::Type<WorkshopView>& type) {
        type.Base<BaseGameViewController>()
            .Field("lamp", &WorkshopView::lamp)
            .Field("fish", &WorkshopView::fish)
            .Field("shell", &WorkshopView::shell)
            .Field("reef", &WorkshopView::reef)
            .Field("seaBed", &WorkshopView::seaBed)
            .Field("paint", &WorkshopView::paint)
            .Field("gadgets", &WorkshopView::gadgets)
            .Handler("OnToolLampClick", &WorkshopView::OnToolLampClick)
            .Handler("OnToolBowlHover", &WorkshopView::OnToolBowlHover)
            .Handler("OnToolSubEnd", &WorkshopView::OnToolSubEnd)
            .Handler("OnToolShellClick", &WorkshopView::OnToolShellClick)
            .Handler("OnChangeShell", &WorkshopView::OnChangeShell)
            .Handler("OnShellConfirmed", &WorkshopView::OnShellConfirmed)
            .Handler("OnToolNetHover", &WorkshopView::OnToolNetHover)
            .Handler("OnStarfishOnRock", &WorkshopView::OnStarfishOnRock)
            .Handler("OnPearlInClam", &WorkshopView::OnPearlInClam)
            .Handler("OnPearlMissed", &WorkshopView::OnPearlMissed)
            .Handler("OnCrabHome", &WorkshopView::OnCrabHome)
            .Handler("OnGadgetsRoom", &WorkshopView::OnGadgetsRoom);
    }

    Ref<gameplay::SwitchChild> lamp, fish, shell;
    Ref<Node> reef, seaBed, paint, gadgets;

    void OnAllToolsDone() override { StartRoutine(StartFinishStory()); }

    // The reef is done: the bar goes, and the next button leads to the sea bed.
    eng::Routine StartFinishStory() override {
        co_await eng::Wait(1.5f);
        if (auto* ui = UI()) {
            ui->HideFirstBar();
            ui->ShowNextStepBtn([this] { ShowRoom(seaBed, "the sea bed"); });
        }
        Say("the reef is done");
    }

private:
    gameplay::BaseGameUIController* UI() const {
        auto* page = framework::GamePageManager::gamePageInstance.get();
        return page ? dynamic_cast<gameplay::BaseGameUIController*>(page->baseGameUIController.get()) : nullptr;
    }
    void Done(const std::string& toolName) {
        auto it = allToolsDic.find(toolName);
        if (it != allToolsDic.end() && it->second) SetToolDone(it->second.get());
    }
    void ShowRoom(const Ref<Node>& room, const std::string& name) {
        for (auto* each : {reef.get(), seaBed.get(), paint.get(), gadgets.get()})
            if (each) each->Activate(each == room.get());
        Say("now " + name);
    }

    void OnToolLampClick(UIToolCompleteCheck* check) {
        if (auto* ui = UI()) ui->HideHandClickTip();
        check->SetTouchEnable(false);
        if (lamp) lamp->ChangeChildActive(1);
        Done("LampTool");
        Say("the lamp shines");
        // The next tool is dragged: the hand shows the way from the bowl to the fish's mouth.
        if (auto* ui = UI(); ui && allToolsDic.count("BowlTool"))
            ui->ShowCollisionTriggerToolHandTip(allToolsDic["BowlTool"].get());
    }

    void OnToolBowlHover(CollisionTriggerTool* bowl) {
        Ref<CollisionTriggerTool> tool(bowl);
        tool->RemoveCurrentCollider([this, tool] {
            if (auto* ui = UI()) ui->HideHandTip();
            if (fish) fish->ChangeChildActive(1);
            tool->CancelDrag();
            Done("BowlTool");
            Say("the fish is fed");
        });
    }

    void OnToolSubEnd(CollisionTriggerTool*) {
        if (subDone_) return;
        subDone_ = true;
        Done("SubTool");
        Say("the submarine sailed");
    }

    void OnToolShellClick(UIToolCompleteCheck*) {
        if (auto* ui = UI()) ui->ShowSecondBar("ShellIcons");
    }

    // The icon's number follows the first five letters of its name ("Shell2").
    void OnChangeShell(Node* icon) {
        int choice = std::atoi(icon->name().substr(5).c_str());
        if (shell) shell->ChangeChildActive(choice);
        chose_ = true;
        Say("a shell colour");
    }

    void OnShellConfirmed() {
        if (!chose_ || shellDone_) return;
        shellDone_ = true;
        Done("ShellTool");
        Say("the shell is painted");
    }

    void OnToolNetHover(CollisionTriggerTool* net) {
        Ref<CollisionTriggerTool> tool(net);
        Say("a bubble caught");
        tool->RemoveCurrentCollider(
            [this, tool] {
                tool->CancelDrag();
                Done("NetTool");
                Say("the bubbles are caught");
            },
            true);
    }

    void OnStarfishOnRock() {
        Node* star = world().Find("Starfish");
        Node* spot = world().Find("RockTop");
        if (!star || !spot) return;
        auto* drag = star->Get<SpriteDrag>();
        drag->EndDragAndBackPosition(spot->position());
        drag->SetCanDrag(false);
        SeaBedStep("the starfish is on its rock");
    }

    void OnPearlInClam(Node* pearl, Node* clam) {
        auto* drag = pearl->Get<SpriteDrag>();
        drag->SetCanDrag(false);
        Node* seat = clam->Find("Seat");
        eng::tween::Move(pearl, seat ? seat->position() : clam->position(), 0.3f);
        SeaBedStep("the pearl is in the clam");
    }

    void OnPearlMissed(Node* pearl) {
        if (auto* drag = pearl->Get<SpriteDrag>(); drag && drag->canDrag()) drag->BackPosition();
    }

    void OnCrabHome() {
        Node* crab = world().Find("Crab");
        Node* hole = world().Find("Hole");
        if (!crab || !hole) return;
        auto* drag = crab->Get<SpriteDrag>();
        drag->EndDragAndBackPosition(hole->position() + vec3(0, 0.25f, 0));
        drag->SetCanDrag(false);
        eng::tween::Scale(crab, 0.7f, 0.4f).After(0.3f);  // half into its hole
        SeaBedStep("the crab is home");
    }

    // From the last painting page on to the gadget stations (WorkshopGadgets).
    void OnGadgetsRoom() { ShowRoom(gadgets, "the gadget room"); }

    void SeaBedStep(const std::string& what) {
        Say(what);
        if (++seaBedDone_ != 3) return;
        if (auto* ui = UI()) ui->ShowNextStepBtn([this] { ShowRoom(paint, "the paint room"); });
        Say("the sea bed is done");
    }

    bool subDone_ = false, chose_ = false, shellDone_ = false;
    int seaBedDone_ = 0;
};

}  // namespace

void RegisterWorkshopTypes() {
    auto& r = eng::TypeRegistry::Instance();
    r.Add<WorkshopPage>("WorkshopPage");
    r.Add<WorkshopView>("WorkshopView");
}

}  // namespace playtest
