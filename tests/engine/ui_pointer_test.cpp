/*
 * Feeds presses, moves and releases at canvas points to the UI, then compares the order of the
 * calls that reach the components. Recorders append entries such as "A:Down" to the fixture's
 * shared log, and small local handler classes push their own entries to the same log. Input is fed
 * first and a Frame() follows to deliver it, so a move and a release before one Frame() arrive
 * together, in order. The tests cover the drag threshold, the choice of target, and targets that
 * move, switch off or vanish during a press.
 */
#include "engine/render/camera.h"
#include "ui_fixture.h"

namespace uitest {

using UiPointer = UiTest;
using Log = std::vector<std::string>;

TEST_F(UiPointer, DragStartsAfterTenPixelsAndReleaseOrderIsUpClickEnd) {
    Record(MakeImage("A", {0, 0}, {200, 200})->node());
    Down({0, 0});
    Frame();
    MoveTo({9, 0});
    Frame();
    EXPECT_EQ(log, (Log{"A:Enter", "A:Down"}));
    // At exactly 10 the threshold is met: this frame gives both BeginDrag and the first Drag. The
    // move to 20 gives the second Drag, and the click still follows because the press and the drag
    // share one target.
    MoveTo({10, 0});
    Frame();
    Frame();  // no movement, no drag event
    MoveTo({20, 0});
    Up({20, 0});
    Frame();
    EXPECT_EQ(log,
              (Log{"A:Enter", "A:Down", "A:BeginDrag", "A:Drag", "A:Drag", "A:Up", "A:Click", "A:EndDrag", "A:Exit"}));
}

TEST_F(UiPointer, HandlerStartsTheDragAtThePress) {
    // With this flag the drag is on from the press, so a move of 2 is enough for a Drag entry and
    // no BeginDrag is logged.
    Record(MakeImage("A", {0, 0}, {200, 200})->node())->dragAtPress = true;
    Down({0, 0});
    Frame();
    MoveTo({2, 0});
    Frame();
    Up({2, 0});
    Frame();
    EXPECT_EQ(log, (Log{"A:Enter", "A:Down", "A:Drag", "A:Up", "A:Click", "A:EndDrag", "A:Exit"}));
}

TEST_F(UiPointer, ClickOnlyWhenReleasedOverThePressTarget) {
    Record(MakeImage("A", {-150, 0}, {100, 100})->node());
    Record(MakeImage("B", {150, 0}, {100, 100})->node());
    Down({-150, 0});
    Frame();
    // A covers x from -200 to -100 and B from 100 to 200, so this move leaves A, enters B and
    // passes the drag threshold at once.
    MoveTo({150, 0});
    Up({150, 0});
    Frame();
    // The press stays with A; B only sees the pointer pass.
    EXPECT_EQ(log,
              (Log{"A:Enter", "A:Down", "A:Exit", "B:Enter", "A:BeginDrag", "A:Drag", "A:Up", "A:EndDrag", "B:Exit"}));
}

TEST_F(UiPointer, PressFindsTheNearestHandlerAndKeepsItThroughReparenting) {
    // A plain image inside a recorded panel: the press goes up to the panel.
    auto panel = MakeImage("Panel", {0, 0}, {300, 300});
    auto rec = Record(panel->node());
    auto second = Record(panel->node(), "Second");
    auto off = Record(panel->node(), "Off");
    // Two enabled recorders on one node both hear each event, in the order they were added; a
    // disabled one must add nothing to the log.
    off->SetEnabled(false);
    MakeImage("Icon", {0, 0}, {50, 50}, panel->node());
    Node* elsewhere = Node::Create("Elsewhere", canvasNode);
    elsewhere->rect();

    Down({0, 0});
    Frame();
    // The press target is the panel itself, not its place in the tree, so a new parent between
    // press and release loses neither the release nor the click.
    panel->node()->SetParent(elsewhere);
    Up({0, 0});
    Frame();
    EXPECT_EQ(log, (Log{"Panel:Enter", "Second:Enter", "Panel:Down", "Second:Down", "Panel:Up", "Second:Up",
                        "Panel:Click", "Second:Click", "Panel:Exit", "Second:Exit"}));
    (void)rec;
    (void)second;
}

TEST_F(UiPointer, SecondFingerAndFocusLoss) {
    Record(MakeImage("A", {-150, 0}, {100, 100})->node());
    Record(MakeImage("B", {150, 0}, {100, 100})->node());
    Down({-150, 0}, 1);
    Frame();
    Down({150, 0}, 2);  // ignored
    Up({150, 0}, 2);
    MoveTo({-130, 0}, 1);
    Frame();
    EXPECT_EQ(log, (Log{"A:Enter", "A:Down", "A:BeginDrag", "A:Drag"}));

    log.clear();
    // Losing focus ends the press as a release would, but without a click. The finger's real
    // release afterwards finds no press to end, so the log stays at three entries.
    input.SetFocus(false);
    Frame();
    EXPECT_EQ(log, (Log{"A:Up", "A:EndDrag", "A:Exit"}));  // released, without a click
    Up({-130, 0}, 1);
    Frame();
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(UiPointer, ADragTakenAboveCancelsTheClickBelow) {
    // A button-like child under a dragging parent: once the parent drags, the child is let go.
    auto list = MakeImage("List", {0, 0}, {400, 400});
    auto item = MakeImage("Item", {0, 0}, {100, 100}, list->node());
    class DragOnly : public Component, public DragMoveHandler {
    public:
        static void Describe(Type<DragOnly>&) {}
        Log* log = nullptr;
        void OnDragMove(PointerData&) override { log->push_back("List:Drag"); }
    };
    list->node()->Add<DragOnly>()->log = &log;
    class ClickOnly : public Component, public PressHandler, public ReleaseHandler, public TapHandler {
    public:
        static void Describe(Type<ClickOnly>&) {}
        Log* log = nullptr;
        void OnPress(PointerData&) override { log->push_back("Item:Down"); }
        void OnRelease(PointerData&) override { log->push_back("Item:Up"); }
        void OnTap(PointerData&) override { log->push_back("Item:Click"); }
    };
    item->node()->Add<ClickOnly>()->log = &log;
    Down({0, 0});
    Frame();
    // The drag goes to the nearest ancestor that handles drags, here the list. As that is not the
    // pressed item, the item gets its release now, before the first List:Drag, and loses its
    // click.
    MoveTo({0, 30});
    Frame();
    // Releasing at the start point is also a move back from {0, 30}, which accounts for the second
    // List:Drag. The pointer is over the item again, yet the click stays cancelled.
    Up({0, 0});
    Frame();
    EXPECT_EQ(log, (Log{"Item:Down", "Item:Up", "List:Drag", "List:Drag"}));
}

TEST_F(UiPointer, ADragAboveCancelsAClickOnlyChildAndKeepsItsOwnRelease) {
    // The list hears up and drags; the item only clicks.
    auto list = MakeImage("List", {0, 0}, {400, 400});
    auto item = MakeImage("Item", {0, 0}, {100, 100}, list->node());
    class ListParts : public Component, public ReleaseHandler, public DragMoveHandler {
    public:
        static void Describe(Type<ListParts>&) {}
        Log* log = nullptr;
        void OnRelease(PointerData&) override { log->push_back("List:Up"); }
        void OnDragMove(PointerData&) override { log->push_back("List:Drag"); }
    };
    class ClickOnly : public Component, public TapHandler {
    public:
        static void Describe(Type<ClickOnly>&) {}
        Log* log = nullptr;
        void OnTap(PointerData&) override { log->push_back("Item:Click"); }
    };
    list->node()->Add<ListParts>()->log = &log;
    item->node()->Add<ClickOnly>()->log = &log;
    Down({0, 0});
    Frame();
    MoveTo({0, 30});
    Frame();
    // The item handles no release, so the list is the one that hears it, after the drags.
    // Cancelling the item's click must not take this release from the list.
    Up({0, 0});
    Frame();
    EXPECT_EQ(log, (Log{"List:Drag", "List:Drag", "List:Up"}));

    log.clear();
    Tap({0, 0});  // without a drag the item clicks, and the list hears the release
    EXPECT_EQ(log, (Log{"List:Up", "Item:Click"}));
}

}  // namespace uitest

namespace uitest {

// Disables another component and then destroys its own node from inside the press call, to change
// the set of handlers while it is being walked.
class Vanisher : public Component, public PressHandler {
public:
    static void Describe(Type<Vanisher>&) {}
    Component* silence = nullptr;
    void OnPress(PointerData&) override {
        if (silence) silence->SetEnabled(false);
        Destroy(node());
    }
};

TEST_F(UiPointer, HandlersMayDestroyAndDisableDuringADispatch) {
    Node* n = MakeImage("A", {0, 0}, {100, 100})->node();
    // Must be added before the recorder: handlers on a node run in the order they were added, and
    // the recorder has to be disabled before its own press call comes.
    auto v = n->Add<Vanisher>();
    auto later = Record(n);
    v->silence = later;
    Down({0, 0});
    Frame();
    EXPECT_EQ(log, (Log{"A:Enter"}));  // the recorder was switched off before its turn
    MoveTo({30, 0});
    Up({30, 0});
    Frame();  // the node is gone: the rest of the press reaches nobody
    EXPECT_EQ(log, (Log{"A:Enter"}));
    EXPECT_EQ(HitAt({0, 0}), nullptr);
}

}  // namespace uitest

namespace uitest {

// On a screen twice as dense, the same 10 design pixels are 20 screen pixels.
TEST_F(UiPointer, DragThresholdIsInDesignPixels) {
    Screen::SetSize(1536, 2048);
    input.screen().size = {1536, 2048};
    Record(MakeImage("A", {0, 0}, {200, 200})->node());
    // Turns a canvas point, measured from the centre with y up, into screen pixels with y down:
    // {10, 0} becomes {788, 1024}.
    auto at = [](vec2 design) { return vec2(768 + design.x * 2, 1024 - design.y * 2); };
    input.PointerDown(0, at({0, 0}));
    Frame();
    input.PointerMove(0, at({9, 0}));  // 18 screen pixels
    Frame();
    EXPECT_EQ(std::count(log.begin(), log.end(), "A:BeginDrag"), 0);
    input.PointerMove(0, at({10, 0}));
    Frame();
    EXPECT_EQ(std::count(log.begin(), log.end(), "A:BeginDrag"), 1) << ::testing::PrintToString(log);
    input.PointerUp(0, at({10, 0}));
    Frame();
    // The screen size is set through a static call and outlives this test, so the usual size is
    // put back. The checks above are EXPECTs, which do not return early, so this line is reached
    // even when one fails.
    Screen::SetSize(768, 1024);
}

}  // namespace uitest
