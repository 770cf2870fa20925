// The mini-game kit: the timed finish and its hand-back (once, and never for a popup the child
// closed first), what a popup takes with it when it goes, the hints, the squash-shake, the
// target markers and the choice an icon names.
#include "minigames/kit/make_popup.h"

#include "../framework/popup_fixture.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "framework/audio/audio_manager.h"
#include "framework/views/block_layer.h"
#include "gameplay/register.h"
#include "minigames/register.h"

using namespace minigames;
using eng::vec3;

namespace {

// A mini-game of one step: the test calls its last step by hand.
class TestGame final : public MakePopup {
public:
    // kGame's spriteHandTip key is tied to its member here; the other keys under TestGame are not
    // named in this class, so they have to come through the base.
    static void Describe(eng::Type<TestGame>& type) {
        type.Base<MakePopup>().Field("spriteHandTip", &TestGame::spriteHandTip);
    }
    // Ends without waiting for anything, so the step is over as soon as it starts. The count it
    // leaves is what Open waits for.
    eng::Routine FirstStep() override {
        ++firstSteps;
        co_return;
    }
    int firstSteps = 0;
};

// Target carries a UIArrow at scale 0 and Plain has none, so the marker test gets one of each. The
// three hints start inactive, and a hint's Show call has to turn its node on.
constexpr const char* kGame = R"(
name: TestGame
rect: {anchors: [0, 0, 1, 1], size: [0, 0]}
TestGame: {mask: Mask, container: Stage, handTip: Stage/Hand, handClickTip: Stage/Tap, spriteHandTip: Stage/SpriteHand}
children:
  - {name: Mask, rect: {anchors: [0, 0, 1, 1], size: [0, 0]}, Graphic: {color: "#00000080"}}
  - name: Stage
    rect: {size: [768, 1024]}
    children:
      - {name: Target, at: [100, 0], BoxCollider: {size: [1, 1]}, children: [{name: UIArrow, scale: 0}]}
      - {name: Plain, at: [200, 0], BoxCollider: {size: [1, 1]}}
      - {name: Hand, active: false, children: [{name: Picture, Image: {}}]}
      - {name: Tap, active: false, Image: {}}
      - {name: SpriteHand, active: false, children: [{name: Picture, SpriteView: {}}]}
)";

class MakePopupTest : public popuptest::PopupFixture {
protected:
    MakePopupTest()
        : PopupFixture({{"TestGame", kGame},
                        {"BlockLayer2", "name: BlockLayer2\nBlockLayer: {}\n"},
                        {"Sounds/loop.wav", "RIFF"},
                        {"sound.index",
                         "UI/pop_up_open.wav\t0.3\nUI/pop_up_close.wav\t0.3\nUI/button_common.wav\t0.3\n"
                         "Sounds/loop.wav\t2\n"}}) {
        // Types are registered before any test calls Show, since the prefab text above names them.
        gameplay::RegisterGameplayTypes();
        RegisterMinigameTypes();
        // Each test builds its own fixture, but the registry is one instance for the whole
        // process, so TestGame is added by the first test only.
        if (!eng::TypeRegistry::Instance().Find("TestGame")) eng::TypeRegistry::Instance().Add<TestGame>("TestGame");
        eng::Node::Create("[AudioManager]")->Add<framework::AudioManager>();
    }

    // Returns once the first step has run. The pointer is a plain one and the popup destroys
    // itself after closing, so a test that waits for that keeps a Ref beside it and leaves the
    // pointer alone afterwards.
    TestGame* Open() {
        auto* game = framework::BasePopUp::Show<TestGame>("TestGame");
        Until([&] { return game->firstSteps > 0; });
        return game;
    }
    // The list belongs to the class and not to a popup, so it can still be counted when the game
    // is gone.
    static int Blockers() { return static_cast<int>(framework::BlockLayer::blocks.size()); }
};

}  // namespace

TEST_F(MakePopupTest, TheFinishBlocksClosesAndHandsBackOnceAtItsDelay) {
    TestGame* game = Open();
    EXPECT_EQ(game->firstSteps, 1) << "the first step starts once the popup stands";
    eng::Ref<TestGame> ref(game);
    int handedBack = 0;
    // Both times count from the call to Finish; -1 stays if the hand-back never runs.
    double last = Now(), backAt = -1;
    game->Finish(1.2f, [&] {
        ++handedBack;
        backAt = Now();
    });
    // Its callback adds to the same count, so if it were kept handedBack would end at 2.
    game->Finish(1.2f, [&] { ++handedBack; });  // a second last step changes nothing
    EXPECT_EQ(Blockers(), 0) << "the finish's blocker is paired at once";
    EXPECT_NE(world().Find("BlockLayer2"), nullptr);
    // With a delay of 1.2 s the game is still unfinished at 0.95 s and already closing at 1.05 s,
    // so closing starts ahead of the hand-back.
    Seconds(0.95f);
    EXPECT_FALSE(game->isFinish);
    Seconds(0.1f);
    EXPECT_TRUE(game->isFinish);
    EXPECT_TRUE(game->closing());
    double gone = Until([&] { return !ref; });
    EXPECT_EQ(handedBack, 1);
    EXPECT_NEAR(backAt - last, 1.2, 0.03) << "while it is still shrinking";
    EXPECT_NEAR(Now() - last, 2.45, 0.05);
    EXPECT_GT(gone, 0);
    EXPECT_EQ(Count("DIRECTOR_ON_RESUME_EVENT"), 0) << "a mini-game raises no resume when it closes";
}

TEST_F(MakePopupTest, APopupTheChildClosedFirstNeverFinishesNorHandsBack) {
    TestGame* game = Open();
    eng::Ref<TestGame> ref(game);
    int handedBack = 0;
    // The order matters: closing comes before the last step here, and after it in the next test.
    game->Close();
    game->Finish(1.0f, [&] { ++handedBack; });
    Until([&] { return !ref; });
    // Runs well past the 1.0 s delay, so a timer that outlived the popup would show in the count.
    Seconds(2);
    EXPECT_EQ(handedBack, 0);
}

TEST_F(MakePopupTest, AFinishedPopupTheChildClosesBeforeItsDelayStillHandsBackOnce) {
    TestGame* game = Open();
    eng::Ref<TestGame> ref(game);
    int handedBack = 0;
    game->Finish(3.0f, [&] { ++handedBack; });
    game->Close();  // the close button, tapped in the last step
    Until([&] { return !ref; });
    EXPECT_EQ(handedBack, 1) << "handed back as it went, long before its delay";
    // Passes the 3 s delay as well, when a timer left running would hand back a second time.
    Seconds(3.5f);
    EXPECT_EQ(handedBack, 1);
}

TEST_F(MakePopupTest, AGoneMiniGameTakesItsBlockersAndLoopsWithIt) {
    TestGame* game = Open();
    eng::Ref<TestGame> ref(game);
    // Two shown and one removed leave one blocker that nothing in the test takes away; only the
    // popup's going can clear it.
    game->ShowBlocker();
    game->ShowBlocker();
    game->RemoveBlocker();
    game->StartLoop("Sounds/loop");
    auto* audio = framework::AudioManager::Instance();
    ASSERT_NE(audio->GetMusicByPath("Sounds/loop"), nullptr);
    EXPECT_EQ(Blockers(), 1);
    game->Close();  // the child closes in the middle of a step
    Until([&] { return !ref; });
    Seconds(0.1f);
    EXPECT_EQ(Blockers(), 0);
    EXPECT_EQ(world().Find("BlockLayer2"), nullptr);
    EXPECT_EQ(audio->GetMusicByPath("Sounds/loop"), nullptr);
}

TEST_F(MakePopupTest, OneHandLoopsAtATimeFromItsNewStart) {
    TestGame* game = Open();
    eng::Node* hand = game->handTip.get();
    game->ShowHandTip({0, 0, 0}, {0, 1, 0}, 0.5f);
    // Stops inside the first hint, whose fade and move take 0.7 s together, so the second call
    // interrupts a hand in motion.
    Seconds(0.5f);
    game->ShowHandTip({2, 0, 0}, {2, 1, 0}, 0.5f);
    EXPECT_NEAR(hand->position().x, 2, 1e-4) << "the second hint starts again at its own start";
    Seconds(0.75f);  // a fade in of 0.2 s, then the move of 0.5 s
    EXPECT_NEAR(hand->position().y, 1, 0.02);

    game->ShowSpriteHandTip({-1, 0, 0}, {-1, -1, 0}, 0.5f);
    // Read after the other hint has started, then compared exactly: a loop still running would
    // have moved the hand within the half second.
    vec3 left = hand->position();
    Seconds(0.5f);
    EXPECT_TRUE(hand->activeItself()) << "the other hand stays as its loop left it";
    EXPECT_EQ(hand->position(), left);
    EXPECT_LT(game->spriteHandTip->position().y, -0.1f);
    game->HideSpriteHandTip();
    game->HideHandTip();
    EXPECT_FALSE(hand->activeItself());
    EXPECT_FALSE(game->spriteHandTip->activeItself());
}

TEST_F(MakePopupTest, TheShakeSquashesTheWayAThingIsSeenOnceAtATime) {
    TestGame* game = Open();
    eng::Node* target = game->container->Find("Target");
    // The second scale is a mirrored thing. Its x is negative, so the width is checked by size
    // alone, and the sign must be back at the end.
    for (vec3 scale : {vec3(1, 1, 1), vec3(-1, 1, 1)}) {
        SCOPED_TRACE(scale.x);
        target->SetLocalScale(scale);
        int done = 0;
        game->Shake(
            target, [&] { ++done; }, 0.2f, 1.2f);
        game->Shake(
            target, [&] { ++done; }, 0.2f, 1.2f);  // already shaking: ignored
        Seconds(0.3f);
        EXPECT_NEAR(std::abs(target->localScale().x), 1.2f, 0.02f) << "wider on screen first";
        EXPECT_NEAR(target->localScale().y, 0.8f, 0.02f);
        // Brings the time to 1.05 s, when the shake is over. The next pass shakes the same node,
        // which works only if this one has let go of it.
        Seconds(0.75f);
        EXPECT_EQ(target->localScale(), scale);
        EXPECT_EQ(done, 1);
        EXPECT_EQ(game->shaker.currentShakeTarget, nullptr);
    }
}

TEST_F(MakePopupTest, MarkersShowOnLiveTargetsThatHaveOne) {
    TestGame* game = Open();
    eng::Node* tool = eng::Node::Create("Tool", game->container.get());
    auto* trigger = tool->Add<gameplay::CollisionTriggerTool>();
    eng::Node* target = game->container->Find("Target");
    // One collider with a marker, one without and one null: both calls have to pass over the last
    // two.
    trigger->colliders = {target->Get<eng::Collider>(), game->container->Find("Plain")->Get<eng::Collider>(), nullptr};
    game->ShowArrow(trigger);
    EXPECT_EQ(target->Find("UIArrow")->localScale(), vec3(1));
    game->HideArrow(trigger);
    EXPECT_EQ(target->Find("UIArrow")->localScale(), vec3(0));
}

TEST_F(MakePopupTest, TheChoiceIsTheNumberAfterTheFirstFiveLetters) {
    struct Case {
        const char* name;
        int choice;
    } cases[] = {{"Icon_1", 1}, {"Icon_12", 12}, {"paste3", 3}, {"Icon_", 0}, {"Icon", 0}, {"Icon_x", 0}};
    for (auto& c : cases) EXPECT_EQ(MakePopup::ChoiceNumber(eng::Node::Create(c.name)), c.choice) << c.name;
    EXPECT_EQ(MakePopup::ChoiceNumber(nullptr), 0);
}
