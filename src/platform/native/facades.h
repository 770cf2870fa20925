#pragma once
// The facades the bridge hands out (PluginManager::adsPlugin and the others). Each operation
// acts only on a device (Android or iPhone) and otherwise returns its empty value, calling
// nothing; it forwards to the module's adapter. The ads facade is the exception: its show and
// remove calls go to the game's own advert mediator, by method name, and test only that the game
// is not inside the authoring tool.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/native/adapters.h"

namespace platform::native {

class AdsManagerScript {
public:
    void SetGameObjectName(const std::string& name);
    std::string GetAdId(AdType type);
    std::string getTestDeviceId();
    // Asked of the device afresh on every call.
    bool getDebugMode();
    // By name on the mediator that the global object holds ("ShowAds", "ShowInterstitialWithLoading",
    // "RemoveAd"); false, or nothing, without one.
    bool ShowAd(AdType type);
    bool ShowInterstitialWithLoading();
    void RemoveAd(AdType type);
    void KivraIsReady() {}
};

class InternalSDKManagerScript {
public:
    void doNewsBlast();
    void setGameObjectNameForInternal(const std::string& name);
    void rateUs();
    void refreshDCIM(const std::string& filePath);
    std::string getSDCardPath();
    void popAlertDialog(const std::string& message);
    void sendEmail(const std::string& subject, const std::string& body);
    void sendEmailAndFilePic(const std::string& subject, const std::string& message, const std::string& imagePath);
    void showMoreGames();
    void makeToast(const std::string& message);
    bool checkNetworkAvailable();
    bool isTablet();
    float densityScale();
    void endSession();
    int listAssetFiles(const std::string& path);
    // The album copy, its path dropped.
    void saveToAlbum(std::span<const uint8_t> bytes, int length, const std::string& folder);
};

class ShareControllerScript {
public:
    std::string _gameObjectName;  // who hears the album result

    // Kept everywhere, registered with the device on a device.
    void SetGameObjectNameForShare(const std::string& name);
    void ShareToEmail(const std::string& subject, const std::string& message, const std::string& imagePath);
    void ShareToFacebook(const std::string& message, const std::string& imagePath);
    void ShareToTwitter(const std::string& message, const std::string& imagePath);
    void ShareToAll(const std::string& message, const std::string& imagePath);
    void ShareToInstagram(const std::string& message, const std::string& imagePath);
    // The album copy; its result goes at once to the registered receiver as "OnSaveImageSuccessed"
    // or "OnSaveImageFailed" before this returns. Nothing, and no message, off a device.
    std::optional<std::string> SaveImage(const std::string& folder, std::span<const uint8_t> bytes, int length);
};

class RuntimePermissionScript {
public:
    static RuntimePermissionScript* getInstance();
    std::string _gameObjectName;

    void setGameObjectName(const std::string& name);
    void requestRuntimePermissions(int requestCode, int64_t permissions);

private:
    static inline std::unique_ptr<RuntimePermissionScript> instance;
};

class RateToolScript {
public:
    void SetGameObjectNameForRT(const std::string& name);
    bool HasRated();
    // Neither the id nor the message is used.
    void RateForID(const std::string& id, const std::string& alertMessage);
    void OpenUrl(const std::string& url);
};

class NewsBlastScript {
public:
    void SetGameObjectNameForNB(const std::string& name);
    void StartNews(bool debug);
    void CancelShowNewsBlast();
};

// Every call does nothing and returns its empty value, on a device and off it.
class MoreGameManagerScript {
public:
    void setGameObjectNameForMGM(const std::string& name);
    std::optional<std::vector<std::string>> getIconsPath();
    std::string getButtonImagePath();
    std::string getDefaultAppIconPath();
    std::string getFirstAppIconPath();
    std::string getSmallButtonImagePath();
    void refresh();
    void show(MoreGameAnimationType type);
};

class AnalyticsSDKScript {
public:
    void StartSession(AnalyticsType type);
    void StartAllSessions();
    void EndSession();
    void SendEvent(const std::string& action, const std::string& label);
    void SendEvent(const std::string& category, const std::string& action, const std::string& label, int64_t value);
    void SendScreenEvent(const std::string&) {}
};

}  // namespace platform::native
