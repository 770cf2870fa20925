/*
 * Joins the game to the device: calls go out through facades made on demand, and answers come back
 * as messages to the handlers named in Describe. OnWake must win the service slot before it
 * installs the quit and advert hooks, starts the wait for the banner and reports readiness;
 * OnDestroyed takes the hooks out again. Advert reports meet in m_adsShowedKV, whose counts decide
 * when the listener volume is silenced and given back. A permission answer travels through
 * PermissionAnswer, which checks that its owner still lives.
 */
#include "platform/plugin_manager.h"

#include "engine/app/application.h"
#include "engine/audio/mixer.h"
#include "engine/base/log.h"
#include "engine/scene/world.h"
#include "framework/platform/platform_calls.h"
#include "platform/ads/ads_manager.h"
#include "platform/native/android_helper.h"

namespace platform {

// Keeps the owner's shared life record, not the owner, so the check stays valid after the owner is
// destroyed. owned_ separates an answer given without an owner, which does not expire, from one
// tied to an object.
void PermissionAnswer::Assign(const eng::Object* owner, std::function<void(bool)> answer) {
    answer_ = std::move(answer);
    owned_ = owner != nullptr;
    owner_ = owner ? owner->life() : nullptr;
}

PermissionAnswer::operator bool() const { return answer_ && (!owned_ || owner_->alive); }

void PermissionAnswer::Call(bool granted) {
    if (!*this) {
        // Whoever asked is gone: its answer goes with it.
        answer_ = nullptr;
        return;
    }
    // The copy keeps the running function alive if it replaces answer_. Nothing clears answer_
    // after the call, so it stays assigned until the next Assign or until its owner is found gone.
    auto answer = answer_;  // the answer may assign a new one
    answer(granted);
}

void PluginManager::Describe(eng::Type<PluginManager>& type) {
    type.Field("showBannerSceneIdx", &PluginManager::showBannerSceneIdx)
        .Handler("OnShareSuccessed", &PluginManager::OnShareSuccessed)
        .Handler("OnShareFailed", &PluginManager::OnShareFailed)
        .Handler("OnSaveImageSuccessed", &PluginManager::OnSaveImageSuccessed)
        .Handler("OnSaveImageFailed", &PluginManager::OnSaveImageFailed)
        .Handler("onPermissionGranted", &PluginManager::onPermissionGranted)
        .Handler("onPermissionDenied", &PluginManager::onPermissionDenied)
        .Handler("willShowStoreProductViewController", &PluginManager::willShowStoreProductViewController)
        .Handler("dismissedStoreProductViewController", &PluginManager::dismissedStoreProductViewController)
        .Handler("NBViewDidShow", &PluginManager::NBViewDidShow)
        .Handler("NBViewDidNotShow", &PluginManager::NBViewDidNotShow)
        .Handler("NBViewDidClickCancel", &PluginManager::NBViewDidClickCancel)
        .Handler("viewDidClickOK", &PluginManager::viewDidClickOK);
}

void PluginManager::OnWake() {
    // A copy that is refused as the service must stop here, or it would install its own hooks and
    // start a second wait for the banner.
    if (!WakeAsService("[PluginManager]")) return;
    RegisterBridge(this);
    framework::PlatformCalls::quitGame = [] { PluginManager::Instance()->QuitGame(); };
    framework::PlatformCalls::showAds = [](AdType type) {
        // Looked up at each call, so the hook can be installed before a mediator exists; until
        // then it answers false.
        AdsManager* mediator = AdsManager::Instance();
        return mediator && mediator->ShowAds(type);
    };
    StartRoutine(CheckIfBannerCanShow());
    notifyKivraIsReady();
}

void PluginManager::OnDestroyed() {
    // Only the registered instance clears the hooks; a refused copy being destroyed must leave the
    // live bridge's hooks in place.
    if (m_instance.get() != this) return;
    // The pages fall back to the host's own quitting and to no adverts.
    framework::PlatformCalls::quitGame = nullptr;
    framework::PlatformCalls::showAds = nullptr;
}

// Makes the facade once and, when a registration method is given, tells it this object's name, the
// name the device's messages are addressed to. Later calls return the same facade without
// registering again.
template <class T>
T& PluginManager::Facade(std::unique_ptr<T>& slot, void (T::*registration)(const std::string&)) {
    if (!slot) {
        slot = std::make_unique<T>();
        if (registration) ((*slot).*registration)(node()->name());
    }
    return *slot;
}

native::AdsManagerScript& PluginManager::adsPlugin() {
    return Facade(m_adsPlugin, &native::AdsManagerScript::SetGameObjectName);
}
native::InternalSDKManagerScript& PluginManager::internalSDk() {
    return Facade(m_internalSDk, &native::InternalSDKManagerScript::setGameObjectNameForInternal);
}
native::ShareControllerScript& PluginManager::sharePlugin() {
    return Facade(m_sharePlugin, &native::ShareControllerScript::SetGameObjectNameForShare);
}
native::RuntimePermissionScript& PluginManager::permissiom() {
    return Facade(m_permissiom, &native::RuntimePermissionScript::setGameObjectName);
}
native::RateToolScript& PluginManager::rateTool() {
    return Facade(m_rateTool, &native::RateToolScript::SetGameObjectNameForRT);
}
native::NewsBlastScript& PluginManager::newsBlast() {
    return Facade(m_newsBlast, &native::NewsBlastScript::SetGameObjectNameForNB);
}
native::MoreGameManagerScript& PluginManager::moreGame() {
    // The type is spelled out because a null registration cannot have its T deduced.
    return Facade<native::MoreGameManagerScript>(m_moreGamePage, nullptr);
}
native::AnalyticsSDKScript& PluginManager::analyticsPlugin() {
    return Facade<native::AnalyticsSDKScript>(m_analyticsPlugin, nullptr);
}

bool PluginManager::netAvailable() { return eng::App().network != eng::Network::None; }
bool PluginManager::isWifi() { return eng::App().network == eng::Network::Local; }

void PluginManager::RateUs() { PluginManager::Instance()->internalSDk().rateUs(); }
bool PluginManager::HasRated() { return rateTool().HasRated(); }

void PluginManager::RemoveAllAds() {
    for (AdType type : {AdType::AdTypeBannerAds, AdType::AdTypeInterstitialAds, AdType::AdTypeCrosspromoAds,
                        AdType::AdTypeRewardedAds})
        adsPlugin().RemoveAd(type);
}

bool PluginManager::CheckScreenAdIsShowed() const {
    for (auto& [type, count] : m_adsShowedKV)
        if (type != AdType::AdTypeBannerAds && count > 0) return true;
    return false;
}

// Uses find rather than indexing, so asking about a kind that never opened adds no entry.
bool PluginManager::CheckAdIsShowed(AdType type) const {
    auto it = m_adsShowedKV.find(type);
    return it != m_adsShowedKV.end() && it->second > 0;
}

void PluginManager::OnAdsLoaded(AdType type) { OnAdsLoadedHandler.Invoke(type); }
void PluginManager::OnAdsFailed(AdType type) { OnAdsFailedHandler.Invoke(type); }

void PluginManager::OnAdsExpanded(AdType type) {
    eng::LogInfo("---OnAdsExpanded: {}", framework::AdTypeName(type));
    // Indexing starts an unseen kind at 0. The banner is set to 1 rather than counted, so repeated
    // reports of it still need a single close.
    int& count = m_adsShowedKV[type];
    if (type == AdType::AdTypeBannerAds) {
        count = 1;
    } else {
        // Only the first full-screen advert takes the volume: a second would keep the silence.
        if (!CheckScreenAdIsShowed()) {
            // Must run before the count rises, or this advert would count as already showing. With
            // the volume at 0.8, an interstitial saves 0.8 and sets 0; a rewarded advert opening
            // over it skips this, so m_Vol stays 0.8.
            m_Vol = eng::audio::ListenerVolume();
            eng::audio::SetListenerVolume(0);
        }
        ++count;
    }
    // Raised after the count and volume change, so listeners that ask CheckAdIsShowed see the new
    // state.
    OnAdsShowHandler.Invoke(type);
}

void PluginManager::OnAdsCollapsed(AdType type) {
    eng::LogInfo("---OnAdsCollapsed: {}", framework::AdTypeName(type));
    int& count = m_adsShowedKV[type];
    if (type == AdType::AdTypeBannerAds) {
        count = 0;
    } else {
        // Keeps the count from going below 0; the early return also means OnAdsRemoveHandler is
        // not raised for such a close.
        if (count == 0) {
            eng::LogWarning("{} closed without having opened: nothing to give back", framework::AdTypeName(type));
            return;
        }
        // Lowered before the check, so the last close sees no advert left. With an interstitial
        // and a rewarded advert up, the first close leaves one count at 1 and the silence stays;
        // the second restores m_Vol.
        --count;
        if (!CheckScreenAdIsShowed()) eng::audio::SetListenerVolume(m_Vol);
    }
    OnAdsRemoveHandler.Invoke(type);
}

void PluginManager::RequestPermission() {
    permissiom().requestRuntimePermissions(kPermissionRequestCode,
                                           static_cast<int64_t>(native::PERMISSION::kWriteExternalStorage));
}

void PluginManager::QuitGame() { native::CallNative(native::AndroidHelper::getObj(), "quitGame"); }

eng::Routine PluginManager::CheckIfBannerCanShow() {
    while (world().activeScene().buildIndex() < showBannerSceneIdx) co_await eng::Wait(1.5f);
    adsPlugin().ShowAd(AdType::AdTypeBannerAds);
}

void PluginManager::notifyKivraIsReady() {
    try {
        // Makes the adverts facade, which registers this object's name, before the activity hears
        // that the game is ready.
        adsPlugin();
        native::CallNative(native::ReadStatic("com.common.android.LaunchActivity", "actInstance"), "kivraIsReady");
    } catch (const std::exception&) {
        eng::LogWarning("Something is wrong while atempt to notify kivra is ready ");
    }
}

}  // namespace platform
