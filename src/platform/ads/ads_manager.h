#pragma once
// The kept advert mediator "[AdsManager]". It owns the adverts of the three kits (sdks.h):
// the banner and the interstitials of the mobile kit, the interstitial placement of the video
// kit as a second source of interstitials, and the cross-promotion kit. After the start it loads
// them in stages, with ids asked of the device; it shows them when asked and reports each
// advert's load, failure, opening and closing to the bridge, which turns them into the events
// that hold the game while a full-screen advert is up.
//
//   AdsManager::Instance()->ShowInterstitialWithLoading();   // the blocker, then the advert
//   AdsManager::Instance()->ShowAds(AdType::AdTypeCrosspromoAds);
//
// Each full-screen advert is reported opened once and closed once, whatever order its kit
// sends its events in: an advert shown is kept until it has closed, a close that comes before
// the opening ends it unseen, and one that fails after opening counts as closed. Its lines in
// the log and its toasts appear only while the device reports its debug mode.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/routine.h"
#include "engine/scene/type.h"
#include "framework/platform/plugin_bridge.h"
#include "framework/services/service.h"
#include "platform/ads/ads_loading_layer.h"
#include "platform/ads/sdks.h"

namespace platform {

using framework::AdType;

class AdsManager final : public framework::Service<AdsManager> {
public:
    enum class InterstitialAdType { MobileAds = 0, VideoAds = 1 };

    static void Describe(eng::Type<AdsManager>& type);

    AdsLoadingLayer::AdsLoadingStudio studio = AdsLoadingLayer::AdsLoadingStudio::Default;
    InterstitialAdType defaultInterstitialAdType = InterstitialAdType::MobileAds;
    bool forKids = false;  // child-directed requests
    bool showInterstitialAsPossible = true;

    // Whether an advert was shown (or, for the banner, asked to show).
    bool ShowAds(AdType type);
    // False when no interstitial is ready; otherwise the blocker goes up and the interstitial
    // shows when its 2 s are over.
    bool ShowInterstitialWithLoading();
    void RemoveAd(AdType type);
    void RemoveAllAds();
    void SetBannerVisible(bool visible);
    // The four preloads at once, unless they have begun.
    void PreloadAllAds();

    // What the mediator holds, for those who watch it.
    bool isPreloaded() const { return _isPreloaded; }
    size_t queuedInterstitials() const { return _interstitials.size(); }
    bool videoInterstitialReady() const { return _isVideoInterstitialAdsReady; }
    bool crosspromReady() const { return _isCrosspromAdsReady; }
    const std::vector<std::string>& videoPlacements() const { return _videoPlacementArray; }
    bool hasBanner() const { return static_cast<bool>(_bannerView); }

    void OnWake() override;
    void OnFirstFrame() override;

    // Where an advert stands: asked for, loaded, shown, opened; gone once over.
    enum class Stage { Loading, Ready, Shown, Open };

private:
    struct Interstitial {
        std::shared_ptr<ads::MobileAd> ad;
        Stage stage = Stage::Loading;
    };
    using Slot = std::shared_ptr<Interstitial>;
    // A full-screen showing of the video or cross-promotion kit.
    enum class Showing { None, Asked, Open, EndedUnseen };

    eng::Routine _PreloadAllAds();
    void PreLoadBannerAds();
    void PreloadInterstitialAds();
    void PreloadVideoAds();
    void PreloadCrosspromAds();
    // The id of a kind of the mobile kit, told in debug mode; empty without an id or a kit.
    std::string MobileAdId(AdType type, const std::string& toast, const std::string& line);
    ads::AdRequest BuildRequest(const std::string& testToast, bool logTestDevice);

    void OnInterstitialLoaded(const Slot& slot);
    void OnInterstitialFailed(const Slot& slot, const std::string& message);
    void OnInterstitialOpening(const Slot& slot);
    void OnInterstitialClosed(const Slot& slot);
    void Forget(const Slot& slot);

    void OnVideoPlayable(std::string placement, bool playable);
    void OnVideoStarted(std::string placement);
    void OnVideoFinished(std::string placement);
    bool OnCrosspromShouldDisplay(const std::string& location);
    void OnCrosspromDismissed(std::string location);
    void OnCrosspromFailed(std::string location, std::string error);

    bool ShowMobileInterstitial();
    bool PlayVideoInterstitial();
    bool ShowFrom(InterstitialAdType source);

    void DebugLog(const std::string& text);
    void DebugToast(const std::string& text);
    // The reports to the bridge.
    void OnAdsLoaded(AdType type);
    void OnAdsLoadFailed(AdType type);
    void OnAdsShow(AdType type);
    void OnAdsClose(AdType type);

    bool _isPreloaded = false;
    std::shared_ptr<ads::BannerView> _bannerView;
    bool _isNeedBannerShow = false;
    std::vector<Slot> _interstitials;  // loaded, oldest first
    std::vector<Slot> m_loading;       // asked, not yet answered
    std::vector<Slot> m_shown;         // shown, kept until they close
    bool _isVideoInterstitialAdsReady = false;
    std::vector<std::string> _videoPlacementArray;
    std::string m_videoInterstitialPlacement;
    Showing m_video = Showing::None;
    std::shared_ptr<ads::CrossPromoAds> m_crossprom;
    bool _isCrosspromAdsReady = false;
    Showing m_crosspromShowing = Showing::None;
};

}  // namespace platform

namespace eng {
template <>
struct EnumNames<platform::AdsManager::InterstitialAdType> {
    static constexpr std::pair<const char*, int> values[] = {{"MobileAds", 0}, {"VideoAds", 1}};
};
}  // namespace eng
