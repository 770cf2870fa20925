#pragma once
// The device's module objects, each read once from its class's static field "instance" and
// kept for the run, and the engine's current activity, read afresh on every call. A read that
// fails keeps nothing, so the next call tries again.
#include <string>
#include <vector>

#include "platform/native/native_layer.h"

namespace platform::native {

class AndroidHelper {
public:
    // The engine's own player class on the device, whose static field holds the activity.
    static inline const std::string kPlayerClass = "org.moonpearl.engine.GamePlayer";

    static inline std::string _internalPkgName = "com.common.android.InternalInterfaceManager";
    static inline std::string _adsManagerPkgName = "com.common.ads.AdsManager";
    static inline std::string _analyticsManagerPkgName = "com.common.android.analyticscenter.AnalyticsManager";
    static inline std::string _permissionMangerPkgName = "com.common.android.permission.PermissionHelper";

    static AndroidHelper* getInstance();
    // The current activity, kept on first use (nothing in the game asks).
    NativeHandle getAndroidJavaObject();

    static NativeHandle getInternalAndroidObject();
    static NativeHandle getAdsManagerAndroidObject();
    static NativeHandle getAnalyticsManagerAndroidObject();
    static NativeHandle getPermissionManagerAndroidObject();
    // There is no more-games module.
    static NativeHandle getMoregamesManagerAndroidObject() { return nullptr; }
    // The engine's current activity, read on every call.
    static NativeHandle getObj();

    // Forgets the kept objects (a test's new device).
    static void Reset();

private:
    static NativeHandle Singleton(NativeHandle& cache, const std::string& className);

    static inline AndroidHelper* _instance = nullptr;
    NativeHandle _androidJavaObj;
    static inline NativeHandle _internalJavaObj, _adsManagerJavaObj, _analyticsManagerJavaObj, _permissonManagerJavaObj;
};

// The object a static field of a device class holds; throws NativeError without a device.
NativeHandle ReadStatic(const std::string& className, const std::string& field);

// A call by method name on a device object, traced by its method only (arguments may hold what
// no trace should show). Throws NativeError when there is no device or the call fails.
NativeValue CallNative(const NativeHandle& target, const std::string& method,
                       const std::vector<NativeValue>& args = {});

}  // namespace platform::native
