// The saved progress over the running game's real settings file: defaults of a fresh install,
// the open chapter that only rises, the reset, and values that are on disk at once and survive
// a restart.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/resources/prefs.h"
#include "framework/progress/unlock_manager.h"
#include "running_game.h"

using framework::UnlockManager;

namespace {

class UnlockManagerTest : public ::testing::Test {
protected:
    // The observer goes in after the start, so `writes` holds only what the test itself causes. It
    // is shared by all Preferences and captures this fixture, so the destructor must put the old
    // one back.
    UnlockManagerTest() {
        game.Start();
        old = eng::Preferences::SetWriteObserver(
            [this](const std::string& key, int value) { writes.push_back(key + " " + std::to_string(value)); });
    }
    ~UnlockManagerTest() override { eng::Preferences::SetWriteObserver(old); }

    // The game started again: the chapter Init reads, the open chapter, completions, rated.
    std::tuple<int, int, int, bool> AfterRestart() {
        game.Start();
        // The level is static and outlives the restart. Zero, which no test expects, proves that
        // the value returned was read by Init.
        UnlockManager::currentLv = 0;
        progress->Init();
        return {UnlockManager::currentLv, progress->GetUnlockMapLevel(), progress->GetLvCompleteCount(),
                progress->GetRateused()};
    }
    // What another reader of the file would find now.
    int OnDisk(std::string_view key, int fallback) const {
        // A new Preferences object reads the file afresh, so a value that the running game holds
        // only in memory isn't found. Callers pass a fallback that differs from the value they
        // expect, so a missing key can't pass.
        return eng::Preferences(game.settingsFile()).Get(key, fallback);
    }

    frameworktest::RunningGame game;
    UnlockManager* progress = UnlockManager::instance();
    std::vector<std::string> writes;
    eng::Preferences::WriteObserver old;
};

}  // namespace

TEST_F(UnlockManagerTest, AFreshInstallStartsAtChapterOne) {
    // A leftover level from an earlier run of the game: Init must replace it with the default, and
    // reading defaults must not write them.
    UnlockManager::currentLv = 4;
    progress->Init();
    EXPECT_EQ(UnlockManager::currentLv, 1);
    EXPECT_EQ(progress->GetUnlockMapLevel(), 1);
    EXPECT_EQ(progress->GetLvCompleteCount(), 0);
    EXPECT_FALSE(progress->GetRateused());
    EXPECT_TRUE(writes.empty());
    EXPECT_EQ(UnlockManager::instance(), progress);
}

TEST_F(UnlockManagerTest, TheOpenChapterOnlyRises) {
    progress->SetMapLevel(5);
    progress->SetMapLevel(3);
    progress->SetMapLevel(5);
    EXPECT_EQ(progress->GetUnlockMapLevel(), 5);
    // Neither the lower 3 nor the repeated 5 reaches the settings; only the first call writes.
    EXPECT_EQ(writes, std::vector<std::string>{"UnlockMapLevel 5"});
    EXPECT_EQ(OnDisk("UnlockMapLevel", 0), 5);
}

TEST_F(UnlockManagerTest, EveryChangeIsOnDiskAtOnceAndSurvivesARestart) {
    UnlockManager::currentLv = 3;
    progress->SaveCurrentlv();
    progress->SetMapLevel(4);
    for (int i = 0; i < 3; ++i) progress->SaveLvCompleteCount();
    progress->SaveRateused();
    EXPECT_EQ(OnDisk("CurrentLv", 0), 3);
    EXPECT_EQ(OnDisk("lv_complete_count", 0), 3);
    EXPECT_EQ(OnDisk("rate_us", 0), 1);

    EXPECT_EQ(AfterRestart(), std::make_tuple(3, 4, 3, true));

    progress->ResetLvCompleteCount();
    // The reset stores a zero rather than removing the key, which the fallback of -1 would show.
    EXPECT_EQ(OnDisk("lv_complete_count", -1), 0);
}

TEST_F(UnlockManagerTest, TheResetOpensOnlyChapterOneAndKeepsTheRest) {
    progress->SetMapLevel(6);
    UnlockManager::currentLv = 6;
    progress->SaveCurrentlv();
    progress->SaveLvCompleteCount();
    progress->SaveRateused();
    progress->ResetMapLevel();
    EXPECT_EQ(UnlockManager::currentLv, 1);

    // The first two are the reset chapter, saved as well as set in memory. The third is the single
    // completion stored above, kept like the rating.
    EXPECT_EQ(AfterRestart(), std::make_tuple(1, 1, 1, true));
}

TEST_F(UnlockManagerTest, OnlyAStoredOneCountsAsRated) {
    for (auto [stored, rated] : {std::pair{0, false}, {1, true}, {2, false}, {-1, false}}) {
        // Set directly in the settings, past the manager, to get values other than 1. GetRateused
        // has to look them up on each call, since Init isn't run again in between.
        game.runtime().prefs().Set("rate_us", stored);
        EXPECT_EQ(progress->GetRateused(), rated) << stored;
    }
}
