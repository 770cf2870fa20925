/*
 * Plain values and pure functions without shared state. Colours blend and multiply channel by
 * channel, rectangles treat their upper edges as open, and angles are in degrees.
 */
#pragma once
// Small value types shared by every module: colours, rectangles and the few helpers glm lacks.
#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>

namespace eng {

using glm::mat4;
using glm::vec2;
using glm::vec3;
using glm::vec4;

struct Color {
    // A default colour is opaque white, which leaves another colour unchanged when multiplied with
    // it.
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    vec4 ToVec4() const { return {r, g, b, a}; }
    friend bool operator==(const Color&, const Color&) = default;
};

// t is not clamped: values outside 0 to 1 go beyond the two colours.
inline Color Lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
inline Color operator*(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// x, y is the lower left corner; y grows upwards unless a caller says otherwise.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    vec2 size() const { return {width, height}; }
    // The right and top edges are outside, so a point on the border of two adjoining rectangles
    // belongs to just one.
    bool Contains(vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    // Rectangles that merely touch along an edge do not overlap.
    bool Overlaps(const Rect& o) const {
        return xMax() > o.xMin() && xMin() < o.xMax() && yMin() < o.yMax() && yMax() > o.yMin();
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

constexpr float kPi = 3.14159265358979f;
inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float LerpF(float a, float b, float t) { return a + (b - a) * t; }
// Signed difference b - a in degrees, in (-180, 180].
inline float DeltaAngle(float a, float b) {
    // fmod keeps the sign, so d lies between -360 and 360 and one correction is enough. From 350
    // to 10: -340, then 20.
    float d = std::fmod(b - a, 360.0f);
    if (d > 180) d -= 360;
    // Exactly -180 becomes 180, so a half turn has one result.
    if (d <= -180) d += 360;
    return d;
}

}  // namespace eng
