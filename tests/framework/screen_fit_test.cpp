// Screen geometry through the main camera, and the components that fit objects to the screen.
#include <gtest/gtest.h>

#include "engine/app/application.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "framework/register.h"
#include "framework/screen/screen_fit.h"
#include "framework/screen/screen_util.h"

using namespace framework;
using eng::vec2;
using eng::vec3;

namespace {

// Each test gets its own world with a main camera, found by its tag. The screen size and the
// authoring flag are global and outlive that world, so the destructor puts them back for the next
// test.
class ScreenTest : public ::testing::Test {
protected:
    ScreenTest() {
        RegisterFrameworkTypes();
        cameraNode = eng::Node::Create("Main Camera");
        cameraNode->SetTag("MainCamera");
        camera = cameraNode->Add<eng::Camera>();
    }
    ~ScreenTest() override {
        eng::Screen::SetSize(768, 1024);
        eng::App().inAuthoringTool = false;
    }
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) world.Frame();
    }
    eng::World world;
    eng::Node* cameraNode = nullptr;
    eng::Camera* camera = nullptr;
};

void ExpectNear(vec2 got, vec2 want) {
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
}

}  // namespace

TEST_F(ScreenTest, AnchorPointsAreTheVisibleAreaWhereverTheCameraStands) {
    // A view 20 x 10 units around (3, 2).
    camera->fitView = false;
    // orthographicSize is half the height: 5 gives 10 units, and the 2000 x 1000 screen doubles
    // that to a width of 20.
    camera->orthographicSize = 5;
    eng::Screen::SetSize(2000, 1000);
    cameraNode->SetPosition({3, 2, -10});
    using U = Native2dScreenUtil;
    // The expected 17 and 8 are the 20 x 10 view less the camera's position, 20 - 3 and 10 - 2.
    // The anchor points are the true edges: 3 - 10 = -7 and 3 + 10 = 13 across, 2 - 5 = -3 and 2 +
    // 5 = 7 up.
    EXPECT_NEAR(U::GetScreenWidth(), 17, 1e-4f);
    EXPECT_NEAR(U::GetScreenHeight(), 8, 1e-4f);
    ExpectNear(U::GetScreenCenter(), {3, 2});
    ExpectNear(U::GetScreenTopCenter(), {3, 7});
    ExpectNear(U::GetScreenBottomCenter(), {3, -3});
    ExpectNear(U::GetScreenMiddleLeft(), {-7, 2});
    ExpectNear(U::GetScreenMiddleRight(), {13, 2});
    ExpectNear(U::GetScreenTopLeft(), {-7, 7});
    ExpectNear(U::GetScreenTopRight(), {13, 7});
    ExpectNear(U::GetScreenBottomLeft(), {-7, -3});
    ExpectNear(U::GetScreenBottomRight(), {13, -3});

    // The game's own view rules: a wide window still shows 768 x 1024 design pixels.
    camera->fitView = true;
    cameraNode->SetPosition({0, 0, -10});
    eng::Screen::SetSize(2000, 1000);
    // At 100 pixels to the unit, 768 x 1024 is 7.68 x 10.24 units, so the corner lies at half of
    // each. orthographicSize is still 5, but the top is now 5.12.
    EXPECT_NEAR(U::GetScreenWidth(), 7.68f, 1e-4f);
    ExpectNear(U::GetScreenTopRight(), {3.84f, 5.12f});
}

TEST_F(ScreenTest, TheCameraSettingFitsTheDesignWidthToEveryScreen) {
    struct Case {
        int screenW, screenH;
        Native2dCamera2DSetting::FixType fix;
        float size;
    };
    // For FixWidth the size is half the design width in units over the screen's aspect: 5.12 /
    // (2048 / 1536) = 3.84 and 5.12 / (2400 / 1080) = 2.304.
    const Case cases[] = {
        {2048, 1536, Native2dCamera2DSetting::FixType::FixWidth, 3.84f},
        {2400, 1080, Native2dCamera2DSetting::FixType::FixWidth, 2.304f},
        {2400, 1080, Native2dCamera2DSetting::FixType::FixHeight, 7},  // left as the scene set it
    };
    for (auto& c : cases) {
        eng::Screen::SetSize(c.screenW, c.screenH);
        eng::Node* n = eng::Node::Create("Camera2D");
        // The node stays inactive until all fields are set, because the fit happens on activation:
        // the size is checked straight after Activate(true), without a frame. Starting from 7, a
        // value neither fit gives, shows whether the size was touched.
        n->Activate(false);
        auto* cam = n->Add<eng::Camera>();
        cam->orthographicSize = 7;
        auto* setting = n->Add<Native2dCamera2DSetting>();
        setting->designWidth = 1024;
        setting->designHeight = 768;
        setting->fixType = c.fix;
        n->Activate(true);
        EXPECT_NEAR(cam->orthographicSize, c.size, 1e-4f) << c.screenW << "x" << c.screenH;
    }
}

TEST_F(ScreenTest, AnAnchorFollowsTheScreenOnlyWhenAskedOrInTheAuthoringTool) {
    auto* pinned = eng::Node::Create("Pinned")->Add<Native2dAnchor>();
    pinned->position = Native2dAnchor::Position::TOP_RIGHT;
    // The anchor sets x and y only; the depth of 4 must survive.
    pinned->node()->SetLocalPosition({0, 0, 4});
    auto* following = eng::Node::Create("Following")->Add<Native2dAnchor>();
    following->position = Native2dAnchor::Position::BOTTOM_LEFT;
    following->updateAlways = true;
    Frames(2);
    EXPECT_EQ(pinned->node()->position(), vec3(3.84f, 5.12f, 4));
    // Moving the camera one unit right moves the left edge to 1 - 3.84 = -2.84. Only the anchor
    // with updateAlways goes there, and the pinned one keeps its old place.
    cameraNode->SetPosition({1, 0, 0});
    Frames();
    EXPECT_EQ(pinned->node()->position(), vec3(3.84f, 5.12f, 4));
    EXPECT_NEAR(following->node()->position().x, 1 - 3.84f, 1e-4f);

    // In the authoring tool, a centred anchor with a canvas adds the canvas's place a hundredth
    // at a time.
    eng::App().inAuthoringTool = true;
    eng::Node* canvas = eng::Node::Create("Canvas");
    canvas->SetPosition({100, 200, 0});
    auto* centred = eng::Node::Create("Centred")->Add<Native2dAnchor>();
    centred->canvas = canvas;
    Frames();
    // Taken after one frame, so that only the growth is measured: a canvas at (100, 200) adds (1,
    // 2) per frame, which makes (3, 6) over three frames.
    vec3 first = centred->node()->localPosition();
    Frames(3);
    EXPECT_NEAR(centred->node()->localPosition().x - first.x, 3, 1e-4f);
    EXPECT_NEAR(centred->node()->localPosition().y - first.y, 6, 1e-4f);
}

TEST_F(ScreenTest, RootScaleKeepsItsOwnScaleAsItsWorldScaleAndItsPlace) {
    eng::Node* parent = eng::Node::Create("Parent");
    // With the parent at 2, a local scale of 0.5 would normally show as 1 in the world; the
    // component makes it 0.5. The position still follows the parent, 1 x 2 = 2, and the node keeps
    // its place between its two siblings.
    parent->SetLocalScale(vec3(2));
    eng::Node::Create("Before", parent);
    eng::Node* n = eng::Node::Create("Badge", parent);
    n->SetLocalPosition({1, 0, 0});
    n->SetLocalScale(vec3(0.5f));
    eng::Node::Create("After", parent);
    n->Add<RootScale>();
    Frames();
    EXPECT_EQ(n->parent(), parent);
    EXPECT_EQ(n->siblingIndex(), 1);
    EXPECT_NEAR(n->worldScale().x, 0.5f, 1e-5f);
    EXPECT_NEAR(n->position().x, 2, 1e-5f);
}

TEST_F(ScreenTest, MoveScreenSlidesOnlyAfterAReleaseAndStopsAtItsLimits) {
    auto& input = eng::Input::Of(world);
    eng::Node* panel = eng::Node::Create("Panel");
    panel->SetLocalPosition({100, 20, 3});
    auto* mover = eng::Node::Create("Mover")->Add<MoveScreen>();
    mover->scene = panel;
    Frames();
    EXPECT_EQ(MoveScreen::Instance.get(), mover);
    mover->canSlide = true;
    // Each pointer event gets a frame of its own, so that the component sees press, move and
    // release one after the other.
    auto drag = [&](float from, float to) {
        input.PointerDown(0, {from, 500});
        Frames();
        input.PointerMove(0, {to, 500});
        Frames();
        input.PointerUp(0, {to, 500});
        Frames();
    };
    drag(300, 400);  // no release seen yet when it began
    EXPECT_EQ(panel->localPosition(), vec3(100, 20, 3));
    drag(300, 310);  // 10 px × 0.6
    EXPECT_NEAR(panel->localPosition().x, 106, 1e-3f);
    // 200 px x 0.6 would lead to 226, so x is held at 150. On reaching a limit, y and z become 0
    // as well.
    drag(300, 500);
    EXPECT_EQ(panel->localPosition(), vec3(150, 0, 0));
    // Each of these moves -300: from 150 to -150, then -450, and the third would reach -750 but is
    // held at -615. Two drags would not reach the limit.
    drag(500, 0);
    drag(500, 0);
    drag(500, 0);
    EXPECT_EQ(panel->localPosition(), vec3(-615, 0, 0));
}
