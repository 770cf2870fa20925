// Voiced lines: the voice after 0.3 s, the subtitle from the call, the completion at the end
// or at a skip, a scene without a bar, a missing clip; and the lines that are over: a late
// completion neither ends the line that came after it nor acts once its scene has gone.
#include "framework/audio/audio_helper.h"

#include <gtest/gtest.h>

#include "clip_world.h"
#include "framework/audio/audio_manager.h"
#include "framework/bus/messenger.h"
#include "framework/register.h"
#include "sound_probe.h"

using framework::AudioHelper;
using framework::Messenger;

namespace {

class FakeBar final : public framework::SubtitleBar {
public:
    static void Describe(eng::Type<FakeBar>&) {}
    void ShowText(const std::string& text, float time, bool right) override { shown.push_back({text, time, right}); }
    struct Shown {
        std::string text;
        float time;
        bool right;
    };
    std::vector<Shown> shown;
};

class AudioHelperTest : public ::testing::Test {
protected:
    AudioHelperTest() : clips({{"Vo/5", 2}, {"Vo/6", 1}, {"UI/cue", 0.5f}}) {
        framework::RegisterFrameworkTypes();
        helper = AudioHelper::Instance();
    }
    ~AudioHelperTest() override { Messenger::Cleanup(); }
    // A completion that notes when it ran.
    std::function<void()> Note(const std::string& what) {
        return [this, what] { ended.emplace_back(what, clips.Now()); };
    }
    int Voices() const {
        int n = 0;
        for (auto& c : framework::AudioManager::Instance()->node()->children()) n += c->name().starts_with("Vo/");
        return n;
    }

    frameworktest::ClipWorld clips;
    AudioHelper* helper = nullptr;
    std::vector<std::pair<std::string, double>> ended;
};

TEST_F(AudioHelperTest, OneHelperAScene) {
    EXPECT_EQ(helper->node()->name(), "[AudioHelper]");
    eng::Ref<AudioHelper> second = eng::Node::Create("Another")->Add<AudioHelper>();
    clips.world.Frame();
    EXPECT_FALSE(second);
    EXPECT_EQ(AudioHelper::Instance(), helper);
}

TEST_F(AudioHelperTest, ALineSoundsAfterAPauseAndEndsWithItsVoice) {
    auto* bar = eng::Node::Create("Bar")->Add<FakeBar>();
    helper->bottomText = bar;
    for (float volume : {1.0f, 0.0f}) {
        SCOPED_TRACE(volume);
        eng::audio::SetListenerVolume(volume);
        ended.clear();
        bar->shown.clear();
        double t0 = clips.Now();
        EXPECT_FLOAT_EQ(helper->PlaySoundEffectWithText("Vo/5", "Hello!", false, Note("line")), 2);
        ASSERT_EQ(bar->shown.size(), 1u);
        EXPECT_EQ(bar->shown[0].text, "Hello!");
        EXPECT_FLOAT_EQ(bar->shown[0].time, 1.8f);
        EXPECT_FALSE(bar->shown[0].right);
        clips.Run(3);
        EXPECT_NEAR(clips.StartedAt("Vo/5") - t0, 0.3, 0.02);
        ASSERT_EQ(ended.size(), 1u);
        EXPECT_NEAR(ended[0].second - t0, 2.3, 0.02);  // also when the game is muted
    }
}

TEST_F(AudioHelperTest, ASkipCutsTheOldestLineAndItsLateEndDoesNothing) {
    helper->PlaySoundEffectWithText("Vo/5", "One", true, Note("one"));
    helper->PlaySoundEffectWithText("Vo/6", "Two", true, Note("two"));
    clips.Run(0.5);
    Messenger::DispatchEvent("EVENT_SKIP_TEXT");
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].first, "one");
    clips.world.Frame();
    EXPECT_EQ(Voices(), 1);  // the cut voice is gone, the other plays on
    clips.Run(3);
    ASSERT_EQ(ended.size(), 2u);
    EXPECT_EQ(ended[1].first, "two");
    Messenger::DispatchEvent("EVENT_SKIP_TEXT");  // nothing pending: nothing happens
    EXPECT_EQ(ended.size(), 2u);
}

// A line cut and started again on the same path: the first line's timed end comes while the
// second still sounds, and must leave it alone.
TEST_F(AudioHelperTest, ALateEndNeverEndsTheLineThatTookItsPath) {
    double t0 = clips.Now();
    helper->PlaySoundEffectWithText("Vo/5", "Again", true, Note("first"));
    clips.Run(1);
    Messenger::DispatchEvent("EVENT_SKIP_TEXT");
    helper->PlaySoundEffectWithText("Vo/5", "Again", true, Note("second"));
    clips.RunTo(t0 + 2.6);  // past the first line's own end
    ASSERT_EQ(ended.size(), 1u);
    clips.Run(1);
    ASSERT_EQ(ended.size(), 2u);
    EXPECT_EQ(ended[1].first, "second");
    EXPECT_NEAR(ended[1].second - t0, 1 + 2.3, 0.02);
}

TEST_F(AudioHelperTest, ALineWhoseSceneHasGoneEndsSilently) {
    clips.world.SetSceneBuilder([](const std::string&, eng::Scene&) { return true; });
    helper->PlaySoundEffectWithText("Vo/5", "Bye", true, Note("line"));
    clips.world.LoadScene("Next");  // the helper goes with the scene, the audio service stays
    clips.Run(3);
    EXPECT_TRUE(ended.empty());
}

TEST_F(AudioHelperTest, WithoutABarTheSubtitleGoesOutOnTheBusEvenWhenEmpty) {
    std::vector<std::pair<std::string, float>> heard;
    Messenger::AddListener("EVENT_SHOW_TIMELINE_TEXT",
                           framework::Listener<std::string, float>(
                               this, "show", [&](std::string text, float time) { heard.emplace_back(text, time); }));
    helper->PlaySoundEffectWithText("Vo/5", "Words", true, {});
    helper->PlaySoundEffectWithText("Vo/6", "", true, {});
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0], (std::pair<std::string, float>{"Words", 1.8f}));
    EXPECT_EQ(heard[1].first, "");
    EXPECT_FLOAT_EQ(heard[1].second, 0.8f);
}

TEST_F(AudioHelperTest, AMissingVoiceEndsAtOnceWithoutWords) {
    frameworktest::SoundProbe probe;
    auto* bar = eng::Node::Create("Bar")->Add<FakeBar>();
    helper->bottomText = bar;
    EXPECT_EQ(helper->PlaySoundEffectWithText("Vo/404", "Lost", true, Note("lost")), 0);
    EXPECT_EQ(ended.size(), 1u);
    EXPECT_TRUE(bar->shown.empty());
    EXPECT_EQ(helper->PlaySoundEffect("UI/none", 1, 0), 0);
    EXPECT_EQ(probe.asked, (std::vector<std::string>{"Vo/404", "UI/none"}));
    EXPECT_FLOAT_EQ(helper->PlaySoundEffect("UI/cue", 1, 0.25f), 0.5f);
    clips.Run(0.5);
    EXPECT_NEAR(clips.StartedAt("UI/cue"), 0.25, 0.02);
}

}  // namespace
