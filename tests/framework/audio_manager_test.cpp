// The audio service over a small data folder of silent clips with known lengths: one-shots and
// their objects, callbacks that keep a muted line's length, keyed sounds, the music, Pause and
// Resume by message.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/mixer.h"
#include "engine/base/log.h"
#include "engine/resources/loaders.h"
#include "engine/resources/store.h"
#include "engine/scene/world.h"
#include "framework/audio/audio_manager.h"
#include "framework/register.h"

using namespace framework;
namespace fs = std::filesystem;

namespace {

// Builds a data folder, a mixer, a world and a resource store for the audio service, and removes
// the folder afterwards. The process id in the folder's name keeps test processes that run at the
// same time apart.
class AudioManagerTest : public ::testing::Test {
protected:
    AudioManagerTest() : folder(fs::temp_directory_path() / ("audio-manager-" + std::to_string(::getpid()))) {
        fs::create_directories(folder / "UI");
        fs::create_directories(folder / "Vo");
        std::ofstream index(folder / "sound.index");
        // The first entry spells out std::pair because the element type of the list is deduced
        // from it; the others are plain braces that take that type.
        for (auto [path, seconds] : {std::pair{"UI/button.wav", "0.5"},
                                     {"Vo/5.wav", "2"},
                                     {"Vo/50-1.wav", "2"},
                                     {"UI/loop.wav", "1"},
                                     {"UI/home.wav", "30"}}) {
            // Four bytes hold no duration, so the lengths that the tests count on come from the
            // index.
            std::ofstream(folder / path) << "RIFF";
            index << path << '\t' << seconds << '\n';
        }
        // Closed here so that the index is flushed to disk before the store is opened on the
        // folder.
        index.close();
        eng::audio::SetMixer(&mixer);
        eng::audio::SetListenerVolume(1);
        store = std::make_unique<eng::ResourceStore>(folder);
        eng::AddStandardLoaders(*store);
        store->MakeCurrent();
        RegisterFrameworkTypes();
        audio = AudioManager::Instance();
    }
    // Volume and mixer are global and the mixer is a member of this fixture, so both are reset
    // before the members are destroyed.
    ~AudioManagerTest() override {
        eng::audio::SetListenerVolume(1);
        eng::audio::SetMixer(nullptr);
        fs::remove_all(folder);
    }
    void Seconds(float s) {
        // Runs 60 frames a second, rounded to the nearest frame so that a product just below a
        // whole number does not lose one: 2.25 s is 135 frames.
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i) world.Frame();
    }
    // Lists the objects of one-shots and keyed sounds in the order they were added. The background
    // music plays on the service's own node and so does not appear here.
    std::vector<std::string> Children() const {
        std::vector<std::string> names;
        for (auto& c : audio->node()->children()) names.push_back(c->name());
        return names;
    }

    fs::path folder;
    // Declared before the world, and therefore destroyed after it.
    eng::NullMixer mixer;
    eng::World world;
    std::unique_ptr<eng::ResourceStore> store;
    AudioManager* audio = nullptr;
};

}  // namespace

TEST_F(AudioManagerTest, OneServiceOnAKeptObject) {
    EXPECT_EQ(audio->node()->name(), "[AudioManager]");
    EXPECT_EQ(world.activeScene().Find("[AudioManager]"), nullptr);  // kept, not in the scene
    eng::Ref<AudioManager> second = eng::Node::Create("Another")->Add<AudioManager>();
    world.Frame();
    // A second service removes itself within a frame, and the first stays the instance.
    EXPECT_FALSE(second);
    EXPECT_EQ(AudioManager::Instance(), audio);
}

TEST_F(AudioManagerTest, AOneShotLivesForItsDelayAndLength) {
    audio->PlaySoundEffect("Vo/5", 1, 0.5f);
    EXPECT_EQ(Children(), std::vector<std::string>{"Vo/5"});
    auto* source = audio->node()->children()[0]->Get<eng::SoundPlayer>();
    Seconds(0.4f);
    EXPECT_EQ(source->time(), 0);  // still waiting for its delay
    // The object lives for 0.5 + 2 = 2.5 s. The checks fall at 2.4 s, when it must still exist,
    // and at 2.6 s, when it must be gone.
    Seconds(2.0f);
    EXPECT_EQ(Children().size(), 1u);
    Seconds(0.2f);
    EXPECT_TRUE(Children().empty());
}

TEST_F(AudioManagerTest, QuietListenersSkipPlainSoundsButKeepTimedOnes) {
    std::vector<std::string> logged;
    auto old = eng::SetLogSink([&](eng::LogLevel, std::string_view t) { logged.emplace_back(t); });
    // Just under the limit: at 0.0099 plain sounds are skipped, while at 0.01, set further down,
    // they play.
    audio->SetVolume(0.0099f);
    audio->PlaySoundEffect("UI/nothing");
    audio->PlaySoundEffect("UI/button");
    EXPECT_TRUE(Children().empty());
    EXPECT_TRUE(logged.empty());  // not even the missing clip is looked up

    bool called = false;
    // Returns delay plus length, 0.3 + 2, even at this volume. The callback is due at 2.3 s,
    // between the checks at 2.25 and 2.35.
    EXPECT_FLOAT_EQ(audio->PlaySoundEffectWithCallBack("Vo/5", 1, 0.3f, [&] { called = true; }), 2.3f);
    Seconds(2.25f);
    EXPECT_FALSE(called);
    Seconds(0.1f);
    EXPECT_TRUE(called);

    audio->SetVolume(0.01f);
    audio->PlaySoundEffect("UI/nothing");
    audio->PlaySoundEffect("UI/button");
    EXPECT_EQ(Children(), std::vector<std::string>{"UI/button"});
    ASSERT_FALSE(logged.empty());
    EXPECT_EQ(logged.back(), "Sound not found: UI/nothing");
    // A missing clip returns 0 and must not run its callback during the call.
    EXPECT_EQ(audio->PlaySoundEffectWithCallBack("UI/nothing", 1, 0, [] { FAIL(); }), 0);
    eng::SetLogSink(old);
}

TEST_F(AudioManagerTest, StopSoundEffectCutsTheFirstNameThatHoldsThePath) {
    // Played first on purpose: "Vo/50-1" contains "Vo/5", so the stop takes it as the first match
    // and leaves the sound with the exact name.
    audio->PlaySoundEffect("Vo/50-1");
    audio->PlaySoundEffect("Vo/5");
    audio->StopSoundEffect("Vo/5");
    world.Frame();
    EXPECT_EQ(Children(), std::vector<std::string>{"Vo/5"});
}

TEST_F(AudioManagerTest, KeyedSoundsByKeyAndPath) {
    std::string key = audio->PlayMusic("UI/loop", 0.5f, false, false);
    ASSERT_EQ(key.size(), 36u);
    EXPECT_EQ(key[8], '-');
    // A path that is already playing returns its existing key, even when the volume and flags
    // differ.
    EXPECT_EQ(audio->PlayMusic("UI/loop", 1, true, false), key);  // the same source, no second object
    EXPECT_EQ(Children(), std::vector<std::string>{"Music_" + key});
    EXPECT_EQ(audio->PlayMusic("UI/nothing", 1, true, false), "");

    // Not looping: gone from both tables at the first physics step after it ends.
    auto* source = audio->GetMusicByGUID(key);
    source->SetLoop(false);
    Seconds(1.1f);
    // The clip lasts 1 s and 1.1 s have passed. The source pointer must not be used after this, as
    // its sound has ended.
    EXPECT_EQ(audio->GetMusicByGUID(key), nullptr);
    EXPECT_EQ(audio->GetMusicByPath("UI/loop"), nullptr);

    std::string again = audio->PlayMusic("UI/loop", 1, true, false);
    EXPECT_NE(again, key);
    audio->StopMusicByPath("UI/loop");
    // Stopping by path clears the key at once, with no frame in between; stopping an unknown key
    // does nothing.
    EXPECT_EQ(audio->GetMusicByGUID(again), nullptr);
    EXPECT_NO_THROW(audio->StopMusicByGUID("no such key"));
}

TEST_F(AudioManagerTest, MusicGoesOnOrRestartsAndStopAllCanSpareIt) {
    audio->PlayBgMusic("UI/home", false);
    Seconds(1);
    // With true, music that is already playing carries on from about 1 s; with false, as below,
    // the same path starts again from 0.
    audio->PlayBgMusic("UI/home", true);
    auto* music = audio->node()->Get<eng::SoundPlayer>();
    EXPECT_GT(music->time(), 0.9f);
    audio->PlayBgMusic("UI/home", false);
    EXPECT_LT(music->time(), 0.1f);

    audio->PlaySoundEffect("UI/button");
    audio->PlayMusic("UI/loop", 1, true, false);
    // False spares the music but removes both the one-shot and the keyed sound; their objects are
    // checked after a frame.
    audio->StopAll(false);
    world.Frame();
    EXPECT_TRUE(Children().empty());
    EXPECT_TRUE(music->isPlaying());
    audio->StopAll(true);
    EXPECT_FALSE(music->isPlaying());
}

TEST_F(AudioManagerTest, PauseAndResumeByMessageLeaveTheMusic) {
    audio->PlayBgMusic("UI/home", false);
    audio->PlaySoundEffect("Vo/5", 1, 0.5f);
    auto* voice = audio->node()->children()[0]->Get<eng::SoundPlayer>();
    audio->node()->Message("Pause");
    EXPECT_TRUE(voice->isPaused());
    EXPECT_TRUE(audio->node()->Get<eng::SoundPlayer>()->isPlaying());
    audio->node()->Message("Resume");
    world.Frame();
    EXPECT_GT(voice->time(), 0);  // a sound still waiting for its delay starts at once
}

TEST_F(AudioManagerTest, RandomPlayFollowsItsOdds) {
    // Odds of 0 and 1 leave nothing to chance, so the test gives the same result on each run. No
    // frame passes, so all 20 one-shots still exist when counted.
    for (int i = 0; i < 20; ++i) audio->RandomPlaySoundEffect("UI/button", 0);
    EXPECT_TRUE(Children().empty());
    for (int i = 0; i < 20; ++i) audio->RandomPlaySoundEffect("UI/button", 1);
    EXPECT_EQ(Children().size(), 20u);
}
