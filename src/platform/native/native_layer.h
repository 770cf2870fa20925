#pragma once
// What the game sees of the device's own layer: classes reached by name, objects held in their
// static fields, and methods called by name with boxed arguments. On the phone this is the
// device's native code; on the desktop a stand-in of ours (desktop/desktop_device.h) plays it;
// tests script their own. Off a device there is none, and the facades do nothing.
//
//   NativeHandle activity = native->StaticObject("com.common.android.LaunchActivity", "actInstance");
//   native->Call(*activity, "kivraIsReady", {});
//
// The device answers later, by sending a message by method name to a scene object
// (NativeCallbacks below); never from inside the call that asked.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace eng {
class World;
}

namespace platform {

// The running platform, by the engine's codes; the facades act on the two devices only.
enum class RuntimePlatform { Desktop = 0, IPhonePlayer = 8, Android = 11 };

// One argument or result of a native call: a text, a flag, a 32- or 64-bit integer, a float.
using NativeValue = std::variant<std::monostate, std::string, bool, int32_t, int64_t, float>;

// An object of the device's side: which class's static field holds it.
struct NativeObject {
    std::string className;
    std::string field;
};
using NativeHandle = std::shared_ptr<const NativeObject>;

// A call the device's side refuses: no such class, field or method, or arguments that do not fit.
class NativeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class NativeLayer {
public:
    virtual ~NativeLayer() = default;
    virtual RuntimePlatform platform() const = 0;
    // The object a static field of a class holds; throws NativeError when there is none.
    virtual NativeHandle StaticObject(const std::string& className, const std::string& field) = 0;
    // Throws NativeError when the object has no such method or the arguments do not fit it.
    virtual NativeValue Call(const NativeObject& target, const std::string& method,
                             const std::vector<NativeValue>& args) = 0;
};

// The device's layer of this process; nullptr off a device.
NativeLayer* Native();
void SetNative(std::shared_ptr<NativeLayer> native);
// Android or iPhone: the facades act.
bool OnDevice();
// Inside the authoring tool (tests set it); the ads facade's calls then do nothing.
bool InAuthoringTool();

// The text of a result, or empty when it is no text (and likewise for the others).
std::string TextOf(const NativeValue& value);
bool FlagOf(const NativeValue& value);
int IntOf(const NativeValue& value);
float FloatOf(const NativeValue& value);

// The local date and time to the second, "yyyyMMddHHmmss", as the device names the files it writes.
std::string LocalTimeStamp();

// Messages the device's layer sends back, by method name, to a scene object ("[PluginManager]"),
// with one text or none. They wait in the world's queue and go out in its input phase, in the
// order sent, whatever the time scale; one sent while the queue goes out waits for the next
// frame. Events of the advert kits travel the same way, as calls.
class NativeCallbacks {
public:
    explicit NativeCallbacks(eng::World& world);
    static NativeCallbacks& Of(eng::World& world);

    // To the current world's queue; dropped when no world runs.
    static void Send(const std::string& receiver, const std::string& method,
                     std::optional<std::string> argument = std::nullopt);
    static void Later(std::function<void()> call);

    void Post(std::string receiver, std::string method, std::optional<std::string> argument);
    void PostCall(std::function<void()> call);
    size_t pending() const { return queue_.size(); }

private:
    struct Item {
        std::string receiver, method;
        std::optional<std::string> argument;
        std::function<void()> call;
    };
    void Deliver();

    eng::World& world_;
    std::vector<Item> queue_;
};

}  // namespace platform
