/*
 * Runs the actual game for the driver through a GameHost. The constructor routes the engine's
 * traces, log, sounds and settings writes to the driver; Configure then prepares the save folder
 * and creates the host, and Start loads a scene into it. Each Frame advances the game, and draws
 * and times it only when asked. Pointer calls turn design points into window pixels, while Locate,
 * Touchables and Tree ask the pointer router what a finger can reach and turn its answers back
 * into design points. Apart from Start, Frame and Play, the calls that touch the game need the
 * host that Configure made.
 */
#include "playtest/game.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>

#include "engine/app/application.h"
#include "engine/audio/mixer.h"
#include "engine/base/log.h"
#include "engine/base/trace.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/render/immediate.h"
#include "engine/render/renderer.h"
#include "engine/resources/image_codec.h"
#include "engine/resources/prefs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer.h"
#include "engine/ui/pointer_router.h"
#include "host/events.h"
#include "host/gl_context.h"

namespace playtest {

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kStartScene = "Launch";
constexpr const char* kServices = "Services";

double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

void EachNode(eng::Node* n, const std::function<void(eng::Node*)>& fn) {
    fn(n);
    for (auto& c : n->children()) EachNode(c.get(), fn);
}

// The node whose path ends with `path`, active ones first, in hierarchy order.
eng::Node* FindByPathEnd(eng::World& world, const std::string& path, bool& inactiveOnly) {
    eng::Node* inactive = nullptr;
    eng::Node* found = nullptr;
    world.ForEachRoot([&](eng::Node* root) {
        EachNode(root, [&](eng::Node* n) {
            if (found) return;
            std::string full = n->Path();
            // The end must fall on a whole name: "Menu/Play" fits "Root/Menu/Play" but not
            // "Root/MainMenu/Play", as the character before the match has to be a slash.
            bool match = full == path || (full.size() > path.size() &&
                                          full.compare(full.size() - path.size(), path.size(), path) == 0 &&
                                          full[full.size() - path.size() - 1] == '/');
            if (!match) return;
            if (n->activeInTree())
                found = n;
            else if (!inactive)
                inactive = n;
        });
    });
    inactiveOnly = !found && inactive;
    return found ? found : inactive;
}

bool TakesTouches(eng::Node* n) {
    for (auto& c : n->components()) {
        if (dynamic_cast<eng::ui::PressHandler*>(c.get()) || dynamic_cast<eng::ui::TapHandler*>(c.get()) ||
            dynamic_cast<eng::ui::DragBeginHandler*>(c.get()) || dynamic_cast<eng::ui::DragMoveHandler*>(c.get()))
            return c->isActiveAndEnabled();
    }
    return false;
}

// Linux gives the peak resident memory as a line like "VmHWM: 204800 kB"; stol skips the blanks
// and stops at the unit, and the division makes it 200. Where the file or line is not there the
// answer is 0.
long PeakMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6)) / 1024;
    return 0;
}

}  // namespace

// Holds a reference to the caller's pointer, not a copy of it, so each event goes to the driver
// set at that moment and is dropped while the pointer is null. The caller's variable must outlive
// this object.
RealGame::RealGame(GameOptions options, Driver*& driver) : options_(std::move(options)), driver_(driver) {
    // Without a window there is nothing to see or hear: no display and no sound device are needed.
    if (!options_.window) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    eng::SetTraceSink([this](std::string_view kind, std::string_view text) {
        if (driver_) driver_->OnTrace(std::string(kind), std::string(text));
    });
    // An error in the log becomes an "error" event, which fails the run; every other level is only
    // recorded as "log".
    eng::SetLogSink([this](eng::LogLevel level, std::string_view text) {
        if (driver_) driver_->OnTrace(level == eng::LogLevel::Error ? "error" : "log", std::string(text));
    });
    // Reported as trace events, which the sink above passes to the driver, so a script can wait
    // for a sound to start.
    eng::audio::SetStartObserver(
        [](const std::string& path, bool music) { eng::Trace(music ? "music" : "sound", path); });
    eng::Preferences::SetWriteObserver(
        [](const std::string& key, int value) { eng::Trace("pref", key + " " + std::to_string(value)); });
}

RealGame::~RealGame() {
    // The host goes first, while the trace sink is still in place and before its save folder is
    // removed.
    host_.reset();
    eng::SetTraceSink({});
    eng::audio::SetStartObserver({});
    eng::Preferences::SetWriteObserver({});
    if (ownsSaveFolder_) std::filesystem::remove_all(saveFolder_);
}

void RealGame::Configure(uint64_t seed, int width, int height, const std::map<std::string, int>& prefs) {
    if (!options_.save.empty()) {
        std::error_code ignored;
        std::filesystem::create_directories(options_.save, ignored);
        saveFolder_ = options_.save;
    } else {
        char pattern[] = "/tmp/playtest-XXXXXX";
        // mkdtemp fills in the X characters in place, so the pattern has to be a writable array;
        // it returns null on failure, and then a fixed folder name is used.
        const char* dir = mkdtemp(pattern);
        saveFolder_ = dir ? dir : std::filesystem::temp_directory_path() / "playtest";
        ownsSaveFolder_ = true;
    }
    eng::App().saveFolder = saveFolder_.string();  // what the game writes goes there too
    if (!prefs.empty()) {
        // Written to disk before the host is created below, so the settings are already in the
        // save folder it is given.
        eng::Preferences written(saveFolder_ / "settings.txt");
        for (auto& [k, v] : prefs) written.Set(k, v);
        written.Save();
    }
    host::HostOptions o;
    o.data = options_.data;
    o.save = saveFolder_;
    o.width = width;
    o.height = height;
    o.visible = options_.window;
    // Bench runs do not wait for the display, which would hide the real cost of a frame.
    o.vsync = options_.window && !options_.bench;
    o.seed = seed;
    std::string error;
    host_ = host::GameHost::Create(o, error);
    // Logging this as an error fails the run, and the empty host_ makes Start return false.
    if (!host_) eng::LogError("{}", error);
}

bool RealGame::Start(const std::string& scene) {
    if (!host_) return false;
    eng::Runtime& runtime = host_->runtime();
    runtime.SetDrawing(false);
    if (scene.empty()) return runtime.Start(kStartScene);
    // A named scene still gets the services the start-up scene keeps across loads, which it
    // takes from the template "Services" (where the game has one).
    if (runtime.files().HasTemplate(kServices)) {
        if (eng::Node* services = runtime.files().Make(kServices)) runtime.world().KeepAcrossLoads(services);
    }
    return runtime.Start(scene);
}

void RealGame::Draw() {
    eng::Renderer* r = host_->runtime().renderer();
    if (!r) return;
    r->Render(host_->runtime().world());
    // Waits for the GPU, so that the time taken in Frame covers the drawing and not just handing
    // it over.
    r->gpu().Finish();
    drawsMax_ = std::max(drawsMax_, r->lastDrawCalls());
}

void RealGame::Frame() {
    if (!host_) return;
    if (options_.window) {
        // The window's own events reach the game only once it is handed over.
        std::vector<host::InputEvent> events;
        int ww = 0, wh = 0;
        SDL_GetWindowSize(host_->gl().window(), &ww, &wh);
        SDL_Event e;
        while (SDL_PollEvent(&e)) translator_.Translate(e, ww, wh, events);
        // The queue is emptied in every windowed frame. Before Play, input is dropped so the
        // person cannot disturb the script, but a close is remembered and makes a later Play
        // return at once.
        for (auto& ev : events) {
            if (ev.kind == host::InputEvent::Quit)
                closed_ = true;
            else if (playing_)
                host_->Feed(ev);
        }
        host_->SyncSize();
    }
    auto t0 = Clock::now();
    host_->runtime().Frame();
    auto t1 = Clock::now();
    if (options_.bench || options_.window) {
        Draw();
        host_->Present();
    }
    auto t2 = Clock::now();
    if (options_.bench) {
        // Logic time is the runtime frame alone; frame time adds drawing and presenting. Reading
        // the window's events falls outside both.
        logicMs_.push_back(Ms(t0, t1));
        frameMs_.push_back(Ms(t0, t2));
    }
}

eng::vec2 RealGame::ToPixels(Point p) const { return host_->DesignToWindow({p.x, p.y}); }

// Flips y, as the router's points count from the bottom and design points from the top: on a
// screen 1024 high, 1000 becomes 24 before the host converts it.
Point RealGame::ToDesign(eng::vec2 bottomLeft) const {
    eng::vec2 d = host_->WindowToDesign({bottomLeft.x, static_cast<float>(eng::Screen::height()) - bottomLeft.y});
    return {d.x, d.y};
}

void RealGame::PointerDown(Point p) {
    // Kept because PointerUp is given no point and lifts the finger where it last was.
    pointer_ = p;
    eng::Trace("touch", fmt::format("down {:.0f},{:.0f}", p.x, p.y));
    eng::Input::Of(host_->runtime().world()).PointerDown(0, ToPixels(p));
}

void RealGame::PointerMove(Point p) {
    pointer_ = p;
    eng::Input::Of(host_->runtime().world()).PointerMove(0, ToPixels(p));
}

void RealGame::PointerUp() {
    eng::Trace("touch", fmt::format("up {:.0f},{:.0f}", pointer_.x, pointer_.y));
    eng::Input::Of(host_->runtime().world()).PointerUp(0, ToPixels(pointer_));
}

void RealGame::Back() { eng::Input::Of(host_->runtime().world()).TapKey(eng::Key::Back); }

void RealGame::Tilt(float x) { eng::Input::Of(host_->runtime().world()).SetAcceleration({x, 0, 0}); }

std::optional<Point> RealGame::Locate(const std::string& path, std::string& why) {
    eng::World& world = host_->runtime().world();
    bool inactiveOnly = false;
    eng::Node* node = FindByPathEnd(world, path, inactiveOnly);
    // The checks run from missing, through inactive and flattened, to blocked, so why gives the
    // first cause that applies; the driver asks again each frame and reports the last one.
    if (!node) {
        why = "there is no such node";
        return std::nullopt;
    }
    if (inactiveOnly) {
        why = node->Path() + " is not active";
        return std::nullopt;
    }
    eng::vec3 s = node->worldScale();
    if (s.x == 0 || s.y == 0) {
        why = node->Path() + " has scale 0";
        return std::nullopt;
    }
    auto reach = eng::ui::PointerRouter::Of(world).FindReach(node);
    if (!reach.reachable) {
        why = reach.blocker ? "behind " + reach.blocker->Path() : node->Path() + " is off screen or takes no touch";
        return std::nullopt;
    }
    return ToDesign(reach.screen);
}

std::vector<Point> RealGame::Touchables() {
    std::vector<Point> out;
    eng::World& world = host_->runtime().world();
    auto& router = eng::ui::PointerRouter::Of(world);
    world.ForEachRoot([&](eng::Node* root) {
        EachNode(root, [&](eng::Node* n) {
            if (!n->activeInTree() || !TakesTouches(n)) return;
            auto reach = router.FindReach(n);
            if (reach.reachable) out.push_back(ToDesign(reach.screen));
        });
    });
    return out;
}

bool RealGame::Open(const std::string& templateName) {
    eng::World& world = host_->runtime().world();
    eng::Node* canvas = world.FindTagged("Canvas");
    eng::Node* node = eng::MakeFromTemplate(templateName, canvas);
    if (!node) return false;
    // Whatever scale and position the template holds are replaced, so it opens at scale 1 on its
    // parent's origin.
    node->SetLocalScale({1, 1, 1});
    node->SetLocalPosition({0, 0, 0});
    return true;
}

bool RealGame::Shot(const std::string& file) {
    eng::Renderer* r = host_->runtime().renderer();
    eng::ImageCodec* codec = eng::ImageCodec::Get();
    if (!r || !codec) return false;
    // Renders afresh, since the frames before may not have been drawn at all.
    r->Render(host_->runtime().world());
    int w = eng::Screen::width(), h = eng::Screen::height();
    auto texture = eng::Texture::FromPixels(w, h, {}, "shot");
    if (!r->immediate().ReadPixels({0, 0, w, h}, *texture)) return false;
    eng::Image image{w, h, texture->pixels()};
    for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;  // the screen is opaque
    std::vector<uint8_t> png;
    std::string error;
    if (!codec->EncodePng(image, png, error)) return false;
    std::filesystem::path path(file);
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return static_cast<bool>(out);
}

namespace {

// Whether a node's own picture, and the groups it sits in, leave anything to see.
bool Transparent(const eng::Node* n) {
    if (auto* g = n->Get<eng::ui::Graphic>(); g && g->color.a * g->tint.a <= 0) return true;
    // Starts at the node itself and climbs to the root: one group at alpha 0 hides all below it.
    for (const eng::Node* at = n; at; at = at->parent())
        if (auto* group = at->Get<eng::ui::UiGroup>(); group && group->alpha <= 0) return true;
    return false;
}

}  // namespace

std::string RealGame::Tree() {
    std::ostringstream out;
    eng::World& world = host_->runtime().world();
    auto& router = eng::ui::PointerRouter::Of(world);
    world.ForEachRoot([&](eng::Node* root) {
        EachNode(root, [&](eng::Node* n) {
            if (!n->activeInTree()) return;
            bool drawn = n->Get<eng::Renderable>() || n->Get<eng::Collider>();
            if (!drawn) return;
            eng::vec3 s = n->worldScale();
            if (s.x == 0 || s.y == 0) return;
            auto reach = router.FindReach(n);
            // An unseen node is listed only where it still catches a finger.
            if (!reach.reachable && Transparent(n)) return;
            out << "tree " << n->Path();
            if (reach.reachable) {
                Point p = ToDesign(reach.screen);
                out << fmt::format(" ({:.0f},{:.0f}) reachable", p.x, p.y);
            } else if (reach.blocker) {
                out << " behind " << reach.blocker->Path();
            } else {
                out << " not touchable";
            }
            out << '\n';
        });
    });
    return out.str();
}

bool RealGame::Play(const std::function<void()>& frame) {
    if (!options_.window || !host_) return false;
    playing_ = true;
    Uint64 start = SDL_GetTicks64();
    uint64_t frames = 0;
    while (!closed_) {
        // Real time from here on: one frame each 1/60 s.
        uint64_t due = (SDL_GetTicks64() - start) * 60 / 1000;
        // Here due is the count of frames that should have run by now: after 500 ms it is 30. When
        // behind, the loop runs frames back to back until it has caught up, and when ahead it
        // sleeps.
        if (frames >= due) {
            SDL_Delay(1);
            continue;
        }
        // Goes through the driver's Step to Frame above, which reads the window's events and sets
        // closed_; without this call the loop would not end.
        frame();
        ++frames;
    }
    playing_ = false;
    return true;
}

std::string RealGame::BenchLine() const {
    if (frameMs_.empty()) return "bench frames=0";
    auto sorted = frameMs_;
    std::sort(sorted.begin(), sorted.end());
    auto logic = logicMs_;
    std::sort(logic.begin(), logic.end());
    // Takes the value 99 hundredths of the way up the sorted list: of 200 frames, index 198, the
    // second worst.
    auto p99 = [](const std::vector<double>& v) { return v[std::min(v.size() - 1, v.size() * 99 / 100)]; };
    double mean = 0;
    for (double v : frameMs_) mean += v;
    mean /= static_cast<double>(frameMs_.size());
    return fmt::format(
        "bench frames={} mean_ms={:.2f} p99_ms={:.2f} worst_ms={:.2f} logic_p99_ms={:.2f} draws_max={} peak_mb={}",
        frameMs_.size(), mean, p99(sorted), sorted.back(), p99(logic), drawsMax_, PeakMegabytes());
}

}  // namespace playtest
