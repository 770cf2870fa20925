/*
 * Builds a blocker from a template, runs a call on it after a wait, then has the blocker
 * destroyed. Blockers enter the shared blocks list on waking and leave it through RemoveSelf or on
 * destruction, so Remove finds the newest one at the back.
 */
#include "platform/ads/ads_loading_layer.h"

#include <algorithm>

#include "engine/app/runtime.h"
#include "engine/base/log.h"

namespace platform {

void AdsLoadingLayer::ShowAdsBlock(std::function<void()> call, float seconds, AdsLoadingStudio studio) {
    const char* name = studio == AdsLoadingStudio::Brightwick ? "AdsLoadingBW" : "AdsLoading";
    eng::Node* copy = eng::MakeFromTemplate(name);
    AdsLoadingLayer* block = copy ? copy->Get<AdsLoadingLayer>() : nullptr;
    if (!block) {
        if (copy) {
            eng::LogError("the template '{}' carries no advert blocker", name);
            eng::Destroy(copy);
        }
        return;
    }
    eng::Ref<AdsLoadingLayer> self(block);
    // The routine runs on the blocker, and call may itself destroy that blocker, so self is tested
    // only after call has returned.
    block->StartRoutine(DelayCallBack(seconds, [self, call = std::move(call)] {
        if (call) call();
        if (self) self->RemoveSelf(1);
    }));
}

void AdsLoadingLayer::Remove(float delay) {
    while (!blocks.empty() && !blocks.back()) blocks.pop_back();
    if (blocks.empty()) return;
    blocks.back()->RemoveSelf(delay);
}

eng::Routine AdsLoadingLayer::DelayCallBack(float seconds, std::function<void()> call) {
    co_await eng::Wait(seconds);
    if (call) call();
}

void AdsLoadingLayer::OnWake() { blocks.emplace_back(this); }

void AdsLoadingLayer::OnDestroyed() {
    std::erase_if(blocks, [this](const eng::Ref<AdsLoadingLayer>& b) { return !b || b.get() == this; });
}

void AdsLoadingLayer::RemoveSelf(float delay) {
    // Leaving the list before the delayed destruction lets another Remove during the delay reach
    // the next blocker.
    std::erase_if(blocks, [this](const eng::Ref<AdsLoadingLayer>& b) { return b.get() == this; });
    eng::Destroy(node(), std::max(delay, 0.0f));
}

}  // namespace platform
