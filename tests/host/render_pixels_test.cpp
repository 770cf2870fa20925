// Pixels through the real GLES back end, with no display (SDL's offscreen driver).
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "engine/base/log.h"
#include "engine/render/camera.h"
#include "engine/render/immediate.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/world.h"
#include "gl_fixture.h"
#include "host/gl_context.h"
#include "host/gles_gpu.h"

using namespace eng;

namespace {

struct Rgba {
    int r, g, b, a;
};

std::shared_ptr<Texture> Solid(int w, int h, Rgba c) {
    std::vector<uint8_t> px;
    for (int i = 0; i < w * h; ++i)
        for (int v : {c.r, c.g, c.b, c.a}) px.push_back(static_cast<uint8_t>(v));
    return Texture::FromPixels(w, h, std::move(px));
}

Rgba At(const Texture& t, int x, int y) {
    const uint8_t* p = &t.pixels()[(static_cast<size_t>(y) * t.width() + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

#define EXPECT_RGBA_NEAR(got, want, tol)                                                                             \
    do {                                                                                                             \
        Rgba g_ = (got), w_ = (want);                                                                                \
        EXPECT_TRUE(std::abs(g_.r - w_.r) <= (tol) && std::abs(g_.g - w_.g) <= (tol) &&                              \
                    std::abs(g_.b - w_.b) <= (tol) && std::abs(g_.a - w_.a) <= (tol))                                \
            << "got " << g_.r << "," << g_.g << "," << g_.b << "," << g_.a << " want " << w_.r << "," << w_.g << "," \
            << w_.b << "," << w_.a;                                                                                  \
    } while (0)

// 96 x 128 is the design at 1/8: 12.5 pixels to the world unit.
class RenderPixels : public gltest::GlTest<96, 128> {
protected:
    SpriteView* AddSprite(std::shared_ptr<Texture> t, vec2 worldSize, int order = 0) {
        auto s = std::make_shared<Sprite>();
        s->texture = t;
        s->rect = {0, 0, float(t->width()), float(t->height())};
        s->pixelsPerUnit = t->width() / worldSize.x;
        Node* n = Node::Create("sprite");
        n->SetLocalScale({1, worldSize.y / (t->height() / s->pixelsPerUnit), 1});
        auto r = n->Add<SpriteView>();
        r->sprite = s;
        r->drawOrder = order;
        return r;
    }
};

TEST_F(RenderPixels, HalfTransparentSpriteBlendsOverTheBackground) {
    AddSprite(Solid(4, 4, {255, 0, 0, 128}), {2, 2});
    auto shot = Shot();
    EXPECT_RGBA_NEAR(At(*shot, 48, 64), (Rgba{128, 0, 127, 255}), 2);
    EXPECT_RGBA_NEAR(At(*shot, 2, 2), (Rgba{0, 0, 255, 255}), 0);
}

TEST_F(RenderPixels, SoftEdgesHaveNoFringe) {
    // Opaque red between transparent white and transparent black, stretched over blue with
    // bilinear filtering. Done right, every pixel is red * coverage + blue * (1 - coverage):
    // no green creeps in from the white, and red + blue stays full where straight alpha would
    // darken towards the black.
    auto t = Texture::FromPixels(3, 1, {255, 255, 255, 0, 255, 0, 0, 255, 0, 0, 0, 0});
    AddSprite(t, {6, 2});
    auto shot = Shot();
    int maxGreen = 0, worstSum = 0, maxBlue = 0, maxRed = 0;
    for (int x = 11; x < 85; ++x) {
        Rgba p = At(*shot, x, 64);
        maxGreen = std::max(maxGreen, p.g);
        worstSum = std::max(worstSum, std::abs(p.r + p.b - 255));
        maxBlue = std::max(maxBlue, p.b);
        maxRed = std::max(maxRed, p.r);
    }
    EXPECT_LE(maxGreen, 1);
    EXPECT_LE(worstSum, 3);
    EXPECT_GT(maxBlue, 200);  // the edges really fade out
    EXPECT_GT(maxRed, 200);
}

TEST_F(RenderPixels, PicturesStandUprightAndSortByOrder) {
    // Top row red, bottom row green; a later sprite of lower order stays underneath.
    auto t = Texture::FromPixels(1, 2, {255, 0, 0, 255, 0, 255, 0, 255});
    t->filter = FilterMode::Point;
    AddSprite(t, {4, 4}, 1);
    AddSprite(Solid(1, 1, {255, 255, 255, 255}), {6, 6}, 0);
    auto shot = Shot();
    EXPECT_RGBA_NEAR(At(*shot, 48, 50), (Rgba{255, 0, 0, 255}), 0);
    EXPECT_RGBA_NEAR(At(*shot, 48, 80), (Rgba{0, 255, 0, 255}), 0);
    EXPECT_RGBA_NEAR(At(*shot, 48, 30), (Rgba{255, 255, 255, 255}), 0);
}

TEST_F(RenderPixels, ClipsCutBySprite) {
    auto m = std::make_shared<Material>("UI");
    m->SetVector("_UIClipRect", {-5, -5, 5, 10});  // the left half of the world
    m->SetFloat("_ClipSoftness", 0);
    AddSprite(Solid(1, 1, {255, 255, 255, 255}), {4, 4})->material = m;
    auto shot = Shot();
    EXPECT_RGBA_NEAR(At(*shot, 40, 64), (Rgba{255, 255, 255, 255}), 0);
    EXPECT_RGBA_NEAR(At(*shot, 56, 64), (Rgba{0, 0, 255, 255}), 0);
}

TEST_F(RenderPixels, PenPaintsARenderTextureThatReadsBack) {
    auto canvas = RenderTexture::Create(64, 64);
    auto pen = Solid(8, 8, {255, 255, 255, 255});
    Material penMat("Paint/Pen");
    penMat.SetFloat("_BlendSrc", 5);
    penMat.SetFloat("_BlendDst", 10);
    penMat.SetColor("_Color", Color(1, 0, 0, 1));
    penMat.SetFloat("_Cutoff", 0.01f);
    penMat.SetFloat("_Alpha", 1);

    Immediate& im = Immediate::Current();
    im.PushMatrix();
    im.LoadPixelMatrix(0, 64, 64, 0);  // y down from the top, as canvas pixels are
    im.SetRenderTarget(canvas.get());
    im.Clear(Color::Clear());
    im.DrawTexture({8, 4, 8, 8}, pen.get(), &penMat);
    // A vector stroke: one quad of vertex colour at uv (0.5, 0.5).
    const Vertex band[4] = {{{30, 40, 0}, {0.5f, 0.5f}, Color(0, 1, 0, 1)},
                            {{30, 50, 0}, {0.5f, 0.5f}, Color(0, 1, 0, 1)},
                            {{50, 50, 0}, {0.5f, 0.5f}, Color(0, 1, 0, 1)},
                            {{50, 40, 0}, {0.5f, 0.5f}, Color(0, 1, 0, 1)}};
    Material white("Paint/Pen");
    im.Draw(Primitive::Quads, band, &white);
    auto back = Texture::FromPixels(64, 64, {});
    ASSERT_TRUE(im.ReadPixels({0, 0, 64, 64}, *back));
    im.SetRenderTarget(nullptr);
    im.PopMatrix();

    EXPECT_RGBA_NEAR(At(*back, 10, 6), (Rgba{255, 0, 0, 255}), 0);  // the stamp, counted from the top
    EXPECT_RGBA_NEAR(At(*back, 10, 58), (Rgba{0, 0, 0, 0}), 0);     // not mirrored to the bottom
    EXPECT_RGBA_NEAR(At(*back, 40, 45), (Rgba{0, 255, 0, 255}), 0);
    EXPECT_RGBA_NEAR(At(*back, 60, 20), (Rgba{0, 0, 0, 0}), 0);
}

TEST_F(RenderPixels, PenCutoffAndErasing) {
    auto canvas = RenderTexture::Create(16, 16);
    struct Case {
        int alpha;
        float cutoff;
        bool drawn;
    };
    Immediate& im = Immediate::Current();
    // Only what is strictly below the cutoff is dropped: an opaque line pen has cutoff 1.
    for (const Case& c : {Case{128, 0.6f, false}, Case{128, 0.5f, true}, Case{255, 1, true}, Case{254, 1, false}}) {
        Material pen("Paint/Pen");
        pen.SetFloat("_Cutoff", c.cutoff);
        im.LoadPixelMatrix(0, 16, 16, 0);
        im.SetRenderTarget(canvas.get());
        im.Clear(Color::Clear());
        im.DrawTexture({0, 0, 16, 16}, Solid(4, 4, {255, 255, 255, c.alpha}).get(), &pen);
        auto back = Texture::FromPixels(16, 16, {});
        im.ReadPixels({0, 0, 16, 16}, *back);
        EXPECT_EQ(At(*back, 8, 8).a > 0, c.drawn) << c.alpha << " against " << c.cutoff;
    }
    // Erasing (src 0, dst 10) with an opaque pen takes paint away where it stamps.
    Material eraser("Paint/Pen");
    eraser.SetFloat("_BlendSrc", 0);
    eraser.SetFloat("_BlendDst", 10);
    im.Clear(Color(1, 0, 0, 1));
    im.DrawTexture({0, 0, 8, 16}, Solid(1, 1, {255, 255, 255, 255}).get(), &eraser);
    auto back = Texture::FromPixels(16, 16, {});
    im.ReadPixels({0, 0, 16, 16}, *back);
    im.SetRenderTarget(nullptr);
    EXPECT_RGBA_NEAR(At(*back, 4, 8), (Rgba{0, 0, 0, 0}), 0);
    EXPECT_RGBA_NEAR(At(*back, 12, 8), (Rgba{255, 0, 0, 255}), 0);
}

TEST_F(RenderPixels, ScribbleRevealsTheSourceWherePainted) {
    // The canvas is painted on its left half only; the quad shows the source there.
    auto canvas = RenderTexture::Create(32, 32);
    Immediate& im = Immediate::Current();
    im.LoadPixelMatrix(0, 32, 32, 0);
    im.SetRenderTarget(canvas.get());
    im.Clear(Color::Clear());
    Material pen("Paint/Pen");
    pen.SetFloat("_BlendSrc", 5);
    pen.SetFloat("_BlendDst", 1);
    im.DrawTexture({0, 0, 16, 32}, nullptr, &pen);
    im.SetRenderTarget(nullptr);

    auto scribble = std::make_shared<Material>("Paint/Scribble");
    scribble->SetFloat("_BlendSrc", 5);
    scribble->SetFloat("_BlendDst", 10);
    scribble->SetFloat("_Cutoff", 0.02f);
    scribble->SetFloat("_Alpha", 1);
    scribble->SetTexture("_SourceTex", Solid(4, 4, {0, 255, 0, 255}));
    scribble->SetTexture("_RenderTex", canvas);

    Node* n = Node::Create("painter");
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = {{2, 2, 0}, {2, -2, 0}, {-2, -2, 0}, {-2, 2, 0}};
    mesh->uvs = {{1, 1}, {1, 0}, {0, 0}, {0, 1}};
    mesh->triangles = {0, 1, 2, 2, 3, 0};
    n->Add<MeshShape>()->mesh = mesh;
    n->Add<MeshView>()->material = scribble;

    auto shot = Shot();
    EXPECT_RGBA_NEAR(At(*shot, 40, 64), (Rgba{0, 255, 0, 255}), 0);  // painted: the source
    EXPECT_RGBA_NEAR(At(*shot, 56, 64), (Rgba{0, 0, 255, 255}), 0);  // unpainted: the background

    scribble->SetFloat("_Alpha", 0.5f);
    shot = Shot();
    EXPECT_RGBA_NEAR(At(*shot, 40, 64), (Rgba{0, 128, 127, 255}), 2);
}

TEST_F(RenderPixels, BlitCopiesAndTheScreenReadsBack) {
    auto copy = RenderTexture::Create(8, 8);
    Immediate& im = renderer->immediate();
    im.Blit(Solid(2, 2, {255, 255, 0, 128}).get(), *copy);
    auto back = Texture::FromPixels(8, 8, {});
    im.SetRenderTarget(copy.get());
    im.ReadPixels({0, 0, 8, 8}, *back);
    EXPECT_RGBA_NEAR(At(*back, 3, 3), (Rgba{255, 255, 0, 128}), 2);  // straight alpha again after the round trip

    // The screen: the camera draws there when it has no target.
    camera->target = nullptr;
    camera->backgroundColor = Color(1, 0, 1, 1);
    renderer->Render(world);
    im.SetRenderTarget(nullptr);
    auto screen = Texture::FromPixels(4, 4, {});
    ASSERT_TRUE(im.ReadPixels({90, 120, 10, 10}, *screen));  // clipped to the window
    EXPECT_RGBA_NEAR(At(*screen, 2, 2), (Rgba{255, 0, 255, 255}), 0);
    EXPECT_EQ(renderer->lastDrawCalls(), 0);
}

}  // namespace

namespace {

TEST_F(RenderPixels, CaptureReadsARectangleOfTheCamerasView) {
    camera->target = nullptr;
    camera->backgroundColor = Color(0, 0, 0, 0);  // a capture camera sees only what it captures
    AddSprite(Solid(1, 1, {255, 0, 0, 255}), {2.4f, 2.4f});
    // The sprite covers pixels 33..62 by 49..78 of the 96 x 128 screen; take 20 x 20 from 26, 42.
    auto shot = renderer->Capture(world, *camera, {26, 42, 20, 20});
    ASSERT_EQ(shot->width(), 20);
    EXPECT_RGBA_NEAR(At(*shot, 19, 19), (Rgba{255, 0, 0, 255}), 0);
    EXPECT_RGBA_NEAR(At(*shot, 2, 2), (Rgba{0, 0, 0, 0}), 0);
    int opaque = 0;
    for (size_t i = 3; i < shot->pixels().size(); i += 4) opaque += shot->pixels()[i] > 0;
    EXPECT_EQ(opaque, 13 * 13);
}

TEST_F(RenderPixels, EveryBuiltInShaderCompiles) {
    std::vector<std::string> errors;
    auto old = SetLogSink([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Error) errors.emplace_back(text);
    });
    for (const std::string& name : ShaderNames()) {
        Material m(name);
        EXPECT_EQ(renderer->resources().ProgramFor(&m).def->name, name);
    }
    SetLogSink(old);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(RenderPixels, MaskShowsTheSpriteOnlyInsideItsRectanglesAndTexture) {
    struct Case {
        const char* what;
        std::function<void(Material&)> set;
        bool leftShown, rightShown;
    };
    // The sprite covers -2..2 in x; pixels 40 and 56 sit at x = -0.64 and +0.64.
    const Case cases[] = {
        {"no clip", [](Material&) {}, true, true},
        {"mask clip, corners swapped",
         [](Material& m) {
             m.SetVector("_MaskClip", {0, 5, -5, -5});
         },
         true, false},
        {"second clip",
         [](Material& m) {
             m.SetVector("_ClipRect2", {0, -5, 5, 5});
         },
         false, true},
        {"mask texture over the left half",
         [](Material& m) {
             m.SetTexture("_MaskTex", Solid(1, 1, {255, 255, 255, 255}));
             m.SetVector("_ClipRect", {-2, -2, 2, 4});  // origin and size
         },
         true, false},
    };
    AddSprite(Solid(1, 1, {255, 255, 255, 255}), {4, 4});
    auto sprite = world.FindComponent<SpriteView>();
    for (const Case& c : cases) {
        auto m = std::make_shared<Material>("Mask");
        c.set(*m);
        sprite->material = m;
        auto shot = Shot();
        EXPECT_EQ(At(*shot, 40, 64).r == 255, c.leftShown) << c.what;
        EXPECT_EQ(At(*shot, 56, 64).r == 255, c.rightShown) << c.what;
    }
}

}  // namespace
