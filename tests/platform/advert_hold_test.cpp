// A full-screen advert holds the game, sound and time, and gives both back, whatever order its
// kit sends its events in: the mobile kit's interstitial behind its blocker, the video kit's
// interstitial placement, and the cross-promotion (which holds the sound and leaves time running).
// Each row sends one event a frame and says after each whether the game is held.
#include "platform_fixture.h"

namespace platformtest {
namespace {

enum class Kit { Mobile, Video, Cross };

struct HoldCase {
    const char* name;
    Kit kit;
    // Mobile: O opening, C closed, F failed, V leaving, L loaded. Video: S started, F finished.
    // Cross: D should display, X dismissed, F failed, C closed.
    std::string events;
    std::string held;  // after each event: h held, - free
};

void PrintTo(const HoldCase& row, std::ostream* out) { *out << row.name << " " << row.events; }

class AdvertHold : public PlatformFixture, public ::testing::WithParamInterface<HoldCase> {
protected:
    AdvertHold() : PlatformFixture(BlockerTemplates()) {}

    // Brings the kit's advert on screen as the game asks for it.
    void ShowAdvert(Kit kit) {
        native->adIds = {{2722, "inter-id"}, {2724, "video-app,rewarded,inter"}, {2725, "cross-app,cross-signature"}};
        MakeServices();
        Seconds(5);  // the staged preload has made every kit's advert
        switch (kit) {
            case Kit::Mobile:
                ASSERT_EQ(mobile->interstitials.size(), 1u);
                mobile->interstitials[0]->OnAdLoaded.Invoke();
                ASSERT_TRUE(mediator->ShowInterstitialWithLoading());
                Seconds(2.1f);
                ASSERT_EQ(mobile->interstitials[0]->shows, 1);
                break;
            case Kit::Video:
                video->OnPlayable.Invoke("inter", true);
                ASSERT_TRUE(mediator->ShowInterstitialWithLoading());
                Seconds(2.1f);
                ASSERT_EQ(video->plays, std::vector<std::string>{"inter"});
                break;
            case Kit::Cross:
                cross->promo->OnCached.Invoke("Default");
                ASSERT_TRUE(mediator->ShowAds(AdType::AdTypeCrosspromoAds));
                ASSERT_EQ(cross->promo->shows.size(), 1u);
                break;
        }
    }

    void Send(Kit kit, char event) {
        auto& ad = *mobile->interstitials[0];
        auto& promo = *cross->promo;
        switch (kit) {
            case Kit::Mobile:
                if (event == 'O') ad.OnAdOpening.Invoke();
                if (event == 'C') ad.OnAdClosed.Invoke();
                if (event == 'F') ad.OnAdFailedToLoad.Invoke("gone");
                if (event == 'V') ad.OnAdLeavingApplication.Invoke();
                if (event == 'L') ad.OnAdLoaded.Invoke();
                break;
            case Kit::Video:
                if (event == 'S') video->OnStarted.Invoke("inter");
                if (event == 'F') video->OnFinished.Invoke("inter");
                break;
            case Kit::Cross:
                if (event == 'D') {
                    EXPECT_TRUE(promo.shouldDisplay("Default"));
                }
                if (event == 'X') promo.OnDismissed.Invoke("Default");
                if (event == 'F') promo.OnFailedToLoad.Invoke("Default", "Internal");
                if (event == 'C') promo.OnClosed.Invoke("Default");
                break;
        }
    }

    // Held: no sound, the audio service paused, and time stopped unless it is a cross-promotion.
    void ExpectHeld(Kit kit, bool held, const std::string& when) {
        EXPECT_FLOAT_EQ(eng::audio::ListenerVolume(), held ? 0.0f : 0.8f) << when;
        EXPECT_EQ(probe->paused, held) << when;
        EXPECT_FLOAT_EQ(pace(), held && kit != Kit::Cross ? 0.0f : 1.0f) << when;
    }
};

TEST_P(AdvertHold, HoldsTheGameOnlyWhileTheAdvertShows) {
    const HoldCase& row = GetParam();
    ShowAdvert(row.kit);
    if (HasFatalFailure()) return;
    ExpectHeld(row.kit, false, "shown, not yet open");
    for (size_t i = 0; i < row.events.size(); ++i) {
        Send(row.kit, row.events[i]);
        Frames(1);
        ExpectHeld(row.kit, row.held[i] == 'h', row.events.substr(0, i + 1));
    }
    Seconds(2);
    ExpectHeld(row.kit, false, "at the end");
    EXPECT_TRUE(errors.empty()) << errors.front();
}

INSTANTIATE_TEST_SUITE_P(Orders, AdvertHold,
                         ::testing::Values(HoldCase{"MobileOpensAndCloses", Kit::Mobile, "OC", "h-"},
                                           HoldCase{"MobileLeavesTheAppBetween", Kit::Mobile, "OVC", "hh-"},
                                           HoldCase{"MobileClosesBeforeItOpens", Kit::Mobile, "CO", "--"},
                                           HoldCase{"MobileOpensTwice", Kit::Mobile, "OOC", "hh-"},
                                           HoldCase{"MobileClosesTwice", Kit::Mobile, "OCC", "h--"},
                                           HoldCase{"MobileFailsAfterOpening", Kit::Mobile, "OF", "h-"},
                                           HoldCase{"MobileLoadedAgainWhileOpen", Kit::Mobile, "OLC", "hh-"},
                                           HoldCase{"MobileFailsUnseen", Kit::Mobile, "F", "-"},
                                           HoldCase{"MobileNeverOpens", Kit::Mobile, "", ""},
                                           HoldCase{"VideoStartsAndFinishes", Kit::Video, "SF", "h-"},
                                           HoldCase{"VideoFinishesBeforeItStarts", Kit::Video, "FS", "--"},
                                           HoldCase{"VideoStartsTwice", Kit::Video, "SSF", "hh-"},
                                           HoldCase{"VideoFinishesTwice", Kit::Video, "SFF", "h--"},
                                           HoldCase{"CrossShowsAndIsDismissed", Kit::Cross, "DX", "h-"},
                                           HoldCase{"CrossDismissedBeforeItShows", Kit::Cross, "XD", "--"},
                                           HoldCase{"CrossFailsAfterMuting", Kit::Cross, "DF", "h-"},
                                           HoldCase{"CrossClosedThenDismissed", Kit::Cross, "DCX", "hh-"},
                                           HoldCase{"CrossDismissedTwice", Kit::Cross, "DXX", "h--"}),
                         [](const ::testing::TestParamInfo<HoldCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace platformtest
