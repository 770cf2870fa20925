/*
 * Spells an advert kind as its enumerator's name.
 */
#include "framework/platform/plugin_bridge.h"

namespace framework {

std::string AdTypeName(AdType type) {
    switch (type) {
        case AdType::AdTypeBannerAds:
            return "AdTypeBannerAds";
        case AdType::AdTypeInterstitialAds:
            return "AdTypeInterstitialAds";
        case AdType::AdTypeRewardedAds:
            return "AdTypeRewardedAds";
        case AdType::AdTypeCrosspromoAds:
            return "AdTypeCrosspromoAds";
        case AdType::AdTypeNone:
            return "AdTypeNone";
    }
    // Reached by a value cast from a number that no enumerator has: 2721 comes out as the text
    // "2721".
    return std::to_string(static_cast<int>(type));
}

}  // namespace framework
