// The UI drag: the follow, the veto, the back effects, hover and drop, and a return asked for
// before any drag.
#include "gameplay/drag/ui_drag.h"

#include "tools_fixture.h"

namespace gameplaytest {

using gameplay::DragBackEffect;
using gameplay::KGUIDrag;

// Puts the tool between two siblings, at index 1 of its bar, so a return to the wrong place in the
// order shows. Begin, end, back and over all write to one log, which makes their order part of
// what is checked.
class UiDragTest : public ToolsTest {
protected:
    UiDragTest() {
        bar = Element("Bar", {-200, 0});
        Element("Before", {0, 150}, bar);
        tool = Element("Tool", {0, 0}, bar);
        Element("After", {0, -150}, bar);
        drag = tool->Add<KGUIDrag>();
        drag->OnBeginDragAction.Add(nullptr, [this](KGUIDrag*, auto*) { log.push_back("begin"); });
        drag->OnEndDragAction.Add(nullptr, [this](KGUIDrag*, auto* data) { log.push_back(data ? "end" : "end:none"); });
        drag->OnTweenStartAction.Add(nullptr, [this](KGUIDrag*) { log.push_back("back"); });
        drag->OnTweenOverAction.Add(nullptr, [this](KGUIDrag*) { log.push_back("over"); });
        // This frame must pass before a test moves anything: its pose is the one a return without
        // a drag goes to.
        Frames();
    }
    eng::Node* bar = nullptr;
    eng::Node* tool = nullptr;
    KGUIDrag* drag = nullptr;
};

TEST_F(UiDragTest, ThePressLiftsTheElementOutAndItFollowsFasterEachFrame) {
    Down({-200, 0});
    MoveTo({-100, 0});
    Frames();
    EXPECT_EQ(tool->parent(), canvas);
    EXPECT_EQ(log, (Log{"begin"}));
    // The first frame covers 31 % of the way, the next 32 % of what is left.
    EXPECT_NEAR(At(tool).x, -200 + 100 * 0.31f, 0.01f);
    // 31 units done leave the tool at -169 with 69 to go; 32 % of that is 22.08, so it lands near
    // -146.92.
    Frames();
    EXPECT_NEAR(At(tool).x, -169 + 69 * 0.32f, 0.01f);
    Seconds(1.5f);
    EXPECT_NEAR(At(tool).x, -100, 0.01f);

    // Let go without a back effect: it stays where it is, back in its bar at its old place.
    Up({-100, 0});
    Frames();
    EXPECT_EQ(tool->parent(), bar);
    EXPECT_EQ(tool->siblingIndex(), 1);
    EXPECT_NEAR(At(tool).x, -100, 0.01f);
    EXPECT_EQ(log, (Log{"begin", "end"}));
}

TEST_F(UiDragTest, APressTheCheckRefusesStartsNothingEvenOnceTheFingerMoves) {
    int asked = 0;
    drag->DragValidCheckEvent.Add(nullptr, [&](eng::ui::PointerData*) {
        ++asked;
        return false;
    });
    Drag({-200, 0}, {0, 0});
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(tool->parent(), bar);
    EXPECT_NEAR(At(tool).x, -200, 0.01f);
}

TEST_F(UiDragTest, AReturnTweensBackAndIgnoresPressesOnTheWay) {
    drag->releaseAutoBack = true;
    drag->backEffect = DragBackEffect::TweenPosition;
    drag->backDuring = 0.5f;
    int once = 0;
    drag->OnTweenOverActionOnce.Add(nullptr, [&](KGUIDrag*) { ++once; });
    Drag({-200, 0}, {100, 200});
    // The return starts before the end is told, and an end that comes with a return carries null
    // data, hence "end:none".
    EXPECT_EQ(log, (Log{"begin", "back", "end:none"}));
    // 12 of the return's 30 frames, so the press below lands on the way. Another 1 + 18 frames
    // finish it, and the log then holds no second begin.
    Seconds(0.2f);
    Down(At(tool));  // the element is on its way home
    Frames();
    Up(At(tool));
    Seconds(0.3f);
    EXPECT_EQ(log, (Log{"begin", "back", "end:none", "over"}));
    EXPECT_EQ(tool->parent(), bar);
    EXPECT_EQ(tool->siblingIndex(), 1);
    EXPECT_EQ(tool->localPosition(), vec3(0));
    EXPECT_EQ(tool->localScale(), vec3(1));

    Drag({-200, 0}, {100, 200});
    Seconds(0.6f);
    EXPECT_EQ(once, 1);  // the once-listeners heard the first return only
    EXPECT_EQ(tool->localPosition(), vec3(0));
}

TEST_F(UiDragTest, HoverAndDropReachTheCollidersUnderTheTriggerAndTheElementItself) {
    drag->sendHoverEvent = true;
    eng::Node* shell = Target("Shell", {200, 0});
    ProbeOn(shell);
    ProbeOn(tool);
    Down({-200, 0});
    MoveTo({200, 0});
    Frames();
    // The tool has covered 31 % of 400 units and stands near -76, while Shell begins at 150.
    EXPECT_EQ(log, (Log{"begin", "OnHoverOut", "OnHoverOut"}));  // the press, the move: not there yet
    Seconds(1.5f);                                               // holding still reports nothing
    // The tool has caught up by now, and a move of one unit is enough to have the hover reported
    // again.
    MoveTo({201, 0});
    Frames();
    Up({201, 0});
    Frames();
    EXPECT_EQ(log, (Log{"begin", "OnHoverOut", "OnHoverOut", "OnHover:Tool", "OnHover:[Shell]", "OnDrop:Tool",
                        "OnDrop:[Shell]", "end"}));

    log.clear();
    Drag({201, 0}, {-300, 300}, 2);  // let go over nothing: no drop
    for (auto& line : log) EXPECT_EQ(line.find("OnDrop"), std::string::npos) << line;
}

TEST_F(UiDragTest, AReturnAskedBeforeAnyDragGoesToTheFirstFramePose) {
    // Each pass first takes the tool out of its bar and changes its place and scale, so the second
    // effect cannot pass on what the first left behind.
    for (DragBackEffect effect : {DragBackEffect::TweenPosition, DragBackEffect::None}) {
        tool->SetParent(canvas, true);
        tool->SetAnchorOffset({300, 300});
        tool->SetLocalScale(vec3(2));
        drag->BackPosition(effect, 0.2f);
        Seconds(0.25f);
        EXPECT_EQ(tool->parent(), bar);
        EXPECT_EQ(tool->siblingIndex(), 1);
        EXPECT_EQ(tool->localPosition(), vec3(0));
        EXPECT_EQ(tool->localScale(), vec3(1));
    }
}

TEST_F(UiDragTest, TurningDraggingOffStopsTheElementWhereItIs) {
    Down({-200, 0});
    MoveTo({0, 0});
    Frames(5);
    drag->SetCanDrag(false);
    // The finger stays down for ten more frames, so a follow still running would show here; the
    // later release logs no end.
    vec2 held = At(tool);
    Frames(10);
    EXPECT_EQ(At(tool), held);
    Up({0, 0});
    Frames();
    EXPECT_EQ(log, (Log{"begin"}));
}

TEST_F(UiDragTest, ADestroyingReturnTellsItsListenersAndThenTheElementGoes) {
    drag->releaseAutoBack = true;
    drag->backEffect = DragBackEffect::ScaleDestroy;
    drag->backDuring = 0.3f;
    // The Ref turns false once the node is destroyed, while the plain tool pointer would dangle,
    // so only the Ref is read after the drag.
    eng::Ref<eng::Node> gone(tool);
    Drag({-200, 0}, {0, 0});
    // 13 frames since the release, short of the 18 the return takes; 12 more go past its end.
    Seconds(0.2f);
    EXPECT_TRUE(gone);
    Seconds(0.2f);
    EXPECT_FALSE(gone);
    EXPECT_EQ(log, (Log{"begin", "back", "end:none", "over"}));
}

}  // namespace gameplaytest
