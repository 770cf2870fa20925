/*
 * Stateless helpers: a delayed action, string cutting, rectangle overlap, cubic Bézier points and
 * in-place matrix steps. Both Bézier entry points share one template, and the overlap test relies
 * on the rectangle flip. Since each matrix step changes the matrix itself, the order of the calls
 * decides the result.
 */
#include "framework/utils/game_utils.h"

#include <cctype>
#include <cmath>

namespace framework::GameUtils {

eng::Routine Util::DelayCall(float seconds, std::function<void()> action) {
    co_await eng::Wait(seconds);
    if (action) action();
}

std::string StringExtensions::FormerPart(std::string_view s, std::string_view separator, bool include) {
    if (s.empty() || separator.empty()) return "";
    size_t at = s.find(separator);
    if (at == std::string_view::npos || at == 0) return "";
    return std::string(s.substr(0, include ? at + 1 : at));
}

// Searches from the back, where FormerPart searches from the front: for "a/b/c" and "/" this gives
// "c" and FormerPart gives "a".
std::string StringExtensions::LatterPart(std::string_view s, std::string_view separator, bool include) {
    if (s.empty() || separator.empty()) return "";
    size_t at = s.rfind(separator);
    if (at == std::string_view::npos || at == 0) return "";
    return std::string(s.substr(include ? at : at + separator.size()));
}

std::string StringExtensions::FirstCharToUpper(std::string_view s) {
    std::string out(s);
    // Without the cast a negative char would be undefined input for std::toupper.
    if (!out.empty()) out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
    return out;
}

}  // namespace framework::GameUtils

namespace framework {

void MathUtil::FlipNegative(eng::Rect& r) {
    // x 10 with width -4 becomes x 6 with width 4, the same span.
    if (r.width < 0) {
        r.x += r.width;
        r.width = -r.width;
    }
    if (r.height < 0) {
        r.y += r.height;
        r.height = -r.height;
    }
}

bool MathUtil::Intersect(eng::Rect& a, eng::Rect& b) {
    FlipNegative(a);
    FlipNegative(b);
    return a.Overlaps(b);
}

namespace {
// The end point p3 comes before the second control p2, as in the callers' argument order. At t = 1
// the coefficients add up to p3.
template <class V>
V Bezier(V p0, V p1, V p3, V p2, float t) {
    V c = 3.0f * (p1 - p0);
    V b = 3.0f * (p2 - p1) - c;
    V a = p3 - p0 - c - b;
    return a * (t * t * t) + b * (t * t) + c * t + p0;
}
}  // namespace

eng::vec2 BesizerUtil::GetBezierPoint(eng::vec2 anchor1, eng::vec2 control1, eng::vec2 anchor2, eng::vec2 control2,
                                      float t) {
    return Bezier(anchor1, control1, anchor2, control2, t);
}

eng::vec3 BesizerUtil::GetBezierPoint3D(eng::vec3 anchor1, eng::vec3 control1, eng::vec3 anchor2, eng::vec3 control2,
                                        float t) {
    return Bezier(anchor1, control1, anchor2, control2, t);
}

void Matrix2D::Scale(float x, float y) {
    a *= x;
    tx *= x;
    d *= y;
    ty *= y;
}

void Matrix2D::Translate(float txx, float tyy) {
    tx += txx;
    ty += tyy;
}

void Matrix2D::Rotate(float angle) {
    const float cs = std::cos(angle), sn = std::sin(angle);
    // Each new value needs the old pair, so the sums read from a copy.
    const Matrix2D m = *this;
    a = cs * m.a - sn * m.b;
    b = sn * m.a + cs * m.b;
    c = cs * m.c - sn * m.d;
    d = sn * m.c + cs * m.d;
    tx = cs * m.tx - sn * m.ty;
    ty = sn * m.tx + cs * m.ty;
}

}  // namespace framework
