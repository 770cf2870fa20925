// The rating popup's three ways out and what each stores: rate (the popup stays), "not now" and
// then yes or no in the follow-up, which opens only once the popup has gone, and a plain close.
#include "platform/popups/rate_us_popup.h"
#include "engine/resources/prefs.h"
#include "framework/popups/dialogs.h"
#include "platform_fixture.h"

namespace platformtest {
namespace {

using platform::RateUsPopUp;

// The text here differs from kFollowUpText, so NotNowThenNoStartsTheCountAgain passes only if the
// question is written into txtInfo after the template has been built.
const char* kFollowUp = R"(
name: ReteUsSecondPopUp
ConfirmPopUpController: {txtInfo: Text}
children:
  - {name: Text, Text: {text: "the template's words"}}
)";

class Rating : public PlatformFixture {
protected:
    explicit Rating(bool withFollowUp = true)
        : PlatformFixture({{"RateUsPopUp", "name: RateUsPopUp\nRateUsPopUp: {}\n"},
                           {"BlockLayer2", "name: BlockLayer2\nBlockLayer: {}\n"},
                           {"ReteUsSecondPopUp", withFollowUp ? kFollowUp : ""}}) {
        // An empty template is still a file in the folder, so it is deleted to make the follow-up
        // truly absent.
        if (!withFollowUp) fs::remove(folder / "templates" / "ReteUsSecondPopUp.yaml");
        // Any value but 0 and -1 would do: 3 means untouched, 0 means the count was restarted, and
        // -1 is what Pref gives for a key that was never stored.
        runtime->prefs().Set("lv_complete_count", 3);
        bridge = eng::Node::Create("")->Add<platform::PluginManager>();
        popup = RateUsPopUp::Show<RateUsPopUp>("RateUsPopUp");
        Seconds(2);  // open
        // Drops what the device was asked while the popup opened, so that Count("rateUs") sees
        // only what the test itself causes.
        native->calls.clear();
    }
    int Pref(const char* key) const { return runtime->prefs().Get(key, -1); }
    framework::ConfirmPopUpController* FollowUp() const { return framework::ConfirmPopUpController::instance.get(); }

    RateUsPopUp* popup = nullptr;
};

TEST_F(Rating, RatingStoresItAsksTheDeviceAndStaysOpen) {
    popup->OnClickRateUs();
    EXPECT_EQ(Pref("rate_us"), 1);
    EXPECT_EQ(native->Count("rateUs"), 1);
    // AClosedPopupStoresNothing finds the popup gone after the same three seconds, so finding it
    // here means that rating started no close.
    Seconds(3);
    ASSERT_TRUE(world().Find("RateUsPopUp"));
    popup->Close();  // closing afterwards writes nothing more
    Seconds(3);
    EXPECT_EQ(world().Find("RateUsPopUp"), nullptr);
    EXPECT_EQ(Pref("lv_complete_count"), 3);
    popup = nullptr;
}

TEST_F(Rating, ADisabledPopupDoesNotRate) {
    popup->SetEnabled(false);
    popup->OnClickRateUs();
    EXPECT_EQ(Pref("rate_us"), -1);
    EXPECT_EQ(native->Count("rateUs"), 0);
}

TEST_F(Rating, NotNowThenNoStartsTheCountAgain) {
    bool closed = false;
    popup->onCloseEvent.Add(popup, [&] { closed = true; });
    popup->OnClickWhy();
    // The follow-up opens once the popup has finished closing, not before.
    for (int i = 0; i < 180 && !FollowUp(); ++i) {
        EXPECT_FALSE(FollowUp() && !closed);
        Frames(1);
    }
    ASSERT_TRUE(FollowUp());
    // The loop ends on the first frame that has a follow-up, so a question opened ahead of the
    // close event would be caught here with closed still false.
    EXPECT_TRUE(closed);
    Frames(1);
    EXPECT_EQ(world().Find("RateUsPopUp"), nullptr);
    EXPECT_EQ(FollowUp()->txtInfo->text, RateUsPopUp::kFollowUpText);
    FollowUp()->OnClickNO();
    Seconds(2);
    EXPECT_EQ(Pref("lv_complete_count"), 0);
    EXPECT_EQ(Pref("rate_us"), -1);
    EXPECT_EQ(native->Count("rateUs"), 0);
}

TEST_F(Rating, NotNowThenYesRates) {
    popup->OnClickWhy();
    // No frame runs between the two taps, so the second one reaches a popup that has not finished
    // closing.
    popup->OnClickWhy();  // tapped twice: one question
    Seconds(3);
    // Counted in the traces because FollowUp() gives a single instance and could not reveal a
    // second question opened over the first.
    EXPECT_EQ(std::count(traces.begin(), traces.end(), "popup ReteUsSecondPopUp"), 1);
    ASSERT_TRUE(FollowUp());
    FollowUp()->OnClickYES();
    Seconds(2);
    EXPECT_EQ(Pref("rate_us"), 1);
    EXPECT_EQ(native->Count("rateUs"), 1);
    // Yes stores the rating but leaves the count alone; only the "no" answer puts it back to 0.
    EXPECT_EQ(Pref("lv_complete_count"), 3);
}

TEST_F(Rating, AClosedPopupStoresNothing) {
    popup->Close();
    Seconds(3);
    EXPECT_EQ(world().Find("RateUsPopUp"), nullptr);
    EXPECT_FALSE(FollowUp());
    EXPECT_EQ(Pref("rate_us"), -1);
    EXPECT_EQ(Pref("lv_complete_count"), 3);
}

class RatingWithoutFollowUp : public Rating {
protected:
    RatingWithoutFollowUp() : Rating(false) {}
};

TEST_F(RatingWithoutFollowUp, NotNowJustCloses) {
    popup->OnClickWhy();
    Seconds(3);
    EXPECT_EQ(world().Find("RateUsPopUp"), nullptr);
    EXPECT_TRUE(Logged("no follow-up question"));
    // The message is streamed only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace platformtest
