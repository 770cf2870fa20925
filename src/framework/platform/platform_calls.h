#pragma once
// What the pages ask of the platform bridge: ending the app, and adverts. The bridge sits above
// the framework, so it fills these in when it wakes; until then quitting ends the game through
// the host and an advert request shows nothing.
//
//   PlatformCalls::QuitGame();
//   PlatformCalls::ShowAds(AdType::AdTypeCrosspromoAds);   // the result is only a report
#include <functional>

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
};

}  // namespace framework
