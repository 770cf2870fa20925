#pragma once
// Lets the pointer reach world objects: every 2D collider under the finger is a hit, drawn
// where the object's own renderer sorts, so sprites get press, release, click and drag events
// as UI elements do.
#include "engine/ui/pointer_router.h"

namespace eng {

class ColliderPointer final : public ui::WorldHits {
public:
    void Collect(vec2 screen, vec3 worldPoint, const ui::DrawSequence& sequence,
                 std::vector<ui::PointerHit>& out) override;
};

}  // namespace eng
