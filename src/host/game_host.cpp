/*
 * Builds the layers that a running game stands on, takes them down again in order of dependence,
 * and converts between window, drawable and design coordinates. The runtime is made last because
 * it is handed the GPU. SyncSize caches the drawable size in width_ and height_, which the fit,
 * both conversions and Feed read, so it has to run again after the window changes size.
 */
#include "host/game_host.h"

#include <SDL.h>
#include <unistd.h>

#include "engine/audio/mixer.h"
#include "engine/input/input.h"
#include "engine/resources/image_codec.h"
#include "engine/scene/world.h"
#include "host/gl_context.h"
#include "host/gles_gpu.h"
#include "host/image_sdl.h"
#include "host/mixer_sdl.h"

namespace host {

std::filesystem::path ExecutableFolder() {
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return std::filesystem::current_path();
    // readlink writes no terminator, which is why one byte of the buffer was held back.
    buf[n] = 0;
    return std::filesystem::path(buf).parent_path();
}

std::unique_ptr<GameHost> GameHost::Create(const HostOptions& options, std::string& error) {
    // The constructor is private, so std::make_unique cannot be used here.
    std::unique_ptr<GameHost> s(new GameHost());
    GlContextOptions gl;
    gl.width = options.width;
    gl.height = options.height;
    gl.hidden = !options.visible;
    gl.vsync = options.vsync;
    s->gl_ = GlContext::Create(gl, error);
    // Returning here runs the destructor while the other members are still null, which its resets
    // accept.
    if (!s->gl_) return nullptr;
    s->gpu_ = std::make_unique<GlesGpu>();
    s->mixer_ = std::make_unique<SdlMixer>();
    s->mixer_->Open();  // without a device the game runs silent, with the same timing
    eng::audio::SetMixer(s->mixer_.get());
    s->codec_ = std::make_unique<SdlImageCodec>();
    eng::ImageCodec::Set(s->codec_.get());
    eng::RuntimeOptions r;
    r.dataFolder = options.data;
    r.saveFolder = options.save;
    r.gpu = s->gpu_.get();
    r.seed = options.seed;
    // The game's scenes in the order of its build, which gives each its build index.
    r.sceneOrder = {"Launch", "LoadingPage", "HomePage", "StoryPage", "MapPage", "Level1",
                    "Level2", "Level3",      "Level4",   "Level5",    "Level6"};
    s->runtime_ = std::make_unique<eng::Runtime>(r);
    s->SyncSize();
    return s;
}

GameHost::~GameHost() {
    // The runtime was given a raw pointer to the GPU, so it goes first. The mixer is unregistered
    // before it is freed, and the GPU deletes its buffers through GL, so it has to go while the
    // context still exists.
    runtime_.reset();
    eng::audio::SetMixer(nullptr);
    eng::ImageCodec::Set(nullptr);
    mixer_.reset();
    gpu_.reset();
    gl_.reset();
}

void GameHost::SyncSize() {
    gl_->DrawableSize(width_, height_);
    runtime_->SetViewSize(width_, height_);
}

eng::ViewFit GameHost::fit() const { return eng::ViewFit::For(width_, height_); }

eng::vec2 GameHost::DesignToWindow(eng::vec2 design) const {
    // With a scale of 0.5 and a viewport at (0, 100), design point (200, 300) lands on (100, 250).
    // WindowToDesign is the exact inverse.
    eng::ViewFit f = fit();
    return {f.viewport.x + design.x * f.scale, f.viewport.y + design.y * f.scale};
}

eng::vec2 GameHost::WindowToDesign(eng::vec2 window) const {
    eng::ViewFit f = fit();
    return {(window.x - f.viewport.x) / f.scale, (window.y - f.viewport.y) / f.scale};
}

void GameHost::Feed(const InputEvent& e) {
    eng::Input& input = eng::Input::Of(runtime_->world());
    // Window events come in window points; the drawable may have more pixels (high density).
    int ww = 0, wh = 0;
    SDL_GetWindowSize(gl_->window(), &ww, &wh);
    // A window 800 points wide with a 1600 pixel drawable gives sx = 2, so a pointer at x = 100
    // becomes 200. A zero window size falls back to a factor of 1.
    float sx = ww > 0 ? static_cast<float>(width_) / ww : 1, sy = wh > 0 ? static_cast<float>(height_) / wh : 1;
    eng::vec2 p{e.x * sx, e.y * sy};
    switch (e.kind) {
        case InputEvent::PointerDown:
            input.PointerDown(0, p);
            break;
        case InputEvent::PointerMove:
            input.PointerMove(0, p);
            break;
        case InputEvent::PointerUp:
            input.PointerUp(0, p);
            break;
        case InputEvent::Back:
            input.TapKey(eng::Key::Back);
            break;
        case InputEvent::Tilt:
            // Tilt is in units of gravity, so it takes the raw e.x and not the scaled point.
            input.SetAcceleration({e.x, 0, 0});
            break;
        case InputEvent::KeyTap:
            input.TapKey(static_cast<eng::Key>(static_cast<int>(e.x)));
            break;
        case InputEvent::FocusLost:
            input.SetFocus(false);
            break;
        case InputEvent::FocusGained:
            input.SetFocus(true);
            break;
        // Minimised, Restored, ToggleFullscreen and Quit concern the window, not the game's input,
        // and are dropped here.
        default:
            break;
    }
}

void GameHost::Present() { gl_->Swap(); }

}  // namespace host
