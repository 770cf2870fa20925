/*
 * Registers colliders and bodies with the world's PhysicsWorld, builds world-space shapes and
 * pushes bodies out of walls. Components join its lists on wake and stay there while disabled, so
 * code that walks the lists filters by live state. Shapes are rebuilt from the node's matrix at
 * each call, so a moved node counts at once. ResolvePushOut replays the move since the last step
 * in pieces, with PushOnce correcting the position after each.
 */
#include "engine/physics/collider.h"

#include <cmath>

#include "engine/physics/physics.h"
#include "engine/scene/world.h"

namespace eng {

namespace {

vec2 Apply(const mat4& m, vec2 p) { return vec2(m * vec4(p, 0, 1)); }

// Half the smallest extent of a shape: how far it may move in one sub-step without skipping a wall.
float HalfExtent(const Shape& s) {
    if (s.circle) return s.radius;
    vec2 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (vec2 p : s.points) lo = glm::min(lo, p), hi = glm::max(hi, p);
    // A 1 by 0.4 box aligned with the axes gives 0.2.
    return std::min(hi.x - lo.x, hi.y - lo.y) * 0.5f;
}

constexpr int kMaxSweepSteps = 64;
constexpr int kPushPasses = 4;

}  // namespace

// Collider --------------------------------------------------------------------

void Collider::Describe(Type<Collider>& type) {
    type.Field("isTrigger", &Collider::isTrigger).Field("offset", &Collider::offset);
}

// The physics lists hold raw pointers, so the collider must leave them here at the latest. No
// contact messages go out from here; OnDestroyed sends those.
Collider::~Collider() {
    if (!node()) return;
    if (auto* physics = PhysicsWorld::Find(node()->world())) physics->Remove(this);
}

void Collider::OnWake() { PhysicsWorld::Of(world()).Add(this); }

// Ends contacts at once instead of at the next step. The collider stays registered, so enabling it
// again needs no new Add.
void Collider::OnDisabled() {
    if (auto* physics = PhysicsWorld::Find(world())) physics->EndContactsOf(this);
}

void Collider::OnDestroyed() {
    if (auto* physics = PhysicsWorld::Find(world())) {
        physics->EndContactsOf(this);
        physics->Remove(this);
    }
}

bool Collider::IsLive() const { return isActiveAndEnabled() && !node()->destroying(); }

bool Collider::Holds(vec2 worldPoint) const {
    if (!IsLive()) return false;
    auto shape = WorldShape();
    return shape && Contains(*shape, worldPoint);
}

// The search stops at the first body found even if that one is inactive, and then yields null: an
// enabled body further up does not take over its colliders.
Body* Collider::attachedBody() const {
    for (Node* n = node(); n; n = n->parent())
        if (Body* b = n->Get<Body>()) return b->isActiveAndEnabled() ? b : nullptr;
    return nullptr;
}

bool Collider::WorldMatrix(mat4& out) const {
    out = node()->localToWorld();
    // Area scale of the xy part: scales 2 and 3 give 6, while a zero on either axis gives 0.
    float det = out[0][0] * out[1][1] - out[0][1] * out[1][0];
    return std::abs(det) > 1e-12f;
}

void BoxCollider::Describe(Type<BoxCollider>& type) { type.Base<Collider>().Field("size", &BoxCollider::size); }

std::optional<Shape> BoxCollider::WorldShape() const {
    mat4 m;
    if (!WorldMatrix(m)) return std::nullopt;
    vec2 h = size * 0.5f;
    return Shape::Polygon({Apply(m, offset + vec2(-h.x, -h.y)), Apply(m, offset + vec2(-h.x, h.y)),
                           Apply(m, offset + vec2(h.x, h.y)), Apply(m, offset + vec2(h.x, -h.y))});
}

void CircleCollider::Describe(Type<CircleCollider>& type) {
    type.Base<Collider>().Field("radius", &CircleCollider::radius);
}

std::optional<Shape> CircleCollider::WorldShape() const {
    mat4 m;
    if (!WorldMatrix(m)) return std::nullopt;
    float scale = std::max(glm::length(vec2(m[0])), glm::length(vec2(m[1])));
    return Shape::Circle(Apply(m, offset), radius * scale);
}

void PolygonCollider::Describe(Type<PolygonCollider>& type) {
    type.Base<Collider>().Field("points", &PolygonCollider::points);
}

std::optional<Shape> PolygonCollider::WorldShape() const {
    mat4 m;
    if (points.size() < 3 || !WorldMatrix(m)) return std::nullopt;
    std::vector<vec2> world;
    world.reserve(points.size());
    for (vec2 p : points) world.push_back(Apply(m, p + offset));
    return Shape::Polygon(std::move(world));
}

// Body ------------------------------------------------------------------------

void Body::Describe(Type<Body>& type) {
    type.Field("bodyType", &Body::bodyType).Field("pushOut", &Body::pushOut).Field("pushOutMask", &Body::pushOutMask);
}

Body::~Body() {
    if (!node()) return;
    if (auto* physics = PhysicsWorld::Find(node()->world())) physics->Remove(this);
}

void Body::OnWake() { PhysicsWorld::Of(world()).Add(this); }

void Body::OnEnabled() { hasLast_ = false; }

// Each entry had a shape when listed, which is why ResolvePushOut dereferences WorldShape without
// a test.
std::vector<Collider*> Body::OwnColliders() const {
    std::vector<Collider*> own;
    for (Collider* c : node()->FindAllBelow<Collider>(false))
        if (!c->isTrigger && c->IsLive() && c->attachedBody() == this && c->WorldShape()) own.push_back(c);
    return own;
}

// Moves the node after each overlapping pair, so shapes are built anew per pair and later pairs
// see the earlier moves. True means something moved and another pass may be needed, as leaving one
// wall can lead into the next.
bool Body::PushOnce(const std::vector<Collider*>& own) {
    Node* self = node();
    std::vector<Ref<Collider>> walls;
    for (Collider* c : PhysicsWorld::Of(world()).colliders()) {
        if (c->isTrigger || !c->IsLive() || !pushOutMask.Has(c->layer())) continue;
        // Colliders below this node move along with it, so a push could never part them.
        if (c->node() == self || c->node()->IsChildOf(self)) continue;
        walls.emplace_back(c);
    }
    bool moved = false;
    for (Collider* c : own) {
        for (auto& wall : walls) {
            auto mine = c->WorldShape();
            auto other = wall ? wall->WorldShape() : std::nullopt;
            if (!mine || !other) continue;
            auto push = Separation(*mine, *other);
            if (!push) continue;
            float len = glm::length(*push);
            if (len < 1e-7f) continue;
            // A hair more than touching, so the next pass does not find the same overlap.
            vec2 move = *push + *push / len * 1e-4f;
            self->SetPosition(self->position() + vec3(move, 0));
            moved = true;
        }
    }
    return moved;
}

void Body::ResolvePushOut() {
    Node* self = node();
    auto own = OwnColliders();
    if (own.empty()) {
        hasLast_ = false;
        return;
    }
    vec3 now = self->localPosition();
    int steps = 1;
    uint64_t parent = self->parent() ? self->parent()->serial() : 0;
    if (hasLast_ && lastParent_ == parent) {
        float extent = std::numeric_limits<float>::max();
        for (Collider* c : own) extent = std::min(extent, HalfExtent(*c->WorldShape()));
        vec3 delta(vec2(now - last_), 0);
        // With w = 0 the parent's matrix turns and scales the delta without translating it. The
        // extent is in world units, so this length must be too.
        float worldLength = self->parent() ? glm::length(vec2(self->parent()->localToWorld() * vec4(delta, 0)))
                                           : glm::length(vec2(delta));
        // A move of 3 with an extent of 0.5 takes 6 steps; no move gives 0, which is raised to 1
        // below.
        if (extent > 1e-6f) steps = static_cast<int>(std::ceil(worldLength / extent));
        // Farther than that is a jump placed by code, not a move through the maze.
        if (steps > kMaxSweepSteps) steps = 1;
        steps = std::max(steps, 1);
    }
    if (steps > 1) {
        vec3 step = vec3(vec2(now - last_), 0) / static_cast<float>(steps);
        // Goes back to the last resolved place but keeps the new z, since only x and y are swept.
        self->SetLocalPosition(vec3(vec2(last_), now.z));
        for (int k = 0; k < steps; ++k) {
            // Adds to the current position, not to a point on the straight path, so earlier pushes
            // are kept and the body can slide along a wall.
            self->SetLocalPosition(self->localPosition() + step);
            for (int pass = 0; pass < kPushPasses && PushOnce(own); ++pass) {
            }
        }
    } else {
        for (int pass = 0; pass < kPushPasses && PushOnce(own); ++pass) {
        }
    }
    // Stored after the pushes, so the next sweep starts from the corrected place.
    last_ = self->localPosition();
    lastParent_ = parent;
    hasLast_ = true;
}

}  // namespace eng
