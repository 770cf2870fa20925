// The common tool reactions: how many reports finish a hooked, combed or erased target, the
// progress they report, what is left of a finished target, and the tool sent home.
#include "gameplay/tools/common_tool_logic.h"

#include <cmath>

#include "engine/particles/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "framework/bus/messenger.h"
#include "tools_fixture.h"

namespace gameplaytest {

using framework::Listener;
using framework::Messenger;
using gameplay::CollisionTriggerTool;
using gameplay::CommonToolLogicManager;
using gameplay::HandleTarget;

// Calls the shared tool reactions directly instead of through touches: the fixture builds one tool
// with its drag and collision components, puts targets in the tool's list and names the current
// one by hand, and each test then repeats a manager call as a drag would. Results are read back
// from the target's color or display index, the tool's target count, the progress messages and the
// log. Targets fills the list first, Over picks a target next, and only then may a target handler
// be called. Callbacks that wait for a tween or for the tool's way home are checked after Seconds
// has run.
class CommonToolLogicTest : public ToolsTest {
protected:
    CommonToolLogicTest() {
        UseSounds({"clip", "shovel", "UI/shiny"});
        Messenger::AddListener(
            "event_set_progress_indicator_progress",
            Listener<std::string, float>(this, "progress", [this](std::string, float f) { progress = f; }));
        Messenger::AddListener("event_hide_progress_indicator",
                               Listener<>(this, "hide", [this] { log.push_back("progress hidden"); }));
        eng::Node* icon = Element("HookTool", {-200, 0});
        auto* drag = icon->Add<gameplay::KGUIDrag>();
        drag->backEffect = gameplay::DragBackEffect::TweenPosition;
        // The hooked-target test expects its callback only once the tool is home, so its wait of
        // 0.4 s has to stay longer than this way back.
        drag->backDuring = 0.2f;
        tool = icon->Add<CollisionTriggerTool>();
        manager = CommonToolLogicManager::Instance();
    }
    // The listeners capture this, and the messenger is reached through static calls, so a listener
    // left behind could be called after its fixture is gone.
    ~CommonToolLogicTest() override { Messenger::Cleanup(); }

    // A weed: a slot "weedN" showing `pictures` displays, the first named like the slot, with
    // the target collider under it.
    eng::Collider* Weed(int n, int pictures = 1) {
        std::string name = "weed" + std::to_string(n);
        eng::Node* slotNode = eng::Node::Create(name);
        // The number is also the x position: Weed(1) stands at (1, 1), which the move and pour
        // tests build their expected positions on.
        slotNode->SetPosition({static_cast<float>(n), 1, 0});
        std::vector<eng::Ref<eng::Node>> displays;
        for (int i = 0; i < pictures; ++i) {
            // With three pictures the displays are weed1, weed1-1 and weed1-2.
            eng::Node* d = eng::Node::Create(i == 0 ? name : name + "-" + std::to_string(i), slotNode);
            d->Add<eng::RigPicture>();
            displays.emplace_back(d);
        }
        auto* slot = slotNode->Add<eng::RigSlot>();
        slot->Setup(name, n, displays);
        slot->SetDisplayIndex(0);
        eng::Node* hit = eng::Node::Create("Hit", slotNode);
        return hit->Add<eng::BoxCollider>();
    }
    // Climbs from the hit node to its parent, so it works for colliders made by Weed; the mud
    // target has no slot above it.
    static eng::RigSlot* SlotOf(eng::Collider* c) { return c->node()->parent()->Get<eng::RigSlot>(); }
    // The list is filled before the frames run, so the tool's first frame after this already finds
    // the whole set.
    void Targets(std::vector<eng::Collider*> targets) {
        for (auto* t : targets) tool->colliders.emplace_back(t);
        Frames();
    }
    // Stands in for a hover: no drag or hit test takes place, so the tool keeps this target until
    // a handler or the next call changes it.
    void Over(eng::Collider* target) { tool->m_currentCollider = target; }

    CollisionTriggerTool* tool = nullptr;
    CommonToolLogicManager* manager = nullptr;
    // No test expects -1, so a progress check cannot pass unless a message has arrived.
    float progress = -1;
    int done = 0;
};

TEST_F(CommonToolLogicTest, AHookedTargetGoesAtItsFourthReportAndTheNextStartsFromNothing) {
    eng::Collider* first = Weed(1);
    eng::Collider* second = Weed(2);
    Targets({first, second});
    eng::RigSlot* slot = SlotOf(first);
    Over(first);
    for (int i = 0; i < 3; ++i)
        manager->HandleHookTool(
            tool, [this] { ++done; }, 0.25f);
    EXPECT_EQ(slot->displayIndex(), 0);
    // Progress is the tool's sum over its number of targets: three reports of 0.25 make 0.75, and
    // two targets turn that into 0.375.
    EXPECT_FLOAT_EQ(progress, 0.75f / 2);
    manager->HandleHookTool(
        tool, [this] { ++done; }, 0.25f);
    EXPECT_EQ(slot->displayIndex(), -1);
    EXPECT_EQ(slot->color().a, 0);
    EXPECT_EQ(tool->targetColliderCount, 1);
    EXPECT_TRUE(first->node()->parent()->Find("weed1 copy"));  // the picture flies off
    Over(second);
    manager->HandleHookTool(
        tool, [this] { ++done; }, 0.25f);
    // The amount of a single target is kept in a HandleTarget on the collider's node, which is why
    // the second starts at 0.25 while the total does not.
    EXPECT_FLOAT_EQ(second->node()->Get<HandleTarget>()->userFloat, 0.25f);
    // The total is now 1 + 0.25, and the divisor is still two although one target has gone: 1.25 /
    // 2 = 0.625.
    EXPECT_FLOAT_EQ(progress, 1.25f / 2);  // the tool's total goes on growing
    for (int i = 0; i < 3; ++i)
        manager->HandleHookTool(
            tool, [this] { ++done; }, 0.25f);
    EXPECT_EQ(tool->targetColliderCount, 0);
    EXPECT_GE(std::count(log.begin(), log.end(), "progress hidden"), 1);
    Seconds(0.4f);
    EXPECT_EQ(done, 1);                                                  // when the tool is home
    EXPECT_EQ(std::count(log.begin(), log.end(), "sound:clip"), 2);      // one a target's contact
    EXPECT_EQ(std::count(log.begin(), log.end(), "sound:UI/shiny"), 1);  // only at the last
}

TEST_F(CommonToolLogicTest, ACombedTargetStepsThroughItsThreePicturesAndGoesAtTwo) {
    eng::Collider* hair = Weed(1, 3);
    Targets({hair});
    eng::RigSlot* slot = SlotOf(hair);
    Over(hair);
    int reports = 0;
    std::vector<int> firstReportOf(3, -1);
    // The cap of 300 ends the loop if the target never finishes, so the count check fails instead
    // of the test hanging.
    while (tool->targetColliderCount > 0 && reports < 300) {
        manager->HandleCombHair(tool, [this] { ++done; });
        ++reports;
        int shown = slot->displayIndex();
        // A finished slot shows index -1, which must not be used to index the vector.
        if (shown >= 0 && firstReportOf[shown] < 0) firstReportOf[shown] = reports;
    }
    // The counts fit a step of 0.01 a report: the picture changes just past 0.5 and 1.5, and the
    // target goes at 2. The tolerance of one report allows for rounding in the float sum.
    EXPECT_NEAR(firstReportOf[1], 51, 1);
    EXPECT_NEAR(firstReportOf[2], 151, 1);
    EXPECT_NEAR(reports, 200, 1);
    EXPECT_NEAR(progress, 1, 0.01f);
    Seconds(0.6f);
    EXPECT_EQ(slot->color().a, 0);
    EXPECT_EQ(done, 1);
}

// Kept for the next time: an erased target is taken out for the moment, and the tool's targets
// come back once the last one is clean.
TEST_F(CommonToolLogicTest, AnErasedTargetGoesOnceItsAmountIsDownToAThird) {
    eng::Node* mud = eng::Node::Create("Mud");
    auto* stain = mud->Add<eng::SpriteView>();
    eng::Node* hit = eng::Node::Create("Hit", mud);
    auto* target = hit->Add<eng::BoxCollider>();
    Targets({target});
    Over(target);
    int reports = 0;
    // A HandleTarget still on the hit node marks the target as unfinished; looking after the call
    // guarantees one report before the first check.
    do {
        manager->HandleEraseSlot(
            tool, [this] { ++done; }, 0.125f, false, true);
        ++reports;
    } while (hit->Get<HandleTarget>() && reports < 20);
    EXPECT_EQ(reports, 6);  // the first past 0.7 / 0.125
    // Five reports give 0.625, still below 0.7; the sixth gives 0.75. The progress sent is
    // therefore about 1.07 and is not cut to 1.
    EXPECT_NEAR(progress, 0.75f / 0.7f, 0.01f);
    Seconds(0.6f);
    EXPECT_NEAR(stain->color.a, 0, 0.01f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(tool->targetColliderCount, 1);  // its targets back
    EXPECT_FALSE(hit->Get<HandleTarget>());
}

TEST_F(CommonToolLogicTest, ASlotRevealedFromNothingFinishesOnceFullyShown) {
    eng::Collider* flower = Weed(1);
    Targets({flower});
    eng::RigSlot* slot = SlotOf(flower);
    Over(flower);
    manager->HandleDisplaySlot(
        tool, [this] { ++done; }, 0.25f, true, false);
    EXPECT_FLOAT_EQ(slot->color().a, 0.25f);  // from clear on the tool's first use
    for (int i = 0; i < 3; ++i)
        manager->HandleDisplaySlot(
            tool, [this] { ++done; }, 0.25f, true, false);
    EXPECT_FLOAT_EQ(slot->color().a, 1);
    // Four reports of 0.25 bring the slot to full, yet it still counts as a target. Unlike a
    // hooked one, it is finished by the report after that.
    EXPECT_EQ(tool->targetColliderCount, 1);
    manager->HandleDisplaySlot(
        tool, [this] { ++done; }, 0.25f, true, false);
    EXPECT_EQ(tool->targetColliderCount, 0);
    Seconds(0.4f);
    EXPECT_EQ(done, 1);
}

TEST_F(CommonToolLogicTest, ColoursFadeOutBelowAThirdAndInUpToFull) {
    eng::Color c{1, 1, 1, 0.5f};
    // Both lambdas refer to the local c, and the fade goes on setting it after the handler has
    // returned, so c has to outlive the wait below.
    auto get = [&c] { return c; };
    auto set = [&c](eng::Color v) { c = v; };
    manager->HandleEraseColor(
        get, set, [this] { ++done; }, 0.1f);
    EXPECT_FLOAT_EQ(c.a, 0.4f);
    // 0.4 - 0.15 leaves 0.25, under a third: the callback runs at once, and the rest fades out
    // over the following time.
    manager->HandleEraseColor(
        get, set, [this] { ++done; }, 0.15f);
    EXPECT_EQ(done, 1);
    Seconds(0.6f);
    EXPECT_EQ(c.a, 0);
    manager->HandleEraseColor(
        get, set, [this] { ++done; }, 0.1f);  // faint already: nothing
    EXPECT_EQ(done, 1);
    c.a = 0.9f;
    // 0.9 + 0.2 would be 1.1; the alpha is held at 1 and the callback runs within the call.
    manager->HandleDisplayColor(
        get, set, [this] { ++done; }, 0.2f);
    EXPECT_EQ(c.a, 1);
    EXPECT_EQ(done, 2);
}

TEST_F(CommonToolLogicTest, AToolMovedOntoItsTargetLandsItsTriggerThere) {
    eng::Collider* bowl = Weed(1);
    Targets({bowl});
    Over(bowl);
    int arrived = 0;
    manager->HandleMoveToTarget(
        tool, [&] { ++arrived; }, 0.3f, vec3(0, 0.5f, 0));
    Seconds(0.4f);
    EXPECT_EQ(arrived, 1);
    vec3 at = tool->node()->position();
    EXPECT_NEAR(at.x, 1, 1e-4f);
    EXPECT_NEAR(at.y, 1.5f, 1e-4f);
}

// Over the target, tipped, pouring and back upright: each callback once, in order.
TEST_F(CommonToolLogicTest, APourGoesOverTheTargetTipsAndComesBackUpright) {
    eng::Collider* plant = Weed(1);
    Targets({plant});
    Over(plant);
    auto* stream = eng::Node::Create("Stream", tool->node())->Add<eng::Particles>();
    CommonToolLogicManager::PourHandleConfig pour;
    pour.handleMoveTime = 0.2f;
    pour.handleMoveOffset = vec3(0, 0.6f, 0);
    pour.pourRotation = -60;
    pour.rotationTime = 0.2f;
    pour.pourAnimTime = 0.4f;
    pour.pourEndDelayTime = 0.1f;
    pour.endOffset = {0, -0.5f};
    pour.enableHorizontalMove = false;
    pour.pourStartCallBack = [this] { log.push_back("pouring"); };
    pour.pourDoneCallBack = [this] { log.push_back("poured"); };
    manager->HandleMoveToTargetAndPour(tool, pour);
    // The move and the tipping take 0.2 s each, so 0.45 s falls inside the 0.4 s of pouring.
    Seconds(0.45f);
    // DeltaAngle makes the check independent of whether the angle reads as -60 or 300.
    EXPECT_NEAR(eng::DeltaAngle(0, tool->node()->localAngles().z), -60, 0.5f);
    EXPECT_TRUE(stream->isPlaying());
    Seconds(1.2f);
    EXPECT_NEAR(eng::DeltaAngle(0, tool->node()->localAngles().z), 0, 0.5f);
    // Emission is checked rather than playing, since particles already in the air may outlast the
    // pour.
    EXPECT_FALSE(stream->isEmitting());
    EXPECT_EQ(std::count(log.begin(), log.end(), "pouring"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "poured"), 1);
    // Over the plant, lowered by the pour and raised a fifth of it again.
    EXPECT_NEAR(tool->node()->position().y, 1 + 0.6f - 0.5f + 0.1f, 1e-3f);
}

}  // namespace gameplaytest
