#pragma once
// The kept bridge object "[PluginManager]": the one way between the game and the device's own
// layer. It owns the facades (facades.h), each made on first use and told the bridge's name, to
// which the device sends its answers as messages by method name. It passes the mediator's
// advert reports on as events and keeps the sound off while a full-screen advert shows; it asks
// for the storage permission and hands the answer to whoever asked; it passes the share and
// album results on to the photo popups; it asks for the banner once the running scene's build
// index reaches showBannerSceneIdx; it tells the device's launch activity the game runs; and it
// quits the game.
//
//   PluginManager::Instance()->OnPermissionAction.Assign(this, [](bool granted) { ... });
//   PluginManager::Instance()->RequestPermission();
//
// The sound goes off when the first full-screen advert opens, the volume it had is kept, and
// it comes back when the last one has closed; a close of an advert that never opened changes
// nothing.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/scene/event.h"
#include "engine/scene/routine.h"
#include "engine/scene/type.h"
#include "framework/platform/plugin_bridge.h"
#include "framework/services/service.h"
#include "platform/native/facades.h"

namespace platform {

using framework::AdType;

// The one pending answer to a permission request. Whoever asks assigns it, replacing the one
// before; it belongs to the asker and is dropped once the asker is gone.
class PermissionAnswer {
public:
    void Assign(const eng::Object* owner, std::function<void(bool)> answer);
    explicit operator bool() const;
    // Calls the answer when there is one whose owner lives.
    void Call(bool granted);

private:
    std::function<void(bool)> answer_;
    std::shared_ptr<eng::Life> owner_;
    bool owned_ = false;
};

class PluginManager final : public framework::Service<PluginManager>, public framework::PluginBridge {
public:
    static void Describe(eng::Type<PluginManager>& type);

    static constexpr int kPermissionRequestCode = 100;

    int showBannerSceneIdx = 1;

    eng::Event<AdType> OnAdsLoadedHandler;
    eng::Event<AdType> OnAdsFailedHandler;
    // OnAdsShowHandler and OnAdsRemoveHandler come from the framework's PluginBridge.
    eng::Event<> OnImageSaveSuccessed;
    eng::Event<> OnImageSaveFailed;
    eng::Event<> OnShareDidSuccessed;
    eng::Event<> OnShareDidFailed;
    PermissionAnswer OnPermissionAction;

    // The facades, made on first use.
    native::AdsManagerScript& adsPlugin();
    native::InternalSDKManagerScript& internalSDk();
    native::ShareControllerScript& sharePlugin();
    native::RuntimePermissionScript& permissiom();
    native::RateToolScript& rateTool();
    native::NewsBlastScript& newsBlast();
    native::MoreGameManagerScript& moreGame();
    native::AnalyticsSDKScript& analyticsPlugin();

    // What the engine knows of the network: any way, or a local one.
    static bool netAvailable();
    static bool isWifi();
    bool newsblastIsShow() const { return m_newsblastIsShow; }
    bool isShowRate() const { return m_isShowRate; }

    void RateUs();
    bool HasRated();
    void RemoveAllAds();
    // Whether a full-screen advert (any kind but the banner) is up.
    bool CheckScreenAdIsShowed() const;
    bool CheckAdIsShowed(AdType type) const;

    // The mediator's reports.
    void OnAdsLoaded(AdType type);
    void OnAdsFailed(AdType type);
    void OnAdsExpanded(AdType type);
    void OnAdsCollapsed(AdType type);
    void OnAdsClicked(AdType) {}

    // Request code 100 for writing to the shared storage; the answer comes as a message.
    void RequestPermission();
    void QuitGame();

    // The device's messages (the argument is never read).
    void OnShareSuccessed(std::string) { OnShareDidSuccessed.Invoke(); }
    void OnShareFailed(std::string) { OnShareDidFailed.Invoke(); }
    void OnSaveImageSuccessed(std::string) { OnImageSaveSuccessed.Invoke(); }
    void OnSaveImageFailed(std::string) { OnImageSaveFailed.Invoke(); }
    void onPermissionGranted(std::string) { OnPermissionAction.Call(true); }
    void onPermissionDenied(std::string) { OnPermissionAction.Call(false); }
    void willShowStoreProductViewController() { m_isShowRate = true; }
    void dismissedStoreProductViewController() { m_isShowRate = false; }
    void NBViewDidShow() { m_newsblastIsShow = true; }
    void NBViewDidNotShow() { m_newsblastIsShow = false; }
    void NBViewDidClickCancel() { m_newsblastIsShow = false; }
    void viewDidClickOK() { m_newsblastIsShow = false; }

    void OnWake() override;
    void OnDestroyed() override;

    // Asks for the banner once the running scene's build index is showBannerSceneIdx or more:
    // at once, then every 1.5 s.
    eng::Routine CheckIfBannerCanShow();
    void notifyKivraIsReady();

private:
    template <class T>
    T& Facade(std::unique_ptr<T>& slot, void (T::*registration)(const std::string&));

    std::unique_ptr<native::MoreGameManagerScript> m_moreGamePage;
    bool m_newsblastIsShow = false;
    std::unique_ptr<native::NewsBlastScript> m_newsBlast;
    bool m_isShowRate = false;
    std::unique_ptr<native::RateToolScript> m_rateTool;
    std::unique_ptr<native::InternalSDKManagerScript> m_internalSDk;
    std::unique_ptr<native::AdsManagerScript> m_adsPlugin;
    // How many adverts of each kind are up: the kind shows while its count is above 0.
    std::map<AdType, int> m_adsShowedKV;
    float m_Vol = 0;  // the listener volume when the first full-screen advert opened
    std::unique_ptr<native::ShareControllerScript> m_sharePlugin;
    std::unique_ptr<native::AnalyticsSDKScript> m_analyticsPlugin;
    std::unique_ptr<native::RuntimePermissionScript> m_permissiom;
};

}  // namespace platform
