#pragma once
// The framework's small toolbox: a delayed action as a routine, cutting texts at a separator,
// rectangle overlap, a shuffled copy, Bézier points and a 2D affine matrix.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/base/random.h"
#include "engine/scene/routine.h"
#include "engine/scene/world.h"

namespace framework::GameUtils {

class Util {
public:
    // Waits the seconds (scaled time), then runs the action when there is one.
    static eng::Routine DelayCall(float seconds, std::function<void()> action);
};

class StringExtensions {
public:
    // The part before the first separator; "" when there is none, or it stands first. With
    // include, one character of the separator follows (the whole of a one-letter separator).
    static std::string FormerPart(std::string_view s, std::string_view separator, bool include);
    // The part after the last separator (with it, when include); "" when there is none, or
    // the last one stands first.
    static std::string LatterPart(std::string_view s, std::string_view separator, bool include);
    static std::string FirstCharToUpper(std::string_view s);
};

}  // namespace framework::GameUtils

namespace framework {

class MathUtil {
public:
    // Strict overlap; both rectangles are flipped to non-negative sizes first, in place.
    static bool Intersect(eng::Rect& a, eng::Rect& b);
    // A negative width or height becomes positive, the origin moving to the other edge.
    static void FlipNegative(eng::Rect& r);
    // A new array of the same elements in random order (from the world's stream by default).
    template <class T>
    static std::vector<T> RandomSort(const std::vector<T>& source, eng::Random* random = nullptr) {
        eng::Random fallback;
        eng::Random& rng = random ? *random : eng::World::HasCurrent() ? eng::World::Current().random() : fallback;
        const int n = static_cast<int>(source.size());
        std::vector<bool> used(source.size(), false);
        std::vector<T> out;
        out.reserve(source.size());
        while (static_cast<int>(out.size()) < n) {
            int i = rng.Range(0, n);
            if (used[i]) continue;
            used[i] = true;
            out.push_back(source[i]);
        }
        return out;
    }
};

class BesizerUtil {
public:
    // The cubic Bézier point at t (not clamped), from anchor1 through the controls to anchor2.
    static eng::vec2 GetBezierPoint(eng::vec2 anchor1, eng::vec2 control1, eng::vec2 anchor2, eng::vec2 control2,
                                    float t);
    static eng::vec3 GetBezierPoint3D(eng::vec3 anchor1, eng::vec3 control1, eng::vec3 anchor2, eng::vec3 control2,
                                      float t);
};

// x' = a x + c y + tx, y' = b x + d y + ty.
struct Matrix2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    void Identity() { *this = Matrix2D(); }
    // Multiplies a and tx by x, d and ty by y; b and c stay as they are.
    void Scale(float x, float y);
    void Translate(float txx, float tyy);
    // Turns the whole mapping by the angle (radians, counter-clockwise).
    void Rotate(float angle);
    eng::vec2 TransformPoint(eng::vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
};

}  // namespace framework
