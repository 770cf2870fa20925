// The chapter page managers: the chapter's number, input blocked while the view preloads, the
// opening story once it has, the tool bar only after the story, and the cached pictures let go
// when any chapter closes, the second one too.
#include "story/chapters/level_page_manager.h"

#include <gtest/gtest.h>

#include "../framework/running_game.h"
#include "framework/register.h"
#include "gameplay/register.h"
#include "log_capture.h"
#include "story/register.h"

namespace {

using Log = std::vector<std::string>;

// A chapter's view: its opening story lasts a second.
class TestChapterView final : public story::ChapterGameView {
public:
    template <class T>
    static void Describe(eng::Type<T>& type) {
        type.template Base<story::ChapterGameView>();
    }
    // The scene builds the view from its registered type, so the log reaches it through this
    // static pointer. The fixture must set it before a scene starts, as ShowStory writes through
    // it unchecked.
    static inline Log* log = nullptr;
    // The blocker count is taken at the moment of the call, so the log itself shows whether input
    // was already free when the story began.
    void ShowStory(std::function<void()> callBack) override {
        log->push_back("story, blockers " + std::to_string(framework::BlockLayer::blocks.size()));
        DelayCall(1, [this, callBack] {
            log->push_back("story ends");
            callBack();
        });
    }
    // The bare co_return makes this a coroutine that finishes without doing anything.
    eng::Routine StartFinishStory() override { co_return; }
};

// A chapter of the family that no game scene has, over the test's own view.
class TestChapterUI final : public story::ChapterGameUI<9> {};
class TestChapterPage final : public story::ChapterPageManager<9, TestChapterView, TestChapterUI> {};

// The number goes only into the type names: 2 gives Level2.LevelPageManager and
// Level2.GameUIController. The view is TestChapterView in every chapter, and FirstBar starts
// inactive so that a test can see it being switched on.
std::string ChapterScene(int n) {
    std::string level = "Level" + std::to_string(n);
    return R"(
nodes:
  - {name: Main Camera, Camera: {}}
  - name: Chapter
    )" + level +
           R"(.LevelPageManager: {}
  - name: GameView
    TestChapterView: {preLoadTextures: [{path: story/far-away.png}]}  # a fetch that takes frames
  - name: Canvas
    tag: Canvas
    Canvas: {}
    )" + level +
           R"(.GameUIController: {}
    children:
      - name: Left_Anchor
        children: [{name: FirstBar, active: false, rect: {size: [100, 500]}}]
)";
}

class ChapterPageTest : public ::testing::Test {
protected:
    ChapterPageTest() {
        framework::RegisterFrameworkTypes();
        gameplay::RegisterGameplayTypes();
        story::RegisterStoryTypes();
        auto& types = eng::TypeRegistry::Instance();
        // The registry outlives the fixture, which is built anew for each test. The three types
        // are added together, so finding one name is enough to skip them all.
        if (!types.Find("TestChapterView")) {
            types.Add<TestChapterView>("TestChapterView");
            types.Add<TestChapterPage>("Level9.LevelPageManager");
            types.Add<TestChapterUI>("Level9.GameUIController");
        }
        TestChapterView::log = &log;
        game.CopyContent("framework/templates/BlockLayer2.yaml", "templates/BlockLayer2.yaml");
        for (int n : {1, 2, 3, 4, 5, 9}) game.WriteData("scenes/Level" + std::to_string(n) + ".yaml", ChapterScene(n));
        game.WriteData("scenes/Other.yaml", "nodes:\n  - {name: Main Camera, Camera: {}}\n");
    }
    ~ChapterPageTest() override {
        // The game stops while the log is still attached, because a story's delayed call writes to
        // it. The blockers are static and would otherwise count in the next test.
        game.Stop();
        TestChapterView::log = nullptr;
        framework::BlockLayer::blocks.clear();
    }
    // A failed ASSERT here leaves only this helper; the calling test carries on.
    void Start(const std::string& scene) {
        eng::Runtime& runtime = game.Start();
        runtime.SetViewSize(768, 1024);
        ASSERT_TRUE(runtime.Start(scene));
    }
    eng::Node* FirstBar() { return game.runtime().world().activeScene().Find("Canvas/Left_Anchor/FirstBar"); }

    frameworktest::RunningGame game;
    storytest::LogCapture capture;
    Log log;
};

TEST_F(ChapterPageTest, TheChapterIsBlockedUntilItsViewHasPreloadedThenTellsItsStoryThenBringsTheBar) {
    Start("Level9");
    auto* page = TestChapterPage::Instance.get();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetLevelIndex(), 9);
    EXPECT_EQ(page->currentLevelIndex, 9);
    ASSERT_TRUE(page->gameViewController);
    ASSERT_TRUE(page->uiController);
    EXPECT_EQ(page->uiController->node()->name(), "Canvas");
    game.Frames(1);
    int blockedFrames = 0;
    // Each pass checks the blocker before running a frame, and the frame that starts the story
    // fills the log and ends the loop. The limit of 120 keeps a story that never starts from
    // hanging the test; the log comparison below then fails.
    for (; log.empty() && blockedFrames < 120; ++blockedFrames) {
        EXPECT_EQ(framework::BlockLayer::blocks.size(), 1u);
        game.Frames(1);
    }
    // With zero passes the blocker would never have been checked.
    EXPECT_GT(blockedFrames, 0);
    EXPECT_TRUE(page->gameViewController->node()->activeItself());
    // The blocker went in the step that started the story.
    EXPECT_EQ(log, (Log{"story, blockers 0"}));
    EXPECT_FALSE(FirstBar()->activeItself());
    game.Frames(60);
    EXPECT_EQ(log, (Log{"story, blockers 0", "story ends"}));
    game.Frames(1);
    EXPECT_TRUE(FirstBar()->activeItself());  // the bar slides in after the story only
}

TEST_F(ChapterPageTest, EveryChapterLetsGoOfTheCachedPicturesWhenItCloses) {
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        Start("Level" + std::to_string(n));
        game.Frames(2);
        // Filled once the chapter is up, so that only its closing can account for the empty
        // caches. They are checked with no frame in between: the release must be done when
        // LoadScene returns.
        framework::BasePageManager::cachedSprite.Set("left/over", std::make_shared<eng::Sprite>());
        framework::BasePageManager::cachedTexture2D.Set("left/over", nullptr);
        game.runtime().world().LoadScene("Other");
        EXPECT_TRUE(framework::BasePageManager::cachedSprite.empty());
        EXPECT_TRUE(framework::BasePageManager::cachedTexture2D.empty());
    }
}

}  // namespace
