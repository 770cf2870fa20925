// The dragged props that paint and foam: a brush over two canvases, a sponge and a shower over
// one tub. Each goes home when done (its drag ended before it is put away) and says so once.
#include "gameplay/paint/sprite_paint_tools.h"

#include "engine/physics/collider.h"
#include "paint_fixture.h"

namespace gameplaytest {

using eng::vec2;
using eng::vec3;
using namespace gameplay;

class SpritePaintToolsTest : public PaintGame {
protected:
    SpritePaintToolsTest() {
        WriteData("templates/Bubble.yaml", "name: Bubble\n");
        Start();
    }
    // A prop that goes home in 0.3 s when let go.
    eng::Node* Prop(const std::string& name, vec2 at) {
        eng::Node* n = eng::Node::Create(name);
        n->SetPosition(vec3(at, 0));
        n->Add<eng::BoxCollider>()->size = {0.5f, 0.5f};
        auto drag = n->Add<SpriteDrag>();
        drag->releaseAutoBack = true;
        drag->backEffect = DragBackEffect::TweenPosition;
        drag->backDuring = 0.3f;
        return n;
    }
    static std::shared_ptr<ScribbleCheckData> Row(std::vector<float> xs) {
        auto data = std::make_shared<ScribbleCheckData>();
        data->gridSize = {30, 30};
        for (float x : xs) data->checkPoints.push_back({x, 0});
        return data;
    }
    RenderTexturePainter* Board(vec2 at) {
        eng::Node* n = eng::Node::Create("Board");
        n->SetPosition(vec3(at, 0));
        auto painter = n->Add<RenderTexturePainter>();
        painter->penTex = eng::Texture::FromPixels(10, 10, {});
        painter->SetCanvasWidth(100);
        painter->SetCanvasHeight(100);
        painter->Init();
        auto checker = n->Add<PaintCompleteChecker>();
        checker->checkData = Row({-0.3f, 0, 0.3f});
        checker->canResetData = true;
        return painter;
    }
};

TEST_F(SpritePaintToolsTest, TheBrushPaintsEveryCanvasThenGoesHomeAndStays) {
    auto left = Board({-1, 0}), right = Board({1, 0});
    eng::Node* brush = Prop("Brush", {-2, 0});
    auto tool = brush->Add<SpriteScribbleTool>();
    tool->painters = {left, right};
    std::vector<float> progress;
    int completed = 0;
    tool->onProgress.Add(nullptr, [&](float p) { progress.push_back(p); });
    tool->onComplete.Add(nullptr, [&] { ++completed; });
    Frames();

    Drag({{-2, 0}, {0, 0}, {0, 0}});  // over the left canvas only
    ASSERT_FALSE(progress.empty());
    EXPECT_FLOAT_EQ(progress.back(), 0.1f + 0.5f);  // (1 - 0.9) + the mean of 1 and 0
    EXPECT_EQ(completed, 0);
    Seconds(0.5f);

    progress.clear();
    Drag({{-2, 0}, {2, 0}, {2, 0}});
    EXPECT_EQ(completed, 1);
    Seconds(0.5f);
    EXPECT_LT(glm::distance(brush->position(), vec3(-2, 0, 0)), 1e-3f);  // back home
    Drag({{-2, 0}, {0, 1}});
    EXPECT_LT(glm::distance(brush->position(), vec3(-2, 0, 0)), 1e-3f);  // and no longer dragged
    EXPECT_EQ(completed, 1);
}

TEST_F(SpritePaintToolsTest, TheSpongeFoamsTheTubAndTheShowerRinsesIt) {
    eng::Node* tub = eng::Node::Create("Tub");
    eng::Node* sponge = Prop("Sponge", {-2, 0});
    auto foam = sponge->Add<SpriteFoamTool>();
    foam->foamAddContainer = tub;
    foam->foamPrefab = "Bubble";
    foam->randomOffset = 0;
    foam->checkData = Row({-0.4f, -0.2f, 0, 0.2f, 0.4f});
    std::vector<float> progress;
    int foamed = 0, rinsed = 0;
    foam->onProgress.Add(nullptr, [&](float p) { progress.push_back(p); });
    foam->onComplete.Add(nullptr, [&] { ++foamed; });
    eng::Node* shower = Prop("Shower", {2, 0});
    auto rinse = shower->Add<SpriteFoamCleanTool>();
    rinse->foamTool = foam;
    rinse->triggerRadius = 0.3f;
    rinse->maxY = 0;  // it keeps to the tub's rim however high the finger goes
    rinse->onComplete.Add(nullptr, [&] { ++rinsed; });
    Frames();

    Drag({{-2, 0}, {-0.3f, 0}, {-0.3f, 0}});
    EXPECT_EQ(foam->foamCount(), 2);
    EXPECT_FLOAT_EQ(progress.back(), 0.4f + 0.1f);
    Seconds(0.5f);
    Drag({{-2, 0}, {2, 0}, {2, 0}});
    EXPECT_EQ(foam->foamCount(), 5);
    EXPECT_TRUE(foam->isOver());
    EXPECT_EQ(foamed, 0);  // told once it is home
    Seconds(0.5f);
    EXPECT_EQ(foamed, 1);
    EXPECT_LT(glm::distance(sponge->position(), vec3(-2, 0, 0)), 1e-3f);

    Drag({{2, 0}, {0, 1}, {0, 1}});  // high, but the shower stays down on the rim
    EXPECT_LE(shower->position().y, 1e-4f);
    EXPECT_LT(foam->foamCount(), 5);
    EXPECT_FALSE(rinse->isOver());
    Seconds(0.5f);
    Drag({{2, 0}, {-2, 0}, {-2, 0}});
    EXPECT_EQ(foam->foamCount(), 0);
    EXPECT_TRUE(rinse->isOver());
    EXPECT_FLOAT_EQ(progress.back(), 1);
    Seconds(0.5f);
    EXPECT_EQ(rinsed, 1);
    EXPECT_LT(glm::distance(shower->position(), vec3(2, 0, 0)), 1e-3f);
    EXPECT_FALSE(shower->Get<eng::Collider>());  // put away for good
    Seconds(0.5f);
    EXPECT_TRUE(tub->children().empty());
}

}  // namespace gameplaytest
