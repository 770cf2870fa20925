// The bar tools that paint, clean and foam, dragged or tapped as a finger does: what they paint,
// what they report to the progress bar and when they say they are done.
#include "engine/audio/clip.h"
#include "engine/ui/image.h"
#include "framework/audio/audio_manager.h"
#include "framework/bus/messenger.h"
#include "gameplay/drag/ui_drag.h"
#include "gameplay/paint/foam_tools.h"
#include "gameplay/paint/scribble_tools.h"
#include "paint_fixture.h"

namespace gameplaytest {

using eng::vec2;
using eng::vec3;
using namespace gameplay;

class PaintBarToolsTest : public PaintGame {
protected:
    PaintBarToolsTest() {
        WriteData("templates/Bubble.yaml", "name: Bubble\n");
        Start();
        framework::Messenger::Cleanup();
        framework::Messenger::AddListener(
            "event_set_progress_indicator_progress",
            framework::Listener<std::string, float>(
                this, "progress", [this](std::string key, float value) { progress.emplace_back(key, value); }));
    }
    ~PaintBarToolsTest() override { framework::Messenger::Cleanup(); }

    // A tool icon that goes home in 0.1 s when let go.
    template <class T>
    T* Tool(const std::string& name, vec2 at) {
        eng::Node* n = Element(name, at);
        n->Activate(false);
        auto* drag = n->Add<KGUIDrag>();
        drag->releaseAutoBack = true;
        drag->backEffect = DragBackEffect::TweenPosition;
        drag->backDuring = 0.1f;
        auto* tool = n->Add<T>();
        n->Activate(true);
        return tool;
    }
    RenderTexturePainter* Board(vec2 at, std::vector<float> xs) {
        eng::Node* n = eng::Node::Create("Board");
        n->SetPosition(vec3(at, 0));
        auto painter = n->Add<RenderTexturePainter>();
        painter->penTex = eng::Texture::FromPixels(10, 10, {});
        painter->SetCanvasWidth(200);
        painter->SetCanvasHeight(100);
        auto checker = n->Add<PaintCompleteChecker>();
        checker->checkData = Row(xs);
        checker->canResetData = true;
        return painter;
    }
    static std::shared_ptr<ScribbleCheckData> Row(std::vector<float> xs) {
        auto data = std::make_shared<ScribbleCheckData>();
        data->gridSize = {30, 30};
        for (float x : xs) data->checkPoints.push_back({x, 0});
        return data;
    }
    void Tap(vec2 at) { Drag({at}, 1); }
    // Tool icons paint only while the finger moves, where the lagging icon then is: slowly.
    void Slide(std::initializer_list<vec2> points) { Drag(points, 40); }

    std::vector<std::pair<std::string, float>> progress;
};

TEST_F(PaintBarToolsTest, ThePenPaintsWhereItsIconIsDraggedAndCompletesOnceAboveItsRate) {
    auto board = Board({0, 0}, {-0.6f, -0.3f, 0, 0.3f, 0.6f});
    auto pen = Tool<ScribbleTool>("PenTool", {-2, 0});
    pen->scribbleMode = ScribbleTool::ScribbleMode::DragPen;
    pen->painterCanvas = board;
    pen->check = board->Get<PaintCompleteChecker>();
    int completes = 0, ends = 0;
    pen->OnCheckComplete.Add(nullptr, [&] { ++completes; });
    pen->onToolEnd().Add(nullptr, [&] { ++ends; });
    Frames();

    Slide({{-2, 0}, {0.45f, 0}});  // over four of the five points: 0.8, not above 0.9
    EXPECT_TRUE(board->isInited());
    EXPECT_EQ(pen->check->pointsLeft(), 1u);
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back().first, "PenTool");
    EXPECT_FLOAT_EQ(progress.back().second, 0.8f / 0.9f);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(ends, 2);  // raised again by the pen: listeners hear the end twice
    Seconds(0.3f);

    Slide({{-2, 0}, {1, 0}});
    EXPECT_EQ(completes, 1);
    EXPECT_FLOAT_EQ(progress.back().second, 1 / 0.9f);  // above 1 once done
    Seconds(0.3f);
    Slide({{-2, 0}, {1, 0}});
    EXPECT_EQ(completes, 1);
}

TEST_F(PaintBarToolsTest, ATappedPenPaintsUnderTheMovingFingerUntilTappedAgain) {
    auto board = Board({0, 0}, {-0.6f, -0.3f, 0, 0.3f, 0.6f});
    auto crayon = Tool<ScribbleTool>("CrayonTool", {-3, 0});
    crayon->painterCanvas = board;
    crayon->check = board->Get<PaintCompleteChecker>();
    auto other = Tool<ScribbleTool>("ChalkTool", {-3, 2});
    int starts = 0, ends = 0;
    crayon->onToolStart().Add(nullptr, [&] { ++starts; });
    crayon->onToolEnd().Add(nullptr, [&] { ++ends; });
    Frames();

    Tap({-3, 0});
    EXPECT_EQ(BaseTool::currentTool.get(), crayon);
    EXPECT_TRUE(board->isInited());
    starts = ends = 0;           // the icon's own press and release
    Drag({{0, 0}, {0.05f, 0}});  // under 10 px: nothing drawn, a start but no end
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(crayon->check->pointsLeft(), 5u);
    Drag({{-1, 0}, {1, 0}});
    EXPECT_EQ(crayon->check->pointsLeft(), 0u);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(crayon->completeSent());
    EXPECT_TRUE(progress.empty());  // no progress bar for finger painting

    Tap({-3, 2});  // the selection moves
    EXPECT_EQ(BaseTool::currentTool.get(), other);
    Tap({-3, 2});  // and goes
    EXPECT_FALSE(BaseTool::currentTool);

    // Put away: the canvas fades over 50 frames and is thrown away; the mark is cleared.
    crayon->ResetStatus();
    Frames(49);
    EXPECT_TRUE(board->isInited());
    EXPECT_NEAR(board->canvasAlpha(), 0.02f, 1e-5f);
    Frames(2);
    EXPECT_FALSE(board->isInited());
    EXPECT_FALSE(crayon->completeSent());
}

// A cleaning tool picked up while the finger paints deselects the pen in the middle of its
// stroke. That stroke ends there: its looping sound stops at once, not when the pen is next
// chosen, and the next stroke starts where the finger goes down.
TEST_F(PaintBarToolsTest, AStrokeCutByDeselectingEndsWithItsSound) {
    auto board = Board({0, 0}, {-0.6f, -0.3f, 0, 0.3f, 0.6f});
    auto crayon = Tool<ScribbleTool>("CrayonTool", {-3, 0});
    crayon->painterCanvas = board;
    crayon->check = board->Get<PaintCompleteChecker>();
    crayon->dragingToolSound = std::make_shared<eng::SoundClip>("scratch", 1.0, nullptr);
    Frames();
    Tap({-3, 0});
    ASSERT_EQ(BaseTool::currentTool.get(), crayon);

    eng::Input& input = eng::Input::Of(eng::World::Current());
    input.PointerDown(0, vec2(Screen({-0.8f, 0})));
    Frames();
    for (float x : {-0.68f, -0.64f, -0.6f, -0.56f, -0.52f}) {  // drawn from 12 px on
        input.PointerMove(0, vec2(Screen({x, 0})));
        Frames();
    }
    std::string loop = crayon->m_dragingToolSoundId;
    auto* audio = framework::AudioManager::Instance();
    ASSERT_FALSE(loop.empty());
    ASSERT_TRUE(audio->GetMusicByGUID(loop) && audio->GetMusicByGUID(loop)->isPlaying());

    ScribbleTool::DisableCurrentScribbleTool();  // as a cleaning tool's pick-up does
    Frames();
    EXPECT_TRUE(crayon->m_dragingToolSoundId.empty());
    EXPECT_FALSE(audio->GetMusicByGUID(loop) && audio->GetMusicByGUID(loop)->isPlaying());
    input.PointerUp(0, vec2(Screen({-0.52f, 0})));
    Frames();
    EXPECT_EQ(crayon->check->pointsLeft(), 4u);

    Tap({-3, 0});
    ASSERT_EQ(BaseTool::currentTool.get(), crayon);
    Drag({{0.45f, 0}, {0.75f, 0}});
    EXPECT_EQ(crayon->check->pointsLeft(), 3u);  // the middle ones stay
}

TEST_F(PaintBarToolsTest, TheSpongeErasesOnlyWhileDraggedAndCompletesOnce) {
    auto board = Board({0, 0}, {-0.3f, 0, 0.3f});
    board->Init();
    auto sponge = Tool<ScribbleCleanTool>("SpongeTool", {-2, 0});
    sponge->painterCanvas = {board, nullptr};  // a missing canvas is skipped
    sponge->check = board->Get<PaintCompleteChecker>();
    int completes = 0;
    sponge->OnCheckComplete.Add(nullptr, [&] { ++completes; });
    bool erasingWhileDragged = false;
    sponge->onToolStart().Add(nullptr, [&] { erasingWhileDragged = board->isErase(); });
    Frames();

    Slide({{-2, 0}, {1, 0}});
    EXPECT_TRUE(erasingWhileDragged);
    EXPECT_FALSE(board->isErase());
    EXPECT_EQ(completes, 1);
    board->Get<PaintCompleteChecker>()->Reset();
    Seconds(0.3f);
    Slide({{-2, 0}, {1, 0}});
    EXPECT_EQ(completes, 1);  // never again
}

TEST_F(PaintBarToolsTest, SoapFoamsTheAreaAndTheShowerRinsesItToItsTolerance) {
    eng::Node* tub = eng::Node::Create("Tub");
    auto soap = Tool<FoamTool>("SoapTool", {-2, 0});
    soap->foamAddContainer = tub;
    soap->foamPrefab = "Bubble";
    soap->randomOffset = 0;
    soap->checkData = Row({-0.4f, -0.2f, 0, 0.2f, 0.4f});
    int foamed = 0, rinsed = 0;
    soap->onAddComplete.Add(nullptr, [&] { ++foamed; });
    auto shower = Tool<FoamCleanTool>("ShowerTool", {2, 0});
    shower->foamTools = {soap};
    shower->deviation = 2;
    shower->showProgress = true;
    float atRinse = -1;
    shower->onCleanComplete.Add(nullptr, [&] {
        ++rinsed;
        if (!progress.empty()) atRinse = progress.back().second;
    });
    Frames();
    shower->Get<KGUIDrag>()->triggerRadius = 0.15f;

    Slide({{-2, 0}, {1, 0}});
    EXPECT_EQ(soap->foamCount(), 5);
    EXPECT_EQ(foamed, 1);  // at 0.95 of the points: the fifth bubble
    EXPECT_FLOAT_EQ(progress.back().second, 1 / 0.95f);
    Seconds(0.5f);

    progress.clear();
    Slide({{2, 0}, {-0.05f, 0}});  // takes the three right-hand bubbles: two stay
    EXPECT_EQ(rinsed, 1);
    EXPECT_EQ(soap->foamCount(), 0);  // the rest shrink away with the completion
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back().first, "ShowerTool");
    // Counted from the five bubbles met first: two or fewer left is 0.6 or more.
    EXPECT_GE(atRinse, 0.6f);
    EXPECT_LT(atRinse, 1);
    Seconds(0.5f);
    EXPECT_TRUE(tub->children().empty());
    Slide({{2, 0}, {-2, 0}});  // nothing to rinse: no second completion
    EXPECT_EQ(rinsed, 1);
}

}  // namespace gameplaytest
