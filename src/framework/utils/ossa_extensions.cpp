/*
 * Drives a skeleton through its track 0 and switches what its slots display. A one-shot adds a
 * completion listener first, records it in a table shared by all skeletons, and only then starts
 * the animation; the listener removes itself and its record when it fires. The slot calls find the
 * slot first, do nothing when the skeleton has none of that name, and check the request before
 * they touch the display.
 */
#include "framework/utils/ossa_extensions.h"

#include <algorithm>
#include <memory>

#include "engine/base/log.h"

namespace framework::GameUtils {

namespace {

std::string SlotText(std::string_view slotName) { return std::string(", for slot: ") + std::string(slotName); }

}  // namespace

void OssaExtensions::PlayAnimation(eng::Skeleton& anim, const std::string& animationName, bool loop) {
    anim.PlayOnTrack(0, animationName, loop);
}

void OssaExtensions::CrossAnimation(eng::Skeleton& anim, const std::string& animationName, bool loop, float delay) {
    anim.QueueOnTrack(0, animationName, loop, delay);
}

// The pointer leads into the table's vector, so it holds only until an entry is added or erased.
OssaExtensions::CompleteEntry* OssaExtensions::EntryOf(const eng::Skeleton& anim) {
    // Entries of skeletons that are gone are dropped on the way, so a new one at the same address
    // never inherits them.
    std::erase_if(completeEntryDic, [](const CompleteEntry& e) { return !e.anim; });
    auto it = std::find_if(completeEntryDic.begin(), completeEntryDic.end(),
                           [&](const CompleteEntry& e) { return e.anim.get() == &anim; });
    return it == completeEntryDic.end() ? nullptr : &*it;
}

// Matching by handler leaves the entry alone when a later one-shot has already put its own id
// there.
void OssaExtensions::Forget(eng::Skeleton& anim, eng::ListenerId handler) {
    anim.onComplete.Remove(handler);
    std::erase_if(completeEntryDic, [&](const CompleteEntry& e) { return !e.anim || e.handler == handler; });
}

void OssaExtensions::PlayOnce(eng::Skeleton& anim, const std::string& animationName,
                              std::function<void()> callBackOnce) {
    // The id is known only once Add returns, yet the listener needs it, so both share one cell
    // that is filled afterwards.
    auto id = std::make_shared<eng::ListenerId>(0);
    eng::Ref<eng::Skeleton> self(&anim);
    // Each listener takes itself and its own entry away before it calls back: a callback that
    // starts the next one-shot on the same skeleton keeps that one's listener.
    *id = anim.onComplete.Add(&anim,
                              [self, id, animationName, callBack = std::move(callBackOnce)](const eng::SkeletonEvent&) {
                                  if (eng::Skeleton* skeleton = self.get()) Forget(*skeleton, *id);
                                  eng::LogInfo("remove: {}", animationName);
                                  if (callBack) callBack();
                              });
    // One entry a skeleton: a later one-shot overwrites the id instead of adding a second row.
    if (CompleteEntry* entry = EntryOf(anim))
        entry->handler = *id;
    else
        completeEntryDic.push_back({self, *id});
    // An unknown animation is logged by the skeleton; nothing will complete, so nothing waits.
    if (!anim.PlayOnTrack(0, animationName, false)) Forget(anim, *id);
}

// The result points into the skeleton's own data and is null for an unknown name.
const eng::AnimationData* OssaExtensions::GetAnimation(eng::Skeleton& anim, std::string_view animName) {
    for (const auto& a : anim.data().animations)
        if (a.name == animName) return &a;
    return nullptr;
}

std::string OssaExtensions::GetAnimationNameByIndex(eng::Skeleton& anim, int animIndex) {
    const auto& animations = anim.data().animations;
    if (animIndex < 0 || animIndex >= static_cast<int>(animations.size())) return "";
    return animations[animIndex].name;
}

eng::RigSlot* OssaExtensions::GetSlot(eng::Skeleton& anim, Name slotName) {
    // An absent name raises, while a name the skeleton lacks gives null, which both
    // ChangeSlotDisplay overloads take as nothing to do.
    if (!slotName) throw SlotDisplayError("slotName", "slotName cannot be null.");
    return anim.FindSlot(*slotName);
}

void OssaExtensions::ChangeSlotDisplay(eng::Skeleton& anim, Name slotName, int attachmentIndex) {
    eng::RigSlot* slot = GetSlot(anim, slotName);
    if (!slot) return;
    // The slot's own displays, whatever skin it wears now.
    const auto& own = anim.rigData()->slots[slot->slotIndex()].displays;
    // Tested before the negative index, so a slot without displays of its own raises even for -1.
    if (own.empty())
        throw SlotDisplayError(
            "", "Attachment not found, attachmentIndex: " + std::to_string(attachmentIndex) + SlotText(*slotName));
    // Any negative index empties the slot, not just -1.
    if (attachmentIndex < 0) {
        slot->SetDisplayIndex(-1);
        return;
    }
    // The index must fit both the slot's own list and what it can display now: with 3 own displays
    // and a count of 2, index 2 raises.
    if (attachmentIndex >= static_cast<int>(own.size()) || attachmentIndex >= slot->displayCount())
        throw SlotDisplayError("", "AttachmentIndex is out of range, attachmentIndex: " +
                                       std::to_string(attachmentIndex) + SlotText(*slotName));
    slot->SetDisplayIndex(attachmentIndex);
}

void OssaExtensions::ChangeSlotDisplay(eng::Skeleton& anim, Name slotName, Name attachmentName) {
    eng::RigSlot* slot = GetSlot(anim, slotName);
    if (!slot) return;
    if (!attachmentName) {
        slot->SetDisplayIndex(-1);
        return;
    }
    // The search covers what the slot can display now, unlike the index overload, which also
    // checks the slot's own list.
    int index = slot->FindDisplay(*attachmentName);
    if (index < 0)
        throw SlotDisplayError("", "Attachment not found: " + std::string(*attachmentName) + SlotText(*slotName));
    slot->SetDisplayIndex(index);
}

}  // namespace framework::GameUtils
