#pragma once
// Everything a host process needs to run the game: a GLES context (a window, or offscreen),
// the GPU, the sound device, the image codec and the runtime over the data folder. The game's
// window and the playtest driver both stand on it.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/runtime.h"
#include "engine/render/camera.h"
#include "host/events.h"

namespace host {

class GlContext;
class GlesGpu;
class SdlMixer;
class SdlImageCodec;

struct HostOptions {
    std::filesystem::path data;  // the baked data folder
    std::filesystem::path save;  // where settings are written
    int width = 768, height = 1024;
    bool visible = true;  // false: no window is shown (and no display is needed)
    bool vsync = true;
    uint64_t seed = 1;
};

class GameHost {
public:
    // Null with one clear sentence in error when there is no display or no GLES.
    static std::unique_ptr<GameHost> Create(const HostOptions& options, std::string& error);
    ~GameHost();

    eng::Runtime& runtime() { return *runtime_; }
    GlContext& gl() { return *gl_; }
    // The window's drawable size and how the design fits it.
    eng::ViewFit fit() const;
    void SyncSize();
    // Window pixels from the top left <-> design pixels from the top left of the visible area.
    eng::vec2 DesignToWindow(eng::vec2 design) const;
    eng::vec2 WindowToDesign(eng::vec2 window) const;
    // Hands one translated event to the game.
    void Feed(const InputEvent& e);
    void Present();

private:
    GameHost() = default;
    std::unique_ptr<GlContext> gl_;
    std::unique_ptr<GlesGpu> gpu_;
    std::unique_ptr<SdlMixer> mixer_;
    std::unique_ptr<SdlImageCodec> codec_;
    std::unique_ptr<eng::Runtime> runtime_;
    int width_ = 0, height_ = 0;
};

// The folder of the running executable.
std::filesystem::path ExecutableFolder();

}  // namespace host
