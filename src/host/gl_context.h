#pragma once
// A window with an OpenGL ES 2 context. With SDL_VIDEODRIVER=offscreen there is no display and
// the window is never shown; the context still draws (in software where there is no GPU).
#include <memory>
#include <string>

struct SDL_Window;

namespace host {

struct GlContextOptions {
    std::string title = "Moonpearl";
    int width = 768, height = 1024;
    bool resizable = true;
    bool hidden = false;
    bool vsync = true;
};

class GlContext {
public:
    // Null, with the reason in error, when there is no display or no GLES.
    static std::unique_ptr<GlContext> Create(const GlContextOptions& options, std::string& error);
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    SDL_Window* window() const { return window_; }
    // The drawable size in pixels (may differ from the window size on high density screens).
    void DrawableSize(int& width, int& height) const;
    void MakeCurrent();
    void Swap();

private:
    GlContext() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool ownsVideo_ = false;
};

}  // namespace host
