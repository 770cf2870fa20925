// Chapter 1's view: the praise voices (every second call, or every call in turn) and the magic
// chimes the mini-games ask for, one counter shared by both kinds of praise.
#include "story/chapter1/level1_view.h"

#include <gtest/gtest.h>

#include "../framework/running_game.h"
#include "framework/audio/audio_manager.h"
#include "framework/register.h"
#include "gameplay/register.h"
#include "log_capture.h"
#include "story/register.h"

namespace {

using story::Level1::GameViewController;

class Level1ViewTest : public ::testing::Test {
protected:
    Level1ViewTest() {
        framework::RegisterFrameworkTypes();
        gameplay::RegisterGameplayTypes();
        story::RegisterStoryTypes();
        game.Start();
        eng::Node::Create("[AudioManager]")->Add<framework::AudioManager>();
        view = eng::Node::Create("GameView")->Add<GameViewController>();
    }
    // The sounds asked for since the last call: they are missing here, so each is a warning.
    std::vector<std::string> Asked() {
        std::vector<std::string> out;
        for (auto& w : log.warnings)
            if (auto at = w.find("Sound not found: "); at != std::string::npos) out.push_back(w.substr(at + 17));
        log.warnings.clear();
        return out;
    }

    frameworktest::RunningGame game;
    storytest::LogCapture log;
    GameViewController* view = nullptr;
};

TEST_F(Level1ViewTest, EveryOtherPraiseIsSpokenAndTheOtherKindShiftsTheTurn) {
    view->OnGoodfMusic();
    EXPECT_EQ(Asked().size(), 1u) << "the first call speaks";
    view->OnGoodfMusic();
    EXPECT_TRUE(Asked().empty()) << "the second is quiet";
    view->OnGoodffMusic();  // the shared counter moves on: now 3, and it always speaks
    EXPECT_EQ(Asked(), std::vector<std::string>{"Vo/f_nice"});
    view->OnGoodfMusic();  // 4: even, quiet
    EXPECT_TRUE(Asked().empty());
    view->OnGoodfMusic();  // 5: one of the first three
    auto spoken = Asked();
    ASSERT_EQ(spoken.size(), 1u);
    EXPECT_TRUE(spoken[0] == "Vo/f_nice" || spoken[0] == "Vo/f_perfect" || spoken[0] == "Vo/f_great") << spoken[0];
}

TEST_F(Level1ViewTest, TheOtherPraiseSpeaksEveryTimeInTurn) {
    for (int i = 0; i < 3; ++i) view->OnGoodffMusic();
    EXPECT_EQ(Asked(), (std::vector<std::string>{"Vo/f_perfect", "Vo/f_great", "Vo/f_nice"}));
}

TEST_F(Level1ViewTest, TheChimesRingOneToTenAndAgain) {
    for (int i = 0; i < 11; ++i) view->PlayMagicLoop();
    std::vector<std::string> expected;
    for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1}) expected.push_back("Magic/magic" + std::to_string(n));
    EXPECT_EQ(Asked(), expected);
}

}  // namespace
