/*
 * Tests flat shapes against each other, against points and against rays. Overlaps rejects distant
 * pairs by bounding box, then compares circles by distance and polygons by crossing edges or
 * containment. Separation starts with Overlaps and then looks for the shortest way out, using the
 * nearest boundary point when a circle meets a polygon and separating axes for two polygons. The
 * functions share no state and work only from their arguments.
 */
#include "engine/physics/geometry.h"

#include <limits>

namespace eng {

namespace {

float Cross(vec2 a, vec2 b) { return a.x * b.y - a.y * b.x; }

vec2 ClosestOnSegment(vec2 p, vec2 a, vec2 b) {
    vec2 ab = b - a;
    float len2 = glm::dot(ab, ab);
    float t = len2 > 0 ? Clamp01(glm::dot(p - a, ab) / len2) : 0;
    return a + ab * t;
}

// The boundary point nearest to p, and the edge it lies on.
vec2 ClosestOnBoundary(const Shape& s, vec2 p, size_t* edge = nullptr) {
    float best = std::numeric_limits<float>::max();
    vec2 out = p;
    size_t n = s.points.size();
    for (size_t i = 0; i < n; ++i) {
        vec2 q = ClosestOnSegment(p, s.points[i], s.points[(i + 1) % n]);
        float d = glm::dot(q - p, q - p);
        if (d < best) {
            best = d;
            out = q;
            if (edge) *edge = i;
        }
    }
    return out;
}

bool SegmentsCross(vec2 a, vec2 b, vec2 c, vec2 d) {
    float d1 = Cross(b - a, c - a), d2 = Cross(b - a, d - a);
    float d3 = Cross(d - c, a - c), d4 = Cross(d - c, b - c);
    // Opposite signs of d1 and d2 put c and d on either side of ab; with d3 and d4 opposed too,
    // the segments cross. Touching ends and collinear overlaps have a zero among the four and are
    // left to the lambda below.
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    auto on = [](vec2 p, vec2 q, vec2 r, float cr) {
        return cr == 0 && std::min(p.x, q.x) <= r.x && r.x <= std::max(p.x, q.x) && std::min(p.y, q.y) <= r.y &&
               r.y <= std::max(p.y, q.y);
    };
    return on(a, b, c, d1) || on(a, b, d, d2) || on(c, d, a, d3) || on(c, d, b, d4);
}

// Mean of the corners, not the area centroid; for a convex shape it lies inside, which is what
// EdgeNormal needs to tell outward from inward.
vec2 Centroid(const Shape& s) {
    vec2 sum(0);
    for (vec2 p : s.points) sum += p;
    return s.points.empty() ? sum : sum / static_cast<float>(s.points.size());
}

// The outward normal of edge i, whatever the winding.
vec2 EdgeNormal(const Shape& s, size_t i) {
    vec2 a = s.points[i], b = s.points[(i + 1) % s.points.size()];
    vec2 n = glm::normalize(vec2(b.y - a.y, a.x - b.x));
    if (glm::dot(n, (a + b) * 0.5f - Centroid(s)) < 0) n = -n;
    return n;
}

void Project(const Shape& s, vec2 axis, float& lo, float& hi) {
    lo = std::numeric_limits<float>::max();
    hi = -lo;
    for (vec2 p : s.points) {
        float d = glm::dot(p, axis);
        lo = std::min(lo, d);
        hi = std::max(hi, d);
    }
}

std::optional<vec2> CircleOutOfPolygon(vec2 c, float r, const Shape& poly) {
    size_t edge = 0;
    vec2 q = ClosestOnBoundary(poly, c, &edge);
    vec2 d = c - q;
    float dist = glm::length(d);
    if (Contains(poly, c)) {
        // From inside, d points inwards, so it is reversed, and the whole radius must clear the
        // edge as well: 0.2 deep with radius 0.5 gives 0.7. When the centre is on the edge, d has
        // no usable direction and the edge normal replaces it.
        vec2 out = dist > 1e-6f ? -d / dist : EdgeNormal(poly, edge);
        return out * (dist + r);
    }
    if (dist >= r) return std::nullopt;
    vec2 out = dist > 1e-6f ? d / dist : EdgeNormal(poly, edge);
    // From outside only the part of the radius past the edge counts: distance 0.3 with radius 0.5
    // gives a move of 0.2.
    return out * (r - dist);
}

// Bounding boxes first: most pairs are far apart.
bool BoundsApart(const Shape& a, const Shape& b) {
    auto bounds = [](const Shape& s, vec2& lo, vec2& hi) {
        if (s.circle) {
            lo = s.center - vec2(s.radius);
            hi = s.center + vec2(s.radius);
            return;
        }
        lo = vec2(std::numeric_limits<float>::max());
        hi = -lo;
        for (vec2 p : s.points) lo = glm::min(lo, p), hi = glm::max(hi, p);
    };
    vec2 alo, ahi, blo, bhi;
    bounds(a, alo, ahi);
    bounds(b, blo, bhi);
    return ahi.x < blo.x || bhi.x < alo.x || ahi.y < blo.y || bhi.y < alo.y;
}

}  // namespace

Shape Shape::Circle(vec2 center, float radius) {
    Shape s;
    s.circle = true;
    s.center = center;
    s.radius = radius;
    return s;
}

Shape Shape::Polygon(std::vector<vec2> points) {
    Shape s;
    s.points = std::move(points);
    return s;
}

Shape Shape::Box(vec2 center, vec2 size, float angle) {
    float r = glm::radians(angle), c = std::cos(r), s = std::sin(r);
    vec2 h = size * 0.5f;
    auto at = [&](float x, float y) { return center + vec2(x * c - y * s, x * s + y * c); };
    return Polygon({at(-h.x, -h.y), at(-h.x, h.y), at(h.x, h.y), at(h.x, -h.y)});
}

bool Contains(const Shape& s, vec2 p) {
    if (s.circle) return glm::dot(p - s.center, p - s.center) <= s.radius * s.radius;
    bool inside = false;
    size_t n = s.points.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        vec2 a = s.points[i], b = s.points[j];
        // Counts the edges crossed by a ray towards +x; an odd number means inside. The y test
        // treats a corner as belonging to one side only, so a corner level with p is counted
        // consistently, and horizontal edges drop out before the division.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

bool Overlaps(const Shape& a, const Shape& b) {
    if (BoundsApart(a, b)) return false;
    if (a.circle && b.circle) {
        float r = a.radius + b.radius;
        // Strict, so circles that only touch do not overlap.
        return glm::dot(a.center - b.center, a.center - b.center) < r * r;
    }
    if (a.circle || b.circle) {
        const Shape& c = a.circle ? a : b;
        const Shape& p = a.circle ? b : a;
        if (p.points.empty()) return false;
        // A centre deep inside can be farther from every edge than the radius, so the distance
        // test alone would miss it.
        if (Contains(p, c.center)) return true;
        vec2 q = ClosestOnBoundary(p, c.center);
        return glm::dot(q - c.center, q - c.center) < c.radius * c.radius;
    }
    size_t na = a.points.size(), nb = b.points.size();
    if (na == 0 || nb == 0) return false;
    for (size_t i = 0; i < na; ++i)
        for (size_t j = 0; j < nb; ++j)
            if (SegmentsCross(a.points[i], a.points[(i + 1) % na], b.points[j], b.points[(j + 1) % nb])) return true;
    // With no edges meeting, the shapes are either apart or one lies inside the other, so one
    // corner of each decides.
    return Contains(b, a.points[0]) || Contains(a, b.points[0]);
}

std::optional<vec2> Separation(const Shape& a, const Shape& b) {
    if (!Overlaps(a, b)) return std::nullopt;
    if (a.circle && b.circle) {
        vec2 d = a.center - b.center;
        float len = glm::length(d);
        // Shared centres give no direction, so a goes along +y by the sum of the radii.
        vec2 dir = len > 1e-6f ? d / len : vec2(0, 1);
        return dir * (a.radius + b.radius - len);
    }
    if (a.circle) return CircleOutOfPolygon(a.center, a.radius, b);
    if (b.circle) {
        auto out = CircleOutOfPolygon(b.center, b.radius, a);
        if (!out) return std::nullopt;
        // The result would move the circle b, so a goes the opposite way.
        return -*out;
    }
    // Separating axes over the edge normals of both.
    float best = std::numeric_limits<float>::max();
    vec2 axis(0);
    for (const Shape* s : {&a, &b}) {
        for (size_t i = 0; i < s->points.size(); ++i) {
            vec2 n = EdgeNormal(*s, i);
            float alo, ahi, blo, bhi;
            Project(a, n, alo, ahi);
            Project(b, n, blo, bhi);
            // If a covers 0 to 2 and b covers 1.5 to 4 along n, push is 4 and pull is 0.5, so a
            // moves 0.5 along -n.
            float push = bhi - alo;  // moving a along +n
            float pull = ahi - blo;  // moving a along -n
            // Polygons that merely touch pass Overlaps but end here, since there is no depth to
            // undo.
            if (push <= 0 || pull <= 0) return std::nullopt;
            if (push < best) best = push, axis = n;
            if (pull < best) best = pull, axis = -n;
        }
    }
    return axis * best;
}

std::optional<RayHit> Cast(const Shape& s, vec2 origin, vec2 direction, float maxDistance) {
    if (!s.circle && s.points.empty()) return std::nullopt;
    if (Contains(s, origin)) return RayHit{0, origin, -direction};
    if (direction == vec2(0)) return std::nullopt;
    if (s.circle) {
        vec2 m = origin - s.center;
        float b = glm::dot(m, direction);
        float c = glm::dot(m, m) - s.radius * s.radius;
        float disc = b * b - c;
        if (disc < 0) return std::nullopt;
        // The nearer root of t * t + 2 * b * t + c = 0, which needs a direction of length 1.
        // Starting 3 to the left of a unit circle's centre and heading right, b = -3 and c = 8, so
        // t = 3 - 1 = 2.
        float t = -b - std::sqrt(disc);
        if (t < 0 || t > maxDistance) return std::nullopt;
        vec2 p = origin + direction * t;
        return RayHit{t, p, glm::normalize(p - s.center)};
    }
    std::optional<RayHit> hit;
    size_t n = s.points.size();
    for (size_t i = 0; i < n; ++i) {
        vec2 a = s.points[i], e = s.points[(i + 1) % n] - a;
        float den = Cross(direction, e);
        if (std::abs(den) < 1e-12f) continue;
        // Solves origin + direction * t = a + e * u: t is the distance along the ray, and u within
        // 0..1 keeps the hit on the edge.
        float t = Cross(a - origin, e) / den;
        float u = Cross(a - origin, direction) / den;
        if (t < 0 || t > maxDistance || u < 0 || u > 1) continue;
        if (hit && hit->distance <= t) continue;
        vec2 normal = glm::normalize(vec2(e.y, -e.x));
        // Either winding is allowed, so the normal is turned to face against the ray.
        if (glm::dot(normal, direction) > 0) normal = -normal;
        hit = RayHit{t, origin + direction * t, normal};
    }
    return hit;
}

}  // namespace eng
