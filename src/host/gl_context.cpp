/*
 * Opens an SDL window with an OpenGL ES 2 context and owns both. Create fills one object step by
 * step, so a return at any failed step lets the destructor release just what was made so far.
 */
#include "host/gl_context.h"

#include <SDL.h>

#include <string>

namespace host {

std::unique_ptr<GlContext> GlContext::Create(const GlContextOptions& options, std::string& error) {
    // Without it, creating a GLES context under an X server without GLX ES support fails.
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    std::unique_ptr<GlContext> out(new GlContext());
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error =
                std::string("no display: ") + SDL_GetError() + " (set SDL_VIDEODRIVER=offscreen to run without one)";
            return nullptr;
        }
        // Video is shut down by this object only if it was started here; otherwise it stays up for
        // whoever started it.
        out->ownsVideo_ = true;
    }
    // SDL falls back to drawing nowhere when it finds no display; a window must be seen.
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    // A hidden window accepts any driver. A visible one refuses offscreen and dummy, unless
    // SDL_VIDEODRIVER names that very driver.
    if (!options.hidden && (driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
        error = "there is no display to open a window on (set SDL_VIDEODRIVER=offscreen to run without one)";
        return nullptr;
    }
    // SDL uses these attributes when it creates the window and the context, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    // High density lets the drawable have more pixels than the window has points, so sizes for
    // drawing come from DrawableSize.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    out->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    options.width, options.height, flags);
    if (!out->window_) {
        error = std::string("cannot open a GLES window: ") + SDL_GetError();
        return nullptr;
    }
    out->context_ = SDL_GL_CreateContext(out->window_);
    if (!out->context_) {
        error = std::string("no OpenGL ES 2 context: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(out->window_, out->context_);
    // The swap interval applies to the current context, so this follows MakeCurrent. A driver that
    // refuses the interval does not make Create fail.
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    return out;
}

GlContext::~GlContext() {
    // The reverse of creation: the context goes before its window, and video goes last.
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GlContext::DrawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(window_, &width, &height); }

void GlContext::MakeCurrent() { SDL_GL_MakeCurrent(window_, context_); }

void GlContext::Swap() { SDL_GL_SwapWindow(window_); }

}  // namespace host
