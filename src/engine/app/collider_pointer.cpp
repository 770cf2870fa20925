#include "engine/app/collider_pointer.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/draw.h"

namespace eng {

void ColliderPointer::Collect(vec2, vec3 worldPoint, std::vector<ui::PointerHit>& out) {
    for (Collider* c : Physics::AllAtPoint(vec2(worldPoint))) {
        ui::PointerHit hit;
        hit.node = c->node();
        hit.worldPosition = worldPoint;
        if (auto r = c->node()->FindAbove<Renderable>()) {
            hit.sortingLayer = SortingLayerRank(r->drawLayer);
            hit.drawOrder = r->drawOrder;
        }
        out.push_back(hit);
    }
}

}  // namespace eng
