/*
 * Enters the collider and body types in the type registry by name; finding BoxCollider already
 * there makes a repeated call return at once.
 */
#include "engine/physics/register.h"

#include "engine/physics/collider.h"
#include "engine/scene/type.h"

namespace eng {

void RegisterPhysicsTypes() {
    auto& registry = TypeRegistry::Instance();
    if (registry.Find("BoxCollider")) return;
    registry.Add<BoxCollider>("BoxCollider");
    registry.Add<CircleCollider>("CircleCollider");
    registry.Add<PolygonCollider>("PolygonCollider");
    registry.Add<Body>("Body");
}

}  // namespace eng
