#pragma once
// The full-screen blocker the advert mediator puts up before an interstitial: it covers the
// game and takes every touch for a while, runs the interstitial's show call, and goes 1 s
// later. A template ("AdsLoading", or "AdsLoadingBW" for the other studio's look) made as a root
// of the running scene, so a scene change takes it away together with its wait.
//
//   AdsLoadingLayer::ShowAdsBlock([] { ... show ... }, 2, AdsLoadingLayer::AdsLoadingStudio::Default);
//
// Each blocker takes itself away after its own call, so two blockers up at once both go; one
// destroyed with its scene leaves the list.
#include <functional>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"
#include "engine/scene/type.h"

namespace platform {

class AdsLoadingLayer final : public eng::Component {
public:
    enum class AdsLoadingStudio { Default = 0, Brightwick = 1 };

    static void Describe(eng::Type<AdsLoadingLayer>&) {}

    // The blockers that are up, most recent last.
    static inline std::vector<eng::Ref<AdsLoadingLayer>> blocks;

    // Puts up a blocker; after seconds (scaled time) it runs call and goes 1 s later. Nothing,
    // and the call never runs, when the template is missing.
    static void ShowAdsBlock(std::function<void()> call, float seconds, AdsLoadingStudio studio);
    // Takes the most recent blocker out and destroys it after delay seconds (at once for 0 or
    // less); nothing when none is up.
    static void Remove(float delay);
    // Waits the seconds, then runs the call.
    static eng::Routine DelayCallBack(float seconds, std::function<void()> call);

    void OnWake() override;
    void OnDestroyed() override;

private:
    // Out of the list, and destroyed after delay seconds.
    void RemoveSelf(float delay);
};

}  // namespace platform

namespace eng {
template <>
struct EnumNames<platform::AdsLoadingLayer::AdsLoadingStudio> {
    static constexpr std::pair<const char*, int> values[] = {{"Default", 0}, {"Brightwick", 1}};
};
}  // namespace eng
