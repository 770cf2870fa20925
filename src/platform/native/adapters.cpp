/*
 * Turns plain C++ calls into calls by method name on the device's module objects. A forwarding
 * method takes its module's object from AndroidHelper, hands it to CallNative with the method name
 * and the boxed arguments, and reads any answer through TextOf, FlagOf, IntOf or FloatOf. Nothing
 * here tests for a device: without one a NativeError passes up to the caller, so callers test
 * first, as the facades do. Two operations do more than forward: saving an image writes a file
 * between two device calls, and the screen capture works through the engine's renderer alone.
 */
#include "platform/native/adapters.h"

#include <filesystem>

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/resources/files.h"
#include "engine/scene/world.h"
#include "platform/native/android_helper.h"

namespace platform::native {

namespace {

// Makes the adapter on the first call and hands out the same one afterwards. The class's static
// unique_ptr stays the owner, so a caller must not delete the result. There is no lock, so two
// threads must not make the first call at once.
template <class T>
T* Made(std::unique_ptr<T>& instance) {
    if (!instance) instance = std::make_unique<T>();
    return instance.get();
}

// The object is asked of AndroidHelper on every call and not kept here, so after a Reset or a
// failed read the next call fetches it again.
NativeValue Internal(const std::string& method, const std::vector<NativeValue>& args = {}) {
    return CallNative(AndroidHelper::getInternalAndroidObject(), method, args);
}

NativeValue Analytics(const std::string& method, const std::vector<NativeValue>& args = {}) {
    return CallNative(AndroidHelper::getAnalyticsManagerAndroidObject(), method, args);
}

}  // namespace

VantorAdsKivraAdapter* VantorAdsKivraAdapter::getInstance() { return Made(_instance); }

void VantorAdsKivraAdapter::setGameObjName(const std::string& name) {
    CallNative(AndroidHelper::getAdsManagerAndroidObject(), _methodSetGameObjName, {name});
}

std::string VantorAdsKivraAdapter::getAdId(int type) {
    // The cast fixes the boxed number at 32 bits, whatever the width of int.
    return TextOf(CallNative(AndroidHelper::getAdsManagerAndroidObject(), _methodGetAdId, {int32_t(type)}));
}

std::string VantorAdsKivraAdapter::getTestDeviceId() {
    return TextOf(CallNative(AndroidHelper::getAdsManagerAndroidObject(), _methodGetTestDeviceId));
}

VantorInternalAdapter* VantorInternalAdapter::getInstance() { return Made(_instance); }

void VantorInternalAdapter::doNewsBlast() { Internal(_methodDoNewsBlast); }
void VantorInternalAdapter::setGameObjName(const std::string& name) { Internal(_methodSetGameObjName, {name}); }
void VantorInternalAdapter::rateUs() { Internal(_methodRateUs); }
void VantorInternalAdapter::dissmissRateUs() { Internal(_methodDissmissRateUs); }
bool VantorInternalAdapter::isRated() { return FlagOf(Internal(_methodIsRated)); }
void VantorInternalAdapter::openUrl(const std::string& url) { Internal(_methodOpenWithUrl, {url}); }
void VantorInternalAdapter::refreshDCIM(const std::string& filePath) { Internal(_methodRefreshDCIM, {filePath}); }
std::string VantorInternalAdapter::getSdcardPath() { return TextOf(Internal(_methodGetSdPath)); }
void VantorInternalAdapter::popAlertDialog(const std::string& message) { Internal(_methodPopAlertDialog, {message}); }
void VantorInternalAdapter::sendEmail(const std::string& subject, const std::string& body) {
    Internal(_methodSendEmail, {subject, body});
}
void VantorInternalAdapter::sendEmailAndFilePic(const std::string& subject, const std::string& message,
                                                const std::string& imagePath) {
    Internal(_methodSendEmailAndPic, {subject, message, imagePath});
}
void VantorInternalAdapter::showMoreGames() { Internal(_methodShowMoreGames); }
void VantorInternalAdapter::makeToast(const std::string& message) { Internal(_methodMakeToast, {message}); }
bool VantorInternalAdapter::checkNetworkAvailable() { return FlagOf(Internal(_methodCheckNetworkAvailable)); }
bool VantorInternalAdapter::isTablet() { return FlagOf(Internal(_methodIsTablet)); }
float VantorInternalAdapter::densityScale() { return FloatOf(Internal(_methodDensityScale)); }
void VantorInternalAdapter::endSession() { Internal(_methodEndSession); }
int VantorInternalAdapter::listAssetFiles(const std::string& path) {
    return IntOf(Internal(_methodListAssetFiles, {path}));
}

// The storage path is asked for before the bytes are tested, so even an empty image costs one
// device call. A device call that fails throws and does not come back as an empty result.
std::optional<std::string> VantorInternalAdapter::saveImageToAlbum(const std::string& folder,
                                                                   std::span<const uint8_t> bytes) {
    std::string storage = getSdcardPath();
    // An empty storage path would put the album under the root folder.
    if (bytes.empty() || storage.empty()) return std::nullopt;
    // The folder must be relative, because joining an absolute path drops the left side: "/sdcard"
    // with "Game" gives "/sdcard/Game", but with "/Game" it gives just "/Game".
    std::filesystem::path album = std::filesystem::path(storage) / folder;
    std::string name = LocalTimeStamp() + ".png";
    // Whole or not at all: a failed write leaves the album as it was.
    if (!eng::WriteFileInFolder(album, name, bytes)) return std::nullopt;
    std::string file = (album / name).string();
    // Only a finished file is announced. If this call throws, the image stays on the storage
    // although the caller gets no path.
    refreshDCIM(file);
    return file;
}

std::shared_ptr<eng::Texture> VantorInternalAdapter::getTexture2D() {
    eng::Renderer* renderer = eng::Renderer::Current();
    // Tested before the world is fetched, since the next line takes a reference and leaves no null
    // to check.
    if (!renderer || !eng::World::HasCurrent()) return nullptr;
    eng::World& world = eng::World::Current();
    const eng::Camera* camera = eng::Camera::MainOf(world);
    if (!camera) return nullptr;
    eng::ViewFit fit = camera->Fit();
    auto shot = renderer->Capture(world, *camera, {0, 0, fit.windowWidth, fit.windowHeight});
    if (!shot) return nullptr;
    // Colour only, as a photo of the screen has no see-through parts.
    std::vector<uint8_t> rgba = shot->pixels();
    // Pixels are four bytes each with alpha last, so the loop touches bytes 3, 7, 11 and so on; a
    // picture of 2 by 1 has 8 bytes and gets 255 at 3 and 7.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return eng::Texture::FromPixels(shot->width(), shot->height(), std::move(rgba), "screen");
}

VantorAnalyticsAdapter* VantorAnalyticsAdapter::getInstance() { return Made(_instance); }

// The flag's own number goes over, so kThird is sent as 4.
void VantorAnalyticsAdapter::startSession(AnalyticsType type) { Analytics(_methodStartSession, {int32_t(type)}); }
void VantorAnalyticsAdapter::startAllSessions() { Analytics(_methodStartAllSession); }
void VantorAnalyticsAdapter::endSession() { Analytics(_methodEndSession); }
void VantorAnalyticsAdapter::sendEvent(const std::string& action, const std::string& label) {
    Analytics(_methodSendEvent, {action, label});
}
// Shares its method name with the shorter form above; the device can tell the two apart only by
// the arguments, here three texts and a 64-bit number.
void VantorAnalyticsAdapter::sendEvent(const std::string& category, const std::string& action, const std::string& label,
                                       int64_t value) {
    Analytics(_methodSendEvent, {category, action, label, value});
}
void VantorAnalyticsAdapter::sendScreen(const std::string& screen) { Analytics(_methodSendScreen, {screen}); }
void VantorAnalyticsAdapter::setGameObjName(const std::string& name) { Analytics(_methodSetGameObjName, {name}); }

VantorPermissionAdapter* VantorPermissionAdapter::getInstance() { return Made(_instance); }

void VantorPermissionAdapter::setGameObjectName(const std::string& name) {
    CallNative(AndroidHelper::getPermissionManagerAndroidObject(), _methodSetGameObjectName, {name});
}

// Several permissions travel in one call as a sum of PERMISSION flags: kCamera (4) with
// kRecordAudio (256) is 260. The set stays 64 bits wide while the request code is boxed as 32.
void VantorPermissionAdapter::requestRuntimePermissions(int requestCode, int64_t permissions) {
    CallNative(AndroidHelper::getPermissionManagerAndroidObject(), _methodRequestRuntimePermission,
               {int32_t(requestCode), permissions});
}

VantorMoreGamesAdapter* VantorMoreGamesAdapter::getInstance() { return Made(_instance); }

}  // namespace platform::native
