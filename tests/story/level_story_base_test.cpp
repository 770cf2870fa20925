// The story base over a small cast: lines with voice and subtitle, characters that play or are
// scaled away, end animations and tap objects, the end of the story; and the lines that are
// over, whose late reports must not act on the line after them.
#include "story/stories/level_story_base.h"

#include <gtest/gtest.h>

#include "../framework/clip_world.h"
#include "engine/physics/collider.h"
#include "engine/rig/register.h"
#include "framework/pages/game_page_manager.h"
#include "framework/register.h"
#include "gameplay/register.h"
#include "gameplay/views/game_ui.h"
#include "log_capture.h"
#include "story/register.h"

using story::LevelStoryBase;

namespace {

// Starts its first line as soon as it is started, as the chapters' stories do.
class TestStory final : public LevelStoryBase {
public:
    static void Describe(eng::Type<TestStory>& type) { type.Base<LevelStoryBase>(); }
    void StartStory() override {
        LevelStoryBase::StartStory();
        StartRoutine(StartDialogue());
    }
};

// Each character knows the animations named in its rig; "none" knows none.
std::shared_ptr<eng::RigData> RigWith(const std::vector<std::pair<std::string, float>>& animations) {
    std::string text = "bones:\n  - {name: root}\n";
    if (!animations.empty()) text += "animations:\n";
    for (auto& [name, seconds] : animations)
        text += "  - {name: " + name + ", duration: " + std::to_string(seconds) + "}\n";
    std::vector<std::string> errors;
    auto rig = eng::RigData::Parse(text, "test.rig.yaml", {}, &errors);
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
    return rig;
}

constexpr const char* kHeader = "direction,role,delay,filePath,text,animation,endAnimation,interaction,soundEffects\n";

class StoryTest : public ::testing::Test {
protected:
    StoryTest() : clips({{"Vo/5", 2}, {"Vo/6", 1}, {"Vo/7", 3}, {"UI/cue", 0.5f}, {"UI/button", 0.2f}}) {
        eng::RegisterRigTypes();
        framework::RegisterFrameworkTypes();
        gameplay::RegisterGameplayTypes();
        story::RegisterStoryTypes();
        eng::Node* barNode = eng::Node::Create("Bar");
        barNode->rect();
        eng::Node* next = eng::Node::Create("Next", barNode);
        nextImage = next->Add<eng::ui::Image>();
        auto* touch = next->Add<framework::UITouchScale>();
        touch->clickSound.clear();
        bar = barNode->Add<story::BottomText>();
        bar->btnNext = touch;
        bar->bottomText = eng::Node::Create("Text", barNode)->Add<eng::ui::Text>();
        skipButton = eng::Node::Create("SkipBtn");
        shell = eng::Node::Create("Shell");
        shell->SetLocalPosition({1.5f, -2, 0});
        shell->Add<eng::CircleCollider>();
        shell->Add<gameplay::SpriteTouch>();
        // The page and its UI layer, whose tapping hand the stories point with.
        eng::Node* ui = eng::Node::Create("Canvas");
        hand = eng::Node::Create("HandClickTip", ui);
        hand->Activate(false);
        ui->Add<gameplay::BaseGameUIController>();
        eng::Node::Create("Page")->Add<framework::GamePageManager>();
    }
    // The story, woken over its cast; its first frame comes with the next frame.
    TestStory* Make(const std::string& rows) {
        eng::Node* root = eng::Node::Create("Story");
        root->Activate(false);
        auto add = [&](const char* name, std::vector<std::pair<std::string, float>> animations, float scale) {
            eng::Node* n = eng::Node::Create(name, root);
            n->SetLocalScale(eng::vec3(scale));
            n->Add<eng::Armature>()->SetRig(RigWith(animations));
            return n;
        };
        tessa = add("Tessa", {{"wave", 2}, {"talk", 1}, {"idle", 1}}, 0.5f);
        corvin = add("Corvin", {{"talk", 1}, {"bow", 1}}, 0.6f);
        prop = add("Prop", {}, 0.7f);
        auto* story = root->Add<TestStory>();
        story->bottomText = bar;
        story->dialogueCsv =
            std::make_shared<eng::TextAsset>("test.csv", std::vector<uint8_t>(rows.begin(), rows.end()));
        story->OnStoryEnd.Add(nullptr, [this] { ends.push_back(clips.Now()); });
        story->OnPlayAnimationCallBack.Add(
            nullptr, [this](eng::Node* who, std::string name) { played.push_back(who->name() + " " + name); });
        root->Activate(true);
        clips.world.Frame();
        return story;
    }
    std::string Playing(eng::Node* character) const { return character->Get<eng::Armature>()->currentName(); }
    bool NextShown() const { return nextImage->node()->localScale().x > 0; }

    frameworktest::ClipWorld clips;
    storytest::LogCapture log;
    story::BottomText* bar = nullptr;
    eng::ui::Image* nextImage = nullptr;
    eng::Node *skipButton = nullptr, *shell = nullptr, *hand = nullptr;
    eng::Node *tessa = nullptr, *corvin = nullptr, *prop = nullptr;
    std::vector<double> ends;
    std::vector<std::string> played;
};

TEST_F(StoryTest, AVoicedLineSoundsAfterItsDelayAndThenOffersTheNextButton) {
    auto* story = Make(std::string(kHeader) + "Right,Tessa,1,Vo/5,Hello there!,talk,,,\"0.25,UI/cue\"\n");
    double t0 = clips.Now();
    story->StartStory();
    clips.Run(1.5);
    EXPECT_NEAR(clips.StartedAt("UI/cue") - t0, 0.1 + 0.25, 0.05);  // waits end on frames
    EXPECT_NEAR(clips.StartedAt("Vo/5") - t0, 0.1 + 1 + 0.3, 0.05);
    EXPECT_FALSE(NextShown());
    clips.RunTo(t0 + 3.35);
    EXPECT_FALSE(NextShown());
    clips.RunTo(t0 + 3.5);
    EXPECT_TRUE(NextShown());
    EXPECT_TRUE(nextImage->takesTouches);
}

TEST_F(StoryTest, CharactersWithTheLinesAnimationPlayItAndTheOthersAreScaledAway) {
    auto* story = Make(std::string(kHeader) + "None,,,,,wave,,,\nNone,,,,,talk,,,\nNone,,,,,nobody,,,\n");
    story->StartStory();
    clips.Run(0.2);
    EXPECT_EQ(Playing(tessa), "wave");
    EXPECT_EQ(corvin->localScale(), eng::vec3(0));
    EXPECT_EQ(prop->localScale(), eng::vec3(0.7f));  // no animations: left alone
    story->Skip();
    clips.Run(0.2);
    EXPECT_EQ(Playing(tessa), "talk");
    EXPECT_EQ(Playing(corvin), "talk");
    EXPECT_EQ(tessa->localScale(), eng::vec3(0.5f));
    EXPECT_EQ(corvin->localScale(), eng::vec3(0.6f));  // back at the scale it had at first
    EXPECT_EQ(played, (std::vector<std::string>{"Tessa wave", "Tessa talk", "Corvin talk"}));
    story->Skip();
    clips.Run(0.2);
    EXPECT_EQ(tessa->localScale(), eng::vec3(0));
    EXPECT_EQ(corvin->localScale(), eng::vec3(0));
}

TEST_F(StoryTest, ATapObjectShowsWhenTheAnimationEndsAndTappingItGoesOn) {
    auto* story = Make(std::string(kHeader) + "None,,,Vo/6,Tap the shell!,talk,idle,Shell,\nNone,,,,,wave,,,\n");
    EXPECT_FALSE(shell->activeItself());  // hidden from the first frame
    story->StartStory();
    clips.Run(1.2);
    EXPECT_EQ(Playing(tessa), "idle");  // its end animation
    EXPECT_TRUE(shell->activeItself());
    EXPECT_TRUE(hand->activeItself());
    EXPECT_EQ(hand->position(), shell->position());
    clips.Run(0.5);
    EXPECT_FALSE(NextShown());  // a line with a tap object hides the bar instead
    double tapped = clips.Now();
    shell->Get<gameplay::SpriteTouch>()->onClick().Invoke();
    EXPECT_FALSE(shell->activeItself());
    EXPECT_FALSE(hand->activeItself());
    clips.Run(0.2);
    EXPECT_NEAR(clips.StartedAt("UI/button"), tapped, 0.02);
    EXPECT_EQ(Playing(tessa), "wave");
}

// The fault fix for a tap object named twice: the second line taps the same object again.
TEST_F(StoryTest, ATapObjectNamedByTwoLinesGoesOnBothTimes) {
    auto* story = Make(std::string(kHeader) + "None,,,,,talk,,Shell,\nNone,,,,,bow,,Shell,\nNone,,,,,wave,,,\n");
    story->StartStory();
    for (const char* next : {"bow", "wave"}) {
        SCOPED_TRACE(next);
        clips.Run(1.2);
        ASSERT_TRUE(shell->activeItself());
        shell->Get<gameplay::SpriteTouch>()->onClick().Invoke();
        clips.Run(0.2);
        EXPECT_EQ(Playing(next == std::string("bow") ? corvin : tessa), next);
    }
    EXPECT_FALSE(log.HasError("缺少交互对象"));
}

TEST_F(StoryTest, AVoiceWithoutWordsPlaysAfterItsDelayAndOffersNoNextButton) {
    auto* story = Make(std::string(kHeader) + "None,,0.5,Vo/6,,talk,,,\n");
    double t0 = clips.Now();
    story->StartStory();
    clips.Run(3);
    EXPECT_NEAR(clips.StartedAt("Vo/6") - t0, 0.1 + 0.5, 0.05);
    EXPECT_FALSE(NextShown());
    EXPECT_TRUE(ends.empty());
}

TEST_F(StoryTest, TheStoryEndsOnceWhateverAsksForItsEnd) {
    auto* story = Make(std::string(kHeader) + "None,,,Vo/6,One line.,talk,,,\n");
    story->StartStory();
    clips.Run(2);
    ASSERT_TRUE(NextShown());
    bar->btnNext->onTouchClick.Invoke();  // no line left: the end
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_FALSE(NextShown());
    EXPECT_FALSE(skipButton->activeItself());
    story->Skip();
    story->SkipAll();
    clips.Run(1);
    EXPECT_EQ(ends.size(), 1u);
}

TEST_F(StoryTest, ASkippedStoryPlaysNothingMore) {
    auto* story = Make(std::string(kHeader) + "None,,,Vo/5,One.,talk,,,\nNone,,,Vo/6,Two.,wave,,,\n");
    story->StartStory();
    clips.Run(0.5);
    story->SkipAll();
    EXPECT_EQ(ends.size(), 1u);
    story->Skip();  // a chapter's timer after the end
    clips.Run(3);
    EXPECT_EQ(clips.StartedAt("Vo/6"), -1);
    EXPECT_FALSE(NextShown());
}

TEST_F(StoryTest, AScriptWithoutLinesEndsAtOnce) {
    auto* story = Make(kHeader);
    story->StartStory();
    EXPECT_EQ(ends.size(), 1u);
}

// Chapter code goes on while a line still sounds: the first line's voice ends during the second
// line, and must not offer the next button there.
TEST_F(StoryTest, ALateVoiceEndNeverActsOnTheNextLine) {
    auto* story = Make(std::string(kHeader) + "None,,,Vo/5,First.,talk,,,\nNone,,,Vo/7,Second.,talk,,,\n");
    double t0 = clips.Now();
    story->StartStory();
    clips.RunTo(t0 + 1);
    story->Skip();
    clips.RunTo(t0 + 2.6);  // past the first voice's end
    EXPECT_FALSE(NextShown());
    clips.RunTo(t0 + 1 + 0.1 + 0.3 + 3 + 0.2);
    EXPECT_TRUE(NextShown());
}

// Tessa's long wave belongs to a line with a tap object; the story moves on before it ends.
TEST_F(StoryTest, ALateAnimationEndNeverShowsTheOldLinesTapObject) {
    auto* story = Make(std::string(kHeader) + "None,,,,,wave,idle,Shell,\nNone,,,,,bow,,,\n");
    story->StartStory();
    clips.Run(0.5);
    story->Skip();
    clips.Run(2.5);  // the wave has ended meanwhile
    EXPECT_FALSE(shell->activeItself());
    EXPECT_NE(Playing(tessa), "idle");
}

TEST_F(StoryTest, SidesAndTapObjectsOfTheScriptAreCheckedAtTheFirstFrame) {
    auto* story = Make(std::string(kHeader) +
                       "Left,,,,,talk,,Shell,\nsideways,,,,,talk,,,\nRight,,,,,talk,,Shell,\nNone,,,,,talk,,Rock,\n");
    EXPECT_EQ(story->_direction,
              (std::vector<LevelStoryBase::DD>{LevelStoryBase::DD::LEFT, LevelStoryBase::DD::NONE,
                                               LevelStoryBase::DD::RIGHT, LevelStoryBase::DD::NONE}));
    EXPECT_TRUE(log.HasError("无效的方向名字! sideways"));
    EXPECT_EQ(story->_interactionGo.size(), 1u);  // Shell, named twice, is the same object
    EXPECT_EQ(story->_interactionGo["Shell"].get(), shell);
    ASSERT_EQ(log.errors.size(), 3u);  // the side, and the two lines of the missing Rock
    EXPECT_TRUE(log.HasError("缺少交互对象: Rock"));
    eng::Node* placeholder = story->node()->Find("Rock");
    ASSERT_NE(placeholder, nullptr);
    EXPECT_NE(placeholder->Get<gameplay::SpriteTouch>(), nullptr);
    EXPECT_TRUE(placeholder->Get<eng::CircleCollider>()->isTrigger);
}

}  // namespace
