// The chapter map: the walker's road from chapter to chapter, a saved chapter off the road, taps
// that name no chapter, a chapter just opened, the sound toggle across a restart, and when the
// rating is offered.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/audio/mixer.h"
#include "engine/physics/collider.h"
#include "framework/audio/audio_manager.h"
#include "framework/pages/map_page.h"
#include "framework/progress/unlock_manager.h"
#include "framework/views/block_layer.h"
#include "pages_fixture.h"

using framework::BlockLayer;
using framework::Loading;
using framework::MapPageManager;
using framework::MapPageViewController;
using framework::UnlockManager;
using frameworktest::PagesTest;

namespace {

// Six nodes one world unit apart along x (chapter n at x = n - 1), locked until the map opens
// them; an object that names no chapter; the sound toggle on the canvas.
const char* kMap = R"(
nodes:
  - name: Main Camera
    Camera: {}
  - name: Map
    MapPageViewController: {container: ., roadLvs: ./Road, sign: ./Sign}
    children:
      - name: Road
        children:
          - name: "L{n}"
            repeat: 6
            at: ["{i}", 0]
            CircleCollider: {radius: 0.3, enabled: false}
            children: [{name: Sparks}, {name: Stand, at: [0, 0.2]}]
      - {name: Lx, CircleCollider: {radius: 0.3}}
      - {name: Sign}
  - name: Canvas
    tag: Canvas
    Canvas: {drawOrder: 10}
    children:
      - name: Bar
        MapUIController: {btnSound: ./Sound, btnHome: ./Home}
        children:
          - {name: Home, rect: {anchors: [0, 1, 0, 1], size: [110, 110]}, at: [70, 80]}
          - {name: Sound, rect: {anchors: [1, 1, 1, 1], size: [110, 110]}, at: [-70, 80], Graphic: {}, Toggle: {}}
  - name: Page
    MapPageManager: {viewController: Map, uiController: Canvas/Bar}
)";

// A road taller than any view: chapters 6 units apart up a map 28 units tall.
const char* kTallMap = R"(
nodes:
  - name: Main Camera
    Camera: {}
  - name: Map
    MapPageViewController: {container: ./Zoom, roadLvs: ./Zoom/Scroll/Road, sign: ./Zoom/Scroll/Sign}
    MapScroll: {content: ./Zoom/Scroll, follow: ./Zoom/Scroll/Sign, halfHeight: 14}
    children:
      - name: Zoom
        children:
          - name: Scroll
            children:
              - name: Road
                children:
                  - name: "L{n}"
                    repeat: 5
                    at: [0, "{i * 6 - 12}"]
                    CircleCollider: {radius: 0.3, enabled: false}
                    children: [{name: Sparks}, {name: Stand}]
              - {name: Sign}
  - {name: Canvas, tag: Canvas, Canvas: {}}
  - {name: Page, MapPageManager: {viewController: Map}}
)";

// Runs the chapter map on small scenes written by the test and hands taps straight to the map's
// controller. A test may start the map several times, so the helpers look their nodes up afresh on
// every call instead of storing them.
class MapTest : public PagesTest {
protected:
    MapTest() {
        // Open input blocks and the data handed between scenes are static, so what an earlier test
        // left behind has to go before the map starts.
        BlockLayer::blocks.clear();
        MapPageManager::sharedData.clear();
        game.CopyContent("framework/templates/BlockLayer2.yaml", "templates/BlockLayer2.yaml");
        game.WriteData("scenes/MapPage.yaml", kMap);
        std::string index;
        // Each clip the map may play gets a stub file and a line in the sound index, made of its
        // path, a tab and a number. The tests check the names of the sounds that were asked for,
        // not what is in the files.
        for (const char* clip :
             {"UI/loading", "UI/shiny", "UI/show", "UI/level_choose", "UI/button_common", "UI/RopeSwing"}) {
            game.WriteData(std::string(clip) + ".wav", "RIFF");
            index += std::string(clip) + ".wav\t0.5\n";
        }
        game.WriteData("sound.index", index);
    }
    // The listener volume belongs to the process: leave it as every other test expects it.
    ~MapTest() override { eng::audio::SetListenerVolume(1); }
    // A run that starts on the map with these saved settings; UnlockManager::Init as at start-up.
    void StartMap(const std::string& settings) {
        // The order matters. The settings must be on disk before UnlockManager::Init reads them,
        // and Init must run before the page starts, because the page places the walker and opens
        // chapters from those values. The view size is also set before the scene is built.
        std::filesystem::create_directories(game.settingsFile().parent_path());
        std::ofstream(game.settingsFile()) << settings;
        eng::Runtime& runtime = game.Start();
        UnlockManager::instance()->Init();
        runtime.SetViewSize(768, 1024);
        ASSERT_TRUE(runtime.Start("MapPage"));
        game.Frames(1);
    }
    eng::World& world() { return game.runtime().world(); }
    MapPageViewController* Map() { return world().Find("Map")->Get<MapPageViewController>(); }
    // This path and the one in Level() fit the small map; the tall map nests its road deeper and
    // needs its own lookups.
    eng::Node* Sign() { return world().Find("Map/Sign"); }
    eng::Node* Level(int n) { return world().Find("Map/Road/L" + std::to_string(n)); }
    // Stand is the second child of a chapter node, after Sparks, so the order of the children in
    // the scene text matters. The walker stops on this point, not on the node's own centre.
    eng::vec3 StandOf(int n) { return Level(n)->child(1)->position(); }
    // An open chapter is one whose collider is enabled, as the scene starts with all of them off.
    bool Touchable(int n) { return Level(n)->Get<eng::Collider>()->enabled(); }
    eng::ui::Toggle* Toggle() { return world().Find("Canvas/Bar/Sound")->Get<eng::ui::Toggle>(); }
    // Goes directly to OnClick without a hit test, so a test can also send a null node or one that
    // could not be touched. Press and release are on the same node, as in a real tap.
    void Tap(eng::Node* node) {
        framework::TouchEvent touch;
        touch.pressObject = touch.pointerOnObject = node;
        Map()->OnClick(&touch);
    }
    // The whole settings file as text, or an empty string if it cannot be opened.
    std::string Saved() {
        std::ifstream in(game.settingsFile());
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
};

}  // namespace

TEST(MapRules, TheWalkerVisitsEveryChapterBetweenInTheOrderOfTheWalk) {
    // Both ends are part of the walk, and a walk to the same chapter is that chapter alone.
    EXPECT_EQ(MapPageViewController::WalkChapters(4, 2), (std::vector<int>{4, 3, 2}));
    EXPECT_EQ(MapPageViewController::WalkChapters(2, 5), (std::vector<int>{2, 3, 4, 5}));
    EXPECT_EQ(MapPageViewController::WalkChapters(3, 3), (std::vector<int>{3}));
}

TEST(MapRules, NodeNamesAndChapterScenes) {
    // The leading letter may differ, but whatever follows it has to be a number to its last
    // character. L4 gives 4 and n12 gives 12, while L2b is refused although a digit follows the
    // letter.
    EXPECT_EQ(MapPageViewController::ChapterOfNode("L4"), 4);
    EXPECT_EQ(MapPageViewController::ChapterOfNode("n12"), 12);
    for (const char* bad : {"", "L", "Lx", "L2b", "Shell"})
        EXPECT_EQ(MapPageViewController::ChapterOfNode(bad), std::nullopt) << bad;
    EXPECT_EQ(MapPageViewController::LevelScene(2), "Level2");
    EXPECT_EQ(MapPageViewController::LevelScene(6), "Level6");
    // Numbers outside 1 to 6 fall back to the first chapter's scene, so a bad saved value still
    // leads to a level.
    for (int other : {0, 1, 7, -2}) EXPECT_EQ(MapPageViewController::LevelScene(other), "Level1") << other;
}

TEST(MapRules, TheRatingIsOfferedOnEveryThirdCompletionUntilItWasUsed) {
    struct Case {
        int completions;
        bool rated;
        bool offered;
    };
    // Zero is a multiple of three too, yet it must not offer the rating; once rated, even 3 and 9
    // offer nothing.
    for (auto c : {Case{0, false, false}, Case{1, false, false}, Case{3, false, true}, Case{4, false, false},
                   Case{6, false, true}, Case{3, true, false}, Case{9, true, false}})
        EXPECT_EQ(MapPageManager::OffersRating(c.completions, c.rated), c.offered)
            << c.completions << (c.rated ? " rated" : "");
}

TEST_F(MapTest, AWalkFromChapterFourToTwoPassesThreeAtHalfASecondAUnitThenLoadsChapterTwo) {
    StartMap("CurrentLv=4\nUnlockMapLevel=6\n");
    Seconds(2.5f);  // the zoom has settled, the nodes have popped in
    EXPECT_EQ(Sign()->position(), StandOf(4));
    Tap(Level(2));
    // One block is up for the length of the walk, so a second tap cannot start another walk on top
    // of it.
    EXPECT_EQ(BlockLayer::blocks.size(), 1u);
    EXPECT_FALSE(Loading::current);
    // Chapters 4 and 3 are one unit apart, which takes 0.5 s, so the walker should be passing
    // chapter 3 now. The slack of 0.05 allows for a frame either way.
    Seconds(0.5f);
    EXPECT_NEAR(Sign()->position().x, StandOf(3).x, 0.05f);
    EXPECT_FALSE(Loading::current);
    Seconds(0.5f);
    // The second unit ends at 1 s; the extra frames leave room for the arrival and the request for
    // the scene that follows it.
    game.Frames(2);
    EXPECT_EQ(Sign()->position(), StandOf(2));
    ASSERT_TRUE(Loading::current);
    EXPECT_EQ(Loading::current->nextScene, "Level2");
    // The choice must be in memory and in the settings file, or a restart would put the walker
    // back on chapter 4.
    EXPECT_EQ(UnlockManager::currentLv, 2);
    EXPECT_NE(Saved().find("CurrentLv=2"), std::string::npos);
}

TEST_F(MapTest, OnAFirstRunTheCurrentChapterLoadsAtOnceWithoutAWalk) {
    StartMap("");
    Seconds(2.5f);
    // With nothing saved, chapter 1 is open and chapter 2 is locked.
    EXPECT_TRUE(Touchable(1));
    EXPECT_FALSE(Touchable(2));
    Tap(Level(1));
    // Checked without a frame in between: the walker already stands on this chapter, so the tap
    // itself asks for the scene.
    ASSERT_TRUE(Loading::current);
    EXPECT_EQ(Loading::current->nextScene, "Level1");
    EXPECT_EQ(Loading::current->delay, 1);
}

TEST_F(MapTest, ASavedChapterOffTheRoadPutsTheWalkerAtTheNearestEnd) {
    struct Case {
        int saved;
        int shown;
    };
    // On a road of six, 9 is brought down to 6, while 0 and -3 are brought up to 1; 5 is on the
    // road and stays.
    for (auto c : {Case{9, 6}, Case{0, 1}, Case{-3, 1}, Case{5, 5}}) {
        // Clears the overlay of the case before, which could otherwise pass for this one's.
        Loading::current = nullptr;
        StartMap("CurrentLv=" + std::to_string(c.saved) + "\nUnlockMapLevel=6\n");
        Seconds(2.5f);
        EXPECT_EQ(Sign()->position(), StandOf(c.shown)) << c.saved;
        Tap(Level(c.shown));  // the chapter it stands on: no walk
        ASSERT_TRUE(Loading::current) << c.saved;
        EXPECT_EQ(Loading::current->nextScene, MapPageViewController::LevelScene(c.shown));
    }
}

TEST_F(MapTest, ATapOnSomethingThatNamesNoChapterLeavesTheInputFree) {
    StartMap("UnlockMapLevel=6\n");
    Seconds(2.5f);
    Tap(world().Find("Map/Lx"));
    // This name does hold a number, but the road ends at chapter 6, so it must be refused as well.
    eng::Node* stray = eng::Node::Create("L9", world().Find("Map"));
    Tap(stray);
    Tap(nullptr);
    // A block left behind by a refused tap would shut the player out of the map, so none may
    // remain, and the sound of a choice must not play either.
    EXPECT_TRUE(BlockLayer::blocks.empty());
    EXPECT_FALSE(Loading::current);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "UI/level_choose"), 0);
}

TEST_F(MapTest, AChapterJustOpenedStaysLockedUntilTheNodesHavePoppedIn) {
    // Stands for the level scene telling the map which chapter was just won. The page removes the
    // entry as it starts, as checked below, so the opening is not shown again on the next visit.
    MapPageManager::sharedData["UnlockedMap"] = 4;
    StartMap("UnlockMapLevel=4\n");
    EXPECT_FALSE(Touchable(4));
    EXPECT_TRUE(Touchable(3));
    EXPECT_FALSE(MapPageManager::sharedData.count("UnlockedMap"));
    // Comes to 0.7 + 0.6 - 0.1 = 1.2 s, just before the sixth node has popped in. After another
    // 0.2 s, at 1.4 s, the chapter must be open.
    Seconds(0.7f + 6 * 0.1f - 0.1f);
    EXPECT_FALSE(Touchable(4));
    Seconds(0.2f);
    EXPECT_TRUE(Touchable(4));
    // The opening sound belongs to the one new chapter; the three that were already open play
    // none.
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "UI/shiny"), 1);
}

TEST_F(MapTest, TheSoundToggleShowsTheSavedSoundMutesAtOnceAndIsRememberedAfterARestart) {
    StartMap("audio=0\n");
    Seconds(0.2f);
    // Ticked means muted, so a saved audio=0 shows as a tick. The file is then compared in full,
    // which would reveal any line added by setting the toggle up.
    EXPECT_TRUE(Toggle()->ticked());  // set from the saved value, without a write
    EXPECT_EQ(Saved(), "audio=0\n");
    // Each change goes two ways at once, to the volume now playing and to the settings file.
    Toggle()->SetTicked(false);
    EXPECT_EQ(framework::AudioManager::Instance()->volume(), 1);
    EXPECT_NE(Saved().find("audio=1"), std::string::npos);
    Toggle()->SetTicked(true);
    EXPECT_EQ(framework::AudioManager::Instance()->volume(), 0);
    EXPECT_NE(Saved().find("audio=0"), std::string::npos);

    // Starts a new runtime by hand instead of through StartMap, which would overwrite the very
    // file this step is meant to read back.
    eng::Runtime& runtime = game.Start();
    runtime.SetViewSize(768, 1024);
    ASSERT_TRUE(runtime.Start("MapPage"));
    Seconds(0.2f);
    EXPECT_TRUE(Toggle()->ticked());
}

TEST_F(MapTest, TheTallMapStaysInTheViewUnderAFingerAndKeepsTheWalkerInTheMiddle) {
    // Replaces the small map written by the constructor, so it has to come before StartMap.
    game.WriteData("scenes/MapPage.yaml", kTallMap);
    // Chapter 3 lies at 2 * 6 - 12 = 0, the middle of the road, so the map needs no shift to
    // centre the walker.
    StartMap("CurrentLv=3\nUnlockMapLevel=5\n");
    Seconds(2.5f);
    eng::Node* scroll = world().Find("Map/Zoom/Scroll");
    eng::Node* sign = world().Find("Map/Zoom/Scroll/Sign");
    EXPECT_NEAR(scroll->localPosition().y, 0, 0.01f);  // the walker in the middle
    // However far a finger drags, an edge of the map stays on the edge of the view.
    float reach = 14 - 5.12f;
    // The reach is half the map's height less half the view's, 14 - 5.12 = 8.88. A drag of 30 in
    // either direction has to stop exactly there.
    auto* scroller = world().Find("Map")->Get<framework::MapScroll>();
    framework::TouchEvent drag;
    drag.detal = {0, -30, 0};
    scroller->OnMove(&drag);
    EXPECT_NEAR(scroll->localPosition().y, -reach, 0.01f);
    drag.detal = {0, 30, 0};
    scroller->OnMove(&drag);
    // The limit is checked after an update this time, so the map also has to stay where the finger
    // left it while nobody walks.
    game.Frames(1);
    EXPECT_NEAR(scroll->localPosition().y, reach, 0.01f);

    eng::Node* fourth = world().Find("Map/Zoom/Scroll/Road/L4");
    Tap(fourth);
    // Chapters 3 and 4 are 6 units apart, a walk of 3 s, so after 1.5 s the walker is at 3 on the
    // road. It still shows at height 0 because the map has moved down by the same amount.
    Seconds(1.5f);  // half way: the map has come back to the walker and follows it
    EXPECT_NEAR(sign->localPosition().y, 3, 0.1f);
    EXPECT_NEAR(sign->position().y, 0, 0.01f);
    // Brings the total to 3.2 s, a little past the end of the walk.
    Seconds(1.7f);
    EXPECT_EQ(sign->position(), fourth->child(1)->position());
    EXPECT_NEAR(sign->position().y, 0, 0.01f);
}

TEST_F(MapTest, TheRatingPopupOpensOnArrivalAfterTheThirdCompletion) {
    // A bare node is enough here, as the test looks for nothing but a node of this name under the
    // canvas.
    game.WriteData("templates/RateUsPopUp.yaml", "name: RateUsPopUp\nrect: {size: [100, 100]}\n");
    StartMap("lv_complete_count=3\n");
    EXPECT_TRUE(world().Find("Canvas/RateUsPopUp"));
    // The same count of completions with the rating already used: the second start must not open
    // the popup.
    StartMap("lv_complete_count=3\nrate_us=1\n");
    EXPECT_FALSE(world().Find("Canvas/RateUsPopUp"));
}
