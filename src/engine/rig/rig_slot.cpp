/*
 * Keeps a slot's displays and activates the one at the current index. Setup and SetDisplayIndex
 * both settle the index first and then run ShowDisplays, which sets the active flag across the
 * whole list again.
 */
#include "engine/rig/rig_slot.h"

#include "engine/base/log.h"

namespace eng {

void RigPicture::Describe(Type<RigPicture>& type) { type.Field("color", &RigPicture::color); }

void RigSlot::Describe(Type<RigSlot>&) {}

std::string DisplayNodeName(std::string_view picture) {
    if (picture.empty()) return "empty";
    size_t cut = picture.find_last_of("#/");
    return std::string(cut == std::string_view::npos ? picture : picture.substr(cut + 1));
}

void RigSlot::Setup(std::string name, int index, std::vector<Ref<Node>> displays) {
    slotName_ = std::move(name);
    slotIndex_ = index;
    displays_ = std::move(displays);
    // A new list keeps the chosen index if it still fits: index 2 stays with three displays, but
    // becomes -1 with two, which hides them all.
    if (displayIndex_ >= displayCount()) displayIndex_ = -1;
    ShowDisplays();
}

Node* RigSlot::display(int index) const {
    return index >= 0 && index < displayCount() ? displays_[index].get() : nullptr;
}

bool RigSlot::SetDisplayIndex(int index) {
    if (index < -1 || index >= displayCount()) {
        LogError("slot '{}' has no display {} (it has {})", slotName_, index, displayCount());
        return false;
    }
    displayIndex_ = index;
    ShowDisplays();
    return true;
}

int RigSlot::FindDisplay(std::string_view picture) const {
    for (int i = 0; i < displayCount(); ++i) {
        Node* n = displays_[i].get();
        auto* p = n ? n->Get<RigPicture>() : nullptr;
        // Pictures with no name are skipped, or a search for "empty" would match them through
        // DisplayNodeName.
        if (p && !p->picture.empty() && (p->picture == picture || DisplayNodeName(p->picture) == picture)) return i;
    }
    return -1;
}

void RigSlot::ShowDisplays() {
    for (int i = 0; i < displayCount(); ++i)
        if (Node* n = displays_[i].get()) n->Activate(i == displayIndex_);
}

}  // namespace eng
