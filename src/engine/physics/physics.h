#pragma once
// Queries and contacts over the colliders of the running world.
//
// Queries read transforms live, so they see this frame's moves. Results come by ascending world
// z of the collider's node; ties keep hierarchy order (then component order on one node).
//
// Contacts are found at each physics step (0.02 s), after push-out, for pairs where at least one
// side has a Body and the two sides belong to different bodies; pairs with no body never report. Both
// nodes hear OnOverlapBegin / OnOverlapStay / OnOverlapEnd when either side is a trigger,
// otherwise OnContactBegin / OnContactStay / OnContactEnd; the argument is the
// other Collider. A collider that is disabled, deactivated or destroyed ends its contacts at once
// with the exit message, so every enter has its exit. Order is collider creation order.
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/physics/collider.h"

namespace eng {

class World;

struct QueryFilter {
    LayerMask mask = LayerMask::All();
    float zMin = -std::numeric_limits<float>::infinity();
    float zMax = std::numeric_limits<float>::infinity();
    bool includeTriggers = true;
};

struct RayContact {
    Collider* collider = nullptr;
    vec2 point{0};
    vec2 normal{0};
    float distance = 0;
};

// The query face; every call acts on World::Current().
class Physics {
public:
    static Collider* AtPoint(vec2 point, const QueryFilter& filter = {});
    static std::vector<Collider*> AllAtPoint(vec2 point, const QueryFilter& filter = {});
    static Collider* InCircle(vec2 center, float radius, const QueryFilter& filter = {});
    static std::vector<Collider*> AllInCircle(vec2 center, float radius, const QueryFilter& filter = {});
    // A box of that size about its centre, turned by angle degrees.
    static Collider* InBox(vec2 center, vec2 size, float angle, const QueryFilter& filter = {});
    static std::vector<Collider*> AllInBox(vec2 center, vec2 size, float angle, const QueryFilter& filter = {});
    static std::vector<Collider*> AllInShape(const Shape& shape, const QueryFilter& filter = {});
    // The first hit along the ray; a ray starting inside a collider hits it at distance 0. Hits at
    // one distance (a zero-length ray, say) come by ascending z, ties in hierarchy order.
    static std::optional<RayContact> FirstAlongRay(vec2 origin, vec2 direction,
                                                   float distance = std::numeric_limits<float>::infinity(),
                                                   const QueryFilter& filter = {});
    static std::vector<RayContact> AllAlongRay(vec2 origin, vec2 direction,
                                               float distance = std::numeric_limits<float>::infinity(),
                                               const QueryFilter& filter = {});
};

// The colliders and contacts of one world; made on first use and kept by the world's physics
// system, so it goes with the world.
class PhysicsWorld {
public:
    explicit PhysicsWorld(World& world);
    static PhysicsWorld& Of(World& world);
    // Without making one (for teardown).
    static PhysicsWorld* Find(World& world);

    void Add(Collider* c);
    void Remove(Collider* c);
    void Add(Body* b);
    void Remove(Body* b);
    // Colliders in creation order.
    const std::vector<Collider*>& colliders() const { return colliders_; }

    // One physics step: push-out, then contacts.
    void Step();
    // Sends the exit messages of every contact of c and forgets them.
    void EndContactsOf(Collider* c);
    size_t contactCount() const { return contacts_.size(); }

    // Hits of a filter, sorted by z and hierarchy order.
    std::vector<Collider*> Query(const QueryFilter& filter, const std::function<bool(const Shape&)>& test) const;

private:
    struct Contact {
        Ref<Collider> a, b;
        bool trigger = false;
    };
    using Key = std::pair<uint64_t, uint64_t>;
    void UpdateContacts();
    void Send(const Contact& c, const char* triggerName, const char* collisionName);

    std::vector<Collider*> colliders_;
    std::vector<Body*> bodies_;
    std::map<Key, Contact> contacts_;
};

// Sorts colliders by ascending world z, ties in hierarchy order.
void SortByDepth(std::vector<Collider*>& colliders);

}  // namespace eng
