// Chapter 3's view and stories: the praise, the chimes and the test's answers; the cues the two
// stories play by the lines they have left, and the wand's flash that a quick skip cancels; a
// finish that completes the chapter once, whatever its timer does; the door's stickers, the
// ninth restyling the first and one taken off leaving at once; the road grid's edge cells.
#include "story/chapter3/level3_view.h"

#include <gtest/gtest.h>

#include "../framework/running_game.h"
#include "framework/audio/audio_manager.h"
#include "framework/register.h"
#include "gameplay/register.h"
#include "log_capture.h"
#include "story/chapter3/level3_seats.h"
#include "story/register.h"

namespace {

using story::Level3::GameViewController;
using Sounds = std::vector<std::string>;

// A page that counts the chapter's completions.
class CountingPage final : public framework::GamePageManager {
public:
    static void Describe(eng::Type<CountingPage>& type) { type.Base<framework::GamePageManager>(); }
    void SetLevelComplete() override { ++completions; }
    void OnWake() override {}
    void OnFirstFrame() override {}
    int completions = 0;
};

class Level3ViewTest : public ::testing::Test {
protected:
    Level3ViewTest() {
        framework::RegisterFrameworkTypes();
        gameplay::RegisterGameplayTypes();
        story::RegisterStoryTypes();
        if (!eng::TypeRegistry::Instance().Find("CountingPage"))
            eng::TypeRegistry::Instance().Add<CountingPage>("CountingPage");
        game.WriteData("templates/BlockLayer2.yaml", "name: BlockLayer2\nBlockLayer: {}\n");
        // A sticker as the door's template makes it, with a rig that has only its animation.
        game.WriteData("rigs/sticker.yaml",
                       "bones:\n  - {name: root}\nanimations:\n  - {name: stickers_choose, duration: 0.5}\n");
        game.WriteData("templates/test-sticker.yaml",
                       "name: Sticker\nCircleCollider: {radius: 0.5}\nSpriteDrag: {}\nSpriteDragHoverListener: {}\n"
                       "children:\n  - {name: Rig, Armature: {rig: rigs/sticker.yaml}}\n");
        game.Start();
        eng::Node::Create("[AudioManager]")->Add<framework::AudioManager>();
        view = eng::Node::Create("GameView")->Add<GameViewController>();
    }
    ~Level3ViewTest() override {
        framework::GamePageManager::gamePageInstance = nullptr;
        framework::BlockLayer::blocks.clear();
    }
    // The sounds asked for since the last call: they are missing here, so each is a warning.
    Sounds Asked() {
        Sounds out;
        for (auto& w : log.warnings)
            if (auto at = w.find("Sound not found: "); at != std::string::npos) out.push_back(w.substr(at + 17));
        log.warnings.clear();
        return out;
    }
    static bool Has(const Sounds& sounds, const std::string& path) {
        return std::find(sounds.begin(), sounds.end(), path) != sounds.end();
    }
    void Seconds(float s) { game.Frames(static_cast<int>(s * 60 + 0.5f)); }
    // A story of the given kind, lines line1 .. lineN with no words, under the view.
    template <class Story>
    Story* MakeStory(const std::string& name, int lines, const std::string& firstAnimation = {}) {
        std::string text = "direction,role,delay,filePath,text,animation,endAnimation,interaction,soundEffects\n";
        for (int i = 1; i <= lines; ++i)
            text +=
                "None,Narrator,,Vo/line" + std::to_string(i) + ",\"Line.\"," + (i == 1 ? firstAnimation : "") + ",,,\n";
        eng::Node* node = eng::Node::Create(name, view->node());
        node->Activate(false);
        if (!firstAnimation.empty()) {
            std::vector<std::string> errors;
            auto rig = eng::RigData::Parse(
                "bones:\n  - {name: root}\nanimations:\n  - {name: " + firstAnimation + ", duration: 12}\n",
                "show.yaml", {}, &errors);
            eng::Node::Create("Show", node)->Add<eng::Armature>()->SetRig(rig);
        }
        auto* story = node->Add<Story>();
        story->dialogueCsv =
            std::make_shared<eng::TextAsset>(name + ".csv", std::vector<uint8_t>(text.begin(), text.end()));
        node->Activate(true);
        game.Frames(1);
        return story;
    }

    frameworktest::RunningGame game;
    storytest::LogCapture log;
    GameViewController* view = nullptr;
};

TEST_F(Level3ViewTest, PraiseChimesAndAnswersGoInTurn) {
    for (int i = 0; i < 6; ++i) view->OnGoodfMusic();
    EXPECT_EQ(Asked(),
              (Sounds{"Vo/f_perfect", "Vo/f_great", "Vo/f_beautiful", "Vo/f_goodchoice", "Vo/f_iloveit", "Vo/f_nice"}));
    view->OnGoodffMusic();  // the shared counter: 7, one of the first three
    EXPECT_EQ(Asked(), Sounds{"Vo/f_perfect"});

    for (int i = 0; i < 11; ++i) view->PlayMagicLoop();
    Sounds chimes;
    for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1}) chimes.push_back("Magic/magic" + std::to_string(n));
    EXPECT_EQ(Asked(), chimes);

    view->MakeRightChooze();  // one counter for both answers
    view->MakeWrongChooze();
    view->MakeRightChooze();
    EXPECT_EQ(Asked(), (Sounds{"Vo/77-7-1", "Vo/77-6", "Vo/77-7-1"}));
}

TEST_F(Level3ViewTest, TheOpeningPlaysTheNextLinesCuesAndEndsWithoutAny) {
    auto* opening = MakeStory<story::Level3::LevelStartStory>("Opening", 13);
    bool ended = false;
    opening->OnStoryEnd.Add(nullptr, [&] { ended = true; });
    opening->StartStory();
    Seconds(0.5f);
    Asked();
    opening->Skip();  // 12 lines left: the magic of the legs
    Seconds(0.2f);
    Sounds cues = Asked();
    for (const char* cue : {"Magic/magic_light", "Magic/star3", "sounds/Lv2/walk"}) EXPECT_TRUE(Has(cues, cue)) << cue;
    EXPECT_TRUE(Has(cues, "Vo/line2"));
    for (int i = 0; i < 11; ++i) {
        opening->Skip();
        Seconds(0.2f);
    }
    Asked();
    opening->Skip();  // none left
    EXPECT_TRUE(ended);
    EXPECT_TRUE(Asked().empty());
}

TEST_F(Level3ViewTest, ASecondSkipSoonAfterOndineArrivesCancelsTheWandsFlash) {
    for (float wait : {2.f, 1.f}) {
        SCOPED_TRACE(wait);
        auto* finish = MakeStory<story::Level3::LevelFinishStory>("Finish", 13);
        finish->StartStory();
        Seconds(0.5f);
        finish->Skip();  // 12 left
        Seconds(wait);
        const bool flashed = Has(Asked(), "Sounds/LV3/wand5");
        finish->Skip();
        Seconds(1.5f);
        EXPECT_EQ(flashed || Has(Asked(), "Sounds/LV3/wand5"), wait > 1.7f);
        eng::Destroy(finish->node());
        game.Frames(1);
    }
}

// Fixed: the wand's timer skipped the finish story again after it had ended, and the chapter
// was completed, and counted, twice.
TEST_F(Level3ViewTest, TheFinishCompletesTheChapterOnceThoughItsTimerComesLater) {
    auto* page = eng::Node::Create("Page")->Add<CountingPage>();
    framework::GamePageManager::gamePageInstance = page;
    auto* finish = MakeStory<story::Level3::LevelFinishStory>("Finish", 1, "60_1");
    finish->node()->SetLocalScale(eng::vec3(0));
    view->finishStory = finish;
    view->StartRoutine(view->StartFinishStory());
    Seconds(3.2f);  // the waits, and the first line with its show
    ASSERT_TRUE(Has(Asked(), "Vo/line1"));
    finish->Skip();  // the child goes on: no line is left, the story ends
    EXPECT_EQ(page->completions, 1);
    Seconds(11);  // the show's 10 s timer skips the story that has ended
    EXPECT_EQ(page->completions, 1);
}

class Level3DoorTest : public Level3ViewTest {
protected:
    Level3DoorTest() {
        view->bg = eng::Node::Create("Door");
        stickers = eng::Node::Create("stickers", view->bg.get());
        view->stickerTemplate = "test-sticker";
    }
    // Picks sticker n from the bar; the icon's name gives the number.
    void Pick(int n) {
        eng::Node* icon = eng::Node::Create("Icon_" + std::to_string(n));
        view->OnChangeSticker(icon);
        eng::Destroy(icon);
    }
    eng::Armature* Rig(int child) { return stickers->child(child)->FindBelow<eng::Armature>(); }
    // Which stickers were styled since the last call.
    std::vector<int> Styled() {
        std::vector<int> out;
        for (int i = 0; i < stickers->childCount(); ++i) {
            if (Rig(i)->currentIndex() >= 0) out.push_back(i);
            Rig(i)->Stop();
        }
        return out;
    }
    eng::Node* stickers = nullptr;
};

TEST_F(Level3DoorTest, EightStickersGoOnTheDoorAndLaterPicksRestyleThemOldestFirst) {
    for (int n = 1; n <= 8; ++n) Pick(n);
    EXPECT_EQ(stickers->childCount(), 8);
    EXPECT_EQ(Styled(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    Pick(9);
    EXPECT_EQ(Styled(), std::vector<int>{0});
    Pick(10);
    EXPECT_EQ(Styled(), std::vector<int>{1});
    EXPECT_EQ(stickers->childCount(), 8);
    EXPECT_EQ(view->countSticker, 10);
}

// Fixed: a sticker taken off the door stayed among the placed ones while it shrank, so a pick
// in that time styled the dying sticker and the new one was left plain.
TEST_F(Level3DoorTest, AStickerTakenOffLeavesAtOnceAndThePickAfterItAddsOne) {
    for (int n = 1; n <= 8; ++n) Pick(n);
    Styled();
    eng::Ref<eng::Node> dying(stickers->child(7));
    view->OnToolStickerHoverOut(dying.get());
    EXPECT_EQ(view->countSticker, 7);
    EXPECT_EQ(stickers->childCount(), 7) << "it no longer counts among the placed stickers";
    Pick(3);  // within the 0.3 s it takes to go
    ASSERT_EQ(stickers->childCount(), 8);
    EXPECT_EQ(Styled(), std::vector<int>{7}) << "the new sticker, not the dying one";
    Seconds(0.5f);
    EXPECT_FALSE(dying);
}

// Fixed: a cell on the grid's edge looked for the cell before it out of the grid, or on the far
// side of the column before, and was not freed when that one showed a piece.
TEST_F(Level3ViewTest, AnEdgeCellOfTheGridHasNoNeighbourBeforeIt) {
    eng::Node* grid = eng::Node::Create("Grid");
    std::vector<story::Level3::RoadInfo*> cells;
    for (int i = 0; i < 36; ++i) {
        eng::Node* cell = eng::Node::Create("Cell" + std::to_string(i), grid);
        eng::Node::Create("h", cell)->Add<eng::SpriteView>();
        eng::Node::Create("v", cell)->Add<eng::SpriteView>();
        cells.push_back(cell->Add<story::Level3::RoadInfo>());
    }
    game.Frames(1);  // each cell finds its place
    using Info = story::Level3::RoadInfo;
    ASSERT_EQ(cells[11]->pos, eng::vec2(1, 5));
    cells[11]->curDirection = Info::SpriteDirection::down;  // (1, 5): the last cell of column 1
    struct Case {
        int cell;
        int expectFreed;
    };
    for (Case c : {Case{12, 1}, Case{3, 1}, Case{0, 1}}) {  // (2, 0), (0, 3), (0, 0)
        SCOPED_TRACE(c.cell);
        Info* cell = cells[c.cell];
        cell->curState = Info::mapState::Occupied;
        cell->curMaster = Info::Master::noor;
        cell->ShowRightSprite(nullptr, false);
        cell->HideRightSprite();
        EXPECT_EQ(cell->curState == Info::mapState::road, c.expectFreed == 1);
        EXPECT_EQ(cell->Neighbour(c.cell < 6 ? -1 : 0, c.cell < 6 ? 0 : -1), nullptr);
    }
    // Inside the grid the cell before still leads in: (2, 1) stays taken while (2, 0) shows down.
    cells[12]->curDirection = Info::SpriteDirection::down;
    cells[13]->curState = Info::mapState::Occupied;
    cells[13]->ShowRightSprite(nullptr, false);
    cells[13]->HideRightSprite();
    EXPECT_EQ(cells[13]->curState, Info::mapState::Occupied);
}

}  // namespace
