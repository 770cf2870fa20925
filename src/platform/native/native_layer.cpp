/*
 * Holds the process's one device layer, unpacks the values its calls return, and queues its
 * answers for the running world. Send and Later find the current world's NativeCallbacks and
 * append to its queue; Deliver, registered in that world's input phase, empties the queue in
 * order. A queued item is either a call or a message to a named object, told apart by whether its
 * call is set.
 */
#include "platform/native/native_layer.h"

#include <ctime>

#include "engine/app/application.h"
#include "engine/base/log.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"

namespace platform {

namespace {

std::shared_ptr<NativeLayer>& Layer() {
    static std::shared_ptr<NativeLayer> layer;
    return layer;
}

}  // namespace

NativeLayer* Native() { return Layer().get(); }
void SetNative(std::shared_ptr<NativeLayer> native) { Layer() = std::move(native); }

bool OnDevice() {
    NativeLayer* native = Native();
    if (!native) return false;
    RuntimePlatform p = native->platform();
    return p == RuntimePlatform::Android || p == RuntimePlatform::IPhonePlayer;
}

bool InAuthoringTool() { return eng::App().inAuthoringTool; }

std::string TextOf(const NativeValue& value) {
    auto* text = std::get_if<std::string>(&value);
    return text ? *text : std::string();
}

bool FlagOf(const NativeValue& value) {
    auto* flag = std::get_if<bool>(&value);
    return flag && *flag;
}

// A 64-bit value keeps only its low 32 bits: 4294967297 comes out as 1. Any other kind, a float
// included, gives 0.
int IntOf(const NativeValue& value) {
    if (auto* i = std::get_if<int32_t>(&value)) return *i;
    if (auto* l = std::get_if<int64_t>(&value)) return static_cast<int>(*l);
    return 0;
}

// Integers are accepted too, so 3 gives 3.0; a text, a flag or an empty result falls through IntOf
// to 0.
float FloatOf(const NativeValue& value) {
    if (auto* f = std::get_if<float>(&value)) return *f;
    return static_cast<float>(IntOf(value));
}

std::string LocalTimeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d%H%M%S", &local);
    return text;
}

NativeCallbacks::NativeCallbacks(eng::World& world) : world_(world) {
    world.AddSystem(eng::Phase::Input, [this] { Deliver(); });
}

NativeCallbacks& NativeCallbacks::Of(eng::World& world) { return world.Module<NativeCallbacks>(); }

void NativeCallbacks::Send(const std::string& receiver, const std::string& method,
                           std::optional<std::string> argument) {
    if (eng::World::HasCurrent()) Of(eng::World::Current()).Post(receiver, method, std::move(argument));
}

void NativeCallbacks::Later(std::function<void()> call) {
    if (eng::World::HasCurrent()) Of(eng::World::Current()).PostCall(std::move(call));
}

void NativeCallbacks::Post(std::string receiver, std::string method, std::optional<std::string> argument) {
    queue_.push_back({std::move(receiver), std::move(method), std::move(argument), {}});
}

void NativeCallbacks::PostCall(std::function<void()> call) { queue_.push_back({{}, {}, {}, std::move(call)}); }

void NativeCallbacks::Deliver() {
    // What a delivery sends goes out next frame, so an answer never comes inside its question.
    std::vector<Item> now = std::move(queue_);
    // A moved-from vector has no promised contents, so it is emptied explicitly before deliveries
    // append to it.
    queue_.clear();
    for (auto& item : now) {
        if (item.call) {
            eng::RunHook("a native event", nullptr, item.call);
            continue;
        }
        // Looked up by name at delivery, not at sending: an object made in between is found, and a
        // missing one costs only this message, not the rest of the queue.
        eng::Node* target = world_.Find(item.receiver);
        if (!target) {
            eng::LogWarning("the native message {} finds no object '{}'", item.method, item.receiver);
            continue;
        }
        eng::Value arg = item.argument ? eng::Value(*item.argument) : eng::Value();
        eng::RunHook("a native message", nullptr, [&] { target->Message(item.method, arg); });
    }
}

}  // namespace platform
