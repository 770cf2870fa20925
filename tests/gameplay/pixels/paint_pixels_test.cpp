// The drawing surface through the real GLES back end: what a stroke paints, erases and reveals,
// read back from the canvas and from the camera's picture.
#include <gtest/gtest.h>

#include "engine/render/immediate.h"
#include "gameplay/paint/render_texture_painter.h"
#include "gameplay/register.h"
#include "gl_fixture.h"
#include "pixel_colours.h"

using namespace eng;
using gameplay::RenderTexturePainter;
using PaintType = RenderTexturePainter::PaintType;

namespace {

using pixeltest::At;
using pixeltest::Rgba;
using pixeltest::Solid;

constexpr Rgba kBackground{0, 0, 255, 255};

// The shot is the design at 1/8 (12.5 pixels to the unit). A 64 x 64 canvas on a node scaled 10
// covers 80 x 80 of it, from (8, 24): a canvas pixel is 1.25 shot pixels.
class PaintPixels : public gltest::GlTest<96, 128> {
protected:
    void SetUp() override {
        GlTest::SetUp();
        gameplay::RegisterGameplayTypes();
    }
    RenderTexturePainter* Painter(PaintType type) {
        Node* n = Node::Create("Board");
        n->SetLocalScale({10, 10, 1});
        auto p = n->Add<RenderTexturePainter>();
        p->paintType = type;
        p->SetCanvasWidth(64);
        p->SetCanvasHeight(64);
        return p;
    }
    // The screen point (top left) over a canvas pixel (y down).
    vec3 Over(const RenderTexturePainter* p, vec2 canvas) const {
        vec3 local((canvas.x - 32) / 100, (32 - canvas.y) / 100, 0);
        return vec3(camera->WorldToScreen(p->node()->ToWorldPoint(local)), 0);
    }
    void Stroke(RenderTexturePainter* p, std::initializer_list<vec2> canvasPoints) {
        for (vec2 c : canvasPoints) p->Drawing(Over(p, c), camera);
        p->EndDraw();
    }
    std::shared_ptr<Texture> Canvas(const RenderTexturePainter* p) { return pixeltest::ReadBack(*p->renderTexture()); }
    // The shot pixel over a canvas pixel.
    static Rgba Seen(const Texture& shot, vec2 canvas) {
        return At(shot, 8 + static_cast<int>(canvas.x * 1.25f), 24 + static_cast<int>(canvas.y * 1.25f));
    }
};

TEST_F(PaintPixels, PaintingRevealsTheSourceAndErasingHidesItAgain) {
    auto p = Painter(PaintType::Scribble);
    p->SetSourceTexture(Solid(64, 64, {0, 255, 0, 255}));
    p->brushScale = 4;  // no pen texture: round strokes of radius 4
    p->Init();
    EXPECT_EQ(At(*Canvas(p), 32, 32).a, 0);  // nothing painted yet
    EXPECT_EQ(Seen(*Shot(), {32, 32}), kBackground);

    Stroke(p, {{8, 32}, {56, 32}});
    auto canvas = Canvas(p);
    EXPECT_EQ(At(*canvas, 32, 32).a, 255);
    EXPECT_EQ(At(*canvas, 8, 30).a, 255);  // the round cap at the start
    EXPECT_EQ(At(*canvas, 32, 12).a, 0);
    auto shot = Shot();
    // The source shows where the stroke went, although the canvas colour's alpha is 0.
    EXPECT_EQ(Seen(*shot, {32, 32}), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(Seen(*shot, {32, 12}), kBackground);

    p->SetIsErase(true);
    Stroke(p, {{4, 32}, {28, 32}});
    canvas = Canvas(p);
    EXPECT_EQ(At(*canvas, 16, 32).a, 0);
    EXPECT_EQ(At(*canvas, 44, 32).a, 255);
    shot = Shot();
    EXPECT_EQ(Seen(*shot, {16, 32}), kBackground);
    EXPECT_EQ(Seen(*shot, {44, 32}), (Rgba{0, 255, 0, 255}));

    // Done: the whole picture at once.
    p->SetIsErase(false);
    p->ShowScribbleComplete();
    EXPECT_EQ(Seen(*Shot(), {32, 12}), (Rgba{0, 255, 0, 255}));
}

TEST_F(PaintPixels, LinesAndPlainLayersShowTheirPaint) {
    // Ink lines stamped with an opaque pen: drawn although the line pen's cutoff is 1.
    auto line = Painter(PaintType::DrawLine);
    line->useVectorGraphic = false;
    line->penTex = Solid(4, 4, {255, 255, 255, 255});
    line->drawLerpDamp = 0.25f;
    line->SetPenColor(Color(1, 0, 0, 1));
    line->Init();
    EXPECT_EQ(At(*Canvas(line), 32, 32), (Rgba{0, 0, 0, 0}));  // transparent though its colour is white
    Stroke(line, {{10, 20}, {50, 20}});
    auto canvas = Canvas(line);
    EXPECT_EQ(At(*canvas, 30, 20), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(At(*canvas, 30, 24), (Rgba{0, 0, 0, 0}));
    EXPECT_EQ(At(*canvas, 51, 20), (Rgba{0, 0, 0, 0}));  // the stamps stop short of the last point
    auto shot = Shot();
    EXPECT_EQ(Seen(*shot, {30, 20}), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(Seen(*shot, {30, 40}), kBackground);
    line->node()->Activate(false);

    // A plain layer keeps its canvas colour's alpha of 0, and still shows what is painted on it.
    auto layer = Painter(PaintType::None);
    layer->SetPenColor(Color(1, 1, 0, 1));
    layer->brushScale = 3;
    layer->Init();
    EXPECT_EQ(layer->canvasColor().a, 0);
    Stroke(layer, {{32, 10}, {32, 54}});
    layer->penTex = Solid(8, 8, {255, 255, 255, 255});
    layer->ClickDraw(Over(layer, {10, 50}), camera);  // one stamp of the pen, 8 x 8
    canvas = Canvas(layer);
    EXPECT_EQ(At(*canvas, 32, 40), (Rgba{255, 255, 0, 255}));
    EXPECT_EQ(At(*canvas, 10, 50), (Rgba{255, 255, 0, 255}));
    EXPECT_EQ(At(*canvas, 13, 50).a, 255);
    EXPECT_EQ(At(*canvas, 15, 50).a, 0);
    shot = Shot();
    EXPECT_EQ(Seen(*shot, {32, 40}), (Rgba{255, 255, 0, 255}));
    EXPECT_EQ(Seen(*shot, {50, 40}), kBackground);
}

TEST_F(PaintPixels, ANewCanvasStartsTransparent) {
    // Shown from a source that is not there, the canvas is left as made: empty, not garbage.
    auto p = Painter(PaintType::None);
    p->isShowSource = true;
    Immediate& im = Immediate::Current();
    for (int round = 0; round < 2; ++round) {
        p->Init();
        auto canvas = Canvas(p);
        int inked = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) inked += At(*canvas, x, y).a != 0;
        EXPECT_EQ(inked, 0) << "round " << round;
        // Paint over it, throw it away and make another: the new one is empty again.
        im.SetRenderTarget(p->renderTexture().get());
        im.Clear(Color(1, 0, 1, 1));
        im.SetRenderTarget(nullptr);
        p->Dispose();
    }
}

}  // namespace
