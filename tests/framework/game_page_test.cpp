// The game page: its start with and without an overlay, the music from page to page, what it
// finds in its scene, the end of a chapter, the praise voices, the small particle, and the
// advert handlers.
#include <gtest/gtest.h>

#include <fstream>

#include "framework/pages/game_page_manager.h"
#include "framework/progress/unlock_manager.h"
#include "framework/views/block_layer.h"
#include "pages_fixture.h"

using framework::GamePageManager;
using framework::Loading;
using frameworktest::PagesTest;
using frameworktest::SceneWithButton;

namespace {

// Kept outside the page because the scene creates the page from its type name: the first calls
// come before a test can get hold of the object. The fixture empties it for each test.
std::vector<std::string> calls;

class TestPage : public GamePageManager {
public:
    // Naming the base type lets a scene set inherited fields such as bgMusic, and the added field
    // lets it set the level from its text.
    static void Describe(eng::Type<TestPage>& type) { type.Base<GamePageManager>().Field("level", &TestPage::level); }
    int level = -1;
    void Init() override { calls.push_back("Init"); }
    void OnLoadingRemoved() override { calls.push_back("OnLoadingRemoved"); }
    int GetLevelIndex() override { return level; }
};

class TestUILayer : public eng::Component, public framework::GameUILayer {
public:
    static void Describe(eng::Type<TestUILayer>&) {}
};

// Each row is a clip's path, a tab and a number. The fixture writes this as the sound index, since
// the clip files it creates hold nothing but the letters RIFF.
const char* kSounds =
    "Vo/f_great.wav\t1\nVo/f_perfect.wav\t1\nVo/f_welldone.wav\t1\nUI/level_complete.wav\t2.5\n"
    "UI/shiny.wav\t1\nBGM/home.wav\t30\nUI/loading.wav\t2.17\n";

class GamePageTest : public PagesTest {
protected:
    GamePageTest() {
        auto& types = eng::TypeRegistry::Instance();
        // The registry is one shared instance that outlives a single fixture, so the types are
        // added only when an earlier test has not done it already.
        if (!types.Find("TestPage")) {
            types.Add<TestPage>("TestPage");
            types.Add<TestUILayer>("TestUILayer");
        }
        calls.clear();
        // The blocks and the shared data are static and would carry over from one test to the
        // next, like the call list, so all three are emptied before a game starts.
        framework::BlockLayer::blocks.clear();
        GamePageManager::sharedData.clear();
        game.CopyContent("framework/templates/BlockLayer2.yaml", "templates/BlockLayer2.yaml");
        for (const char* clip :
             {"Vo/f_great", "Vo/f_perfect", "Vo/f_welldone", "UI/level_complete", "UI/shiny", "BGM/home"})
            game.WriteData(std::string(clip) + ".wav", "RIFF");
        game.WriteData("sound.index", kSounds);
        game.WriteData("scenes/Page.yaml", Page("{bgMusic: BGM/home}"));
        game.WriteData("scenes/Page2.yaml", Page("{bgMusic: BGM/home}"));
    }
    // Builds the scene's text around one page node. `fields` goes inside the braces of a YAML map,
    // and `extra` is appended as it is, so it must bring its own indentation and its final line
    // break.
    static std::string Page(const std::string& fields, const std::string& extra = "") {
        return SceneWithButton("  - {name: Page, TestPage: " + fields + "}\n" + extra);
    }
    // Gives null when there is no current page or it is of another type, which is why some tests
    // assert it before use.
    TestPage* ThePage() { return dynamic_cast<TestPage*>(GamePageManager::gamePageInstance.get()); }
    int Count(const std::string& sound) { return static_cast<int>(std::count(sounds.begin(), sounds.end(), sound)); }
};

}  // namespace

TEST_F(GamePageTest, APageStartedWithoutAnOverlayStartsRightAfterInit) {
    StartOn("Page");
    EXPECT_EQ(calls, (std::vector<std::string>{"Init", "OnLoadingRemoved"}));
    ASSERT_TRUE(ThePage());
    EXPECT_TRUE(ThePage()->preLoaded());
    EXPECT_EQ(Count("BGM/home"), 1);
    EXPECT_EQ(ThePage()->currentLevelIndex, -1);
}

TEST_F(GamePageTest, APageTakesTheOverlayDownAndStartsOnceItIsGoneAndTheMusicGoesOn) {
    StartOn("Page");
    // Starting the first page has already logged both calls; they are dropped so that the list
    // shows the second page alone.
    calls.clear();
    Loading::Create("Page2", 0);
    ASSERT_GT(Until("Page2"), 0);
    game.Frames(1);
    // One frame after the change the page has been initialised but not yet started, because the
    // overlay is still up and still takes the touch in the middle. The start follows within the
    // next 0.25 s, when the overlay is gone.
    EXPECT_EQ(calls, std::vector<std::string>{"Init"});
    EXPECT_TRUE(Loading::current);
    EXPECT_EQ(AtMiddle(), "Block");
    Seconds(0.25f);
    EXPECT_EQ(calls, (std::vector<std::string>{"Init", "OnLoadingRemoved"}));
    EXPECT_FALSE(Loading::current);
    EXPECT_EQ(AtMiddle(), "Play");
    EXPECT_EQ(ThePage()->node()->scene()->name(), "Page2");
    EXPECT_EQ(Count("BGM/home"), 1);  // the same music, not started again
}

TEST_F(GamePageTest, AtWakeThePageFindsItsParticlesViewAndUILayer) {
    game.WriteData("scenes/Chapter.yaml",
                   "nodes:\n"
                   "  - {name: Page, TestPage: {level: 3}}\n"  // before what it looks for
                   "  - {name: leveldone, Particles: {playAtStart: false}}\n"
                   "  - {name: tool_small, Particles: {playAtStart: false}}\n"
                   "  - {name: GameView, BaseView: {}}\n"
                   "  - {name: Canvas, tag: Canvas, Canvas: {}, TestUILayer: {}}\n");
    StartOn("Chapter");
    TestPage* page = ThePage();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->levelfinishParticle->node()->name(), "leveldone");
    EXPECT_EQ(page->quanpingsmallParticle->node()->name(), "tool_small");
    // The scene has no node for this particle, so the field stays empty and the page still wakes
    // normally.
    EXPECT_FALSE(page->quanpingParticle);
    EXPECT_EQ(page->baseGameViewController->node()->name(), "GameView");
    EXPECT_EQ(page->baseGameUIController->node()->name(), "Canvas");
    EXPECT_EQ(page->currentLevelIndex, 3);
    page->ShowFingerTip({1, 1, 0});  // no finger on this page: nothing happens
    page->HideFingerTip();
}

TEST_F(GamePageTest, AChapterDoneRaisesTheMapOnlyWhenItOpensANewOneAndGoesBackToTheMap) {
    std::filesystem::create_directories(game.settingsFile().parent_path());
    // The progress is put into the settings file before the game starts. Level 3 is then the
    // highest one open, so finishing chapter 3 opens level 4, while chapter 2 lies below it.
    std::ofstream(game.settingsFile()) << "UnlockMapLevel=3\n";
    game.WriteData("scenes/Chapter3.yaml", Page("{level: 3}"));
    game.WriteData("scenes/Chapter2.yaml", Page("{level: 2}"));
    StartOn("Chapter3");
    auto* progress = framework::UnlockManager::instance();
    ThePage()->SetLevelComplete();
    EXPECT_EQ(progress->GetUnlockMapLevel(), 4);
    // at() throws when the entry is missing and any_cast throws when it is not an int, so this
    // line checks the key and the stored type along with the value.
    EXPECT_EQ(std::any_cast<int>(GamePageManager::sharedData.at("UnlockedMap")), 4);
    EXPECT_EQ(progress->GetLvCompleteCount(), 1);
    EXPECT_EQ(Count("UI/level_complete"), 1);
    game.Frames(1);
    EXPECT_EQ(AtMiddle(), "Sheet");  // blocked for 2 s
    // With the frame already run this makes 115 frames, about 1.92 s, still inside the block. The
    // 9 frames after it reach about 2.07 s, when the loading towards the map must exist and the
    // block must be gone.
    Seconds(1.9f);
    EXPECT_FALSE(Loading::current);
    Seconds(0.15f);
    ASSERT_TRUE(Loading::current);
    EXPECT_EQ(Loading::current->nextScene, "MapPage");
    EXPECT_EQ(Loading::current->delay, 0.5f);
    EXPECT_TRUE(framework::BlockLayer::blocks.empty());

    // The entry left by chapter 3 is removed, so an empty map at the end proves that chapter 2
    // stored nothing. The completion count still rises, as it counts every finished chapter.
    GamePageManager::sharedData.clear();
    StartOn("Chapter2");
    ThePage()->SetLevelComplete();
    EXPECT_EQ(progress->GetUnlockMapLevel(), 4);
    EXPECT_TRUE(GamePageManager::sharedData.empty());
    EXPECT_EQ(progress->GetLvCompleteCount(), 2);
}

TEST_F(GamePageTest, PraiseComesOnTheFirstRequestAndEveryThirdNeverTheSameTwice) {
    StartOn("Page");
    TestPage* page = ThePage();
    auto praise = [&] {
        std::vector<std::string> out;
        for (auto& s : sounds)
            if (s.rfind("Vo/", 0) == 0) out.push_back(s);
        return out;
    };
    std::vector<size_t> heardAt;
    for (int call = 1; call <= 30; ++call) {
        // The list of praises is compared before and after each call, which records the number of
        // the call that was heard. Thirty calls give 1, 4, 7 and so on up to 28: ten praises.
        size_t before = praise().size();
        page->PlayRandomSound();
        if (praise().size() > before) heardAt.push_back(static_cast<size_t>(call));
    }
    EXPECT_EQ(heardAt, (std::vector<size_t>{1, 4, 7, 10, 13, 16, 19, 22, 25, 28}));
    auto heard = praise();
    for (size_t i = 1; i < heard.size(); ++i) EXPECT_NE(heard[i], heard[i - 1]);
    page->ResetSoundRandCount();
    page->PlayRandomSound();
    EXPECT_EQ(praise().size(), heard.size() + 1);

    // With one clip in the list the rule against repeats has to give way: three immediate requests
    // play it three times. Together with the praise after the reset that makes four more than
    // before, and an empty list adds none.
    page->SetSounds({"Vo/f_great"});
    for (int i = 0; i < 3; ++i) page->PlayRandomSoundImmediately();
    EXPECT_EQ(praise().size(), heard.size() + 4);
    page->SetSounds({});
    page->PlayRandomSoundImmediately();
    EXPECT_EQ(praise().size(), heard.size() + 4);
}

TEST_F(GamePageTest, EachNewSmallParticleIsACopyThatGoesAfterItsLifetime) {
    game.WriteData("scenes/Chapter.yaml",
                   Page("{}", "  - {name: tool_small, Particles: {playAtStart: false, lifeSpan: [0.5, 1]}}\n"));
    StartOn("Chapter");
    TestPage* page = ThePage();
    // Counts the root nodes that bear the particle's name and takes one off for the original. This
    // relies on a copy keeping the name and standing at the root of the scene.
    auto copies = [&] {
        int n = 0;
        for (auto& root : game.runtime().world().activeScene().roots()) n += root->name() == "tool_small";
        return n - 1;
    };
    page->PlayQuanpingsmallParticleAt({1, 0, 0}, true);
    Seconds(0.5f);
    page->PlayQuanpingsmallParticleAt({-1, 0, 0}, true);
    game.Frames(1);
    EXPECT_EQ(copies(), 2);
    EXPECT_EQ(Count("UI/shiny"), 2);
    // The longest lifetime is 1 s. After this wait the first copy is just over 1 s old and gone,
    // while the second is just over 0.5 s old; the next half second ends that one too.
    Seconds(0.5f);
    EXPECT_EQ(copies(), 1);
    Seconds(0.5f);
    EXPECT_EQ(copies(), 0);
    // With false no copy is made: the original particle itself is moved to the point and played.
    page->PlayQuanpingsmallParticleAt({0, 2, 0}, false);
    EXPECT_EQ(page->quanpingsmallParticle->node()->position(), eng::vec3(0, 2, 0));
    EXPECT_TRUE(page->quanpingsmallParticle->isPlaying());
}

TEST_F(GamePageTest, TimeStandsStillAroundAnInterstitialOnly) {
    StartOn("Page");
    TestPage* page = ThePage();
    // The pace is read after each call, so the cross-promotion advert must leave it at 1, the
    // interstitial must set it to 0, and its removal must bring back 1.
    page->OnAdsShowHandler(framework::AdType::AdTypeCrosspromoAds);
    EXPECT_EQ(game.runtime().world().time().pace, 1);
    page->OnAdsShowHandler(framework::AdType::AdTypeInterstitialAds);
    EXPECT_EQ(game.runtime().world().time().pace, 0);
    page->OnAdsRemoveHandler(framework::AdType::AdTypeInterstitialAds);
    EXPECT_EQ(game.runtime().world().time().pace, 1);
}
