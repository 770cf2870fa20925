#pragma once
// The three advert kits the mediator drives, as small interfaces of our own: a mobile kit for
// the banner and interstitials, a video kit with placements, and a cross-promotion kit. Their
// events always come later than the call that caused them, between frames, like the device's
// messages. The desktop has stand-ins that never show an advert (desktop/desktop_device.h);
// tests script their own.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/event.h"

namespace platform::ads {

// What a load of the mobile kit asks for.
struct AdRequest {
    bool tagForChildDirectedTreatment = false;
    std::vector<std::pair<std::string, std::string>> extras;
    std::vector<std::string> testDevices;
};

enum class AdSize { SmartBanner };
enum class AdPosition { Bottom };

// A banner or an interstitial of the mobile kit.
class MobileAd {
public:
    virtual ~MobileAd() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Destroy() = 0;

    eng::Event<> OnAdLoaded;
    eng::Event<std::string> OnAdFailedToLoad;  // the kit's message
    eng::Event<> OnAdOpening;
    eng::Event<> OnAdClosed;
    eng::Event<> OnAdLeavingApplication;
};

class BannerView : public MobileAd {
public:
    virtual void Hide() = 0;
};

class MobileAdsSdk {
public:
    virtual ~MobileAdsSdk() = default;
    virtual std::string name() const = 0;
    virtual std::shared_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size, AdPosition position) = 0;
    virtual std::shared_ptr<MobileAd> CreateInterstitial(const std::string& unitId) = 0;
};

// One kit for the whole run, told placements once.
class VideoAdsSdk {
public:
    virtual ~VideoAdsSdk() = default;
    virtual std::string name() const = 0;
    virtual std::string versionInfo() const = 0;
    virtual void Initialize(const std::string& appId, const std::vector<std::string>& placements) = 0;
    virtual void Load(const std::string& placement) = 0;
    virtual void Play(const std::string& placement) = 0;

    eng::Event<> OnInitialized;
    eng::Event<std::string, bool> OnPlayable;  // placement, whether it can play
    eng::Event<std::string> OnStarted;
    eng::Event<std::string> OnFinished;
    eng::Event<std::string> OnLog;
};

// The cross-promotion kit as made for this game, with its app id and the app's signature.
class CrossPromoAds {
public:
    static inline const std::string kDefaultLocation = "Default";

    virtual ~CrossPromoAds() = default;
    virtual void CacheInterstitial(const std::string& location) = 0;
    virtual void SetAutoCacheAds(bool on) = 0;
    virtual void ShowInterstitial(const std::string& location) = 0;

    eng::Event<bool> OnInitialized;                       // whether it started
    eng::Event<std::string, std::string> OnFailedToLoad;  // location, the error's name
    eng::Event<std::string> OnCached;
    eng::Event<std::string> OnDismissed;
    eng::Event<std::string> OnClosed;
    eng::Event<std::string> OnClicked;
    // Asked before an advert shows; a yes shows it.
    std::function<bool(const std::string& location)> shouldDisplay;
};

class CrossPromoSdk {
public:
    virtual ~CrossPromoSdk() = default;
    virtual std::string name() const = 0;
    virtual std::shared_ptr<CrossPromoAds> Create(const std::string& appId, const std::string& signature) = 0;
};

// The kits of this process; none off a device.
struct AdSdks {
    std::shared_ptr<MobileAdsSdk> mobile;
    std::shared_ptr<VideoAdsSdk> video;
    std::shared_ptr<CrossPromoSdk> crossPromo;
};
AdSdks& Sdks();

}  // namespace platform::ads
