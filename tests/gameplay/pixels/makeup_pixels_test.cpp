// The make-up tool through the real GLES back end: a drag reveals the tool's picture on the
// face, a later tool's strokes replace it where they cross, and each of two targets gets its
// own picture.
#include <gtest/gtest.h>

#include "engine/render/immediate.h"
#include "gameplay/paint/makeup_tool.h"
#include "gameplay/register.h"
#include "gl_fixture.h"
#include "pixel_colours.h"

using namespace eng;
using gameplay::MakeupTool;
using gameplay::RenderTexturePainter;

namespace {

using pixeltest::Rgba;
using pixeltest::Solid;

constexpr Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kNone{0, 0, 0, 0};

// Canvases of 64 x 64 on nodes scaled 10, as in the drawing surface's pixel tests.
class MakeupPixels : public gltest::GlTest<96, 128> {
protected:
    void SetUp() override {
        GlTest::SetUp();
        gameplay::RegisterGameplayTypes();
        camera->node()->SetTag("MainCamera");
    }
    RenderTexturePainter* Cheek(const std::string& name, float x) {
        Node* n = Node::Create(name);
        n->SetLocalScale({10, 10, 1});
        n->SetPosition({x, 0, 0});
        auto* p = n->Add<RenderTexturePainter>();
        p->paintType = RenderTexturePainter::PaintType::None;
        p->useSourceTexSize = false;
        p->SetCanvasWidth(64);
        p->SetCanvasHeight(64);
        return p;
    }
    MakeupTool* Tool(RenderTexturePainter* target, Rgba colour) {
        auto* tool = Node::Create("Blush")->Add<MakeupTool>();
        tool->painterCanvas = target;
        tool->sourceTex = Solid(64, 64, colour);
        tool->penScale = 4;  // no pen texture: round strokes of radius 4
        return tool;
    }
    // The tool dragged through canvas points (y down) of the first target.
    void Drag(MakeupTool* tool, std::initializer_list<vec2> points) {
        tool->OnDragToolBegin(nullptr, nullptr);
        for (vec2 c : points) {
            vec3 local((c.x - 32) / 100, (32 - c.y) / 100, 0);
            tool->node()->SetPosition(tool->painterCanvas->node()->ToWorldPoint(local));
            tool->OnDragTool(nullptr, nullptr);
        }
        tool->OnDragToolEnd(nullptr, nullptr);
    }
    static Rgba At(const RenderTexturePainter* p, int x, int y) {
        return pixeltest::At(*pixeltest::ReadBack(*p->renderTexture()), x, y);
    }
};

TEST_F(MakeupPixels, ALaterToolReplacesTheEarlierMakeupWhereItsStrokesCross) {
    auto* cheek = Cheek("Cheek", 0);
    auto* red = Tool(cheek, kRed);
    auto* green = Tool(cheek, kGreen);
    int starts = 0;
    red->onToolStart().Add(red, [&] { ++starts; });
    Drag(red, {{8, 32}, {56, 32}});
    EXPECT_EQ(starts, 2);  // the base's, and the tool's own
    EXPECT_EQ(cheek->brushScale, 4 * 0.9f);
    EXPECT_FALSE(world.Find("temp paint canvas"));  // the stamp is in and the helper gone
    EXPECT_EQ(At(cheek, 32, 32), kRed);
    EXPECT_EQ(At(cheek, 32, 12), kNone);
    Drag(green, {{32, 8}, {32, 56}});
    EXPECT_EQ(At(cheek, 32, 32), kGreen);  // crossed: replaced
    EXPECT_EQ(At(cheek, 12, 32), kRed);    // beside the new stroke: kept
    EXPECT_EQ(At(cheek, 32, 14), kGreen);
}

TEST_F(MakeupPixels, EachOfTwoTargetsGetsItsOwnPicture) {
    auto* left = Cheek("Left", 0);
    auto* right = Cheek("Right", 0);
    auto* tool = Tool(left, kRed);
    tool->painterCanvas2 = right;
    tool->sourceTex2 = Solid(64, 64, kGreen);
    Drag(tool, {{20, 32}, {44, 32}});
    EXPECT_EQ(At(left, 32, 32), kRed);
    EXPECT_EQ(At(right, 32, 32), kGreen);
}

// A scribble target reveals its source: the tool gives a fresh one a picture of its own size
// that starts transparent, so nothing but the stamped make-up can ever show through.
TEST_F(MakeupPixels, AFreshScribbleTargetGetsATransparentSource) {
    auto* cheek = Cheek("Cheek", 0);
    cheek->paintType = RenderTexturePainter::PaintType::Scribble;
    auto* tool = Tool(cheek, kRed);
    tool->OnDragToolBegin(nullptr, nullptr);
    const auto& source = cheek->sourceTexture();
    ASSERT_TRUE(source);
    EXPECT_NE(source, tool->sourceTex);
    EXPECT_EQ(source->width(), 64);
    bool clear = true;
    for (size_t i = 3; i < source->pixels().size(); i += 4) clear &= source->pixels()[i] == 0;
    EXPECT_TRUE(clear);
    tool->OnDragToolEnd(nullptr, nullptr);
}

}  // namespace
