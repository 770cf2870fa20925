#include "framework/platform/platform_calls.h"

#include "engine/app/application.h"
#include "engine/app/runtime.h"
#include "engine/base/log.h"
#include "engine/base/trace.h"
#include "framework/popups/base_popup.h"

namespace framework {

void PlatformCalls::QuitGame() {
    if (quitGame) return quitGame();
    // The native layer's own name for it, so a trace reads the same with and without a bridge.
    eng::Trace("native", "quitGame");
    eng::App().Quit();
}

bool PlatformCalls::ShowAds(AdType type) { return showAds ? showAds(type) : false; }

void PlatformCalls::ShowRateUsPopUp() {
    const std::string name = "RateUsPopUp";
    eng::Runtime* runtime = eng::Runtime::Current();
    if (!runtime || !runtime->files().HasTemplate(name)) {
        eng::LogInfo("no rating popup in this game yet");
        return;
    }
    BasePopUp::Show<BasePopUp>(name, nullptr);
}

}  // namespace framework
