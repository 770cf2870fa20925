// The advert mediator: its staged preload, the interstitial behind its blocker and the queue,
// the choice of source, the video placements, the cross-promotion, the banner and the requests,
// and what it says (only in debug mode, and never the cross-promotion's signature).
#include "framework/platform/platform_calls.h"
#include "platform/ads/ads_loading_layer.h"
#include "platform_fixture.h"

namespace platformtest {
namespace {

using platform::AdsLoadingLayer;
using platform::AdsManager;

// Advert ids, clock and kit events are all scripted here, so a test can step through a preload or
// a show and inspect each fake kit between steps.
class Mediator : public PlatformFixture {
protected:
    Mediator() : PlatformFixture(BlockerTemplates()) {}
    // The ids are in place before the services are made. The five seconds outlast the last preload
    // stage, which the staged test finds done by 4.8 seconds, so afterwards each kit whose id was
    // given is set up.
    void Start(std::map<int, std::string> ids) {
        native->adIds = std::move(ids);
        MakeServices();
        Seconds(5);
    }
    // Index 0 is the preloaded interstitial and index 1 the one loaded when the first show starts.
    // With at(), asking for one that was never made throws instead of reading past the end.
    ScriptedAd& Interstitial(size_t i) { return *mobile->interstitials.at(i); }
};

// The waits add up: the banner exists at 0.3 seconds, the cross-promotion at 0.8, the video kit at
// 2.8 and the interstitial at 4.8. The checks for absence between them pin the order of the stages
// as well as their arrival.
TEST_F(Mediator, PreloadsInStagesWithTheIdsTheDeviceGives) {
    native->adIds = {{2720, "banner-id"}, {2722, "inter-id"}, {2724, "video-app,p1"}, {2725, "cross-app,sig"}};
    MakeServices();
    Seconds(0.3f);
    ASSERT_EQ(mobile->banners.size(), 1u);
    EXPECT_EQ(mobile->banners[0]->unitId, "banner-id");
    EXPECT_FALSE(cross->promo);
    Seconds(0.5f);
    ASSERT_TRUE(cross->promo);
    // The id text is split at the comma: "cross-app,sig" gives the app id "cross-app" and the
    // signature "sig".
    EXPECT_EQ(cross->appId, "cross-app");
    EXPECT_EQ(cross->promo->caches, std::vector<std::string>{"Default"});
    EXPECT_TRUE(cross->promo->autoCache);
    EXPECT_EQ(video->appId, "");
    Seconds(2);
    EXPECT_EQ(video->appId, "video-app");
    EXPECT_TRUE(mobile->interstitials.empty());
    Seconds(2);
    ASSERT_EQ(mobile->interstitials.size(), 1u);
    EXPECT_EQ(Interstitial(0).loads, 1);
    // Nothing is retried: a failed load stays failed.
    Interstitial(0).OnAdFailedToLoad.Invoke("no fill");
    Seconds(10);
    EXPECT_EQ(mobile->interstitials.size(), 1u);
    EXPECT_FALSE(mediator->ShowInterstitialWithLoading());
    // A refused show must not raise the blocker, or the player would wait behind it for nothing.
    EXPECT_TRUE(AdsLoadingLayer::blocks.empty());
}

// The chapters ask through the framework's calls, which the bridge fills in: nothing ready says
// no, a ready one shows behind the blocker; without a bridge the call says no.
TEST_F(Mediator, TheChaptersAskForAnInterstitialThroughThePlatformCalls) {
    Start({{2722, "inter-id"}});
    // The interstitial has been made and asked to load, but it counts as ready only once its
    // loaded event arrives.
    EXPECT_FALSE(framework::PlatformCalls::ShowInterstitialWithLoading());
    Interstitial(0).OnAdLoaded.Invoke();
    EXPECT_TRUE(framework::PlatformCalls::ShowInterstitialWithLoading());
    EXPECT_EQ(AdsLoadingLayer::blocks.size(), 1u);
    eng::Destroy(bridge->node());
    // The frame lets the destruction take effect before the call is tried again.
    Frames(1);
    EXPECT_FALSE(framework::PlatformCalls::ShowInterstitialWithLoading());
}

// The loaded event queues the advert, the show raises the blocker, and the blocker's call two
// seconds later shows the advert and starts the next load.
TEST_F(Mediator, AShowTakesTheOldestBehindTheBlockerAndLoadsOneMore) {
    Start({{2722, "inter-id"}});
    Interstitial(0).OnAdLoaded.Invoke();
    ASSERT_TRUE(mediator->ShowInterstitialWithLoading());
    EXPECT_EQ(AdsLoadingLayer::blocks.size(), 1u);
    // 1.9 seconds, then 0.2 more, bracket the two-second wait: nothing is shown at 1.9 and the
    // advert is up at 2.1.
    Seconds(1.9f);
    EXPECT_EQ(Interstitial(0).shows, 0);
    Seconds(0.2f);
    EXPECT_EQ(Interstitial(0).shows, 1);
    EXPECT_EQ(mediator->queuedInterstitials(), 0u);
    ASSERT_EQ(mobile->interstitials.size(), 2u);  // one more load, as each show starts
    EXPECT_EQ(Interstitial(1).loads, 1);
    // This reaches 3.0 seconds, when the blocker's object is due to go, a second after its call;
    // the two frames below leave room for the removal.
    Seconds(0.9f);
    EXPECT_TRUE(AdsLoadingLayer::blocks.empty());
    Frames(2);
    EXPECT_EQ(world().Find("AdsLoading"), nullptr);
    // The shown one is kept until it has closed, then let go.
    Interstitial(0).OnAdOpening.Invoke();
    EXPECT_EQ(Interstitial(0).destroys, 0);
    Interstitial(0).OnAdClosed.Invoke();
    EXPECT_EQ(Interstitial(0).destroys, 1);
}

TEST_F(Mediator, RemovingTakesTheQueuedInterstitials) {
    Start({{2722, "inter-id"}});
    Interstitial(0).OnAdLoaded.Invoke();
    Interstitial(0).OnAdLoaded.Invoke();  // a second report queues it once
    EXPECT_EQ(mediator->queuedInterstitials(), 1u);
    mediator->RemoveAd(AdType::AdTypeInterstitialAds);
    EXPECT_EQ(Interstitial(0).destroys, 1);
    EXPECT_FALSE(mediator->ShowInterstitialWithLoading());
    // No source belongs to this type, so the answer is no.
    EXPECT_FALSE(mediator->ShowAds(AdType::AdTypeNone));
}

// The second placement in the id text, "inter", serves as the video interstitial. The preference
// only sets which source is asked first; showInterstitialAsPossible decides whether the other may
// stand in.
TEST_F(Mediator, ThePreferredSourceFirstThenTheOther) {
    Start({{2722, "inter-id"}, {2724, "video-app,rewarded,inter"}});
    mediator->defaultInterstitialAdType = AdsManager::InterstitialAdType::VideoAds;
    Interstitial(0).OnAdLoaded.Invoke();  // video not ready, one mobile interstitial
    ASSERT_TRUE(mediator->ShowInterstitialWithLoading());
    Seconds(2.1f);
    EXPECT_EQ(Interstitial(0).shows, 1);
    EXPECT_TRUE(video->plays.empty());

    video->OnPlayable.Invoke("inter", true);
    // ShowAds uses no blocker, so the play is recorded at once, without the two-second wait.
    ASSERT_TRUE(mediator->ShowAds(AdType::AdTypeInterstitialAds));
    EXPECT_EQ(video->plays, std::vector<std::string>{"inter"});
    EXPECT_FALSE(mediator->videoInterstitialReady());
    EXPECT_EQ(video->loads.back(), "inter");  // loaded again after playing
    // This one exists because the first mobile show started another load.
    Interstitial(1).OnAdLoaded.Invoke();
    mediator->showInterstitialAsPossible = false;
    EXPECT_FALSE(mediator->ShowAds(AdType::AdTypeInterstitialAds));  // the mobile one is not asked
    EXPECT_EQ(Interstitial(1).shows, 0);
    mediator->showInterstitialAsPossible = true;
    EXPECT_TRUE(mediator->ShowAds(AdType::AdTypeInterstitialAds));
    EXPECT_EQ(Interstitial(1).shows, 1);
}

TEST_F(Mediator, VideoPlacementsComeFromTheIdText) {
    // The empty part between the two commas is dropped, so "p2" counts as the second placement,
    // not the third.
    Start({{2724, "video-app,p1,,p2"}});
    EXPECT_EQ(video->placements, (std::vector<std::string>{"p1", "p2"}));
    // Placements are loaded only once the kit reports itself initialized.
    video->OnInitialized.Invoke();
    EXPECT_EQ(video->loads, (std::vector<std::string>{"p1", "p2"}));
    video->OnPlayable.Invoke("p1", true);  // not the interstitial placement
    video->OnPlayable.Invoke("p2", false);
    EXPECT_FALSE(mediator->videoInterstitialReady());
    video->OnPlayable.Invoke("p2", true);
    EXPECT_TRUE(mediator->videoInterstitialReady());
}

TEST_F(Mediator, WithOnePlacementTheVideoSourceIsNeverReady) {
    Start({{2724, "video-app,p1"}});
    // The only placement is the first one, and readiness follows the second, so this report
    // changes nothing.
    video->OnPlayable.Invoke("p1", true);
    EXPECT_FALSE(mediator->videoInterstitialReady());
    EXPECT_FALSE(mediator->ShowInterstitialWithLoading());
}

TEST_F(Mediator, TheCrossPromotionShowsOncePerCachedAdvert) {
    Start({{2725, "cross-app,sig"}});
    // The promotion exists by now, but nothing has been cached, so there is nothing to show. Each
    // cached report then pays for one show.
    EXPECT_FALSE(mediator->ShowAds(AdType::AdTypeCrosspromoAds));
    cross->promo->OnCached.Invoke("Default");
    EXPECT_TRUE(mediator->ShowAds(AdType::AdTypeCrosspromoAds));
    EXPECT_FALSE(mediator->ShowAds(AdType::AdTypeCrosspromoAds));
    cross->promo->OnCached.Invoke("Default");
    EXPECT_TRUE(mediator->ShowAds(AdType::AdTypeCrosspromoAds));
    EXPECT_EQ(cross->promo->shows.size(), 2u);
}

TEST_F(Mediator, ACrossPromotionIdWithoutSignatureMakesNoPromotion) {
    native->debugMode = true;
    Start({{2725, "cross-app"}});
    EXPECT_FALSE(cross->promo);
    EXPECT_TRUE(Logged("AdsManager--->Error crossprom ads id!"));
    // With no promotion made, the request must answer no rather than reach for the missing object.
    EXPECT_FALSE(mediator->ShowAds(AdType::AdTypeCrosspromoAds));
}

TEST_F(Mediator, NoLineToastOrTraceHoldsTheSignature) {
    native->debugMode = true;
    Start({{2720, "banner-id"}, {2722, "inter-id"}, {2724, "video-app,p1,p2"}, {2725, "cross-app,THE-SIGNATURE"}});
    cross->promo->OnCached.Invoke("Default");
    cross->promo->OnFailedToLoad.Invoke("Default", "Internal");
    mediator->ShowAds(AdType::AdTypeCrosspromoAds);
    // Proves the signature really reached the kit; without this, the search below would also pass
    // if it had been lost on the way.
    EXPECT_EQ(cross->signature, "THE-SIGNATURE");
    EXPECT_TRUE(Logged("AdsManager--->PreLoadBannerAds: banner-id"));
    EXPECT_GT(native->Count("makeToast BannerID:banner-id"), 0);
    for (auto* lines : {&logs, &errors, &traces, &native->calls})
        for (auto& line : *lines) EXPECT_EQ(line.find("THE-SIGNATURE"), std::string::npos) << line;
}

TEST_F(Mediator, OutOfDebugModeItSaysNothing) {
    Start({{2720, "banner-id"}, {2722, "inter-id"}, {2725, "cross-app,sig"}});
    mobile->banners[0]->OnAdFailedToLoad.Invoke("no fill");
    EXPECT_TRUE(mobile->banners[0]->request.testDevices.empty());
    for (auto& line : logs) EXPECT_EQ(line.find("AdsManager--->"), std::string::npos) << line;
    // rfind with position 0 matches only at the start, so this looks for calls that begin with
    // makeToast.
    for (auto& call : native->calls) EXPECT_EQ(call.rfind("makeToast", 0), std::string::npos) << call;
}

TEST_F(Mediator, RequestsAreChildDirectedAndCarryTheTestDeviceInDebugMode) {
    native->debugMode = true;
    native->adIds = {{2720, "banner-id"}, {2722, "inter-id"}};
    // Start would run five seconds at once, and forKids has to be set before the first frame, so
    // the steps are written out here.
    MakeServices();
    mediator->forKids = true;  // as the start-up scene sets it, before the first frame
    Seconds(5);
    for (const auto& ad : {mobile->banners.at(0), mobile->interstitials.at(0)}) {
        EXPECT_TRUE(ad->request.tagForChildDirectedTreatment);
        // The vectors compare in order, so the order of the extras is checked too.
        EXPECT_EQ(ad->request.extras, (std::vector<std::pair<std::string, std::string>>{
                                          {"tag_for_under_age_of_consent", "true"}, {"max_ad_content_rating", "G"}}));
        EXPECT_EQ(ad->request.testDevices, std::vector<std::string>{"test-device"});
    }
    EXPECT_TRUE(Logged("AdsManager--->testDeviceId: test-device"));
    EXPECT_EQ(native->Count("makeToast Banner测试广告模式！"), 1);
    EXPECT_EQ(native->Count("makeToast Mobile全屏测试广告模式！"), 1);
}

TEST_F(Mediator, TheBannerShowsWhenAskedAndARemovedOneStaysGone) {
    Start({{2720, "banner-id"}});
    auto& banner = *mobile->banners[0];
    banner.OnAdLoaded.Invoke();
    // A fill that arrives before anyone asks is hidden. Asking is remembered, so later fills show
    // by themselves.
    EXPECT_EQ(banner.hides, 1);  // not asked for yet
    EXPECT_TRUE(mediator->ShowAds(AdType::AdTypeBannerAds));
    EXPECT_EQ(banner.shows, 1);
    banner.OnAdLoaded.Invoke();  // a new fill shows at once
    EXPECT_EQ(banner.shows, 2);
    mediator->RemoveAd(AdType::AdTypeBannerAds);
    EXPECT_EQ(banner.destroys, 1);
    // The request still answers yes after removal, so the shows count below is what proves that
    // nothing came back.
    EXPECT_TRUE(mediator->ShowAds(AdType::AdTypeBannerAds));
    mediator->SetBannerVisible(true);
    banner.OnAdLoaded.Invoke();
    EXPECT_EQ(banner.shows, 2);  // the destroyed banner is never shown again
    EXPECT_FALSE(mediator->hasBanner());
}

TEST_F(Mediator, WithoutABannerIdTheRequestStillSaysYes) {
    Start({});
    EXPECT_TRUE(mobile->banners.empty());
    // For a banner, yes does not mean that one is on screen: here none was ever made.
    EXPECT_TRUE(mediator->ShowAds(AdType::AdTypeBannerAds));
}

}  // namespace
}  // namespace platformtest
