/*
 * Answers the three advert kits' calls with failures, so that the mediator runs its usual course
 * without an advert. A load or a start queues one event through Later, and it reaches the caller's
 * handlers between frames, never inside the call itself. The showing calls do nothing and raise
 * nothing, so no opening or closing follows them.
 */
#include "platform/desktop/desktop_ads.h"

#include "platform/native/native_layer.h"

namespace platform::desktop {

namespace {

const std::string kNoNetwork = "no advert network on this computer";

// Runs fn between frames, while the object that raises it still lives.
template <class T, class F>
void Later(const std::shared_ptr<T>& self, F fn) {
    // The queue holds only a weak pointer, so a waiting event doesn't keep a dropped kit or advert
    // alive; its event is then skipped. While fn runs, lock() holds the object, even if a handler
    // lets go of the last other reference.
    std::weak_ptr<T> weak = self;
    NativeCallbacks::Later([weak, fn] {
        if (auto alive = weak.lock()) fn(*alive);
    });
}

// A banner or an interstitial: every load fails.
class NoAdvert final : public ads::BannerView, public std::enable_shared_from_this<NoAdvert> {
public:
    void LoadAd(const ads::AdRequest&) override {
        // shared_from_this needs an object already owned by a shared pointer, which is why the kit
        // below makes its adverts with make_shared.
        Later(shared_from_this(), [](NoAdvert& a) { a.OnAdFailedToLoad.Invoke(kNoNetwork); });
    }
    void Show() override {}
    void Hide() override {}
    void Destroy() override {}
};

class NoMobileAds final : public ads::MobileAdsSdk {
public:
    std::string name() const override { return "DesktopAds"; }
    std::shared_ptr<ads::BannerView> CreateBanner(const std::string&, ads::AdSize, ads::AdPosition) override {
        return std::make_shared<NoAdvert>();
    }
    std::shared_ptr<ads::MobileAd> CreateInterstitial(const std::string&) override {
        return std::make_shared<NoAdvert>();
    }
};

class NoVideoAds final : public ads::VideoAdsSdk, public std::enable_shared_from_this<NoVideoAds> {
public:
    std::string name() const override { return "DesktopVideo"; }
    std::string versionInfo() const override { return "none"; }
    void Initialize(const std::string&, const std::vector<std::string>&) override {
        Later(shared_from_this(), [](NoVideoAds& v) { v.OnInitialized.Invoke(); });
    }
    void Load(const std::string& placement) override {
        // The placement is copied into the callback, since the caller's string may be gone by
        // then. Load("a") is answered by OnPlayable("a", false).
        Later(shared_from_this(), [placement](NoVideoAds& v) { v.OnPlayable.Invoke(placement, false); });
    }
    void Play(const std::string&) override {}
};

class NoCrossPromo final : public ads::CrossPromoAds, public std::enable_shared_from_this<NoCrossPromo> {
public:
    void CacheInterstitial(const std::string& location) override {
        Later(shared_from_this(), [location](NoCrossPromo& c) { c.OnFailedToLoad.Invoke(location, "NoAdFound"); });
    }
    void SetAutoCacheAds(bool) override {}
    void ShowInterstitial(const std::string&) override {}
};

class NoCrossPromoSdk final : public ads::CrossPromoSdk {
public:
    std::string name() const override { return "DesktopCrossPromo"; }
    std::shared_ptr<ads::CrossPromoAds> Create(const std::string&, const std::string&) override {
        auto promo = std::make_shared<NoCrossPromo>();
        // Queued instead of raised here, so that the caller has the returned kit in hand and can
        // add its handlers before the false arrives.
        Later(std::static_pointer_cast<ads::CrossPromoAds>(promo),
              [](ads::CrossPromoAds& c) { c.OnInitialized.Invoke(false); });
        return promo;
    }
};

}  // namespace

ads::AdSdks DesktopAdSdks() {
    return {std::make_shared<NoMobileAds>(), std::make_shared<NoVideoAds>(), std::make_shared<NoCrossPromoSdk>()};
}

}  // namespace platform::desktop
