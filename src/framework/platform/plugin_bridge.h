#pragma once
// What the framework sees of the bridge to the device's own layer, which lives in the platform
// layer above this one: the kinds of advert and the events raised around a full-screen one.
// The bridge object registers itself when it wakes; nothing here ever makes one, so a page
// that goes during shutdown does not bring the bridge back to life.
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/fields.h"
#include "engine/scene/ref.h"

namespace framework {

enum class AdType {
    AdTypeBannerAds = 2720,
    AdTypeInterstitialAds = 2722,
    AdTypeRewardedAds = 2724,
    AdTypeCrosspromoAds = 2725,
    AdTypeNone = -1,
};

// "AdTypeInterstitialAds" and so on.
std::string AdTypeName(AdType type);

class PluginBridge {
public:
    virtual ~PluginBridge() = default;

    eng::Event<AdType> OnAdsShowHandler;    // a full-screen advert has opened
    eng::Event<AdType> OnAdsRemoveHandler;  // it has closed

    // The bridge that lives, or nullptr.
    static PluginBridge* Existing() { return owner_ ? bridge_ : nullptr; }

protected:
    // The bridge's component, as it wakes.
    void RegisterBridge(eng::Component* self) {
        owner_ = self;
        bridge_ = this;
    }

private:
    static inline eng::Ref<eng::Component> owner_;
    static inline PluginBridge* bridge_ = nullptr;
};

}  // namespace framework

namespace eng {
template <>
struct EnumNames<framework::AdType> {
    static constexpr std::pair<const char*, int> values[] = {{"AdTypeBannerAds", 2720},
                                                             {"AdTypeInterstitialAds", 2722},
                                                             {"AdTypeRewardedAds", 2724},
                                                             {"AdTypeCrosspromoAds", 2725},
                                                             {"AdTypeNone", -1}};
};
}  // namespace eng
