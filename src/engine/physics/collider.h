#pragma once
// Colliders give a node a flat shape in world space for queries and contacts. The node's
// layer, world transform (position, scale, rotation about z) and world z apply; a collider that
// is disabled, on an inactive node or under a zero scale is never found.
#include <optional>
#include <vector>

#include "engine/physics/geometry.h"
#include "engine/physics/layers.h"
#include "engine/scene/component.h"
#include "engine/scene/type.h"

namespace eng {

class Body;

class Collider : public Component {
public:
    static void Describe(Type<Collider>& type);
    ~Collider() override;

    // This collider's shape in world space now; nothing while it is degenerate (scale 0).
    virtual std::optional<Shape> WorldShape() const = 0;
    bool Holds(vec2 worldPoint) const;
    // Active, enabled and not scaled away.
    bool IsLive() const;
    // The body this collider moves with: the nearest one on its node or above.
    Body* attachedBody() const;
    float depth() const { return node()->position().z; }
    int layer() const { return node()->layer(); }

    bool isTrigger = false;
    vec2 offset{0};

    void OnWake() override;
    void OnDisabled() override;
    void OnDestroyed() override;

protected:
    // The node's world matrix applied to a local point; false when the matrix squashes the plane.
    bool WorldMatrix(mat4& out) const;
};

class BoxCollider final : public Collider {
public:
    static void Describe(Type<BoxCollider>& type);
    std::optional<Shape> WorldShape() const override;
    vec2 size{1, 1};
};

class CircleCollider final : public Collider {
public:
    static void Describe(Type<CircleCollider>& type);
    // The radius grows with the larger of the two world scales, so the shape stays round.
    std::optional<Shape> WorldShape() const override;
    float radius = 0.5f;
};

class PolygonCollider final : public Collider {
public:
    static void Describe(Type<PolygonCollider>& type);
    std::optional<Shape> WorldShape() const override;
    std::vector<vec2> points{{-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}};
};

enum class BodyType { Kinematic, Static };
template <>
struct EnumNames<BodyType> {
    static constexpr std::pair<const char*, int> values[] = {{"Kinematic", 0}, {"Static", 1}};
};

// Marks the colliders on its node and below (up to the next body) as one moving thing. Contacts
// are reported only for pairs where at least one side has a body. There are no dynamics: code
// moves a body; with pushOut, each physics step then moves it out of solid colliders along the
// shortest way, in sub-steps when it moved far, so it cannot pass through a thin wall.
class Body final : public Component {
public:
    static void Describe(Type<Body>& type);
    BodyType bodyType = BodyType::Kinematic;
    bool pushOut = false;
    LayerMask pushOutMask = LayerMask::All();

    ~Body() override;
    void OnWake() override;
    void OnEnabled() override;
    // Pushes this body out of solid colliders; called by the physics step.
    void ResolvePushOut();
    // Forgets where the body was, so the next step does not sweep from there (after a teleport).
    void ResetSweep() { hasLast_ = false; }

private:
    std::vector<Collider*> OwnColliders() const;
    bool PushOnce(const std::vector<Collider*>& own);
    vec3 last_{0};             // local position after the last step, so a moving parent carries the sweep
    uint64_t lastParent_ = 0;  // serial of the parent then; a new parent means new local units
    bool hasLast_ = false;
};

}  // namespace eng
