// The scene-change overlay: the start-up chain and its waits, the transition's waits, one
// overlay for two requests, the bus emptied, touches held until the overlay is taken down.
#include <gtest/gtest.h>

#include "framework/bus/messenger.h"
#include "pages_fixture.h"

using framework::InputUtil;
using framework::Loading;
using frameworktest::PagesTest;

namespace {

// Length of one frame in seconds; the waits below are checked with a slack counted in frames.
constexpr double kFrame = 1.0 / 60;

class LoadingTest : public PagesTest {
protected:
    // Each test starts on scene A, and that first load is already one entry in the list of loads.
    LoadingTest() { StartOn("A"); }
};

// Records the order of the overlay's events.
struct Events {
    // The four callbacks capture this recorder's address, so it must stay where it is for as long
    // as the overlay can still raise events.
    explicit Events(Loading* loading) {
        loading->OnLoadStart.Add(nullptr, [this](Loading*) { seen.push_back("start"); });
        loading->OnLoading.Add(nullptr, [this](Loading*) { seen.push_back("loading"); });
        loading->OnLoadEnd.Add(nullptr, [this](Loading*) { seen.push_back("end"); });
        loading->OnRemoved.Add(nullptr, [this](Loading*) { seen.push_back("removed"); });
    }
    std::vector<std::string> seen;
};

}  // namespace

TEST_F(LoadingTest, TheStartUpRequestShowsTheStudioAnimationAndWaitsItsExtraDelay) {
    double asked = Now();
    Loading* loading = Loading::Create("B", 0);
    ASSERT_NE(loading, nullptr);
    // Both fields are set after Create but before a frame has run, which is early enough for the
    // chain to take them into account.
    loading->isLaunchLoading = true;
    loading->nextDelay = 2;
    Events events(loading);
    // Held as references because they are read again after scene changes.
    eng::Ref<eng::Node> studio = loading->studioAnim.get();
    eng::Ref<eng::Node> transition = loading->transitionAnim.get();
    EXPECT_FALSE(studio->activeItself());  // both hidden as it wakes
    EXPECT_EQ(Loading::current.get(), loading);
    EXPECT_TRUE(InputUtil::isOnUI);

    double intermediate = Until("LoadingPage");
    ASSERT_GT(intermediate, 0);
    // Under four frames, about 0.067 s, so the 1.5 s of a transition cannot have been waited.
    EXPECT_LT(intermediate - asked, 4 * kFrame);  // no transition wait
    EXPECT_TRUE(studio->activeItself());
    EXPECT_FALSE(transition->activeItself());
    EXPECT_EQ(sounds, std::vector<std::string>{"UI/loading"});
    EXPECT_EQ(events.seen, std::vector<std::string>{"start"});

    // The gap should be 5 + 3/60 = 5.05 s with a slack of 2/60, so anything from about 5.017 to
    // 5.083 s passes.
    double target = Until("B");
    // 3 s, then the 2 s of nextDelay, after two frames on the intermediate scene.
    EXPECT_NEAR(target - intermediate, 5 + 3 * kFrame, 2 * kFrame);
    Seconds(0.1f);
    EXPECT_EQ(events.seen, (std::vector<std::string>{"start", "loading", "end"}));
    EXPECT_EQ(sounds.size(), 1u);  // the sound once, the transition never
    EXPECT_FALSE(transition->activeItself());
    EXPECT_TRUE(Loading::current);  // up until a page takes it down
    Seconds(10);
    EXPECT_TRUE(Loading::current);
}

TEST_F(LoadingTest, ATransitionWaitsItsDelayAndOneAndAHalfSecondsBeforeTheIntermediateScene) {
    double asked = Now();
    Loading* loading = Loading::Create("B", 1);
    eng::Ref<eng::Node> transition = loading->transitionAnim.get();
    // Just short of the 1 s delay, so the transition must still be hidden.
    Seconds(0.9f);
    EXPECT_FALSE(transition->activeItself());
    double intermediate = Until("LoadingPage");
    // Expected at 1 + 1.5 + 4/60, about 2.567 s after the request, give or take two frames.
    EXPECT_NEAR(intermediate - asked, 1 + 1.5 + 4 * kFrame, 2 * kFrame);
    EXPECT_TRUE(transition->activeItself());
    EXPECT_FALSE(loading->studioAnim->activeItself());
    EXPECT_TRUE(sounds.empty());
    // Without a nextDelay set by the test, the intermediate scene stays for its 3 s alone.
    EXPECT_NEAR(Until("B") - intermediate, 3 + 3 * kFrame, 2 * kFrame);
}

TEST_F(LoadingTest, ASecondRequestIsAbsorbedByTheOverlayThatIsUp) {
    Loading* first = Loading::Create("B", 0);
    // Requests are repeated at two moments, here before a frame has run and again one frame later.
    // Both get the first overlay back, and its scene and delay stay as first asked.
    Loading* second = Loading::Create("A", 5);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->nextScene, "B");
    EXPECT_EQ(first->delay, 0);
    game.Frames(1);
    EXPECT_EQ(Loading::Create("A", 0), first);
    ASSERT_GT(Until("B"), 0);
    Seconds(4);
    int overlays = 0;
    // The overlay is counted among the world's roots, which shows that no second one was made
    // beside it.
    game.runtime().world().ForEachRoot([&](eng::Node* root) { overlays += root->Get<Loading>() != nullptr; });
    EXPECT_EQ(overlays, 1);
    EXPECT_EQ(loads.back().first, "B");
}

TEST_F(LoadingTest, EveryBusListenerIsGoneAfterASceneChangeKeptObjectsToo) {
    // The ear sits on a node that survives the load. If it hears nothing afterwards, that is
    // because the bus was emptied and not because the listener died; the check on the reference
    // below confirms it is still alive.
    struct Ear : eng::Component {
        int heard = 0;
        void Hear() { ++heard; }
    };
    eng::Node* kept = eng::Node::Create("Kept");
    game.runtime().world().KeepAcrossLoads(kept);
    eng::Ref<Ear> ear = kept->Add<Ear>();
    framework::Messenger::AddListener("EVENT_SKIP_TEXT", framework::Listener<>(ear.get(), &Ear::Hear));
    framework::Messenger::DispatchEvent("EVENT_SKIP_TEXT");
    Loading::Create("B", 0);
    ASSERT_GT(Until("LoadingPage"), 0);
    framework::Messenger::DispatchEvent("EVENT_SKIP_TEXT");
    ASSERT_TRUE(ear);
    EXPECT_EQ(ear->heard, 1);
    EXPECT_FALSE(framework::Messenger::HasEventListener("EVENT_SKIP_TEXT"));
}

TEST_F(LoadingTest, TouchesReachNothingUntilTheOverlayHasBeenRemoved) {
    EXPECT_EQ(AtMiddle(), "Play");
    Loading* loading = Loading::Create("B", 0);
    Events events(loading);
    game.Frames(2);
    EXPECT_EQ(AtMiddle(), "Block");
    ASSERT_GT(Until("B"), 0);
    game.Frames(2);
    EXPECT_EQ(AtMiddle(), "Block");
    // Without the overlay's own layer, the block over the scene's canvas still holds.
    loading->block->takesTouches = false;
    EXPECT_EQ(AtMiddle(), "___block");
    loading->block->takesTouches = true;

    // Removal takes time: after 0.1 s the overlay still holds the input, and by 0.25 s it is gone
    // and has released it.
    loading->Remove();
    Seconds(0.1f);
    EXPECT_TRUE(InputUtil::isOnUI);
    EXPECT_EQ(loading->block->color.a, 1);  // black over the content as it goes
    EXPECT_TRUE(loading->block->Get<eng::ui::Mask>()->showGraphic);
    Seconds(0.15f);
    EXPECT_EQ(events.seen.back(), "removed");
    EXPECT_FALSE(Loading::current);
    EXPECT_FALSE(InputUtil::isOnUI);
    EXPECT_EQ(AtMiddle(), "Play");
    EXPECT_EQ(game.runtime().world().Find("___block"), nullptr);
}

TEST_F(LoadingTest, AnOverlayWithoutATargetStopsAfterItsAnimationAndWaitsForRemove) {
    Loading* loading = Loading::Create("", 0);
    Events events(loading);
    // Longer than the roughly 5 s of the whole start-up chain, so a scene change would have shown
    // up in the loads by now.
    Seconds(8);
    EXPECT_EQ(events.seen, std::vector<std::string>{"start"});
    EXPECT_EQ(loads.size(), 1u);
    // Nothing has taken the overlay down so far; this call leads to its removal within half a
    // second.
    loading->CheckAdShow();
    Seconds(0.5f);
    EXPECT_EQ(events.seen.back(), "removed");
    EXPECT_FALSE(Loading::current);
}
