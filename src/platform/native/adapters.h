#pragma once
// One adapter a module of the device's layer: the module's method names, and the calls made
// by those names on the module's object (android_helper.h). Each is a singleton made on first
// use. Arguments go over boxed in the order written: texts, 32-bit ints, 64-bit longs.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "engine/base/math.h"
#include "framework/platform/plugin_bridge.h"
#include "platform/native/native_layer.h"

namespace eng {
class Texture;
}

namespace platform::native {

using framework::AdType;

// Runtime permissions as 64-bit flags: member k is 2 to the k.
enum class PERMISSION : int64_t {
    kReadCalendar = int64_t(1) << 0,
    kWriteCalendar = int64_t(1) << 1,
    kCamera = int64_t(1) << 2,
    kReadContacts = int64_t(1) << 3,
    kWriteContacts = int64_t(1) << 4,
    kGetAccounts = int64_t(1) << 5,
    kAccessFineLocation = int64_t(1) << 6,
    kAccessCoraseLocation = int64_t(1) << 7,
    kRecordAudio = int64_t(1) << 8,
    kReadPhoneState = int64_t(1) << 9,
    kCallPhone = int64_t(1) << 10,
    kReadCallLog = int64_t(1) << 11,
    kWriteCallLog = int64_t(1) << 12,
    kAddVoicemail = int64_t(1) << 13,
    kUseSIP = int64_t(1) << 14,
    kProcessOutgoingCalls = int64_t(1) << 15,
    kBodySensors = int64_t(1) << 16,
    kSendSMS = int64_t(1) << 17,
    kReadSMS = int64_t(1) << 18,
    kReceiveSMS = int64_t(1) << 19,
    kReceiveWapPush = int64_t(1) << 20,
    kReceiveMMS = int64_t(1) << 21,
    kReadExternalStorage = int64_t(1) << 22,
    kWriteExternalStorage = int64_t(1) << 23,
};

enum class BannerAdPosition {
    kLayoutTopLeft = 160,
    kLayoutTopCenter = 161,
    kLayoutTopRight = 162,
    kLayoutCenterLeft = 163,
    kLayoutCenter = 164,
    kLayoutCenterRight = 165,
    kLayoutBottomLeft = 166,
    kLayoutBottomCenter = 167,
    kLayoutBottomRight = 168,
};

enum class MoreGameAnimationType { MGAT_NORMAL = 0, MGAT_BOUNCE = 1, MGAT_EXPAND = 2 };

// Analytics back ends of the device's layer, as flags.
enum class AnalyticsType { kNone = 0, kFirst = 1, kSecond = 2, kThird = 4, kFourth = 8 };

// Advert ids: "com.common.ads.AdsManager".
class VantorAdsKivraAdapter {
public:
    static VantorAdsKivraAdapter* getInstance();

    std::string _methodSetGameObjName = "setGameObjName";
    std::string _methodGetAdId = "getAdid";
    std::string _methodGetTestDeviceId = "getTestDeviceid";
    std::string _gameObjName;  // never used

    void setGameObjName(const std::string& name);
    std::string getAdId(int type);
    std::string getTestDeviceId();
    // Adverts are shown by the game's own mediator, not by this module.
    bool showAd(AdType) { return false; }
    void removeAd(AdType) {}
    void setPosition(AdType, BannerAdPosition) {}
    eng::vec2 getBannerSize(AdType) { return eng::vec2(0); }

private:
    static inline std::unique_ptr<VantorAdsKivraAdapter> _instance;
};

// Device services: "com.common.android.InternalInterfaceManager".
class VantorInternalAdapter {
public:
    static VantorInternalAdapter* getInstance();

    static inline const std::string _methodDoNewsBlast = "doNewsBlast";
    static inline const std::string _methodSetGameObjName = "setGameObjectName";
    static inline const std::string _methodRateUs = "rateUs";
    static inline const std::string _methodDissmissRateUs = "dissmissRateUs";
    static inline const std::string _methodIsRated = "isRate";
    static inline const std::string _methodOpenWithUrl = "openUrl";
    static inline const std::string _methodRefreshDCIM = "refreshDCIM";
    static inline const std::string _methodGetSdPath = "getSdCardPath";
    static inline const std::string _methodPopAlertDialog = "popAlertDialog";
    static inline const std::string _methodSendEmail = "sendMailByIntent";
    static inline const std::string _methodSendEmailAndPic = "sendEmailAndFilePic";
    static inline const std::string _methodShowMoreGames = "showMoreGame";
    static inline const std::string _methodMakeToast = "makeToast";
    static inline const std::string _methodCheckNetworkAvailable = "checkNetworkAvailable";
    static inline const std::string _methodIsTablet = "isTablet";
    static inline const std::string _methodDensityScale = "densityScale";
    static inline const std::string _methodEndSession = "endSession";
    static inline const std::string _methodListAssetFiles = "listAssetFiles";
    std::string _gameObjName;  // never used

    void doNewsBlast();
    void setGameObjName(const std::string& name);
    void rateUs();
    void dissmissRateUs();
    bool isRated();
    void openUrl(const std::string& url);
    void refreshDCIM(const std::string& filePath);
    std::string getSdcardPath();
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
    void cancelShowNewsBlast() {}

    // Writes the bytes to <storage>/<folder>/<yyyyMMddHHmmss>.png whole or not at all, has the
    // device list it, and returns its path; nothing without a storage path or bytes, or when
    // the folder or the file cannot be written.
    std::optional<std::string> saveImageToAlbum(const std::string& folder, std::span<const uint8_t> bytes);
    // The whole screen as drawn, opaque, in a texture of the screen's size; nothing without a
    // renderer or a camera.
    std::shared_ptr<eng::Texture> getTexture2D();

private:
    static inline std::unique_ptr<VantorInternalAdapter> _instance;
};

// Analytics: "com.common.android.analyticscenter.AnalyticsManager". The game sends none.
class VantorAnalyticsAdapter {
public:
    static VantorAnalyticsAdapter* getInstance();

    static inline const std::string _methodStartSession = "startSession";
    static inline const std::string _methodStartAllSession = "startAllSessions";
    static inline const std::string _methodEndSession = "endSession";
    static inline const std::string _methodSendEvent = "sendEvent";
    static inline const std::string _methodSendScreen = "sendScreenEvent";
    static inline const std::string _methodSetGameObjName = "setGameObjName";

    void startSession(AnalyticsType type);
    void startAllSessions();
    void endSession();
    void sendEvent(const std::string& action, const std::string& label);
    void sendEvent(const std::string& category, const std::string& action, const std::string& label, int64_t value);
    void sendScreen(const std::string& screen);
    void setGameObjName(const std::string& name);

private:
    static inline std::unique_ptr<VantorAnalyticsAdapter> _instance;
};

// Runtime permissions: "com.common.android.permission.PermissionHelper".
class VantorPermissionAdapter {
public:
    static VantorPermissionAdapter* getInstance();

    static inline const std::string _methodRequestRuntimePermission = "requestRuntimePermissionsForKivra3D";
    static inline const std::string _methodSetGameObjectName = "setGameObjectName";

    void setGameObjectName(const std::string& name);
    void requestRuntimePermissions(int requestCode, int64_t permissions);

private:
    static inline std::unique_ptr<VantorPermissionAdapter> _instance;
};

// More games: the device has no such module, so every call does nothing.
class VantorMoreGamesAdapter {
public:
    static VantorMoreGamesAdapter* getInstance();

    void setGameObjectName(const std::string&) {}
    std::optional<std::vector<std::string>> getIconsPath() { return std::nullopt; }
    std::string getButtonImagePath() { return {}; }
    std::string getDefaultAppIconPath() { return {}; }
    std::string getFirstAppIconPath() { return {}; }
    std::string getSmallButtonImagePath() { return {}; }
    void refresh() {}
    void show(MoreGameAnimationType) {}

private:
    static inline std::unique_ptr<VantorMoreGamesAdapter> _instance;
};

}  // namespace platform::native
