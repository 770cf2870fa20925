#include "gameplay/tools/small_parts.h"

namespace gameplay {

void SwitchChild::Describe(eng::Type<SwitchChild>& type) {
    type.Field("curIndex", &SwitchChild::curIndex).Handler("ChangeChildActive", &SwitchChild::ChangeChildActive);
}

void SwitchChild::ChangeChildActive(int index) {
    // By index: a child that wakes may not add or remove its siblings while we walk them.
    for (int i = 0; i < node()->childCount(); ++i)
        if (eng::Node* child = node()->child(i)) child->Activate(i == index);
    curIndex = index;
}

void ColorBottle::Describe(eng::Type<ColorBottle>& type) { type.Field("curColor", &ColorBottle::curColor); }

}  // namespace gameplay
