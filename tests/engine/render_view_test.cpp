// The view rules: width fills, taller shows more up to 768 x 1366, bars beyond.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/world.h"

using namespace eng;

namespace {

TEST(RenderView, FitsWindowsOfEveryShape) {
    struct Case {
        int w, h;
        PixelRect viewport;
        vec2 design;
        float scale;
    };
    const Case cases[] = {
        {768, 1024, {0, 0, 768, 1024}, {768, 1024}, 1},
        {768, 1366, {0, 0, 768, 1366}, {768, 1366}, 1},
        {384, 600, {0, 0, 384, 600}, {768, 1200}, 0.5f},  // between: shows more height
        {1536, 2048, {0, 0, 1536, 2048}, {768, 1024}, 2},
        {1024, 768, {224, 0, 576, 768}, {768, 1024}, 0.75f},  // wide: bars left and right
        {768, 2000, {0, 317, 768, 1366}, {768, 1366}, 1},     // too tall: bars above and below
    };
    for (const Case& c : cases) {
        ViewFit fit = ViewFit::For(c.w, c.h);
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        EXPECT_EQ(fit.viewport, c.viewport);
        EXPECT_NEAR(fit.designSize.x, c.design.x, 1e-3);
        EXPECT_NEAR(fit.designSize.y, c.design.y, 1e-3);
        EXPECT_NEAR(fit.scale, c.scale, 1e-5);
        EXPECT_NEAR(fit.orthographicSize, c.design.y / 200, 1e-4);
    }
}

TEST(RenderView, ScreenPointsMapToWorldAndBack) {
    struct Case {
        int w, h;
        vec2 screen, world;
    };
    const Case cases[] = {
        {768, 1024, {384, 512}, {0, 0}},                   // the middle is the origin
        {768, 1024, {0, 0}, {-3.84f, 5.12f}},              // top left
        {768, 1366, {768, 1366}, {3.84f, -6.83f}},         // bottom right of the tallest view
        {1024, 768, {224, 0}, {-3.84f, 5.12f}},            // wide: the left bar ends at the design's edge
        {1024, 768, {0, 384}, {-3.84f - 224 / 75.0f, 0}},  // inside the bar: off stage
        {768, 2000, {384, 317}, {0, 6.83f}},               // too tall: the top bar ends at the top of the view
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " at " << c.screen.x << "," << c.screen.y);
        ViewFit fit = ViewFit::For(c.w, c.h);
        vec2 cam{1, -2};
        vec2 world = fit.ScreenToWorld(c.screen, cam);
        EXPECT_NEAR(world.x, c.world.x + cam.x, 1e-4);
        EXPECT_NEAR(world.y, c.world.y + cam.y, 1e-4);
        vec2 back = fit.WorldToScreen(world, cam);
        EXPECT_NEAR(back.x, c.screen.x, 1e-3);
        EXPECT_NEAR(back.y, c.screen.y, 1e-3);
    }
}

TEST(RenderView, CameraUsesItsNodeAndTheScreenSize) {
    World world;
    Node* n = Node::Create("cam");
    n->SetPosition({2, 3, -10});
    auto cam = n->Add<Camera>();
    Screen::SetSize(1536, 2048);
    vec3 p = cam->ScreenToWorld({768 + 200, 1024});
    Screen::SetSize(768, 1024);
    EXPECT_NEAR(p.x, 3, 1e-5);  // 200 px at 2 px per design pixel is one unit
    EXPECT_NEAR(p.y, 3, 1e-5);
    EXPECT_EQ(Camera::main(), cam);

    // A fixed-size camera over its own target: 2 units high on 100 px.
    cam->fitView = false;
    cam->orthographicSize = 1;
    cam->target = RenderTexture::Create(200, 100);
    EXPECT_NEAR(cam->WorldToScreen({2, 4, 0}).y, 0, 1e-4);
    EXPECT_NEAR(cam->WorldToScreen({3, 3, 0}).x, 150, 1e-4);

    // The projection puts the visible world on clip space edge to edge.
    ViewFit fit = ViewFit::For(768, 1366);
    cam->fitView = true;
    vec4 corner = cam->ViewProjection(fit) * vec4(2 + 3.84f, 3 + 6.83f, 0, 1);
    EXPECT_NEAR(corner.x, 1, 1e-5);
    EXPECT_NEAR(corner.y, 1, 1e-5);
}

TEST(RenderView, LetterboxedFrameClearsBarsThenTheView) {
    World world;
    Node::Create("cam")->Add<Camera>();
    NullGpu gpu;
    Renderer renderer(gpu);
    Screen::SetSize(1024, 768);
    renderer.Render(world);
    Screen::SetSize(768, 1024);
    EXPECT_EQ(gpu.clears, 2);  // bars, then the camera's background
    EXPECT_EQ(gpu.viewport, (PixelRect{224, 0, 576, 768}));
}

}  // namespace
