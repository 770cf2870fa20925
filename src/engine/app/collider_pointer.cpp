/*
 * Turns the colliders at a world point into pointer hits, appending to the list so hits already
 * there stay. The screen position is not used.
 */
#include "engine/app/collider_pointer.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/draw.h"

namespace eng {

void ColliderPointer::Collect(vec2, vec3 worldPoint, const ui::DrawSequence& sequence,
                              std::vector<ui::PointerHit>& out) {
    for (Collider* c : Physics::AllAtPoint(vec2(worldPoint))) {
        ui::PointerHit hit;
        hit.node = c->node();
        hit.worldPosition = worldPoint;
        // With no Renderable found, the hit keeps the default sorting values of PointerHit.
        if (auto r = c->node()->FindAbove<Renderable>()) {
            hit.sortingLayer = DrawLayerRank(r->drawLayer);
            hit.drawOrder = r->drawOrder;
            if (auto at = sequence.find(r); at != sequence.end()) hit.sequence = at->second;
        }
        out.push_back(hit);
    }
}

}  // namespace eng
