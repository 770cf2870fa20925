#pragma once
// What the pages ask of the platform layer: ending the app, adverts, the rating popup and the
// browser. The bridge sits above the framework, so it fills these in when it wakes (and empties
// them when it goes); without it quitting ends the game through the host, an advert request
// shows nothing, and the rating popup opens from its template ("RateUsPopUp") when there is one.
//
//   PlatformCalls::QuitGame();
//   PlatformCalls::ShowAds(AdType::AdTypeCrosspromoAds);   // the result is only a report
#include <functional>
#include <string>

#include "framework/platform/plugin_bridge.h"

namespace framework {

class PlatformCalls {
public:
    // Set by the bridge; empty means no bridge runs.
    static inline std::function<void()> quitGame;
    static inline std::function<bool(AdType)> showAds;

    static void QuitGame();
    // Whether an advert was shown.
    static bool ShowAds(AdType type);
    // Opens "RateUsPopUp" with no zoom centre.
    static void ShowRateUsPopUp();
    // Opens an address in the system's browser: a web address as it stands, or a page shipped in
    // the data folder named by its path there ("streaming/privacy.html"). Empty opens nothing.
    static void OpenUrl(const std::string& address);
};

}  // namespace framework
