/*
 * Evaluates gradients and curves over time and loads ranges from YAML. Both evaluators use Between
 * to pick the key at or before t and the fraction towards the next one, then blend the two. Colour
 * and alpha are looked up separately, since their keys may sit at different times. The loaders
 * write their target only after a successful read.
 */
#include "engine/particles/values.h"

namespace eng {

namespace {

// Index of the last key at or before t, for keys sorted by time.
template <class Key, class Time>
float Between(const std::vector<Key>& keys, float t, Time time, size_t& lo) {
    lo = 0;
    while (lo + 1 < keys.size() && time(keys[lo + 1]) <= t) ++lo;
    // Before the first key, past the last one or with a single key the fraction is 0, so the value
    // at lo holds. With keys at 0, 0.5 and 1, t = 0.6 gives lo = 1 and (0.6 - 0.5) / 0.5 = 0.2.
    if (lo + 1 >= keys.size() || t <= time(keys[lo])) return 0;
    float span = time(keys[lo + 1]) - time(keys[lo]);
    return span > 0 ? (t - time(keys[lo])) / span : 0;
}

}  // namespace

Color Gradient::Evaluate(float t) const {
    Color out = Color::White();
    if (!colorKeys.empty()) {
        size_t i = 0;
        float f = Between(
            colorKeys, t, [](const ColorKey& k) { return k.time; }, i);
        Color a = colorKeys[i].color;
        Color b = i + 1 < colorKeys.size() ? colorKeys[i + 1].color : a;
        out = Lerp(a, b, f);
    }
    // Alpha from the colour keys is dropped here; opacity comes from alphaKeys alone.
    out.a = 1;
    if (!alphaKeys.empty()) {
        size_t i = 0;
        float f = Between(
            alphaKeys, t, [](const AlphaKey& k) { return k.time; }, i);
        float a = alphaKeys[i].alpha;
        float b = i + 1 < alphaKeys.size() ? alphaKeys[i + 1].alpha : a;
        out.a = LerpF(a, b, f);
    }
    return out;
}

float LifetimeCurve::Evaluate(float t, float fallback) const {
    if (points.empty()) return fallback;
    size_t i = 0;
    float f = Between(
        points, t, [](const vec2& p) { return p.x; }, i);
    float a = points[i].y;
    float b = i + 1 < points.size() ? points[i + 1].y : a;
    return LerpF(a, b, f);
}

void FieldCodec<FloatRange>::Load(FloatRange& f, const YAML::Node& y, LoadContext& c) {
    if (y.IsSequence()) {
        float ends[2] = {0, 0};
        if (detail::ReadFloats(y, c, ends, 2, 2)) f = FloatRange(ends[0], ends[1]);
        return;
    }
    float v = 0;
    if (detail::ReadScalar(y, c, v)) f = FloatRange(v);
}

void FieldCodec<ColorRange>::Load(ColorRange& f, const YAML::Node& y, LoadContext& c) {
    // Two entries are two colours; three or four numbers are one colour.
    if (y.IsSequence() && y.size() == 2) {
        Color a, b;
        if (detail::ReadColor(y[0], c, a) && detail::ReadColor(y[1], c, b)) f = ColorRange(a, b);
        return;
    }
    Color one;
    if (detail::ReadColor(y, c, one)) f = ColorRange(one);
}

}  // namespace eng
