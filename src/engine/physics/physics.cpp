/*
 * Keeps a world's colliders and bodies, runs the physics step and answers spatial queries. Step
 * first pushes bodies out of walls, then compares the overlaps found now with those in contacts_
 * and sends end, stay and begin messages. Handlers of these messages may disable or destroy
 * colliders, so keys are looked up again and references tested around each send. Queries filter
 * the collider list, test the shapes and sort the hits by increasing z; ray queries then sort by
 * distance.
 */
#include "engine/physics/physics.h"

#include <algorithm>

#include "engine/scene/world.h"

namespace eng {

namespace {

// An item already in the list is ignored. UpdateContacts relies on the serial order: it visits a
// pair with the lower serial first, so the pair gets the same key in each step.
template <class T>
void InsertBySerial(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) != list.end()) return;
    auto at = std::upper_bound(list.begin(), list.end(), item,
                               [](const T* a, const T* b) { return a->serial() < b->serial(); });
    list.insert(at, item);
}

template <class T>
void Erase(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

// Scene, then sibling indices from the root down, then the component's place on its node.
std::vector<int> HierarchyKey(const Collider* c) {
    std::vector<int> key;
    const Node* n = c->node();
    const auto& comps = n->components();
    int slot = 0;
    for (size_t i = 0; i < comps.size(); ++i)
        if (comps[i].get() == c) slot = static_cast<int>(i);
    key.push_back(slot);
    const Node* root = n;
    for (; n; n = n->parent()) {
        key.push_back(n->siblingIndex());
        root = n;
    }
    key.push_back(root->scene() == &root->world().activeScene() ? 0 : 1);
    // Built from the component up to the scene, then reversed so that comparison starts at the
    // scene. Slot 1 on a node with sibling index 1, under a root with index 2 in the active scene,
    // gives {0, 2, 1, 1}.
    std::reverse(key.begin(), key.end());
    return key;
}

}  // namespace

void SortByDepth(std::vector<Collider*>& colliders) {
    struct Item {
        Collider* c;
        float z;
        std::vector<int> key;
    };
    std::vector<Item> items;
    items.reserve(colliders.size());
    // Keys are built once per collider, as the sort may compare each one many times.
    for (Collider* c : colliders) items.push_back({c, c->depth(), HierarchyKey(c)});
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.z != b.z) return a.z < b.z;
        return a.key < b.key;
    });
    for (size_t i = 0; i < items.size(); ++i) colliders[i] = items[i].c;
}

PhysicsWorld::PhysicsWorld(World& world) {
    // The callback captures this, so the object must stay at its address while the system is
    // registered.
    world.AddSystem(Phase::Physics, [this] { Step(); });
}

PhysicsWorld& PhysicsWorld::Of(World& world) { return world.Module<PhysicsWorld>(); }

PhysicsWorld* PhysicsWorld::Find(World& world) { return world.FindModule<PhysicsWorld>(); }

void PhysicsWorld::Add(Collider* c) { InsertBySerial(colliders_, c); }
void PhysicsWorld::Remove(Collider* c) { Erase(colliders_, c); }
void PhysicsWorld::Add(Body* b) { InsertBySerial(bodies_, b); }
void PhysicsWorld::Remove(Body* b) { Erase(bodies_, b); }

std::vector<Collider*> PhysicsWorld::Query(const QueryFilter& filter,
                                           const std::function<bool(const Shape&)>& test) const {
    std::vector<Collider*> hits;
    for (Collider* c : colliders_) {
        if (!c->IsLive() || !filter.mask.Has(c->layer())) continue;
        if (c->isTrigger && !filter.includeTriggers) continue;
        float z = c->depth();
        if (z < filter.zMin || z > filter.zMax) continue;
        auto shape = c->WorldShape();
        if (shape && test(*shape)) hits.push_back(c);
    }
    SortByDepth(hits);
    return hits;
}

void PhysicsWorld::Step() {
    // A copy made of references, each tested before use, so the loop does not depend on bodies_
    // staying unchanged.
    std::vector<Ref<Body>> bodies(bodies_.begin(), bodies_.end());
    for (auto& b : bodies)
        if (b && b->isActiveAndEnabled() && b->pushOut && b->bodyType == BodyType::Kinematic) b->ResolvePushOut();
    UpdateContacts();
}

void PhysicsWorld::UpdateContacts() {
    struct Live {
        Collider* c;
        Body* body;
        Shape shape;
    };
    std::vector<Live> live;
    for (Collider* c : colliders_) {
        if (!c->IsLive()) continue;
        // Body and shape are taken once here, so all pairs of this step are judged on the same
        // snapshot.
        if (auto shape = c->WorldShape()) live.push_back({c, c->attachedBody(), std::move(*shape)});
    }
    std::map<Key, Contact> now;
    for (size_t i = 0; i < live.size(); ++i) {
        for (size_t j = i + 1; j < live.size(); ++j) {
            const Live& a = live[i];
            const Live& b = live[j];
            // Equal pointers mean two parts of one body, or two colliders without a body; neither
            // pair makes a contact.
            if ((!a.body && !b.body) || a.body == b.body) continue;
            if (!Overlaps(a.shape, b.shape)) continue;
            now[{a.c->serial(), b.c->serial()}] = {a.c, b.c, a.c->isTrigger || b.c->isTrigger};
        }
    }
    // Handlers may disable or destroy colliders, which ends their contacts in the middle of this.
    std::vector<Key> ended;
    for (auto& [key, contact] : contacts_) {
        auto it = now.find(key);
        // A contact whose trigger state changed ends under its old kind and, once erased, begins
        // again under the new one below.
        if (it == now.end() || it->second.trigger != contact.trigger) ended.push_back(key);
    }
    for (const Key& key : ended) {
        auto it = contacts_.find(key);
        // An earlier handler may already have ended this one through EndContactsOf.
        if (it == contacts_.end()) continue;
        // Copied and erased before sending, so a handler that disables one of the colliders does
        // not cause a second end message.
        Contact c = it->second;
        contacts_.erase(it);
        Send(c, "OnOverlapEnd", "OnContactEnd");
    }
    for (auto& [key, contact] : now) {
        Contact c = contact;
        // Handlers that ran earlier in this step may have changed either side since the snapshot.
        if (!c.a || !c.b || !c.a->IsLive() || !c.b->IsLive()) continue;
        if (contacts_.count(key)) {
            Send(c, "OnOverlapStay", "OnContactStay");
        } else {
            // Stored before sending: if a begin handler disables one of the colliders,
            // EndContactsOf finds the contact and sends its end.
            contacts_[key] = c;
            Send(c, "OnOverlapBegin", "OnContactBegin");
        }
    }
}

void PhysicsWorld::EndContactsOf(Collider* c) {
    // Keys are gathered first because handlers may change contacts_ while messages go out. A
    // second call for the same collider, on destruction after disabling, finds no contacts left to
    // end.
    std::vector<Key> mine;
    for (auto& [key, contact] : contacts_)
        if (key.first == c->serial() || key.second == c->serial()) mine.push_back(key);
    for (const Key& key : mine) {
        auto it = contacts_.find(key);
        if (it == contacts_.end()) continue;
        Contact contact = it->second;
        contacts_.erase(it);
        Send(contact, "OnOverlapEnd", "OnContactEnd");
    }
}

void PhysicsWorld::Send(const Contact& c, const char* triggerName, const char* collisionName) {
    std::string name = c.trigger ? triggerName : collisionName;
    auto tell = [&name](const Ref<Collider>& self, const Ref<Collider>& other) {
        // Tested for each side, as handlers of the first side can destroy a collider before the
        // second side is told.
        if (!self || !other) return;
        Node* node = self->node();
        node->Message(name, Value(other), Receiver::Optional);
        Body* body = self->attachedBody();
        // A body on a node above also hears of the contact; when it shares the collider's node,
        // the one message is enough.
        if (body && body->node() != node && self) body->node()->Message(name, Value(other), Receiver::Optional);
    };
    tell(c.a, c.b);
    tell(c.b, c.a);
}

// Queries ---------------------------------------------------------------------

namespace {

PhysicsWorld& Current() { return PhysicsWorld::Of(World::Current()); }

Collider* First(const std::vector<Collider*>& hits) { return hits.empty() ? nullptr : hits.front(); }

}  // namespace

std::vector<Collider*> Physics::AllAtPoint(vec2 point, const QueryFilter& filter) {
    return Current().Query(filter, [point](const Shape& s) { return Contains(s, point); });
}

Collider* Physics::AtPoint(vec2 point, const QueryFilter& filter) { return First(AllAtPoint(point, filter)); }

std::vector<Collider*> Physics::AllInShape(const Shape& shape, const QueryFilter& filter) {
    return Current().Query(filter, [&shape](const Shape& s) { return Overlaps(shape, s); });
}

std::vector<Collider*> Physics::AllInCircle(vec2 center, float radius, const QueryFilter& filter) {
    return AllInShape(Shape::Circle(center, radius), filter);
}

Collider* Physics::InCircle(vec2 center, float radius, const QueryFilter& filter) {
    return First(AllInCircle(center, radius, filter));
}

std::vector<Collider*> Physics::AllInBox(vec2 center, vec2 size, float angle, const QueryFilter& filter) {
    return AllInShape(Shape::Box(center, size, angle), filter);
}

Collider* Physics::InBox(vec2 center, vec2 size, float angle, const QueryFilter& filter) {
    return First(AllInBox(center, size, angle, filter));
}

std::vector<RayContact> Physics::AllAlongRay(vec2 origin, vec2 direction, float distance, const QueryFilter& filter) {
    // Unit length makes hit distances world units whatever vector is passed: (3, 4) becomes (0.6,
    // 0.8). Zero stays zero, as normalizing it would divide by zero.
    vec2 dir = glm::dot(direction, direction) > 0 ? glm::normalize(direction) : vec2(0);
    auto ordered = Current().Query(filter, [&](const Shape& s) { return Cast(s, origin, dir, distance).has_value(); });
    std::vector<RayContact> hits;
    for (Collider* c : ordered) {
        auto shape = c->WorldShape();
        // Query accepted this collider with the same ray and nothing moves in between, so both the
        // shape and the hit have a value.
        auto hit = Cast(*shape, origin, dir, distance);
        hits.push_back({c, hit->point, hit->normal, hit->distance});
    }
    // Already by depth; a stable sort by distance keeps that order for equal distances.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RayContact& a, const RayContact& b) { return a.distance < b.distance; });
    return hits;
}

std::optional<RayContact> Physics::FirstAlongRay(vec2 origin, vec2 direction, float distance,
                                                 const QueryFilter& filter) {
    auto hits = AllAlongRay(origin, direction, distance, filter);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

}  // namespace eng
