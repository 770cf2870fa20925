#include "framework/platform/platform_calls.h"

#include "engine/app/application.h"
#include "engine/base/trace.h"

namespace framework {

void PlatformCalls::QuitGame() {
    if (quitGame) return quitGame();
    // The native layer's own name for it, so a trace reads the same with and without a bridge.
    eng::Trace("native", "quitGame");
    eng::App().Quit();
}

bool PlatformCalls::ShowAds(AdType type) { return showAds ? showAds(type) : false; }

}  // namespace framework
