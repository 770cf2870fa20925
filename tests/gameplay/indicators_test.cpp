// The bus's hints and the tip dialog: one hint of each kind, moved and reused; the tilt hint's
// rocking, started afresh; the eating particle dropped while it plays; the dialog's one close.
#include "gameplay/tools/indicators.h"

#include "../framework/popup_fixture.h"
#include "engine/tween/tween.h"
#include "gameplay/register.h"

namespace {

using framework::Messenger;
using gameplay::GameIndicatior;
using gameplay::GameTipPopUpController;

// Drives the hints as the game does, by events on the bus, and looks at the nodes they create from
// the templates given here. The fixture's log keeps sounds and events in order, which the dialog
// test relies on.
class IndicatorsTest : public popuptest::PopupFixture {
protected:
    IndicatorsTest()
        : PopupFixture({{"TapIndicator", "name: TapIndicator\n"},
                        {"LeanIndicator", "name: LeanIndicator\n"},
                        {"EatParticle", "name: EatParticle\nParticles: {duration: 0.5, looping: false}\n"},
                        {"GameTipAlertPop",
                         "name: GameTipAlertPop\n"
                         "GameTipPopUpController: {mask: Mask, container: Panel, word: Panel/Word}\n"
                         "children:\n"
                         "  - {name: Mask, Graphic: {}}\n"
                         "  - name: Panel\n"
                         "    children: [{name: Word, Text: {}}]\n"}}) {
        // The dialog's template names GameTipPopUpController, so the gameplay types are registered
        // before a test creates an alert from it.
        gameplay::RegisterGameplayTypes();
        hints = eng::Node::Create("Hints", canvas)->Add<GameIndicatior>();
    }
    GameIndicatior* hints = nullptr;
    // Where in the log that line stands; -1 when it does not.
    int Place(const std::string& what) const {
        // The text up to an entry's first space is left out of the comparison. An entry without a
        // space is compared whole, since npos + 1 wraps to 0. The first match wins.
        for (size_t i = 0; i < log.size(); ++i)
            if (log[i].substr(log[i].find(' ') + 1) == what) return static_cast<int>(i);
        return -1;
    }
};

TEST_F(IndicatorsTest, ASecondTapRequestMovesTheOneHint) {
    Messenger::DispatchEvent("EVENT_HIDE_TAP");  // never shown: nothing
    Messenger::DispatchEvent("EVENT_SHOW_TAP", eng::vec3(1, 2, 0));
    ASSERT_TRUE(hints->tapIndicator);
    // Kept to show below that the second request brings back this same node instead of creating
    // another.
    eng::Node* hand = hints->tapIndicator.get();
    EXPECT_EQ(hand->parent(), hints->node());
    Messenger::DispatchEvent("EVENT_HIDE_TAP");
    EXPECT_FALSE(hand->activeItself());
    Messenger::DispatchEvent("EVENT_SHOW_TAP", eng::vec3(-1, 0, 0));
    EXPECT_EQ(hints->tapIndicator.get(), hand);
    EXPECT_TRUE(hand->activeItself());
    EXPECT_EQ(hand->position(), eng::vec3(-1, 0, 0));
    EXPECT_EQ(hints->node()->childCount(), 1);
}

// Asked again, the hand rocks as it did the first time, never faster or further.
TEST_F(IndicatorsTest, TheTiltHintRocksTenDegreesEitherSideAndARepeatStartsAfresh) {
    // No frame runs between the three requests, so rocking that piled up, or a start angle added
    // to the last one, would show in the checks below.
    for (int i = 0; i < 3; ++i) Messenger::DispatchEvent("EVENT_SHOW_LEAN", eng::vec3(0), true);
    eng::Node* hand = hints->leanIndicator.get();
    ASSERT_TRUE(hand);
    // A tilt to the right mirrors the hand and starts it at -10; one to the left leaves it
    // unmirrored and starts it at 10.
    EXPECT_EQ(hand->localScale().x, -1);
    EXPECT_FLOAT_EQ(hand->localAngles().z, -10);
    float lowest = 0, highest = -100;
    for (int frame = 0; frame < 90; ++frame) {
        world().Frame();
        // DeltaAngle gives a signed angle, so 350 counts as -10 and the lowest and highest values
        // can be compared directly.
        float z = eng::DeltaAngle(0, hand->localAngles().z);
        lowest = std::min(lowest, z);
        highest = std::max(highest, z);
    }
    EXPECT_NEAR(lowest, -10, 0.5f);
    EXPECT_NEAR(highest, 10, 0.5f);
    Messenger::DispatchEvent("EVENT_SHOW_LEAN", eng::vec3(0), false);
    EXPECT_EQ(hand->localScale().x, 1);
    EXPECT_FLOAT_EQ(hand->localAngles().z, 10);
    Messenger::DispatchEvent("EVENT_HIDE_LEAN");
    EXPECT_FALSE(hand->activeItself());
    // Hiding must also end the endless rocking; switching the node off is not enough.
    EXPECT_FALSE(eng::tween::IsAnimated(hand));
}

TEST_F(IndicatorsTest, AnEatingRequestWhileTheParticlePlaysIsDropped) {
    Messenger::DispatchEvent("EVENT_SHOW_EAT_PARTICLE", eng::vec3(1, 0, 0));
    ASSERT_TRUE(hints->eatParticle);
    // The particle lasts 0.5 s and does not loop, so at 0.1 s it is still playing, and the wait
    // further down can come to an end.
    Seconds(0.1f);
    EXPECT_TRUE(hints->eatParticle->isPlaying());
    Messenger::DispatchEvent("EVENT_SHOW_EAT_PARTICLE", eng::vec3(3, 0, 0));
    // Still the first request's place: the second neither moved the particle nor was kept for
    // later.
    EXPECT_EQ(hints->eatParticle->node()->position(), eng::vec3(1, 0, 0));
    Until([this] { return !hints->eatParticle->isPlaying(); });
    Messenger::DispatchEvent("EVENT_SHOW_EAT_PARTICLE", eng::vec3(3, 0, 0));
    EXPECT_EQ(hints->eatParticle->node()->position(), eng::vec3(3, 0, 0));
    EXPECT_TRUE(hints->eatParticle->isPlaying());
}

TEST_F(IndicatorsTest, HintsAreHeardOnlyWhileTheIndicatorIsEnabled) {
    hints->SetEnabled(false);
    Messenger::DispatchEvent("EVENT_SHOW_TAP", eng::vec3(0));
    // The hint is created by the first request that is heard, so an empty reference shows that
    // this one was not.
    EXPECT_FALSE(hints->tapIndicator);
}

TEST_F(IndicatorsTest, TheTipClosesOnceAndCallsBackAfterTheGameGoesOn) {
    auto* tip = GameTipPopUpController::CreateAlert();
    ASSERT_TRUE(tip);
    EXPECT_EQ(GameTipPopUpController::instance.get(), tip);
    // The panel opens from scale zero and has reached full size 0.6 s later.
    EXPECT_EQ(tip->container->localScale(), eng::vec3(0));
    tip->Show("Tilt the jug!", [this] { Put("called back"); });
    EXPECT_EQ(tip->word->text, "Tilt the jug!");
    Seconds(0.6f);
    EXPECT_EQ(tip->container->localScale(), eng::vec3(1));
    tip->OnClickClose();
    tip->OnClickClose();  // during the closing: nothing
    // The static instance empties by itself when the dialog goes. From here on tip must not be
    // used, and the checks read only the log.
    Until([] { return !GameTipPopUpController::instance; });
    // One click sound, one closing sound and one callback for two clicks: the second is turned
    // away before it does anything.
    EXPECT_EQ(Count("UI/button_common"), 1);
    EXPECT_EQ(Count("UI/pop_up_close"), 1);
    EXPECT_EQ(Count("called back"), 1);
    // The game is paused before the popup is announced, and resumed before the callback runs, so
    // the callback finds the game going again.
    EXPECT_LT(Place("DIRECTOR_ON_PAUSE_EVENT"), Place("event_popup"));
    EXPECT_LT(Place("DIRECTOR_ON_RESUME_EVENT"), Place("called back"));
}

}  // namespace
