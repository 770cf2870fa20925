#pragma once
// Short ways to drive a track skeleton from game code: play or queue on track 0, play once and
// hear its end, find an animation by name or index, and choose what a named slot shows.
//
//   OssaExtensions::PlayAnimation(*title, "starpage", [this] { ShowLogo(); });
//   OssaExtensions::ChangeSlotDisplay(*board, "brush", 2);
//
// Names that may be absent are optional: an absent slot name is an error, an absent picture
// name empties the slot. The slot operations raise SlotDisplayError and leave the slot as it was.
#include <concepts>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/rig/skeleton.h"

namespace framework::GameUtils {

class SlotDisplayError : public std::invalid_argument {
public:
    SlotDisplayError(std::string parameter, const std::string& message)
        : std::invalid_argument(message), parameter_(std::move(parameter)) {}
    // The argument at fault when it was missing ("slotName"); empty otherwise.
    const std::string& parameter() const { return parameter_; }

private:
    std::string parameter_;
};

class OssaExtensions {
public:
    using Name = std::optional<std::string_view>;

    // Replaces what plays on track 0.
    static void PlayAnimation(eng::Skeleton& anim, const std::string& animationName, bool loop);
    // Queued on track 0 after what plays there, delay counted as the skeleton counts queue delays.
    static void CrossAnimation(eng::Skeleton& anim, const std::string& animationName, bool loop, float delay);
    // Plays once on track 0 and calls back at the next completion the skeleton reports.
    template <class F>
    requires std::invocable<F&>
    static void PlayAnimation(eng::Skeleton& anim, const std::string& animationName, F&& callBackOnce) {
        PlayOnce(anim, animationName, std::function<void()>(std::forward<F>(callBackOnce)));
    }

    static const eng::AnimationData* GetAnimation(eng::Skeleton& anim, std::string_view animName);
    // "" for an index the skeleton has no animation at.
    static std::string GetAnimationNameByIndex(eng::Skeleton& anim, int animIndex);

    // The index counts the slot's own displays; -1 empties the slot.
    static void ChangeSlotDisplay(eng::Skeleton& anim, Name slotName, int attachmentIndex);
    // A picture the slot can show, by its name ("set#group" or "group").
    static void ChangeSlotDisplay(eng::Skeleton& anim, Name slotName, Name attachmentName);
    static eng::RigSlot* GetSlot(eng::Skeleton& anim, Name slotName);

    // The completion listener of the latest pending one-shot of each skeleton.
    struct CompleteEntry {
        eng::Ref<eng::Skeleton> anim;
        eng::ListenerId handler = 0;
    };
    static inline std::vector<CompleteEntry> completeEntryDic;

private:
    static CompleteEntry* EntryOf(const eng::Skeleton& anim);
    static void PlayOnce(eng::Skeleton& anim, const std::string& animationName, std::function<void()> callBackOnce);
    // Drops one listener and its entry (if the entry is still its own).
    static void Forget(eng::Skeleton& anim, eng::ListenerId handler);
};

}  // namespace framework::GameUtils
