/*
 * Checks how a scroll view moves its content under drags, flicks, the wheel and direct
 * positioning, and how a subclass can hook into it. The UiScroll fixture builds one vertical view,
 * and its tests read the result as the content's anchor offset, y(), which runs from 0 at the top
 * to 600 at the far end. The pager test builds its own world and canvas instead, and sends raw
 * screen pixels to the input.
 */
#include "engine/ui/scroll_rect.h"
#include "ui_fixture.h"

namespace uitest {

// A 400 x 400 view at the canvas centre over content 1000 high, its top at the view's top.
class UiScroll : public UiTest {
protected:
    UiScroll() {
        auto view = MakeImage("View", {0, 0}, {400, 400});
        scroll = view->node()->Add<ScrollRectangle>();
        content = Node::Create("Content", view->node());
        // Anchor and pivot are both at the top centre, so an offset of 0 puts the two tops
        // together and a positive y moves the content up. The range is 1000 - 400 = 600.
        content->SetAnchors({0.5f, 1}, {0.5f, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeOffset({400, 1000});
        content->SetAnchorOffset({0, 0});
        scroll->content = content;
        scroll->horizontal = false;
        Frame();
    }
    // Presses at the centre and moves by dy in equal steps, one frame a step: DragBy(90, 3) visits
    // 30, 60 and 90. The pointer is left down, so the caller sends the release.
    void DragBy(float dy, int steps) {
        Down({0, 0});
        Frame();
        for (int i = 1; i <= steps; ++i) {
            MoveTo({0, dy * i / steps});
            Frame();
        }
    }
    float y() const { return content->anchorOffset().y; }
    ScrollRectangle* scroll = nullptr;
    Node* content = nullptr;
};

TEST_F(UiScroll, ElasticEdgeStretchesAndSpringsBack) {
    // The first step of 20 starts the drag, which leaves 80 for the pull past the top edge.
    DragBy(-100, 5);
    float pulled = y();
    EXPECT_LT(pulled, -10);
    EXPECT_GT(pulled, -100);  // rubber band: less than the finger moved
    Up({0, -100});
    Frame(3);
    EXPECT_GT(y(), pulled);
    Frame(60);
    EXPECT_NEAR(y(), 0, 0.5f);
    EXPECT_EQ(scroll->velocity, vec2(0));
}

TEST_F(UiScroll, ClampedEdgeHolds) {
    scroll->edgeMode = ScrollRectangle::EdgeMode::Clamped;
    DragBy(-100, 5);
    EXPECT_NEAR(y(), 0, 1e-3f);
    Up({0, -100});
    Frame(5);
    EXPECT_NEAR(y(), 0, 1e-3f);
}

TEST_F(UiScroll, FlickKeepsGoingAndSlowsDown) {
    DragBy(90, 3);
    float released = y();
    // The first step, to 30, passes the threshold and becomes the drag's origin, so the content
    // follows the remaining 90 - 30 = 60.
    EXPECT_NEAR(released, 60, 1e-3f);  // the drag starts from where it began, 30 in
    Up({0, 90});
    Frame();
    float v0 = scroll->velocity.y;
    EXPECT_GT(v0, 100);
    Frame(10);
    EXPECT_GT(y(), released + 20);
    EXPECT_LT(scroll->velocity.y, v0);
    Frame(400);
    // An exact zero: the slowing ends in a full stop and does not merely approach one.
    EXPECT_EQ(scroll->velocity.y, 0);
    EXPECT_LE(y(), 600.5f);  // the far edge holds it
}

TEST_F(UiScroll, NormalizedPosition) {
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4f);
    std::vector<vec2> heard;
    scroll->onChange.Add(scroll, [&](vec2 p) { heard.push_back(p); });
    struct Case {
        // The normalized value is 1 at the top and 0 at the bottom, so y is (1 - n) * 600; 0.25
        // gives 450.
        float normalized, position;
    } cases[] = {{0, 600}, {0.5f, 300}, {1, 0}, {0.25f, 450}};
    for (auto& c : cases) {
        scroll->SetVerticalNormalizedPosition(c.normalized);
        EXPECT_NEAR(y(), c.position, 1e-3f) << c.normalized;
        EXPECT_NEAR(scroll->verticalNormalizedPosition(), c.normalized, 1e-4f);
    }
    Frame();
    // Four changes within one frame are reported once, with the last value.
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_NEAR(heard[0].y, 0.25f, 1e-4f);
}

}  // namespace uitest

namespace uitest {

TEST_F(UiScroll, WheelScrollsTheViewUnderThePointer) {
    scroll->wheelSpeed = 20;
    scroll->edgeMode = ScrollRectangle::EdgeMode::Clamped;
    MoveTo({0, 0});         // a hovering mouse over the view
    input.Scroll({0, -3});  // turned down: the content goes up
    Frame();
    // Three notches at a wheelSpeed of 20 move the content by 60. The next turn, 10 the other way,
    // would take it 200 back, to -140, and the clamp stops it at 0.
    EXPECT_NEAR(y(), 60, 1e-3f);
    input.Scroll({0, 10});
    Frame();
    EXPECT_NEAR(y(), 0, 1e-3f);  // clamped at the top
}

}  // namespace uitest

namespace uitest {

// A paged view in the making: it reads its pages once the layout has placed them.
class Pager : public ScrollRectangle {
public:
    static void Describe(Type<Pager>& type) { type.Base<ScrollRectangle>(); }
    std::vector<float> pageX;
    int drags = 0;
    void OnLayoutDone() override {
        // The base class runs first, and the list is rebuilt from empty because a layout can
        // happen more than once.
        ScrollRectangle::OnLayoutDone();
        pageX.clear();
        for (auto& page : content->children()) pageX.push_back(page->anchorOffset().x);
    }
    void OnDragMove(PointerData& data) override {
        ++drags;
        ScrollRectangle::OnDragMove(data);
    }
};

TEST(UiPager, SubclassSeesItsLaidOutPagesAndDrags) {
    World world;
    RegisterUiTypes();
    Node* canvas = Node::Create("Canvas");
    canvas->Add<Canvas>();
    Node* view = Node::Create("View", canvas);
    view->SetSizeOffset({300, 200});
    view->Add<Image>();
    auto pager = view->Add<Pager>();
    Node* content = Node::Create("Content", view);
    content->SetAnchors({0, 0.5f}, {0, 0.5f});
    content->SetPivot({0, 0.5f});
    content->SetSizeOffset({900, 200});
    auto row = content->Add<RowLayout>();
    row->stretchWidths = false;
    for (int i = 0; i < 3; ++i) Node::Create("Page", content)->Add<LayoutSize>()->preferredWidth = 300;
    pager->content = content;
    pager->vertical = false;
    world.Frame();
    EXPECT_EQ(pager->pageX, (std::vector<float>{150, 450, 750}));  // centres, from the left edge

    Input& input = Input::Of(world);
    input.PointerDown(0, {384, 512});
    world.Frame();
    // This move of 50 starts the drag and counts as a first OnDragMove that shifts nothing; the
    // next 50 arrive with the release and move the content.
    input.PointerMove(0, {334, 512});
    world.Frame();
    input.PointerMove(0, {284, 512});
    input.PointerUp(0, {284, 512});
    world.Frame();
    EXPECT_EQ(pager->drags, 2);
    EXPECT_NEAR(content->anchorOffset().x, -50, 1e-3f);  // 50 of the 100 px came after the drag began
}

}  // namespace uitest
