#include "framework/platform/platform_calls.h"

#include "engine/app/application.h"
#include "engine/app/runtime.h"
#include "engine/base/log.h"
#include "engine/base/trace.h"
#include "engine/resources/store.h"
#include "framework/popups/base_popup.h"

namespace framework {

namespace {

// A web address as it stands; a path names a page shipped in the data folder, opened from there.
std::string PageAddress(const std::string& url) {
    if (url.empty() || url.find("://") != std::string::npos) return url;
    eng::ResourceStore* store = eng::ResourceStore::Current();
    std::optional<std::string> file = store ? store->Find(url) : std::nullopt;
    if (!file) {
        eng::LogError("no page '{}' in the game's data", url);
        return "";
    }
    return "file://" + (store->folder() / *file).string();
}

}  // namespace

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

void PlatformCalls::OpenUrl(const std::string& address) {
    std::string url = PageAddress(address);
    if (url.empty()) return;
    eng::Trace("native", "openUrl " + url);
    eng::App().OpenUrl(url);
}

}  // namespace framework
