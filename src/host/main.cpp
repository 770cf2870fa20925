// build/moonpearl: the game in a window. It takes no options; data is found beside the
// executable and saves go under the user's data folder.
#include <SDL.h>

#include <cstdio>

#include "engine/app/application.h"
#include "engine/render/renderer.h"
#include "framework/register.h"
#include "gameplay/register.h"
#include "host/events.h"
#include "host/folders.h"
#include "host/game_host.h"
#include "host/gl_context.h"
#include "host/opener.h"
#include "minigames/register.h"
#include "platform/desktop/desktop_device.h"
#include "platform/register.h"
#include "story/register.h"

namespace {

// The largest portrait window of the design's shape that fits the display.
void FitDisplay(int& width, int& height) {
    width = 768;
    height = 1024;
    SDL_Rect usable;
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || SDL_GetDisplayUsableBounds(0, &usable) != 0) return;
    float scale = std::min(usable.w * 0.95f / 768.0f, usable.h * 0.92f / 1024.0f);
    width = static_cast<int>(768 * scale);
    height = static_cast<int>(1024 * scale);
}

}  // namespace

int main(int, char**) {
    host::HostOptions options;
    options.data = host::ExecutableFolder() / "data";
    options.save = host::PersistentDataFolder();
    if (options.save.empty()) options.save = host::ExecutableFolder() / "saves";
    FitDisplay(options.width, options.height);
    framework::RegisterFrameworkTypes();
    gameplay::RegisterGameplayTypes();
    platform::RegisterPlatformTypes();
    // The desktop stands in for the phone's own layer, with the user's pictures as its storage.
    platform::desktop::InstallDesktopDevice({host::UserPicturesFolder()});
    story::RegisterStoryTypes();
    minigames::RegisterMinigameTypes();
    std::string error;
    auto game = host::GameHost::Create(options, error);
    if (!game) {
        std::fprintf(stderr, "Moonpearl cannot start: %s\n", error.c_str());
        return 1;
    }
    bool quitting = false;
    int status = 0;
    eng::App().quit = [&](int code) {
        quitting = true;
        status = code;
    };
    eng::App().openUrl = [](const std::string& url) { host::OpenWithDesktop(url); };
    eng::App().dataFolder = options.data.string();
    eng::App().saveFolder = options.save.string();
    eng::App().looseFilesFolder = (options.data / "streaming").string();

    // The accelerometer, where there is one; the arrow keys stand in for it otherwise.
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) == 0)
        for (int i = 0; i < SDL_NumSensors(); ++i)
            if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL && SDL_SensorOpen(i)) break;

    eng::Runtime& runtime = game->runtime();
    if (!runtime.Start("Launch")) return 1;

    host::EventTranslator translator;
    std::vector<host::InputEvent> events;
    bool minimised = false, fullscreen = false;
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    double owed = 0;  // game time the frames have not caught up with yet
    while (!quitting) {
        SDL_Event e;
        int ww = 0, wh = 0;
        SDL_GetWindowSize(game->gl().window(), &ww, &wh);
        // A minimised game sleeps until it comes back.
        if (minimised ? SDL_WaitEvent(&e) : SDL_PollEvent(&e)) {
            do translator.Translate(e, ww, wh, events);
            while (SDL_PollEvent(&e));
        }
        for (auto& ev : events) {
            switch (ev.kind) {
                case host::InputEvent::Quit:
                    quitting = true;
                    break;
                case host::InputEvent::Minimised:
                    minimised = true;
                    runtime.world().SetPaused(true);
                    break;
                case host::InputEvent::Restored:
                    minimised = false;
                    runtime.world().SetPaused(false);
                    last = SDL_GetPerformanceCounter();
                    break;
                case host::InputEvent::ToggleFullscreen:
                    fullscreen = !fullscreen;
                    SDL_SetWindowFullscreen(game->gl().window(), fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
                    break;
                default:
                    game->Feed(ev);
                    break;
            }
        }
        events.clear();
        if (minimised || quitting) continue;
        game->SyncSize();
        // Fixed steps of 1/60 s whatever the display does; a long stall is not made up for.
        Uint64 now = SDL_GetPerformanceCounter();
        owed = std::min(owed + static_cast<double>(now - last) / frequency, 0.1);
        last = now;
        if (owed < 1.0 / 60) {
            SDL_Delay(1);
            continue;
        }
        while (owed >= 1.0 / 60) {
            owed -= 1.0 / 60;
            runtime.SetDrawing(owed < 1.0 / 60);  // only the last frame of a catch-up is drawn
            runtime.Frame();
        }
        game->Present();
    }
    game.reset();
    return status;
}
