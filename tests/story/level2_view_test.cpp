// Chapter 2's view and stories: the praise voices on one shared counter, the opening's cues by the
// lines still to come and its two lines that go on by themselves, the middle story that hides
// before its last line, the fog and the seal that give way to a held tool, and two faults mended:
// a skipped middle story no longer leaves the bar hidden after the potion, and two runes placed
// together open the door once.
#include "story/chapter2/level2_view.h"

#include "../engine/rig_fixture.h"
#include "chapter_fixture.h"
#include "engine/physics/collider.h"

namespace {

using eng::Node;
using eng::vec3;
using story::Level2::GameViewController;
using storytest::Sounds;

// Every animation a step of the chapter waits for, each a fifth of a second, on one bone.
const char* kStepsRig = R"(
bones: [{name: root}]
animations:
  - {name: 28-Min2, duration: 0.2}
  - {name: new, duration: 0.2}
  - {name: 4work, duration: 0.2}
  - {name: 5work, duration: 0.2}
  - {name: 6standby, duration: 1, loop: 0}
  - {name: 7standby, duration: 1, loop: 0}
)";

class Level2ViewTest : public storytest::ChapterFixture {
protected:
    // The chapter's page, view and UI layer, the UI with its first bar and the five tools.
    void MakePage() {
        view = Node::Create("GameView")->Add<GameViewController>();
        Node* canvas = Node::Create("Canvas");
        canvas->Add<eng::ui::Canvas>();
        Node* anchor = Node::Create("Left_Anchor", canvas);
        firstBar = Node::Create("FirstBar", anchor);
        firstBar->Activate(false);
        for (const char* name : {"ScrollTool", "RoadTool", "WallTool", "PosionTool", "ReleaseTool"}) {
            Node* tool = Node::Create(name, firstBar);
            tool->Add<gameplay::KGUIDrag>();
            tool->Add<gameplay::UIToolCompleteCheck>();
            view->tools.emplace_back(tool->Get<gameplay::KGUIDrag>());
        }
        canvas->Add<story::Level2::GameUIController>();
        Node::Create("Chapter")->Add<story::Level2::LevelPageManager>();
        game.Frames(1);
        // The page brings the bar in at once (there is no opening here): away with it again.
        Seconds(2);
        story::Level2::LevelPageManager::Instance->uiController->HideFirstBar();
        Seconds(1);
        ASSERT_FALSE(firstBar->activeItself());
    }
    void MakeView() { view = Node::Create("GameView")->Add<GameViewController>(); }

    // Its characters one rig that has every step's animation.
    template <class Story>
    Story* MakeStory(const std::string& name, const std::string& rows) {
        auto* story = ChapterFixture::MakeStory<Story>(view->node(), name, rows,
                                                       [this](Node* node) { Rig(Node::Create("Cast", node)); });
        game.Frames(1);
        Asked();
        return story;
    }
    eng::Armature* Rig(Node* node) {
        auto* rig = node->Add<eng::Armature>();
        rig->SetRig(rigtest::LoadRig(kStepsRig));
        return rig;
    }

    GameViewController* view = nullptr;
    Node* firstBar = nullptr;
};

// Which calls speak: the plain praise when the count before it was even, the other unless the
// count after it is a multiple of three; both move the one counter.
TEST_F(Level2ViewTest, PraiseFollowsTheSharedCounter) {
    MakeView();
    struct Case {
        std::string calls;  // f: OnGoodfMusic, F: OnGoodffMusic
        std::string speaks;
    };
    for (const Case& c : {Case{"fffff", "x.x.x"}, Case{"FFFFFFFFF", "xx.xx.xx."}, Case{"fFFf", "xx.."}}) {
        view->goodMusicIndex = 0;
        std::string heard;
        for (char call : c.calls) {
            call == 'f' ? view->OnGoodfMusic() : view->OnGoodffMusic();
            heard += Asked().empty() ? '.' : 'x';
        }
        EXPECT_EQ(heard, c.speaks) << c.calls;
    }
}

// Seven lines: the third hears the trick, the fourth the storm and its rocks, the fifth the dark
// spell; the first two and the last two none.
TEST_F(Level2ViewTest, TheOpeningsCuesGoByTheLinesStillToCome) {
    MakeView();
    std::string rows;
    for (int i = 1; i <= 7; ++i) rows += "None,Narrator,,Vo/" + std::to_string(i) + ",\"Line.\",,,,\n";
    auto* opening = MakeStory<story::Level2::LevelStartStory>("Opening", rows);
    opening->StartStory();
    Seconds(1);
    EXPECT_EQ(Asked(), Sounds{"Vo/1"});
    const std::vector<Sounds> expected = {
        {"Vo/2"},
        {"Vo/3", "Sounds/LV1/Ondine_trick", "Sounds/LV1/m8", "Sounds/LV3/wand7", "Sounds/LV4/thunder"},
        {"Sounds/LV3/wand1", "Vo/4", "Sounds/LV4/thunder", "Sounds/LV1/stone_fall", "Sounds/LV1/stone_fall",
         "Sounds/LV1/stone_fall"},
        {"Vo/5", "Sounds/LV1/dark_magic"},
        {"Vo/6"},
        {"Vo/7"},
    };
    for (Sounds line : expected) {
        opening->Skip();
        Seconds(8);
        std::sort(line.begin(), line.end());
        EXPECT_EQ(AskedSorted(), line);
    }
}

// The trick goes on 8.667 s after it began, even when the child moved on in between: the
// opening then skips one more line.
TEST_F(Level2ViewTest, TheTrickGoesOnByItselfEvenAfterNext) {
    MakeView();
    view->startStory = MakeStory<story::Level2::LevelStartStory>(
        "Opening",
        "None,Ondine,,,,28-Min2,,,\nNone,Narrator,,Vo/two,\"Two.\",,,,\nNone,Narrator,,Vo/three,\"Three.\",,,,\n"
        "None,Narrator,,Vo/four,\"Four.\",,,,\n");
    view->ShowStory([] {});
    Seconds(1);
    Asked();
    view->startStory->node()->Message("Skip");
    Seconds(1);
    EXPECT_EQ(Count("Vo/two"), 1);
    Seconds(7.2f);
    EXPECT_EQ(Count("Vo/three"), 1) << "the trick's own timer moved the story on once more";
}

// An opening that ends while its caption is still typing takes the caption with it at once.
TEST_F(Level2ViewTest, AnOpeningThatEndsTakesItsCaption) {
    MakeView();
    Node* canvas = Node::Create("Canvas");
    canvas->Add<eng::ui::Canvas>();
    view->text = Node::Create("Caption", canvas)->Add<eng::ui::Text>();
    view->startStory = MakeStory<story::Level2::LevelStartStory>("Opening", "None,Narrator,,Vo/1,\"One.\",,,,\n");
    eng::Ref<Node> caption(view->text->node());
    view->ShowStory([] {});
    Seconds(1);
    ASSERT_TRUE(caption) << "still typing";
    view->startStory->node()->Message("SkipAll");
    game.Frames(1);
    EXPECT_FALSE(caption);
}

// The sealed cave closes with its own sounds and goes on after six seconds.
TEST_F(Level2ViewTest, TheSealedCaveGoesOnAfterItsChains) {
    MakeView();
    view->startStory = MakeStory<story::Level2::LevelStartStory>(
        "Opening", "None,Ondine,,,,new,,,\nNone,Narrator,,Vo/after,\"After.\",,,,\n");
    view->ShowStory([] {});
    Seconds(5.8f);
    Sounds heard = Asked();
    for (const char* path : {"Sounds/lv2/seal", "Sounds/lv2/struggle1", "Sounds/lv2/struggle2", "Sounds/lv2/chain"})
        EXPECT_NE(std::find(heard.begin(), heard.end(), path), heard.end()) << path;
    EXPECT_EQ(std::find(heard.begin(), heard.end(), "Vo/after"), heard.end());
    Seconds(1);
    EXPECT_EQ(Count("Vo/after"), 1);
}

// Five lines (cues go by the lines not yet started): the first next brings Ondine's glow; after
// the fourth the story hides and the bar comes back; StartText tells the fifth and shows the
// story again.
TEST_F(Level2ViewTest, TheMiddleStoryWaitsBeforeItsLastLine) {
    MakePage();
    std::string rows;
    for (int i = 1; i <= 5; ++i) rows += "None,Tessa,,Vo/m" + std::to_string(i) + ",\"Line.\",,,,\n";
    auto* mid = MakeStory<story::Level2::LevelMidStory>("Mid", rows);
    view->midStory = mid;
    mid->StartStory();
    Seconds(1);
    EXPECT_EQ(Asked(), Sounds{"Vo/m1"});
    mid->Skip();
    Seconds(1);
    EXPECT_EQ(AskedSorted(), (Sounds{"Sounds/LV2/magic1", "Vo/m2"}));
    for (int line = 3; line <= 4; ++line) {
        mid->Skip();
        Seconds(1);
        EXPECT_EQ(Asked(), Sounds{"Vo/m" + std::to_string(line)});
    }
    EXPECT_FALSE(firstBar->activeItself());
    mid->Skip();
    Seconds(1);
    EXPECT_EQ(mid->node()->localScale(), vec3(0)) << "hidden until the potion is ready";
    EXPECT_TRUE(firstBar->activeItself()) << "the bar is back for the potion";
    EXPECT_EQ(Count("Vo/m5"), 0) << "the last line waits";
    mid->StartText();
    Seconds(1);
    EXPECT_EQ(Asked(), Sounds{"Vo/m5"});
    EXPECT_EQ(mid->node()->localScale(), vec3(1));
}

// Held over its target, the fan clears the fog in 3 s (alpha 1 to 0.1 at 0.3 a second) with the
// bar at 0.9, and the wand breaks the seal in 2.25 s (0.9 at 0.4 a second).
TEST_F(Level2ViewTest, TheFogAndTheSealGiveWayToAHeldTool) {
    MakeView();
    Node* canvas = Node::Create("Canvas");
    canvas->Add<eng::ui::Canvas>();
    Node* fog = Node::Create("Fog", canvas);
    fog->Add<eng::ui::Image>();
    auto* fogHit = fog->Add<eng::BoxCollider>();
    Node* bar = Node::Create("Bar", canvas);
    bar->Activate(false);
    auto* fill = Node::Create("Fill", bar)->Add<eng::ui::Image>();
    auto* progress = canvas->Add<framework::ProgressIndicator>();
    progress->background = bar->Add<eng::ui::Image>();
    progress->progress = fill;
    view->progress = progress;
    view->fogImg = fog->Get<eng::ui::Image>();
    auto* fan = Node::Create("ClearFogTool", canvas)->Add<gameplay::CollisionTriggerTool>();
    fan->m_currentCollider = fogHit;
    game.Frames(1);
    eng::Ref<Node> fogRef(fog);
    int frames = 0;
    while (fogRef && frames < 400) {
        view->OnToolClearFogHover(fan);
        game.Frames(1);
        ++frames;
    }
    EXPECT_NEAR(frames / 60.0f, 3.0f, 0.05f);
    EXPECT_NEAR(fill->fillPart, 0.9f, 0.006f) << "the fog's bar ends at 0.9";

    Node* seal = Node::Create("Seal", canvas);
    seal->SetLocalScale(vec3(1, 1, 0));
    auto* wand = Node::Create("wandTool", canvas)->Add<gameplay::CollisionTriggerTool>();
    wand->m_currentCollider = seal->Add<eng::BoxCollider>();
    game.Frames(1);
    frames = 0;
    while (seal->localScale().z < 0.9f && frames < 400) {
        view->OnToolwandHover(wand);
        game.Frames(1);
        ++frames;
    }
    EXPECT_NEAR(frames / 60.0f, 2.25f, 0.05f);
}

// Fixed: a middle story the child skipped is gone by the end of the potion, and telling its last
// line reached nothing, so the bar stayed hidden and the last tool could not be reached.
TEST_F(Level2ViewTest, ASkippedMiddleStoryLeavesTheBarForTheLastTool) {
    MakePage();
    auto* mid = MakeStory<story::Level2::LevelMidStory>("Mid",
                                                        "None,Tessa,,Vo/m1,\"One.\",,,,\n"
                                                        "None,Tessa,,Vo/m2,\"Two.\",,,,\n");
    view->midStory = mid;
    mid->StartStory();
    Seconds(0.5f);
    mid->SkipAll();
    game.Frames(2);
    ASSERT_FALSE(view->midStory);
    Node* shelf = Node::Create("Bottle");
    Node* bottle = Node::Create("Bottle3Tool", shelf);
    bottle->Add<gameplay::KGUIDrag>();
    auto* check = bottle->Add<gameplay::UIToolCompleteCheck>();
    Rig(bottle);
    for (int shake = 0; shake < 3; ++shake) {
        view->OnToolBottle3Click(check);
        Seconds(0.5f);
    }
    Seconds(6);
    EXPECT_TRUE(firstBar->activeItself()) << "the bar waits for the release";
    EXPECT_TRUE(framework::BlockLayer::blocks.empty());
}

// Fixed: the last two runes placed within 0.3 s both found none left, and the door opened (and
// the tool was done) twice.
TEST_F(Level2ViewTest, TwoRunesPlacedTogetherOpenTheDoorOnce) {
    MakeView();
    Node* backgrounds = Node::Create("Backgrounds");
    view->bg = backgrounds;
    Rig(Node::Create("hole", backgrounds));
    view->rune = 2;
    std::vector<gameplay::CollisionTriggerTool*> runes;
    for (const char* name : {"rune9Tool", "rune10Tool"}) {
        auto* outline = Node::Create(std::string(name) + "Outline")->Add<eng::BoxCollider>();
        auto* rune = Node::Create(name)->Add<gameplay::CollisionTriggerTool>();
        rune->m_currentCollider = outline;
        runes.push_back(rune);
    }
    game.Frames(1);
    Asked();
    for (auto* rune : runes) view->OnToolRuneHover(rune);
    Seconds(2);
    EXPECT_EQ(Count("Sounds/lv1/open_door"), 1);
}

}  // namespace
