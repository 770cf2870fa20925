// The launch page: the saved sound setting and chapter, the music volume of its scene, the
// one-finger rule, and the start-up request to the overlay.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/app/application.h"
#include "framework/audio/audio_manager.h"
#include "framework/progress/unlock_manager.h"
#include "pages_fixture.h"

using framework::AudioManager;
using framework::Loading;
using frameworktest::PagesTest;
using frameworktest::SceneWithButton;

namespace {

class LaunchPageTest : public PagesTest {
protected:
    // Removes the settings folder first, so a call inside a loop never sees the values of the call
    // before. Empty settings leave no file at all, as on a first run. The page argument is the
    // YAML map of the LaunchPageManager's fields.
    void Launch(const std::string& settings, const std::string& page = "{}") {
        std::filesystem::remove_all(game.settingsFile().parent_path());
        if (!settings.empty()) {
            std::filesystem::create_directories(game.settingsFile().parent_path());
            std::ofstream(game.settingsFile()) << settings;
        }
        game.WriteData("scenes/Launch.yaml", SceneWithButton("  - {name: Launch, LaunchPageManager: " + page + "}\n"));
        // Starting values that differ from what the tests expect afterwards: 0.3 is neither muted
        // nor full, and the finger rule and the frame rate are the opposite of what the page sets.
        // A page that did nothing would fail.
        eng::audio::SetListenerVolume(0.3f);
        eng::App().manyFingers = true;
        eng::App().framesPerSecond = 30;
        StartOn("Launch");
    }
    // The listener volume outlives the fixture, so full volume is put back for the tests that
    // follow.
    ~LaunchPageTest() override { eng::audio::SetListenerVolume(1); }
};

}  // namespace

TEST_F(LaunchPageTest, TheSavedSoundSettingIsTheListenerVolume) {
    // No file counts as sound on, just as audio=1 does; audio=0 mutes.
    for (auto [settings, volume] : {std::pair{"", 1.0f}, {"audio=0\n", 0.0f}, {"audio=1\n", 1.0f}}) {
        Launch(settings);
        Seconds(0.1f);
        EXPECT_FLOAT_EQ(eng::audio::ListenerVolume(), 0.3f);  // not before 0.12 s
        Seconds(0.05f);
        EXPECT_FLOAT_EQ(eng::audio::ListenerVolume(), volume) << settings;
    }
}

TEST_F(LaunchPageTest, HandsTheStartUpRequestToTheOverlay) {
    Launch("CurrentLv=4\n", "{bgVolume: 0.5}");
    // Chapter, frame rate and finger rule are in force without a further wait, while the overlay
    // is not asked for until some time between 0.1 and 0.15 s.
    EXPECT_EQ(framework::UnlockManager::currentLv, 4);
    EXPECT_EQ(eng::App().framesPerSecond, 60);
    EXPECT_FALSE(eng::App().manyFingers);
    Seconds(0.1f);
    EXPECT_FALSE(Loading::current);
    Seconds(0.05f);
    ASSERT_TRUE(Loading::current);
    EXPECT_EQ(Loading::current->nextScene, "HomePage");
    EXPECT_EQ(Loading::current->delay, 0);
    EXPECT_TRUE(Loading::current->isLaunchLoading);
    EXPECT_EQ(Loading::current->nextDelay, 2);
    EXPECT_FLOAT_EQ(AudioManager::Instance()->bgMusicVolume(), 0.5f);
}
