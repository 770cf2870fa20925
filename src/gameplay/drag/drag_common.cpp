/*
 * Answers two geometry questions for a drag: which colliders lie under a trigger node, and what
 * box encloses a collider's shape. Both work in world coordinates and keep no state.
 */
#include "gameplay/drag/drag_common.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/node.h"

namespace gameplay {

Colliders QueryTrigger(const eng::Node* trigger, TriggerType type, float radius, eng::vec2 range, eng::LayerMask mask,
                       float zMin, float zMax) {
    eng::QueryFilter filter;
    filter.mask = mask;
    filter.zMin = zMin;
    filter.zMax = zMax;
    eng::vec2 at(trigger->position());
    switch (type) {
        case TriggerType::Point:
            return eng::Physics::AllAtPoint(at, filter);
        case TriggerType::Circle:
            return eng::Physics::AllInCircle(at, radius, filter);
        case TriggerType::Range:
            // range holds half extents: (1, 0.5) asks for a box 2 wide and 1 high.
            return eng::Physics::AllInBox(at, range * 2.0f, trigger->angles().z, filter);
    }
    return {};
}

bool ColliderBounds(const eng::Collider* collider, eng::vec2& lo, eng::vec2& hi) {
    auto shape = collider ? collider->WorldShape() : std::nullopt;
    if (!shape) return false;
    if (shape->circle) {
        lo = shape->center - eng::vec2(shape->radius);
        hi = shape->center + eng::vec2(shape->radius);
        return true;
    }
    if (shape->points.empty()) return false;
    // Starting from a real point keeps the origin out of the bounds of a shape that lies away from
    // it.
    lo = hi = shape->points.front();
    for (auto p : shape->points) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return true;
}

}  // namespace gameplay
