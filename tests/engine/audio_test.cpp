/*
 * Checks how SoundPlayer keeps time, without a real sound device. NullMixer holds the voices as
 * data the tests can read, each world.Frame() moves the clock by 1/60 s, and the start observer
 * notes each start in the starts list. Most expectations are therefore frame counts: a clip of 0.5
 * s lasts 30 frames. The last test stands apart from the fixture and parses the text form of
 * SoundIndex.
 */
#include <gtest/gtest.h>

#include "engine/audio/clip.h"
#include "engine/audio/register.h"
#include "engine/audio/source.h"
#include "engine/scene/world.h"

using namespace eng;

namespace {

// Mixer, listener volume and start observer are global settings, so SetUp installs them and
// TearDown puts them back; otherwise one test's settings would reach the next.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        audio::SetMixer(&mixer);
        audio::SetListenerVolume(1);
        audio::SetStartObserver(
            [this](const std::string& path, bool music) { starts.push_back((music ? "music " : "sound ") + path); });
        node = Node::Create("Speaker");
        source = node->Add<SoundPlayer>();
        source->playAtStart = false;
        world.Frame();  // the source starts, so its per-frame hook runs
    }
    void TearDown() override {
        // The observer captured this fixture and must not outlive it.
        audio::SetStartObserver(nullptr);
        audio::SetListenerVolume(1);
        audio::SetMixer(nullptr);
    }
    std::shared_ptr<SoundClip> Clip(std::string name, double length) {
        // std::move is only a cast here and make_shared takes its arguments by reference, so
        // mixer.Load still reads the full name before the clip's constructor can move it away.
        return std::make_shared<SoundClip>(std::move(name), length, mixer.Load(name));
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame();
    }
    // Frames until the source stops playing (at most limit).
    int FramesUntilSilent(int limit = 1000) {
        int n = 0;
        // The limit keeps a source that never falls silent from hanging the test.
        while (source->isPlaying() && n < limit) {
            world.Frame();
            ++n;
        }
        return n;
    }

    // Declared before the world, so it is destroyed after it and outlives the sources living
    // there.
    NullMixer mixer;
    World world;
    Node* node = nullptr;
    SoundPlayer* source = nullptr;
    std::vector<std::string> starts;
};

TEST_F(AudioTest, PlaysForTheClipsLengthAndReportsTheStart) {
    source->SetClip(Clip("Vo/6-1", 1.0));
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(mixer.voices().size(), 1u);
    // 59 of 60 frames: one frame before the end the source must still play, and the next frame
    // ends it.
    Frames(59);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 59 / 60.0, 1e-4);
    world.Frame();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(mixer.voices().empty()) << "the voice ends with the clip's length";
    EXPECT_EQ(starts, std::vector<std::string>{"sound Vo/6-1"});

    // The flag is read at Play: the same clip is now reported as music and its voice is streamed.
    source->music = true;
    source->Play();
    EXPECT_EQ(starts.back(), "music Vo/6-1");
    EXPECT_TRUE(mixer.voices().begin()->second.stream);
}

// Neither a muted listener nor a missing device (no sound data) changes the timing.
TEST_F(AudioTest, MutedOrSilentClipsKeepTheirTime) {
    struct Case {
        const char* what;
        float listener;
        bool data;
    } cases[] = {{"muted", 0, true}, {"no device", 1, false}, {"both", 0, false}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        audio::SetListenerVolume(c.listener);
        EXPECT_EQ(mixer.masterVolume(), c.listener);
        // A null sound handle stands for the missing device; the clip still knows its length of
        // 0.5 s, hence 30 frames in each case.
        auto clip = c.data ? Clip("a", 0.5) : std::make_shared<SoundClip>("a", 0.5, nullptr);
        source->SetClip(clip);
        source->Play();
        EXPECT_EQ(FramesUntilSilent(), 30);
        source->SetClip(nullptr);
    }
}

TEST_F(AudioTest, DelaysFollowScaledTimeButPlayingDoesNot) {
    source->SetClip(Clip("a", 0.5));
    // At pace 0.5 a frame brings 1/120 s of scaled time, so after 59 frames the 0.5 s delay is
    // just short of its end.
    world.time().pace = 0.5f;
    source->PlayAfter(0.5f);
    EXPECT_TRUE(source->isPlaying()) << "a scheduled source counts as playing";
    EXPECT_EQ(source->time(), 0);
    Frames(59);
    EXPECT_TRUE(starts.empty());
    world.Frame();
    EXPECT_EQ(starts.size(), 1u) << "0.5 s of scaled time at half speed is 60 frames";
    // Once playing, the sound runs in unscaled time, also at time scale 0.
    world.time().pace = 0;
    EXPECT_EQ(FramesUntilSilent(), 30);

    source->PlayAfter(0.1f);
    Frames(100);
    EXPECT_TRUE(starts.size() == 1u && source->isPlaying()) << "at time scale 0 a delay never ends";
    source->Play();
    EXPECT_EQ(starts.size(), 2u) << "Play starts a waiting source at once";
}

TEST_F(AudioTest, PauseKeepsThePlaceAndTheDelay) {
    source->SetClip(Clip("a", 1.0));
    source->Play();
    // 30 frames play half of the 1 s clip. The 120 paused frames must add nothing, which leaves 30
    // frames after Resume.
    Frames(30);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(mixer.voices().begin()->second.paused);
    Frames(120);
    EXPECT_NEAR(source->time(), 0.5, 1e-4);
    source->Resume();
    EXPECT_EQ(FramesUntilSilent(), 30);

    // Paused while waiting: the rest of the delay waits too; Play after Pause goes on.
    source->PlayAfter(0.5f);
    // The delay of 0.5 s is 30 frames: 15 before the pause and 14 after it make 29, so the start
    // is due in the very next frame.
    Frames(15);
    source->Pause();
    Frames(100);
    source->Resume();
    Frames(14);
    EXPECT_EQ(starts.size(), 1u);
    world.Frame();
    EXPECT_EQ(starts.size(), 2u);
    Frames(30);
    source->Pause();
    source->Play();
    EXPECT_EQ(starts.size(), 2u) << "Play on a paused source resumes it";
    EXPECT_EQ(FramesUntilSilent(), 30);
}

TEST_F(AudioTest, LoopsUntilLoopingIsTurnedOff) {
    source->SetClip(Clip("a", 0.5));
    source->loop = true;
    source->Play();
    // 75 frames are 1.25 s: two full rounds of 0.5 s and 0.25 s of the third, so 15 frames are
    // left once looping is off.
    Frames(75);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.25, 1e-4);
    source->SetLoop(false);
    EXPECT_FALSE(mixer.voices().begin()->second.loop);
    EXPECT_EQ(FramesUntilSilent(), 15) << "the present round plays to its end";
}

TEST_F(AudioTest, OneShotsLeaveTheClipAloneAndStopWithTheSource) {
    source->PlayOnce(Clip("pop", 2.0), 0.5f);
    // isPlaying speaks for the source's own clip, not for one-shots, so the mixer's voices are
    // checked instead.
    EXPECT_FALSE(source->isPlaying());
    ASSERT_EQ(mixer.voices().size(), 1u);
    EXPECT_FLOAT_EQ(mixer.voices().begin()->second.volume, 0.5f);
    EXPECT_EQ(starts, std::vector<std::string>{"sound pop"});
    source->Stop();
    EXPECT_TRUE(mixer.voices().empty());

    source->PlayOnce(Clip("pop", 0.5));
    Frames(30);
    EXPECT_TRUE(mixer.voices().empty()) << "a one-shot ends with its length";
}

TEST_F(AudioTest, VolumeChangesReachThePlayingVoice) {
    source->SetClip(Clip("a", 5));
    source->Play();
    source->volume = 0.25f;
    // The volume is a plain field; the per-frame hook carries it to the voice, so one frame has to
    // pass.
    world.Frame();
    EXPECT_FLOAT_EQ(mixer.voices().begin()->second.volume, 0.25f);
}

TEST_F(AudioTest, DisablingStopsAndEnablingPlaysOnAwake) {
    source->SetClip(Clip("a", 5));
    source->Play();
    node->Activate(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(mixer.voices().empty());
    // With playAtStart set, enabling the node again starts the clip anew, which makes the second
    // entry in starts.
    source->playAtStart = true;
    node->Activate(true);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(starts.size(), 2u);

    Node* other = Node::Create("Other");
    other->Add<SoundPlayer>();  // no clip: plays nothing
    EXPECT_EQ(starts.size(), 2u);
    world.DestroyNow(node);
    EXPECT_TRUE(mixer.voices().empty()) << "a destroyed source silences its voice";
}

TEST_F(AudioTest, ScenesCanDescribeSources) {
    RegisterAudioTypes();
    const TypeInfo* info = TypeRegistry::Instance().Find("SoundPlayer");
    ASSERT_NE(info, nullptr);
    // A game's own "Pause" message to the node does not reach the source.
    source->SetClip(Clip("music", 10));
    source->Play();
    // Both messages bear names of SoundPlayer methods; the source playing on shows that they are
    // not bound as handlers.
    node->Message("Pause", {}, Receiver::Optional);
    node->Message("Stop", {}, Receiver::Optional);
    EXPECT_TRUE(source->isPlaying());
    for (const char* field : {"clip", "volume", "loop", "playAtStart", "music"})
        EXPECT_NE(info->FindField(field), nullptr) << field;
}

TEST(SoundIndex, ReadsLengthsAndSkipsBadLines) {
    int bad = 0;
    // The five bad lines are the one without a tab, the negative length, the word, the number with
    // a trailing letter and the infinity. Comment and blank lines are skipped without being
    // counted. The last line has two tabs and is split at the second, so a name may hold a tab; it
    // also lacks a line end.
    SoundIndex index = SoundIndex::Parse(
        "# baked\n"
        "Vo/6-1.opus\t2.5\n"
        "UI/Button Common.opus\t0.25\r\n"
        "\n"
        "no tab 1.0\n"
        "neg.opus\t-1\n"
        "word.opus\tlong\n"
        "half.opus\t1.5s\n"
        "inf.opus\tinf\n"
        "tabbed\tname.opus\t3",
        &bad);
    EXPECT_EQ(bad, 5);
    // Lookups ignore case, and a name that is not in the index gives a negative length.
    EXPECT_DOUBLE_EQ(index.Length("vo/6-1.OPUS"), 2.5);
    EXPECT_DOUBLE_EQ(index.Length("ui/button common.opus"), 0.25);
    EXPECT_DOUBLE_EQ(index.Length("tabbed\tname.opus"), 3);
    EXPECT_LT(index.Length("neg.opus"), 0);
    EXPECT_LT(index.Length("Vo/6-1"), 0) << "paths carry their extension";
}

}  // namespace
