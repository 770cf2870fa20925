/*
 * Builds a complete running world for each test in a temporary folder of its own and takes it down
 * again. The constructor writes the templates, registers the types and puts the scripted device,
 * the advert kits and the log and trace sinks into process-wide slots, and creates the runtime
 * after that. The destructor goes the other way: the runtime is dropped first, then the slots are
 * cleared. Derived fixtures call MakeServices or create the services they need, and tests step the
 * world with Frames or Seconds. Results are read from the recorders' public fields, since test and
 * platform code share the same objects.
 */
#pragma once
// A running game with a scripted device and scripted advert kits: the device layer records every
// call and answers from the test's tables; each kit records what it was asked and lets the test
// send its events between frames, in any order. The services stand as in the start-up scene
// ("[AudioManager]" is a probe that hears "Pause" and "Resume"), and what the log and the trace
// say is kept.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/app/runtime.h"
#include "engine/audio/mixer.h"
#include "engine/base/log.h"
#include "engine/base/trace.h"
#include "engine/scene/type.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "framework/register.h"
#include "platform/ads/ads_manager.h"
#include "platform/ads/sdks.h"
#include "platform/global_manager.h"
#include "platform/native/android_helper.h"
#include "platform/native/native_layer.h"
#include "platform/plugin_manager.h"
#include "platform/register.h"

namespace platformtest {

namespace fs = std::filesystem;
using framework::AdType;
using platform::NativeValue;

// The device's layer as a test writes it.
class ScriptedNative final : public platform::NativeLayer {
public:
    // Read at each call of platform(), so a test can switch the device to another platform after
    // the services have been made.
    platform::RuntimePlatform kind = platform::RuntimePlatform::Android;
    std::map<int, std::string> adIds;  // by advert kind
    bool debugMode = false;
    std::string storage;
    std::vector<std::string> calls;    // "method arg arg"
    // Counts grow for the whole test. Clearing calls leaves them alone.
    std::map<std::string, int> reads;  // "class.field": how often read

    platform::RuntimePlatform platform() const override { return kind; }
    // A fresh object is returned for every read, so whether a caller keeps the object or asks
    // again shows up in the count.
    platform::NativeHandle StaticObject(const std::string& className, const std::string& field) override {
        ++reads[className + "." + field];
        return std::make_shared<platform::NativeObject>(platform::NativeObject{className, field});
    }
    // Each call is recorded before it is answered, so methods with no scripted reply are listed
    // too.
    NativeValue Call(const platform::NativeObject&, const std::string& method,
                     const std::vector<NativeValue>& args) override {
        std::string line = method;
        for (auto& a : args) line += " " + Show(a);
        calls.push_back(line);
        if (method == "getAdid") {
            // Strict on purpose of the types: a missing argument or one that is not a 32-bit
            // integer throws here instead of giving an empty id.
            auto it = adIds.find(std::get<int32_t>(args.at(0)));
            return it == adIds.end() ? std::string() : it->second;
        }
        if (method == "getTestDeviceid") return std::string("test-device");
        if (method == "getDebugMode") return debugMode;
        if (method == "getSdCardPath") return storage;
        // Any other method gets a default value, which stands for a call whose answer the test
        // does not script.
        return {};
    }
    // Counts lines equal to the given text in full, arguments included; a method name alone
    // matches only a call made without arguments.
    int Count(const std::string& line) const { return static_cast<int>(std::count(calls.begin(), calls.end(), line)); }

    // The result depends on the type held, and types not tested for here print as "-". An empty
    // string prints as nothing, so in a recorded line it shows as two spaces in a row.
    static std::string Show(const NativeValue& v) {
        if (auto* s = std::get_if<std::string>(&v)) return *s;
        if (auto* i = std::get_if<int32_t>(&v)) return std::to_string(*i);
        if (auto* l = std::get_if<int64_t>(&v)) return std::to_string(*l);
        if (auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
        return "-";
    }
};

// One class serves as both banner and interstitial, since a BannerView can also be handed out as a
// MobileAd. Nothing happens by itself after a load: the ad only counts, and a test that wants an
// event has to raise it.
class ScriptedAd final : public platform::ads::BannerView {
public:
    std::string unitId;
    platform::ads::AdRequest request;
    int loads = 0, shows = 0, hides = 0, destroys = 0;
    void LoadAd(const platform::ads::AdRequest& r) override {
        request = r;
        ++loads;
    }
    void Show() override { ++shows; }
    void Hide() override { ++hides; }
    void Destroy() override { ++destroys; }
};

class ScriptedMobile final : public platform::ads::MobileAdsSdk {
public:
    // Each creation appends an ad, so back() is the newest. The list shares ownership, so an ad
    // that the mediator has destroyed and let go can still be inspected.
    std::vector<std::shared_ptr<ScriptedAd>> banners, interstitials;
    std::string name() const override { return "Mobile"; }
    // Size and position are ignored; only the unit id is kept for the tests.
    std::shared_ptr<platform::ads::BannerView> CreateBanner(const std::string& id, platform::ads::AdSize,
                                                            platform::ads::AdPosition) override {
        banners.push_back(std::make_shared<ScriptedAd>());
        banners.back()->unitId = id;
        return banners.back();
    }
    std::shared_ptr<platform::ads::MobileAd> CreateInterstitial(const std::string& id) override {
        interstitials.push_back(std::make_shared<ScriptedAd>());
        interstitials.back()->unitId = id;
        return interstitials.back();
    }
};

// Load and Play are noted by placement, in order and with repeats. Neither leads to a finished
// load or a finished video unless the test reports one.
class ScriptedVideo final : public platform::ads::VideoAdsSdk {
public:
    std::string appId;
    std::vector<std::string> placements, loads, plays;
    std::string name() const override { return "Video"; }
    std::string versionInfo() const override { return "1"; }
    void Initialize(const std::string& id, const std::vector<std::string>& p) override {
        appId = id;
        placements = p;
    }
    void Load(const std::string& p) override { loads.push_back(p); }
    void Play(const std::string& p) override { plays.push_back(p); }
};

class ScriptedCrossPromo final : public platform::ads::CrossPromoAds {
public:
    std::vector<std::string> caches, shows;
    bool autoCache = false;
    void CacheInterstitial(const std::string& l) override { caches.push_back(l); }
    void SetAutoCacheAds(bool on) override { autoCache = on; }
    void ShowInterstitial(const std::string& l) override { shows.push_back(l); }
};

// Holds the most recent promo only: a second Create overwrites the ids and replaces the object,
// while whoever holds the earlier one keeps it alive.
class ScriptedCrossPromoSdk final : public platform::ads::CrossPromoSdk {
public:
    std::string appId, signature;
    std::shared_ptr<ScriptedCrossPromo> promo;
    std::string name() const override { return "Cross"; }
    std::shared_ptr<platform::ads::CrossPromoAds> Create(const std::string& id, const std::string& sig) override {
        appId = id;
        signature = sig;
        promo = std::make_shared<ScriptedCrossPromo>();
        return promo;
    }
};

// Stands for the audio service: it hears the messages the global object sends it.
class AudioProbe final : public eng::Component {
public:
    // Messages find their method by these registered names, so the strings must match what the
    // global object sends.
    static void Describe(eng::Type<AudioProbe>& type) {
        type.Handler("Pause", &AudioProbe::Pause).Handler("Resume", &AudioProbe::Resume);
    }
    bool paused = false;
    // The counts tell a repeated message from a single one, which paused alone would hide.
    int pauses = 0, resumes = 0;
    void Pause() {
        paused = true;
        ++pauses;
    }
    void Resume() {
        paused = false;
        ++resumes;
    }
};

class PlatformFixture : public ::testing::Test {
protected:
    // files: a template name and its YAML, or a path in the data folder and its text.
    // gpu: a drawing back end for the tests that read pictures; none draws nothing.
    explicit PlatformFixture(const std::map<std::string, std::string>& files = {}, eng::Gpu* gpu = nullptr)
        : folder(fs::temp_directory_path() / fmt::format("platform-{}-{}", ::getpid(), Serial())) {
        fs::create_directories(folder / "templates");
        // Writing an empty string still creates the file, so the data folder has a sound index
        // with no entries.
        std::ofstream(folder / "sound.index") << "";
        for (auto& [path, text] : files) {
            // A key without a slash is a template: "AlertPopUp" becomes templates/AlertPopUp.yaml.
            // A key with one is used as a path under the folder as it stands.
            fs::path file = folder / (path.find('/') == std::string::npos ? "templates/" + path + ".yaml" : path);
            fs::create_directories(file.parent_path());
            // The stream is a temporary that closes at the end of the statement, so each file is
            // complete before the runtime is created.
            std::ofstream(file) << text;
        }
        framework::RegisterFrameworkTypes();
        platform::RegisterPlatformTypes();
        // The type registry outlives the fixture, so the probe is added for the first test of the
        // process and found by the later ones.
        if (!eng::TypeRegistry::Instance().Find("AudioProbe"))
            eng::TypeRegistry::Instance().Add<AudioProbe>("AudioProbe");
        platform::SetNative(native);
        // Module objects are cached after their first read. Without this, objects from an earlier
        // test's device would be used and the read counts would be wrong.
        platform::native::AndroidHelper::Reset();
        platform::ads::Sdks() = {mobile, video, cross};
        // Both sinks capture this, so the previous ones are kept and put back in the destructor.
        // Lines of level Error go to errors and the rest to logs.
        oldLog = eng::SetLogSink([this](eng::LogLevel level, std::string_view text) {
            (level == eng::LogLevel::Error ? errors : logs).emplace_back(text);
        });
        oldTrace = eng::SetTraceSink([this](std::string_view kind, std::string_view text) {
            traces.push_back(std::string(kind) + " " + std::string(text));
        });
        eng::RuntimeOptions options{folder, folder / "save"};
        options.gpu = gpu;
        options.sceneOrder = {"Start", "First"};
        runtime = std::make_unique<eng::Runtime>(options);
        eng::audio::SetListenerVolume(0.8f);
        // Nodes belong to the runtime's world, so the canvas can be made only once the runtime
        // stands.
        canvas = eng::Node::Create("Canvas");
        canvas->SetTag("Canvas");
        canvas->Add<eng::ui::Canvas>();
    }
    ~PlatformFixture() override {
        // First of all, so that components shutting down still find the device, the kits and the
        // sinks in place.
        runtime.reset();
        eng::audio::SetListenerVolume(1);
        eng::App().quit = nullptr;
        eng::App().openUrl = nullptr;
        eng::App().inAuthoringTool = false;
        platform::SetNative(nullptr);
        platform::native::AndroidHelper::Reset();
        platform::ads::Sdks() = {};
        eng::SetLogSink(oldLog);
        eng::SetTraceSink(oldTrace);
        // With an error code the removal cannot throw out of the destructor; a folder that will
        // not go is left behind.
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    // The kept services of the start-up scene, in its order.
    void MakeServices() {
        // The pointers set here are null until this has run, so a fixture that skips it must not
        // use the ones it has not set itself.
        probe = eng::Node::Create("[AudioManager]")->Add<AudioProbe>();
        bridge = eng::Node::Create("")->Add<platform::PluginManager>();
        mediator = eng::Node::Create("")->Add<platform::AdsManager>();
        global = eng::Node::Create("")->Add<platform::GlobalManager>();
    }
    eng::World& world() const { return runtime->world(); }
    float pace() const { return world().time().pace; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world().Frame();
    }
    // Sixty frames make a second, rounded to the nearest frame: 2.5 gives 150 and 0.1 gives 6.
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
    // Looks through both lists, so it finds a text whatever its level. A test that cares about
    // errors alone reads errors directly.
    bool Logged(const std::string& text) const {
        for (auto* list : {&logs, &errors})
            for (auto& line : *list)
                if (line.find(text) != std::string::npos) return true;
        return false;
    }

    fs::path folder;
    // Default initialisers run before the constructor's body, so the device and the kits exist by
    // the time they are installed there.
    std::shared_ptr<ScriptedNative> native = std::make_shared<ScriptedNative>();
    std::shared_ptr<ScriptedMobile> mobile = std::make_shared<ScriptedMobile>();
    std::shared_ptr<ScriptedVideo> video = std::make_shared<ScriptedVideo>();
    std::shared_ptr<ScriptedCrossPromoSdk> cross = std::make_shared<ScriptedCrossPromoSdk>();
    std::unique_ptr<eng::Runtime> runtime;
    eng::Node* canvas = nullptr;
    AudioProbe* probe = nullptr;
    platform::PluginManager* bridge = nullptr;
    platform::AdsManager* mediator = nullptr;
    platform::GlobalManager* global = nullptr;
    std::vector<std::string> logs, errors, traces;
    eng::LogSink oldLog;
    eng::TraceSink oldTrace;

private:
    // Starts at 1 and rises with each fixture in the process. Together with the process id it
    // gives every test its own folder, even when several test programs run at once.
    static int Serial() {
        static int n = 0;
        return ++n;
    }
};

// The advert blocker's templates, as the game's stand without their pictures.
inline std::map<std::string, std::string> BlockerTemplates() {
    // The keys have no slash, so the result can be passed straight to the fixture's constructor,
    // which files both as templates.
    return {{"AdsLoading", "name: AdsLoading\nAdsLoadingLayer: {}\n"},
            {"AdsLoadingBW", "name: AdsLoadingBW\nAdsLoadingLayer: {}\n"}};
}

}  // namespace platformtest
