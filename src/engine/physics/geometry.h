#pragma once
// Flat shapes in world space and the few tests the colliders need: overlap, separation and rays.
// Polygons may be concave for overlap and rays; separation treats them as convex.
#include <optional>
#include <vector>

#include "engine/base/math.h"

namespace eng {

struct Shape {
    bool circle = false;
    vec2 center{0};            // circles
    float radius = 0;          // circles
    std::vector<vec2> points;  // polygons, in order (either winding)

    static Shape Circle(vec2 center, float radius);
    static Shape Polygon(std::vector<vec2> points);
    // A box of that size, turned by angle degrees about its centre.
    static Shape Box(vec2 center, vec2 size, float angle);
};

bool Contains(const Shape& s, vec2 p);
bool Overlaps(const Shape& a, const Shape& b);
// The shortest move of a that ends its overlap with b; nothing when they do not overlap.
std::optional<vec2> Separation(const Shape& a, const Shape& b);

struct RayHit {
    float distance = 0;
    vec2 point{0};
    vec2 normal{0};
};
// direction is a unit vector (or zero: then only a start inside the shape hits).
std::optional<RayHit> Cast(const Shape& s, vec2 origin, vec2 direction, float maxDistance);

}  // namespace eng
