/*
 * Finds the device's module objects and carries out the calls made on them by name. Both the reads
 * of static fields and the calls pass through Device(), so a missing device layer shows up in one
 * way, as a NativeError.
 */
#include "platform/native/android_helper.h"

#include "engine/base/trace.h"

namespace platform::native {

namespace {

// Asks for the layer on every use and keeps no pointer, so a layer that is replaced takes effect
// at once.
NativeLayer& Device() {
    NativeLayer* native = Native();
    if (!native) throw NativeError("there is no device layer");
    return *native;
}

}  // namespace

AndroidHelper* AndroidHelper::getInstance() {
    static AndroidHelper one;
    if (!_instance) _instance = &one;
    return _instance;
}

NativeHandle AndroidHelper::getAndroidJavaObject() {
    if (!_androidJavaObj) _androidJavaObj = getObj();
    return _androidJavaObj;
}

NativeHandle AndroidHelper::Singleton(NativeHandle& cache, const std::string& className) {
    // The cache is assigned only after the read returns, so a throw leaves it empty; a null result
    // also counts as not yet read.
    if (!cache) cache = ReadStatic(className, "instance");
    return cache;
}

NativeHandle AndroidHelper::getInternalAndroidObject() { return Singleton(_internalJavaObj, _internalPkgName); }
NativeHandle AndroidHelper::getAdsManagerAndroidObject() { return Singleton(_adsManagerJavaObj, _adsManagerPkgName); }
NativeHandle AndroidHelper::getAnalyticsManagerAndroidObject() {
    return Singleton(_analyticsManagerJavaObj, _analyticsManagerPkgName);
}
NativeHandle AndroidHelper::getPermissionManagerAndroidObject() {
    return Singleton(_permissonManagerJavaObj, _permissionMangerPkgName);
}

NativeHandle AndroidHelper::getObj() { return ReadStatic(kPlayerClass, "currentActivity"); }

void AndroidHelper::Reset() {
    _internalJavaObj.reset();
    _adsManagerJavaObj.reset();
    _analyticsManagerJavaObj.reset();
    _permissonManagerJavaObj.reset();
    // The activity is a member of the single instance, so there is nothing to forget until
    // getInstance has run.
    if (_instance) _instance->_androidJavaObj.reset();
}

NativeHandle ReadStatic(const std::string& className, const std::string& field) {
    return Device().StaticObject(className, field);
}

NativeValue CallNative(const NativeHandle& target, const std::string& method, const std::vector<NativeValue>& args) {
    if (!target) throw NativeError("no object to call " + method + " on");
    // Traced before the call, so a call that throws still leaves its method name.
    eng::Trace("native", method);
    return Device().Call(*target, method, args);
}

}  // namespace platform::native
