#pragma once
// An authored curve: keyframes of time and value with in and out tangents, evaluated as cubic
// Hermite segments. Used as an ease (times 0..1) and anywhere a designer draws a shape.
//
// In a scene file, a list of keys, each [t, v], [t, v, in, out] or {t, v, in, out}:
//   ease: [[0, 0], [0.7, 1.1], [1, 1]]
// Keys without tangents get smooth ones from their neighbours.
#include <vector>

#include "engine/scene/fields.h"

namespace eng::tween {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

class Curve {
public:
    Curve() = default;
    explicit Curve(std::vector<Keyframe> keys);
    // Keys by time and value; tangents are made smooth.
    static Curve Smooth(std::vector<std::pair<float, float>> points);
    static Curve Linear01() { return Smooth({{0, 0}, {1, 1}}); }

    // Before the first key the first value holds, after the last key the last.
    float Evaluate(float t) const;
    const std::vector<Keyframe>& keys() const { return keys_; }
    bool empty() const { return keys_.empty(); }

    // Fills the tangents of the keys listed in `missing` (indices) from the neighbouring slopes.
    void SmoothTangents(const std::vector<size_t>& missing);

private:
    std::vector<Keyframe> keys_;  // sorted by time
};

}  // namespace eng::tween

namespace eng {

template <>
struct FieldCodec<tween::Curve> {
    static void Load(tween::Curve& f, const YAML::Node& y, LoadContext& c);
};

}  // namespace eng
