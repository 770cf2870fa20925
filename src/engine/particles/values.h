#pragma once
// Values that particle settings draw from: a number or colour that is fixed or random between
// two ends, a gradient of colour and alpha keys, and a curve of [t, v] points.
#include <vector>

#include "engine/base/math.h"
#include "engine/base/random.h"
#include "engine/scene/fields.h"

namespace eng {

struct FloatRange {
    float min = 0, max = 0;
    FloatRange() = default;
    FloatRange(float v) : min(v), max(v) {}
    FloatRange(float a, float b) : min(a), max(b) {}
    // A fixed value draws nothing, so fixed settings leave the random stream where it was.
    float Sample(Random& random) const { return min == max ? min : random.Range(min, max); }
};

struct ColorRange {
    Color min = Color::White(), max = Color::White();
    ColorRange() = default;
    ColorRange(Color c) : min(c), max(c) {}
    ColorRange(Color a, Color b) : min(a), max(b) {}
    Color Sample(Random& random) const { return min == max ? min : Lerp(min, max, random.Value()); }
};

struct ColorKey {
    float time = 0;
    Color color = Color::White();
    static void Describe(Struct<ColorKey>& s) { s.Field("time", &ColorKey::time).Field("color", &ColorKey::color); }
};

struct AlphaKey {
    float time = 0;
    float alpha = 1;
    static void Describe(Struct<AlphaKey>& s) { s.Field("time", &AlphaKey::time).Field("alpha", &AlphaKey::alpha); }
};

// Keys are kept in time order by the caller (files list them that way). No keys: white, opaque.
struct Gradient {
    std::vector<ColorKey> colorKeys;
    std::vector<AlphaKey> alphaKeys;
    Color Evaluate(float t) const;
    static void Describe(Struct<Gradient>& s) {
        s.Field("colorKeys", &Gradient::colorKeys).Field("alphaKeys", &Gradient::alphaKeys);
    }
};

// Points [t, v] in time order, joined by straight lines and flat beyond the ends.
struct LifetimeCurve {
    std::vector<vec2> points;
    float Evaluate(float t, float fallback = 1) const;
};

// A number, or [min, max].
template <>
struct FieldCodec<FloatRange> {
    static void Load(FloatRange& f, const YAML::Node& y, LoadContext& c);
};
// A colour ("#rrggbb" or [r, g, b, a]), or a list of two colours.
template <>
struct FieldCodec<ColorRange> {
    static void Load(ColorRange& f, const YAML::Node& y, LoadContext& c);
};
// A list of [t, v] points.
template <>
struct FieldCodec<LifetimeCurve> {
    static void Load(LifetimeCurve& f, const YAML::Node& y, LoadContext& c) {
        FieldCodec<std::vector<vec2>>::Load(f.points, y, c);
    }
};

}  // namespace eng
