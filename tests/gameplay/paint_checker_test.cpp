// The paint completion checker: points taken by strokes, shared or copied assets, stamps given
// back; and the drawing surface's state where no pixels are needed (materials, sizes, guards).
#include <gtest/gtest.h>

#include "engine/app/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/scene/world.h"
#include "gameplay/paint/paint_complete_checker.h"
#include "gameplay/paint/render_texture_painter.h"
#include "gameplay/register.h"

namespace gameplaytest {

using eng::vec2;
using eng::vec3;
using gameplay::PaintCompleteChecker;
using gameplay::RenderTexturePainter;
using gameplay::ScribbleCheckData;

// A 768 x 1024 view, the camera at the origin: one world unit is 100 screen pixels.
class PaintTest : public ::testing::Test {
protected:
    PaintTest() : renderer(gpu) {
        eng::RegisterEngineTypes();
        gameplay::RegisterGameplayTypes();
        renderer.MakeCurrent();
        eng::Node* cam = eng::Node::Create("Main Camera");
        cam->SetTag("MainCamera");
        camera = cam->Add<eng::Camera>();
    }
    // Screen pixels (top left) of a world point.
    static vec3 Screen(vec2 world) { return {384 + world.x * 100, 512 - world.y * 100, 0}; }

    std::shared_ptr<ScribbleCheckData> Row(int count, float spacing = 0.1f) {
        auto data = std::make_shared<ScribbleCheckData>();
        for (int i = 0; i < count; ++i) data->checkPoints.push_back({i * spacing, 0});
        return data;
    }
    // A painter with an 8 x 8 pen and a checker on one node, past their first frame.
    PaintCompleteChecker* Checker(std::shared_ptr<ScribbleCheckData> data, bool copy = false, float brush = 1) {
        eng::Node* n = eng::Node::Create("Board");
        auto painter = n->Add<RenderTexturePainter>();
        painter->penTex = eng::Texture::FromPixels(8, 8, {});
        painter->brushScale = brush;
        auto checker = n->Add<PaintCompleteChecker>();
        checker->checkData = std::move(data);
        checker->canResetData = copy;
        world.Frame();
        return checker;
    }
    void Stroke(PaintCompleteChecker* c, std::initializer_list<vec2> points) {
        for (vec2 p : points) c->Drawing(Screen(p));
        c->EndDraw();
    }

    eng::NullGpu gpu;
    eng::Renderer renderer;
    eng::World world;
    eng::Camera* camera = nullptr;
};

TEST_F(PaintTest, StrokesTakeThePointsTheyPassWithinThreeQuartersOfHalfAStamp) {
    // The 8 px pen reaches 0.75 * 0.04 = 0.03 units from the stroke.
    struct Case {
        const char* what;
        std::vector<vec2> stroke;
        size_t left;
    };
    const Case cases[] = {
        {"a tap never counts", {{0.1f, 0}}, 5},
        {"a stroke along the row takes what it passes", {{-0.1f, 0}, {0.25f, 0}}, 2},
        {"just beyond the reach stays", {{0.2f, 0.031f}, {0.3f, 0.031f}}, 5},
        {"just inside the reach goes", {{0.2f, 0.029f}, {0.3f, 0.029f}}, 4},
        {"a stroke that stands still takes nothing", {{0.2f, 0}, {0.2f, 0}}, 5},
    };
    for (const Case& c : cases) {
        auto checker = Checker(Row(5), true);
        for (vec2 p : c.stroke) checker->Drawing(Screen(p));
        EXPECT_EQ(checker->pointsLeft(), c.left) << c.what;
    }
    auto checker = Checker(Row(5), true);
    Stroke(checker, {{-0.1f, 0}, {0.5f, 0}});
    EXPECT_EQ(checker->Progress(), 1.0f);  // exactly, so "above the rate" always holds at the end
}

TEST_F(PaintTest, StrokesContinueUntilEndedAndFollowTheNode) {
    auto checker = Checker(Row(3), true);
    checker->Drawing(Screen({0, 0}));
    checker->Drawing(Screen({0.05f, 0}));  // takes the first point only
    EXPECT_EQ(checker->pointsLeft(), 2u);
    checker->EndDraw();
    checker->Drawing(Screen({0.2f, 0}));  // a new stroke: its first point takes nothing
    EXPECT_EQ(checker->pointsLeft(), 2u);

    // Points are in the node's own space: moved and scaled, the row moves with it.
    auto moved = Checker(Row(3), true);
    moved->node()->SetPosition({1, 1, 0});
    moved->node()->SetLocalScale({2, 2, 1});
    Stroke(moved, {{0.9f, 1}, {1.45f, 1}});
    EXPECT_EQ(moved->pointsLeft(), 0u);
    EXPECT_FLOAT_EQ(moved->Progress(), 1);
}

TEST_F(PaintTest, WithoutCopyingCheckersShareTheAssetsPoints) {
    auto data = Row(4);
    auto first = Checker(data);
    Stroke(first, {{-0.1f, 0}, {0.15f, 0}});  // takes two
    EXPECT_EQ(data->checkPoints.size(), 2u);
    EXPECT_FLOAT_EQ(first->Progress(), 0.5f);

    // A second checker starts from the leftovers, and so does a reset: progress from 0 again.
    auto second = Checker(data);
    EXPECT_EQ(second->totalCount(), 2);
    EXPECT_FLOAT_EQ(second->Progress(), 0);
    first->Reset();
    EXPECT_FLOAT_EQ(first->Progress(), 0);

    // A copying checker starts from all of the asset's points at every reset.
    auto copying = Checker(Row(4), true);
    Stroke(copying, {{-0.1f, 0}, {0.35f, 0}});
    EXPECT_FLOAT_EQ(copying->Progress(), 1);
    copying->Reset();
    EXPECT_EQ(copying->pointsLeft(), 4u);
    EXPECT_FLOAT_EQ(copying->Progress(), 0);
}

TEST_F(PaintTest, ClickDrawTakesAndGivesBackTheStampsPoints) {
    auto checker = Checker(Row(3), true);
    checker->ClickDraw(Screen({0.1f, 0}));
    EXPECT_EQ(checker->pointsLeft(), 2u);
    checker->ClickDraw(Screen({0.2f, 0}), nullptr, true);  // nothing taken there
    EXPECT_EQ(checker->pointsLeft(), 2u);
    checker->ClickDraw(Screen({0.1f, 0.01f}), nullptr, true);
    EXPECT_EQ(checker->pointsLeft(), 3u);
}

TEST_F(PaintTest, NoPointsCountAsDoneAndNoPenTakesNothing) {
    // An asset without points, or no asset: nothing to paint, so complete rather than 0 / 0.
    EXPECT_FLOAT_EQ(Checker(std::make_shared<ScribbleCheckData>())->Progress(), 1);
    EXPECT_FLOAT_EQ(Checker(nullptr)->Progress(), 1);

    // A pen of no size has no reach: the stroke is skipped instead of walking in place.
    auto checker = Checker(Row(3), true, 0);
    Stroke(checker, {{-0.1f, 0}, {0.3f, 0}});
    EXPECT_EQ(checker->pointsLeft(), 3u);

    // The reach is read at the reset, not later.
    auto grown = Checker(Row(3), true);
    grown->painter()->brushScale = 10;
    EXPECT_FLOAT_EQ(grown->lerpSize().x, 0.04f);
    grown->Reset();
    EXPECT_FLOAT_EQ(grown->lerpSize().x, 0.4f);
}

TEST_F(PaintTest, CheckPointAssetsReadAsTheBakerWritesThem) {
    ScribbleCheckData data;
    std::string error;
    ASSERT_TRUE(ScribbleCheckData::Parse("# comment\ngridSize: [20, 20]\ncheckPoints:\n  - [0.5, -1.25]\n  - [0, 0]\n",
                                         data, error))
        << error;
    EXPECT_EQ(data.gridSize, vec2(20, 20));
    ASSERT_EQ(data.checkPoints.size(), 2u);
    EXPECT_EQ(data.checkPoints[0], vec2(0.5f, -1.25f));
    EXPECT_TRUE(ScribbleCheckData::Parse("gridSize: [20, 20]\ncheckPoints:\n  []\n", data, error));
    EXPECT_TRUE(data.checkPoints.empty());
    for (const char* bad : {"- 1\n- 2\n", "checkPoints: 3\n", "checkPoints:\n  - [1, 2, 3]\n", "gridSize: [1, x]\n"})
        EXPECT_FALSE(ScribbleCheckData::Parse(bad, data, error)) << bad;
}

// The surface, as far as no pixels are needed --------------------------------------------

TEST_F(PaintTest, InitBuildsTheCanvasQuadAndMaterialsByPaintType) {
    using PT = RenderTexturePainter::PaintType;
    struct Case {
        PT type;
        bool erase;
        float canvasSrc, canvasDst, canvasCutoff;
        float penSrc, penDst, penCutoff;
        float resetAlpha;
    };
    const Case cases[] = {
        {PT::Scribble, false, 5, 10, 0.02f, 5, 1, 0.01f, 0},  {PT::None, false, 5, 10, 0.02f, 5, 10, 0.01f, 0},
        {PT::DrawLine, false, 1, 10, 0, 1, 10, 1, 1},  // a line canvas turns opaque white
        {PT::DrawColorfulLine, false, 1, 10, 0, 1, 10, 1, 1}, {PT::Scribble, true, 5, 10, 0.02f, 0, 10, 0.01f, 1},
    };
    for (const Case& c : cases) {
        eng::Node* n = eng::Node::Create("Board");
        auto p = n->Add<RenderTexturePainter>();
        p->paintType = c.type;
        p->SetIsErase(c.erase);
        p->SetCanvasWidth(200);
        p->SetCanvasHeight(100);
        p->Init();
        SCOPED_TRACE(static_cast<int>(c.type));
        ASSERT_TRUE(p->renderTexture());
        EXPECT_EQ(p->renderTexture()->width(), 200);
        EXPECT_EQ(p->canvasMat()->GetFloat("_BlendSrc"), c.canvasSrc);
        EXPECT_EQ(p->canvasMat()->GetFloat("_BlendDst"), c.canvasDst);
        EXPECT_EQ(p->canvasMat()->GetFloat("_Cutoff"), c.canvasCutoff);
        EXPECT_EQ(p->penMat()->GetFloat("_BlendSrc"), c.penSrc);
        EXPECT_EQ(p->penMat()->GetFloat("_BlendDst"), c.penDst);
        EXPECT_EQ(p->penMat()->GetFloat("_Cutoff"), c.penCutoff);
        EXPECT_EQ(p->canvasAlpha(), c.resetAlpha);
        // The quad: 200 x 100 canvas pixels at 100 to the unit, centred.
        auto shape = n->Get<eng::MeshShape>();
        ASSERT_TRUE(shape && shape->mesh);
        EXPECT_LT(glm::distance(shape->mesh->vertices[0], vec3(1, 0.5f, 0)), 1e-6f);
        EXPECT_LT(glm::distance(shape->mesh->vertices[2], vec3(-1, -0.5f, 0)), 1e-6f);
        EXPECT_EQ(n->Get<eng::MeshView>()->material, p->canvasMat());
    }
}

TEST_F(PaintTest, SizesSourcesAndTheLifeOfTheCanvas) {
    eng::Node* n = eng::Node::Create("Board");
    auto p = n->Add<RenderTexturePainter>();
    p->SetCanvasWidth(1);  // below 2: ignored
    EXPECT_EQ(p->canvasWidth(), 512);
    p->SetSourceTexture(eng::Texture::FromPixels(40, 30, {}));
    p->Init();
    EXPECT_EQ(p->renderTexture()->width(), 40);
    EXPECT_EQ(p->canvasMat()->GetTexture("_SourceTex"), p->sourceTexture());
    auto first = p->renderTexture();
    p->Init();  // a second Init does nothing
    EXPECT_EQ(p->renderTexture(), first);
    p->SetCanvasHeight(64);  // the canvas follows, the quad does not
    EXPECT_EQ(first->height(), 64);
    EXPECT_FLOAT_EQ(n->Get<eng::MeshShape>()->mesh->vertices[0].y, 0.15f);

    p->Dispose();
    EXPECT_FALSE(p->isInited());
    EXPECT_FALSE(p->renderTexture());
    EXPECT_FALSE(n->Get<eng::MeshView>());
    EXPECT_FALSE(n->Get<eng::MeshShape>());
    p->useSourceTexSize = false;
    p->Init();  // built anew, at the size it now has
    EXPECT_NE(p->renderTexture(), first);
    EXPECT_EQ(p->renderTexture()->height(), 64);
    EXPECT_TRUE(n->Get<eng::MeshView>());

    // Destroying the painter disposes of it; with isAutoDestroy off the quad stays.
    p->isAutoDestroy = false;
    eng::DestroyNow(p);
    EXPECT_TRUE(n->Get<eng::MeshView>());
    auto q = n->Add<RenderTexturePainter>();
    q->isAutoInit = true;
    world.Frame();
    EXPECT_TRUE(q->isInited());
    eng::DestroyNow(q);
    EXPECT_FALSE(n->Get<eng::MeshView>());
}

TEST_F(PaintTest, TheEraseSwitchRewritesOnlyThePen) {
    using PT = RenderTexturePainter::PaintType;
    struct Case {
        PT type;
        float src, dst, cutoff;  // after erasing and back
    };
    for (const Case& c : {Case{PT::DrawLine, 5, 10, 1}, Case{PT::None, 5, 5, 0}, Case{PT::Scribble, 5, 1, 0}}) {
        auto p = eng::Node::Create("Board")->Add<RenderTexturePainter>();
        p->paintType = c.type;
        p->Init();
        auto before = *p->penMat();
        p->SetIsErase(false);  // the mode it has: nothing changes
        EXPECT_EQ(p->penMat()->floats(), before.floats());
        p->SetIsErase(true);
        EXPECT_EQ(p->penMat()->GetFloat("_BlendSrc"), 0);
        EXPECT_EQ(p->penMat()->GetFloat("_BlendDst"), 10);
        EXPECT_EQ(p->penMat()->GetFloat("_Cutoff"), 0);
        p->SetIsErase(false);
        EXPECT_EQ(p->penMat()->GetFloat("_BlendSrc"), c.src);
        EXPECT_EQ(p->penMat()->GetFloat("_BlendDst"), c.dst);
        EXPECT_EQ(p->penMat()->GetFloat("_Cutoff"), c.cutoff);
    }
}

TEST_F(PaintTest, StrokesThatCannotBeDrawnAreSkipped) {
    auto p = eng::Node::Create("Board")->Add<RenderTexturePainter>();
    p->useVectorGraphic = false;
    p->SetCanvasWidth(100);
    p->SetCanvasHeight(100);
    auto stroke = [&] {
        gpu.calls.clear();
        p->Drawing(Screen({-0.4f, 0}));
        p->Drawing(Screen({0.4f, 0}));
        p->EndDraw();
        return gpu.calls.size();
    };
    EXPECT_EQ(stroke(), 0u);  // not initialised: nothing
    p->Init();
    EXPECT_EQ(stroke(), 0u);  // stamping with no pen: nothing, and no crash
    p->penTex = eng::Texture::FromPixels(10, 10, {});
    p->drawLerpDamp = 0;  // a zero step: skipped, not stamped for ever
    EXPECT_EQ(stroke(), 0u);
    p->drawLerpDamp = 0.5f;  // 5 px apart over 80 px
    EXPECT_EQ(stroke(), 16u);
    p->Dispose();
    EXPECT_EQ(stroke(), 0u);  // disposed: nothing
    p->ClickDraw(Screen({0, 0}));
    EXPECT_TRUE(gpu.calls.empty());

    // A colour cycle of fewer than two colours keeps the pen's colour.
    for (size_t count : {0u, 1u}) {
        auto line = eng::Node::Create("Line")->Add<RenderTexturePainter>();
        line->paintType = RenderTexturePainter::PaintType::DrawColorfulLine;
        line->paintColorful.assign(count, eng::Color(0, 0, 1, 1));
        line->Init();
        line->Drawing(Screen({0, 0}));
        line->Drawing(Screen({0.1f, 0}));
        EXPECT_EQ(line->penColor(), eng::Color(1, 0, 0, 1)) << count;
    }
    // Two or more: the pen moves towards entry 1, then on round the list.
    auto line = eng::Node::Create("Line")->Add<RenderTexturePainter>();
    line->paintType = RenderTexturePainter::PaintType::DrawColorfulLine;
    line->paintColorful = {eng::Color(0, 1, 0, 1), eng::Color(0, 0, 1, 1)};
    line->colorChangeRate = 30;  // half way a frame
    line->Init();
    line->Drawing(Screen({0, 0}));
    EXPECT_EQ(line->penColor(), eng::Color(0.5f, 0, 0.5f, 1));
    EXPECT_EQ(line->penMat()->color(), line->penColor());
}

}  // namespace gameplaytest
