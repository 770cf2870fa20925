// The collision tool: targets live only while it is dragged, the hover that names the target
// reached, removals for good and for the moment with the callback at the last, and the zone a
// dragged element is held in.
#include "gameplay/tools/collision_trigger_tool.h"

#include "tools_fixture.h"

namespace gameplaytest {

using gameplay::CollisionTriggerTool;
using gameplay::KGUIDrag;

class CollisionToolTest : public ToolsTest {
protected:
    // A bowl tool at the left and three mouths to feed at the right, each with its arrow.
    CollisionToolTest() {
        eng::Node* n = Element("BowlTool", {-300, 0});
        n->Activate(false);
        drag = n->Add<KGUIDrag>();
        drag->releaseAutoBack = true;  // home at once
        tool = n->Add<CollisionTriggerTool>();
        for (int i = 0; i < 3; ++i) {
            eng::Node* mouth = Target("Mouth" + std::to_string(i), {200, 300 - 300.0f * i});
            eng::Node::Create("Arrow", mouth)->Activate(false);
            tool->colliders.emplace_back(mouth->Get<eng::Collider>());
        }
        tool->onHoverCollisionsEvt().Add(nullptr,
                                         [this] { log.push_back("hover:" + tool->currentCollider()->name()); });
        n->Activate(true);
        Frames();
    }
    // Picks the tool up and holds it over a point, wiggling so the drag reports each step.
    void HoldOver(vec2 p, int wiggles = 3) {
        Down({-300, 0});
        Frames();
        for (int i = 0; i < 60; ++i) {
            MoveTo(p + vec2(i % 2, 0));
            Frames();
        }
        for (int i = 0; i < wiggles; ++i) {
            MoveTo(p + vec2(2 + i % 2, 0));
            Frames();
        }
    }
    void Release(vec2 p) {
        Up(p);
        Frames();
    }
    eng::Collider* Mouth(int i) { return tool->colliders[i].get(); }

    KGUIDrag* drag = nullptr;
    CollisionTriggerTool* tool = nullptr;
};

TEST_F(CollisionToolTest, TargetsLiveOnlyWhileTheToolIsDraggedAndTheHoverNamesTheOneReached) {
    EXPECT_FALSE(Mouth(0)->enabled());
    HoldOver({200, 0});
    EXPECT_TRUE(Mouth(0)->enabled());
    EXPECT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "hover:Mouth1");
    Release({200, 0});
    EXPECT_FALSE(Mouth(1)->enabled());

    // Sent once a pick-up: holding on reports nothing more, a new pick-up once more.
    tool->sendHoverEvtOnce = true;
    log.clear();
    HoldOver({200, 0}, 5);
    Release({200, 0});
    HoldOver({200, -300}, 5);
    Release({200, -300});
    EXPECT_EQ(log, (Log{"hover:Mouth1", "hover:Mouth2"}));
}

TEST_F(CollisionToolTest, AColliderInFrontThatIsNoTargetDoesNotHideTheTarget) {
    Target("Cheek", {200, 0})->SetPosition({2, 0, -1});
    HoldOver({200, 0});
    EXPECT_EQ(log.back(), "hover:Mouth1");
    Release({200, 0});
}

TEST_F(CollisionToolTest, TheCallbackRunsWhenTheLastTargetGoesForGoodOrForTheMoment) {
    int done = 0;
    auto count = [&] { ++done; };
    for (vec2 p : {vec2{200, 300}, vec2{200, 0}}) {
        HoldOver(p);
        tool->RemoveCurrentCollider(count, false);
        Release(p);
    }
    EXPECT_EQ(done, 0);
    EXPECT_EQ(tool->targetColliderCount, 1);
    HoldOver({200, -300});
    tool->TempRemoveCurrentCollider(count);
    Release({200, -300});
    EXPECT_EQ(done, 1);
    EXPECT_EQ(tool->currentCollider(), nullptr);
    tool->RemoveCurrentCollider(count, false);  // nothing is current: nothing happens
    EXPECT_EQ(done, 1);
    EXPECT_EQ(tool->colliders.size(), 3u);  // the array as set keeps its entries
}

// As the pins do: a pin placed on its point destroys it, and the other pins still list it.
TEST_F(CollisionToolTest, ATargetDestroyedByAnotherToolIsSkipped) {
    eng::DestroyNow(Mouth(1)->node());
    EXPECT_EQ(Mouth(1), nullptr);
    HoldOver({200, 300});
    EXPECT_EQ(log.back(), "hover:Mouth0");
    EXPECT_TRUE(Mouth(2)->enabled());
    Release({200, 300});
    EXPECT_FALSE(Mouth(2)->enabled());
}

TEST_F(CollisionToolTest, ATargetTakenOutForTheMomentComesBackWithItsMarker) {
    tool->ClearAllTargets();
    for (int i = 0; i < 2; ++i) tool->AddCollider(Mouth(i), Mouth(i)->node()->Find("Arrow"));
    eng::Node* arrow = Mouth(0)->node()->Find("Arrow");
    HoldOver({200, 300});
    EXPECT_TRUE(arrow->activeItself());
    tool->TempRemoveCurrentCollider(nullptr);
    Release({200, 300});
    arrow->Activate(false);
    HoldOver({200, 300});
    EXPECT_FALSE(arrow->activeItself());
    EXPECT_EQ(tool->targetColliderCount, 1);
    Release({200, 300});

    tool->ResetTempRemoveTarget();
    EXPECT_EQ(tool->targetColliderCount, 2);
    log.clear();
    HoldOver({200, 300});
    EXPECT_TRUE(arrow->activeItself());
    EXPECT_EQ(log.back(), "hover:Mouth0");
    Release({200, 300});
}

TEST_F(ToolsTest, ATargetContainerWinsOverTheTargetsSetOneByOne) {
    eng::Node* n = Element("SpongeTool", {0, 0});
    n->Activate(false);
    n->Add<KGUIDrag>();
    auto* tool = n->Add<CollisionTriggerTool>();
    tool->colliders.emplace_back(Target("Alone", {200, 0})->Get<eng::Collider>());
    eng::Node* spots = eng::Node::Create("Spots");
    for (int i = 0; i < 2; ++i) Target("Spot" + std::to_string(i), {0, 200})->SetParent(spots);
    tool->collidersContainer = spots;
    n->Activate(true);
    Frames();
    ASSERT_EQ(tool->colliders.size(), 2u);
    EXPECT_EQ(tool->colliders[1]->name(), "Spot1");
    EXPECT_EQ(tool->totalColliderCount, 2);
}

TEST_F(ToolsTest, AZoneHoldsTheDraggedElementAtItsEdgeAndLeavesTheToolInItsBar) {
    eng::Node* paper = Target("Paper", {0, 0}, {400, 400});
    for (bool iconOnly : {false, true}) {
        eng::Node* n = Element(iconOnly ? "PenTool" : "BrushTool", {0, 0});
        eng::Node* icon = Element("Icon", {0, 0}, n);
        auto* drag = n->Add<KGUIDrag>();
        if (iconOnly) drag->dragTarget = icon;
        eng::Node* moved = iconOnly ? icon : n;
        n->Add<gameplay::KGUIDragTool>()->Dragzone = paper->Get<eng::Collider>();
        Frames();
        Down({0, 0});
        Frames();
        MoveTo({100, 50});
        Seconds(1);
        EXPECT_NEAR(At(moved).x, 100, 0.5f);
        MoveTo({500, 50});
        Seconds(1);
        EXPECT_NEAR(At(moved).x, 200, 0.5f) << iconOnly;
        EXPECT_NEAR(At(moved).y, 50, 0.5f);
        EXPECT_EQ(At(n), iconOnly ? vec2(0) : At(moved));  // the tool's own object stays put
        Up({500, 50});
        Frames();
        eng::DestroyNow(n);
    }
}

}  // namespace gameplaytest
