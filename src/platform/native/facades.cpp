/*
 * Guards the adapters so that game code can call device features on any platform. Most operations
 * test OnDevice() first and either forward to an adapter or return an empty value, which keeps the
 * adapters' NativeError for a missing device from arising on a desktop. The advert show and remove
 * calls take another path, through the global object to the mediator's first component, where the
 * operation is looked up by name. Saving a shared image also reports its outcome to an object in
 * the scene, found by the name registered earlier.
 */
#include "platform/native/facades.h"

#include "engine/base/log.h"
#include "engine/scene/component.h"
#include "engine/scene/world.h"
#include "platform/global_manager.h"
#include "platform/native/android_helper.h"

namespace platform::native {

namespace {

VantorInternalAdapter& Internal() { return *VantorInternalAdapter::getInstance(); }

// A public operation of the advert mediator, by name, on the first component of the object the
// global object holds; nothing when there is no such object or operation.
std::optional<eng::Value> CallMediator(const std::string& operation, std::vector<eng::Value> args) {
    // The global object may not exist yet and its reference may be empty, so both are tested
    // before the node is used.
    GlobalManager* global = GlobalManager::Instance();
    eng::Node* mediator = global ? global->adsManager.get() : nullptr;
    if (!mediator || mediator->components().empty()) {
        eng::LogWarning("no advert mediator to call {} on", operation);
        return std::nullopt;
    }
    // Only the first component is tried, so the mediator must stay first on its object; any
    // component placed before it would receive these calls.
    eng::Component* first = mediator->components().front().get();
    // A component without a type description has no operations to look up by name, so the call
    // ends here, without the warning given above.
    if (!first->type()) return std::nullopt;
    return first->type()->Call(first, operation, args);
}

// Folds every way of getting no answer into false: no mediator, no such operation, or a result
// that is not a bool. A caller therefore cannot tell a refused advert from a missing mediator.
bool CallMediatorForFlag(const std::string& operation, std::vector<eng::Value> args) {
    std::optional<eng::Value> result = CallMediator(operation, std::move(args));
    std::optional<bool> shown = result ? result->As<bool>() : std::nullopt;
    return shown.value_or(false);
}

}  // namespace

// The ads facade ---------------------------------------------------------------

void AdsManagerScript::SetGameObjectName(const std::string& name) {
    if (OnDevice()) VantorAdsKivraAdapter::getInstance()->setGameObjName(name);
}

std::string AdsManagerScript::GetAdId(AdType type) {
    return OnDevice() ? VantorAdsKivraAdapter::getInstance()->getAdId(static_cast<int>(type)) : std::string();
}

std::string AdsManagerScript::getTestDeviceId() {
    return OnDevice() ? VantorAdsKivraAdapter::getInstance()->getTestDeviceId() : std::string();
}

bool AdsManagerScript::getDebugMode() {
    // This question goes to the current activity and not to a module object, so it does not pass
    // through an adapter.
    return OnDevice() && FlagOf(CallNative(AndroidHelper::getObj(), "getDebugMode"));
}

bool AdsManagerScript::ShowAd(AdType type) {
    // The authoring tool is tested first, so the mediator is not looked up there. Elsewhere the
    // call goes ahead even on a desktop, since OnDevice() plays no part. The name must match the
    // mediator's operation letter for letter, as the compiler cannot check it.
    return !InAuthoringTool() && CallMediatorForFlag("ShowAds", {eng::Value::Boxed(type)});
}

bool AdsManagerScript::ShowInterstitialWithLoading() {
    return !InAuthoringTool() && CallMediatorForFlag("ShowInterstitialWithLoading", {});
}

void AdsManagerScript::RemoveAd(AdType type) {
    // The result is dropped, so a missing mediator shows only as the logged warning.
    if (!InAuthoringTool()) CallMediator("RemoveAd", {eng::Value::Boxed(type)});
}

// Device services ---------------------------------------------------------------

void InternalSDKManagerScript::doNewsBlast() {
    if (OnDevice()) Internal().doNewsBlast();
}
void InternalSDKManagerScript::setGameObjectNameForInternal(const std::string& name) {
    if (OnDevice()) Internal().setGameObjName(name);
}
void InternalSDKManagerScript::rateUs() {
    if (OnDevice()) Internal().rateUs();
}
void InternalSDKManagerScript::refreshDCIM(const std::string& filePath) {
    if (OnDevice()) Internal().refreshDCIM(filePath);
}
std::string InternalSDKManagerScript::getSDCardPath() {
    // Off a device the path is empty, so a caller must test it before building a file name on it.
    return OnDevice() ? Internal().getSdcardPath() : std::string();
}
void InternalSDKManagerScript::popAlertDialog(const std::string& message) {
    if (OnDevice()) Internal().popAlertDialog(message);
}
void InternalSDKManagerScript::sendEmail(const std::string& subject, const std::string& body) {
    if (OnDevice()) Internal().sendEmail(subject, body);
}
void InternalSDKManagerScript::sendEmailAndFilePic(const std::string& subject, const std::string& message,
                                                   const std::string& imagePath) {
    if (OnDevice()) Internal().sendEmailAndFilePic(subject, message, imagePath);
}
void InternalSDKManagerScript::showMoreGames() {
    if (OnDevice()) Internal().showMoreGames();
}
void InternalSDKManagerScript::makeToast(const std::string& message) {
    if (OnDevice()) Internal().makeToast(message);
}
// Off a device false means that nothing was asked, not that the network is down.
bool InternalSDKManagerScript::checkNetworkAvailable() { return OnDevice() && Internal().checkNetworkAvailable(); }
bool InternalSDKManagerScript::isTablet() { return OnDevice() && Internal().isTablet(); }
// The value is 0 off a device, so a caller must not divide by it untested.
float InternalSDKManagerScript::densityScale() { return OnDevice() ? Internal().densityScale() : 0.0f; }
// Ends the session of the device services module; the analytics session has its own EndSession
// below.
void InternalSDKManagerScript::endSession() {
    if (OnDevice()) Internal().endSession();
}
int InternalSDKManagerScript::listAssetFiles(const std::string& path) {
    return OnDevice() ? Internal().listAssetFiles(path) : 0;
}
// The length is not read, as the span carries its own size. The adapter takes the folder first and
// the bytes second, the reverse of the order here.
void InternalSDKManagerScript::saveToAlbum(std::span<const uint8_t> bytes, int, const std::string& folder) {
    if (OnDevice()) Internal().saveImageToAlbum(folder, bytes);
}

// Sharing and the album ----------------------------------------------------------

void ShareControllerScript::SetGameObjectNameForShare(const std::string& name) {
    // Kept before the device test because SaveImage looks up its receiver by this name.
    _gameObjectName = name;
    // The internal, rating and news facades send their names through this same adapter method, and
    // the name is all that goes over, so the device cannot tell which facade sent it.
    if (OnDevice()) Internal().setGameObjName(name);
}

void ShareControllerScript::ShareToEmail(const std::string& subject, const std::string& message,
                                         const std::string& imagePath) {
    if (OnDevice()) Internal().sendEmailAndFilePic(subject, message, imagePath);
}
// This and the three forms below take the route of ShareToEmail, so on a device they all end in
// the same sendEmailAndFilePic call.
void ShareControllerScript::ShareToFacebook(const std::string& message, const std::string& imagePath) {
    ShareToEmail("", message, imagePath);
}
void ShareControllerScript::ShareToTwitter(const std::string& message, const std::string& imagePath) {
    ShareToEmail("", message, imagePath);
}
void ShareControllerScript::ShareToAll(const std::string& message, const std::string& imagePath) {
    ShareToEmail("", message, imagePath);
}
void ShareControllerScript::ShareToInstagram(const std::string& message, const std::string& imagePath) {
    ShareToEmail("", message, imagePath);
}

// The returned path does not depend on the message: with no name registered, no current world or
// no such object, the save still happens and its result is returned. If a device call throws, no
// message is sent at all.
std::optional<std::string> ShareControllerScript::SaveImage(const std::string& folder, std::span<const uint8_t> bytes,
                                                            int) {
    if (!OnDevice()) return std::nullopt;
    std::optional<std::string> file = Internal().saveImageToAlbum(folder, bytes);
    if (!_gameObjectName.empty() && eng::World::HasCurrent()) {
        // Looked up at each save and not kept, so the receiver may be replaced between saves as
        // long as the new object bears the registered name.
        eng::Node* receiver = eng::World::Current().Find(_gameObjectName);
        if (!receiver)
            eng::LogError("no object '{}' hears the album's result", _gameObjectName);
        else if (file)
            receiver->Message("OnSaveImageSuccessed", std::string("saved successfully"));
        else
            receiver->Message("OnSaveImageFailed", std::string("saved failed"));
    }
    return file;
}

// Permissions ---------------------------------------------------------------------

RuntimePermissionScript* RuntimePermissionScript::getInstance() {
    // Made on first use and owned by the static pointer, so callers must not delete it. There is
    // no lock, so the first call must not be made from two threads at once.
    if (!instance) instance = std::make_unique<RuntimePermissionScript>();
    return instance.get();
}

void RuntimePermissionScript::setGameObjectName(const std::string& name) {
    _gameObjectName = name;
    if (OnDevice()) VantorPermissionAdapter::getInstance()->setGameObjectName(name);
}

// Returns no answer: a caller cannot learn from this call whether the permissions were granted.
// The flags are passed on unchanged as one 64-bit set.
void RuntimePermissionScript::requestRuntimePermissions(int requestCode, int64_t permissions) {
    if (OnDevice()) VantorPermissionAdapter::getInstance()->requestRuntimePermissions(requestCode, permissions);
}

// Rating and news ------------------------------------------------------------------

void RateToolScript::SetGameObjectNameForRT(const std::string& name) {
    if (OnDevice()) Internal().setGameObjName(name);
}
bool RateToolScript::HasRated() { return OnDevice() && Internal().isRated(); }
// Leads to the same device call as InternalSDKManagerScript::rateUs.
void RateToolScript::RateForID(const std::string&, const std::string&) {
    if (OnDevice()) Internal().rateUs();
}
void RateToolScript::OpenUrl(const std::string& url) {
    if (OnDevice()) Internal().openUrl(url);
}

void NewsBlastScript::SetGameObjectNameForNB(const std::string& name) {
    if (OnDevice()) Internal().setGameObjName(name);
}
// The debug argument has no effect, and the call is the same as
// InternalSDKManagerScript::doNewsBlast.
void NewsBlastScript::StartNews(bool) {
    if (OnDevice()) Internal().doNewsBlast();
}
void NewsBlastScript::CancelShowNewsBlast() {
    // The adapter's method has an empty body, so this changes nothing on a device either.
    if (OnDevice()) Internal().cancelShowNewsBlast();
}

// More games ------------------------------------------------------------------------

void MoreGameManagerScript::setGameObjectNameForMGM(const std::string& name) {
    // None of the calls in this group tests OnDevice(), because the adapter behind them never
    // reaches the device and so cannot throw for want of one.
    VantorMoreGamesAdapter::getInstance()->setGameObjectName(name);
}
// The result is an unset optional, not an empty list, so a caller must test it before reading the
// vector.
std::optional<std::vector<std::string>> MoreGameManagerScript::getIconsPath() {
    return VantorMoreGamesAdapter::getInstance()->getIconsPath();
}
std::string MoreGameManagerScript::getButtonImagePath() {
    return VantorMoreGamesAdapter::getInstance()->getButtonImagePath();
}
std::string MoreGameManagerScript::getDefaultAppIconPath() {
    return VantorMoreGamesAdapter::getInstance()->getDefaultAppIconPath();
}
std::string MoreGameManagerScript::getFirstAppIconPath() {
    return VantorMoreGamesAdapter::getInstance()->getFirstAppIconPath();
}
std::string MoreGameManagerScript::getSmallButtonImagePath() {
    return VantorMoreGamesAdapter::getInstance()->getSmallButtonImagePath();
}
void MoreGameManagerScript::refresh() { VantorMoreGamesAdapter::getInstance()->refresh(); }
void MoreGameManagerScript::show(MoreGameAnimationType type) { VantorMoreGamesAdapter::getInstance()->show(type); }

// Analytics ------------------------------------------------------------------------

void AnalyticsSDKScript::StartSession(AnalyticsType type) {
    if (OnDevice()) VantorAnalyticsAdapter::getInstance()->startSession(type);
}
void AnalyticsSDKScript::StartAllSessions() {
    if (OnDevice()) VantorAnalyticsAdapter::getInstance()->startAllSessions();
}
void AnalyticsSDKScript::EndSession() {
    if (OnDevice()) VantorAnalyticsAdapter::getInstance()->endSession();
}
void AnalyticsSDKScript::SendEvent(const std::string& action, const std::string& label) {
    if (OnDevice()) VantorAnalyticsAdapter::getInstance()->sendEvent(action, label);
}
// The category and the value exist only in this form; the shorter one sends just the action and
// the label and puts nothing in their place.
void AnalyticsSDKScript::SendEvent(const std::string& category, const std::string& action, const std::string& label,
                                   int64_t value) {
    if (OnDevice()) VantorAnalyticsAdapter::getInstance()->sendEvent(category, action, label, value);
}

}  // namespace platform::native
