/*
 * Feeds pointer and key events to Input between frames and checks what the following frames
 * report. Two kinds of state are told apart: pressed and released are edges that fade after a
 * frame or a physics step, while held lasts until the release. Each test with a World makes its
 * own, so frame counts start from zero. The last test needs no world and checks the mapping
 * between screen and world coordinates.
 */
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/scene/component.h"
#include "engine/scene/type.h"
#include "engine/scene/world.h"

using namespace eng;

namespace {

// Notes the pressed flag once per physics step and once per frame, so the two views of one press
// can be compared.
class Watcher : public Component {
public:
    static void Describe(Type<Watcher>&) {}
    std::vector<bool> fixedDown, updateDown;
    void OnPhysicsStep() override { fixedDown.push_back(Input::Current().PointerPressed()); }
    void OnFrame() override { updateDown.push_back(Input::Current().PointerPressed()); }
};

}  // namespace

// Frames are 1/60 s and steps 0.02 s: frames 1 and 7 run no step, frames 2 to 6 one each.
TEST(Input, PressStaysVisibleUntilTheNextPhysicsStepHasRun) {
    World world;
    Input& input = Input::Of(world);
    auto w = Node::Create("w")->Add<Watcher>();
    // Six frames bring the clock to 0.1 s, just after the step at 0.1 s. Frame 7 ends at 0.117 s,
    // before the next step is due at 0.12 s.
    for (int i = 0; i < 6; ++i) world.Frame();
    w->fixedDown.clear();
    w->updateDown.clear();

    input.PointerDown(0, {10, 10});
    world.Frame();  // frame 7: no step
    world.Frame();  // frame 8: one step, which still sees the press
    world.Frame();
    // In frame 8 the two views differ: OnFrame no longer sees the press, while the physics step
    // sees it for the first time.
    EXPECT_EQ(w->updateDown, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(w->fixedDown, (std::vector<bool>{true, false}));
    EXPECT_TRUE(input.PointerHeld());

    // A press and release inside one frame: both are seen, and nothing is held.
    input.PointerUp(0, {10, 10});
    input.PointerDown(0, {20, 20});
    input.PointerUp(0, {20, 20});
    world.Frame();
    EXPECT_TRUE(input.PointerReleased());
    EXPECT_TRUE(input.PointerPressed());
    EXPECT_FALSE(input.PointerHeld());
}

// Trigger messages come from a physics system made after the input: they must see the press.
TEST(Input, EverythingInThePhysicsStepSeesThePress) {
    World world;
    Input& input = Input::Of(world);
    std::vector<bool> seen;
    world.AddSystem(Phase::Physics, [&] { seen.push_back(input.PointerPressed()); });
    for (int i = 0; i < 6; ++i) world.Frame();
    seen.clear();
    input.PointerDown(0, {10, 10});
    world.Frame();
    world.Frame();
    world.Frame();
    // Three frames give two entries, because frame 7 runs no step; the first step after the press
    // sees it, the second does not.
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST(Input, WithTimeStoppedAPressLastsOneFrame) {
    World world;
    Input& input = Input::Of(world);
    // At pace 0 no physics step comes to use up the press, so it has to end with the frame instead
    // of waiting for one.
    world.time().pace = 0;
    input.PointerDown(0, {10, 10});
    world.Frame();
    EXPECT_TRUE(input.PointerPressed());
    world.Frame();
    EXPECT_FALSE(input.PointerPressed());
    EXPECT_TRUE(input.PointerHeld());
}

TEST(Input, FollowsTheFirstFingerOnly) {
    World world;
    Input& input = Input::Of(world);
    input.screen().size = {768, 1024};
    // Finger 3 is down first and becomes the pointer. Finger 5 raises the touch count, but its
    // down and move give no frame events.
    input.PointerDown(3, {100, 24});
    input.PointerDown(5, {600, 900});
    input.PointerMove(5, {650, 950});
    world.Frame();
    EXPECT_EQ(input.touchCount(), 2);
    // Events come with y counted from the top, the position counts from the bottom: 1024 - 24 =
    // 1000.
    EXPECT_EQ(input.pointerPosition(), vec2(100, 1000));  // bottom-left pixels
    ASSERT_EQ(input.frameEvents().size(), 1u);

    input.PointerUp(5, {650, 950});
    world.Frame();
    EXPECT_TRUE(input.PointerHeld());
    EXPECT_TRUE(input.frameEvents().empty());

    input.PointerMove(3, {110, 24});
    input.PointerUp(3, {110, 24});
    world.Frame();
    EXPECT_FALSE(input.PointerHeld());
    EXPECT_EQ(input.touchCount(), 0);
    ASSERT_EQ(input.frameEvents().size(), 2u);
    EXPECT_EQ(input.frameEvents()[1].phase, PointerPhase::Up);
}

TEST(Input, LosingFocusReleasesThePointer) {
    World world;
    Input& input = Input::Of(world);
    input.PointerDown(0, {10, 10});
    input.PointerDown(1, {50, 50});
    world.Frame();
    // Both fingers are dropped, but one Cancel is reported, for the finger that was the pointer.
    input.SetFocus(false);
    world.Frame();
    EXPECT_FALSE(input.PointerHeld());
    EXPECT_TRUE(input.PointerReleased());
    EXPECT_EQ(input.touchCount(), 0);
    ASSERT_EQ(input.frameEvents().size(), 1u);
    EXPECT_EQ(input.frameEvents()[0].phase, PointerPhase::Cancel);
}

TEST(Input, BackKeyCountsForOneFrame) {
    World world;
    Input& input = Input::Of(world);
    input.KeyDown(Key::Back);
    world.Frame();
    EXPECT_TRUE(input.backPressed());
    EXPECT_TRUE(input.KeyHeld(Key::Back));
    world.Frame();
    EXPECT_FALSE(input.backPressed());
    EXPECT_TRUE(input.KeyHeld(Key::Back));
    input.KeyUp(Key::Back);
    // A tap is press and release in one go: it counts as pressed for the next frame and leaves
    // nothing held.
    input.TapKey(Key::Back);
    world.Frame();
    EXPECT_TRUE(input.backPressed());
    EXPECT_FALSE(input.KeyHeld(Key::Back));
    input.SetAcceleration({0.5f, -0.2f, -1});
    EXPECT_EQ(input.acceleration(), vec3(0.5f, -0.2f, -1));
}

TEST(Input, ScreenMapsToTheDesignArea) {
    struct Case {
        vec2 size;
        vec2 visible;
        vec2 screen;
        // One world unit is 100 design pixels, with the origin at the screen's centre: half of 768
        // gives 3.84. In the last case the 1024 pixels hold 768 visible ones, so each bar is 128
        // wide and x = 128 is the left edge of the picture.
        vec2 world;
    } cases[] = {
        {{768, 1024}, {768, 1024}, {384, 512}, {0, 0}},
        {{1536, 2048}, {768, 1024}, {1536, 2048}, {3.84f, 5.12f}},  // twice the pixels
        {{768, 1366}, {768, 1366}, {0, 0}, {-3.84f, -6.83f}},
        {{768, 2000}, {768, 1366}, {384, 1000}, {0, 0}},       // bars above and below
        {{1024, 1024}, {768, 1024}, {128, 512}, {-3.84f, 0}},  // bars left and right
    };
    for (auto& c : cases) {
        ScreenMap s;
        s.size = c.size;
        s.camera = {0, 0};
        EXPECT_NEAR(s.visibleDesignSize().y, c.visible.y, 1e-3f) << c.size.x << "x" << c.size.y;
        vec2 w = s.ScreenToWorld(c.screen);
        EXPECT_NEAR(w.x, c.world.x, 1e-3f);
        EXPECT_NEAR(w.y, c.world.y, 1e-3f);
        // Mapping back must return the starting pixel, so the two directions stay inverse to each
        // other.
        vec2 back = s.WorldToScreen(vec3(w, 0));
        EXPECT_NEAR(back.x, c.screen.x, 1e-2f);
        EXPECT_NEAR(back.y, c.screen.y, 1e-2f);
    }
}
