/*
 * Plays the phone's side of the native calls. Call picks a group of methods by the target's class
 * name, and the group picks the action by the method's name; a name nobody knows ends in a
 * NativeError. Calls that answer later, such as sharing and the storage permission, go through
 * Answer, which sends to the object whose name was registered for that module, so the registering
 * call has to come first. The settings that belong to a scene, the store address and advert ids,
 * are read from the current DesktopDevice at each call and may be absent.
 */
#include "platform/desktop/desktop_device.h"

#include <fstream>
#include <iterator>
#include <map>

#include "engine/app/application.h"
#include "engine/base/log.h"
#include "engine/resources/files.h"
#include "framework/popups/dialogs.h"
#include "platform/ads/sdks.h"
#include "platform/desktop/desktop_ads.h"
#include "platform/desktop/toast.h"
#include "platform/native/adapters.h"
#include "platform/native/android_helper.h"
#include "platform/native/native_layer.h"

namespace platform::desktop {

namespace {

using native::AndroidHelper;

const std::string kLaunchActivity = "com.common.android.LaunchActivity";

// A missing argument and one of another type give the same error, counted from one: i = 0 is
// reported as argument 1. The result refers into args and is good only as long as args is.
const std::string& TextArg(const std::vector<NativeValue>& args, size_t i, const std::string& method) {
    const std::string* text = i < args.size() ? std::get_if<std::string>(&args[i]) : nullptr;
    if (!text) throw NativeError(method + " takes a text as argument " + std::to_string(i + 1));
    return *text;
}

// Only an int32_t passes; get_if converts nothing, so a long or a bool is refused too.
int IntArg(const std::vector<NativeValue>& args, size_t i, const std::string& method) {
    const int32_t* value = i < args.size() ? std::get_if<int32_t>(&args[i]) : nullptr;
    if (!value) throw NativeError(method + " takes an int as argument " + std::to_string(i + 1));
    return *value;
}

// A view, not a copy: the string must outlive its use.
std::span<const uint8_t> Bytes(const std::string& s) { return {reinterpret_cast<const uint8_t*>(s.data()), s.size()}; }

class DesktopNative final : public NativeLayer {
public:
    explicit DesktopNative(DesktopOptions options) : options_(std::move(options)) {}

    RuntimePlatform platform() const override { return RuntimePlatform::Android; }

    NativeHandle StaticObject(const std::string& className, const std::string& field) override {
        // Only these pairs of class and field exist. The object made for them is just the two
        // names and has no state of its own; Call later looks at the class name alone.
        bool known = (field == "instance" &&
                      (className == AndroidHelper::_internalPkgName || className == AndroidHelper::_adsManagerPkgName ||
                       className == AndroidHelper::_analyticsManagerPkgName ||
                       className == AndroidHelper::_permissionMangerPkgName)) ||
                     (className == kLaunchActivity && field == "actInstance") ||
                     (className == AndroidHelper::kPlayerClass && field == "currentActivity");
        if (!known) throw NativeError("no static object " + className + "." + field);
        return std::make_shared<NativeObject>(NativeObject{className, field});
    }

    NativeValue Call(const NativeObject& target, const std::string& method,
                     const std::vector<NativeValue>& args) override {
        const std::string& c = target.className;
        // Two kinds of empty must stay apart: an empty optional means that the method is unknown
        // and becomes an error below, while an optional holding an empty NativeValue is a call
        // that was carried out and returns nothing.
        std::optional<NativeValue> result;
        if (c == AndroidHelper::_internalPkgName)
            result = Internal(method, args);
        else if (c == AndroidHelper::_adsManagerPkgName)
            result = AdIds(method, args);
        else if (c == AndroidHelper::_permissionMangerPkgName)
            result = Permission(method, args);
        else if (c == AndroidHelper::_analyticsManagerPkgName)
            result = Analytics(method);
        else if (c == AndroidHelper::kPlayerClass)
            result = Activity(method);
        else if (c == kLaunchActivity && method == "kivraIsReady")
            result = NativeValue{};
        if (!result) throw NativeError(c + " has no method " + method);
        return *result;
    }

private:
    // The external storage: the pictures folder, or the game's save folder.
    std::filesystem::path Storage() const {
        if (!options_.picturesFolder.empty()) return options_.picturesFolder;
        return eng::App().saveFolder;
    }

    std::optional<NativeValue> Internal(const std::string& method, const std::vector<NativeValue>& args) {
        using A = native::VantorInternalAdapter;
        if (method == A::_methodSetGameObjName) {
            // Answer looks this name up to report how a share ended. Registering again replaces
            // the name.
            receivers_["internal"] = TextArg(args, 0, method);
        } else if (method == A::_methodRateUs) {
            Rate();
        } else if (method == A::_methodIsRated) {
            return rated_;
        } else if (method == A::_methodOpenWithUrl) {
            eng::App().OpenUrl(TextArg(args, 0, method));
        } else if (method == A::_methodGetSdPath) {
            return Storage().string();
        } else if (method == A::_methodPopAlertDialog) {
            Alert(TextArg(args, 0, method));
        } else if (method == A::_methodMakeToast) {
            NativeToast::Show(TextArg(args, 0, method));
        } else if (method == A::_methodSendEmailAndPic) {
            Share(TextArg(args, 0, method), TextArg(args, 1, method), TextArg(args, 2, method));
        } else if (method == A::_methodSendEmail) {
            Share(TextArg(args, 0, method), TextArg(args, 1, method), "");
        } else if (method == A::_methodCheckNetworkAvailable || method == A::_methodIsTablet) {
            return false;
        } else if (method == A::_methodDensityScale) {
            return 1.0f;
        } else if (method == A::_methodListAssetFiles) {
            // Called only for its check, so that a wrong argument still throws; the count is zero
            // whatever the folder.
            TextArg(args, 0, method);
            return int32_t(0);
        } else if (method != A::_methodRefreshDCIM && method != A::_methodDoNewsBlast &&
                   method != A::_methodDissmissRateUs && method != A::_methodShowMoreGames &&
                   method != A::_methodEndSession) {
            // Reached by a name that is neither handled above nor among the calls accepted without
            // effect; Call turns it into an error.
            return std::nullopt;
        }
        return NativeValue{};
    }

    std::optional<NativeValue> AdIds(const std::string& method, const std::vector<NativeValue>& args) {
        if (method == "setGameObjName") {
            receivers_["ads"] = TextArg(args, 0, method);
            return NativeValue{};
        }
        if (method == "getAdid") {
            DesktopDevice* settings = DesktopDevice::Current();
            // The number is cast unchecked. One that matches no setting finds no id and gives an
            // empty text, as does a scene without a DesktopDevice.
            auto type = static_cast<framework::AdType>(IntArg(args, 0, method));
            return settings ? settings->AdId(type) : std::string();
        }
        if (method == "getTestDeviceid") return std::string();
        return std::nullopt;
    }

    std::optional<NativeValue> Permission(const std::string& method, const std::vector<NativeValue>& args) {
        if (method == native::VantorPermissionAdapter::_methodSetGameObjectName) {
            receivers_["permission"] = TextArg(args, 0, method);
            return NativeValue{};
        }
        if (method == native::VantorPermissionAdapter::_methodRequestRuntimePermission) {
            // The code travels back as text so that the asker can tell its requests apart: a
            // request with 7 is answered with "7". The second argument is checked for its type but
            // not used.
            int code = IntArg(args, 0, method);
            if (args.size() < 2 || !std::holds_alternative<int64_t>(args[1]))
                throw NativeError(method + " takes a long as argument 2");
            // A desktop asks nobody: granted, on the next frame.
            Answer("permission", "onPermissionGranted", std::to_string(code));
            return NativeValue{};
        }
        return std::nullopt;
    }

    std::optional<NativeValue> Analytics(const std::string& method) {
        using A = native::VantorAnalyticsAdapter;
        // Matched by name only and then dropped, arguments unread. The receiver's name isn't kept
        // either, as nothing here answers to analytics.
        for (const std::string* name : {&A::_methodStartSession, &A::_methodStartAllSession, &A::_methodEndSession,
                                        &A::_methodSendEvent, &A::_methodSendScreen, &A::_methodSetGameObjName})
            if (method == *name) return NativeValue{};
        return std::nullopt;
    }

    std::optional<NativeValue> Activity(const std::string& method) {
        if (method == "getDebugMode") return false;
        if (method == "quitGame") {
            eng::App().Quit(0);
            return NativeValue{};
        }
        return std::nullopt;
    }

    void Answer(const std::string& module, const std::string& method, std::string argument) {
        auto it = receivers_.find(module);
        if (it == receivers_.end()) return;  // nobody said who listens
        NativeCallbacks::Send(it->second, method, std::move(argument));
    }

    void Rate() {
        // Set before the store opens, so asking for the rating counts as rated whatever the player
        // does there. It lasts as long as this device object and is not saved.
        rated_ = true;
        DesktopDevice* settings = DesktopDevice::Current();
        if (settings && !settings->storeUrl.empty())
            eng::App().OpenUrl(settings->storeUrl);
        else
            NativeToast::Show("Thank you!", true);
    }

    void Alert(const std::string& message) {
        if (auto* alert = framework::AlertPopUpController::Create()) alert->Show(message, nullptr);
    }

    // The picture (when there is one) and its words side by side in "Shared", under a name no
    // earlier share has; both or neither.
    void Share(const std::string& subject, const std::string& message, const std::string& imagePath) {
        // From here on, written says whether everything so far has worked, and each step runs only
        // while it holds. Without any storage the folder below would be the bare relative path
        // "Shared"; starting at false keeps anything from being written there.
        bool written = !Storage().empty();
        std::filesystem::path folder = Storage() / "Shared";
        std::string name = "shared-" + LocalTimeStamp();
        std::error_code ec;
        // Tries for a free name: if "shared-T.txt" exists, the next are "shared-T-2" and
        // "shared-T-3", with the time read afresh on each turn. Looking for the text is enough,
        // since a share succeeds only with its text written. An error while looking counts as free
        // and ends the loop.
        for (int n = 2; std::filesystem::exists(folder / (name + ".txt"), ec); ++n)
            name = "shared-" + LocalTimeStamp() + "-" + std::to_string(n);
        std::filesystem::path picture;
        if (written && !imagePath.empty()) {
            std::ifstream in(imagePath, std::ios::binary);
            // These iterators read the buffer directly and leave the stream's state alone, so the
            // test of in below still tells whether the file opened. A missing or empty picture
            // fails the whole share, and no text is written.
            std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            std::string extension = std::filesystem::path(imagePath).extension().string();
            std::string file = name + (extension.empty() ? ".png" : extension);
            written = in && !bytes.empty() && eng::WriteFileInFolder(folder, file, Bytes(bytes));
            if (written) picture = folder / file;
        }
        // Subject "Hi" and message "Look" give "Hi", an empty line, then "Look"; without a subject
        // the message stands alone.
        std::string words = subject.empty() ? message : subject + "\n\n" + message;
        if (written) written = eng::WriteFileInFolder(folder, name + ".txt", Bytes(words));
        // The picture's path is set only once it has been written, so this takes back this share's
        // own picture when its text could not follow.
        if (!written && !picture.empty()) std::filesystem::remove(picture, ec);
        Answer("internal", written ? "OnShareSuccessed" : "OnShareFailed", "");
    }

    DesktopOptions options_;
    // From a module, such as "internal" or "permission", to the name of the object that hears its
    // answers.
    std::map<std::string, std::string> receivers_;
    bool rated_ = false;
};

}  // namespace

// Belongs before the first use of the kits: the whole set is replaced, and whoever already holds a
// kit's pointer keeps the old one.
void InstallDesktopDevice(DesktopOptions options) {
    SetNative(std::make_shared<DesktopNative>(std::move(options)));
    native::AndroidHelper::Reset();
    ads::Sdks() = DesktopAdSdks();
}

void DesktopDevice::Describe(eng::Type<DesktopDevice>& type) {
    type.Field("storeUrl", &DesktopDevice::storeUrl).Field("adIds", &DesktopDevice::adIds);
}

// The first setting of a type wins, so a later duplicate has no effect; a type without one gives
// an empty id.
std::string DesktopDevice::AdId(framework::AdType type) const {
    for (const AdIdSetting& setting : adIds)
        if (setting.type == type) return setting.id;
    return {};
}

void DesktopDevice::OnWake() {
    // The first to wake stays the current one, and a second doesn't displace it.
    if (!current) current = this;
}

void DesktopDevice::OnFocusChanged(bool focused) {
    // Only gaining the focus counts, and only for the current device, or a second one in the scene
    // would send the message twice. GlobalManager has a handler under this very name.
    if (focused && current.get() == this) NativeCallbacks::Send("[GlobalManager]", "OnApplicationWillEnterForeground");
}

}  // namespace platform::desktop
