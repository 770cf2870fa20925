/*
 * Turns a list of keys into a continuous function of time. Keys are held in time order, the
 * constructor sorting them, and evaluation depends on that order to find the two keys around a
 * time. Tangents come either from the author or from a smoothing pass over chosen indices, which
 * has to run after the keys are in place. The scene-file loader checks each key, builds the curve,
 * then smooths just the keys written without tangents.
 */
#include "engine/tween/curve.h"

#include <algorithm>

namespace eng::tween {

Curve::Curve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

// Indices are gathered before the constructor sorts, which is harmless here because the whole
// range is listed, so smoothing reaches every key wherever it lands.
Curve Curve::Smooth(std::vector<std::pair<float, float>> points) {
    std::vector<Keyframe> keys;
    std::vector<size_t> all;
    for (auto& [t, v] : points) {
        all.push_back(keys.size());
        keys.push_back({t, v, 0, 0});
    }
    Curve curve(std::move(keys));
    curve.SmoothTangents(all);
    return curve;
}

// An inner key takes the slope between its two neighbours, an end key the slope to its single
// neighbour. For (0, 0), (0.7, 1.1), (1, 1) that gives about 1.57, 1 and -0.33.
void Curve::SmoothTangents(const std::vector<size_t>& missing) {
    auto slope = [this](size_t a, size_t b) {
        float dt = keys_[b].time - keys_[a].time;
        // Keys sharing a time would divide by zero, so their slope counts as flat.
        return dt > 0 ? (keys_[b].value - keys_[a].value) / dt : 0.0f;
    };
    for (size_t i : missing) {
        if (i >= keys_.size()) continue;
        float s = 0;
        if (keys_.size() < 2)
            s = 0;
        else if (i == 0)
            s = slope(0, 1);
        else if (i + 1 == keys_.size())
            s = slope(i - 1, i);
        else
            s = slope(i - 1, i + 1);
        keys_[i].inTangent = keys_[i].outTangent = s;
    }
}

float Curve::Evaluate(float t) const {
    if (keys_.empty()) return t;
    if (t <= keys_.front().time) return keys_.front().value;
    if (t >= keys_.back().time) return keys_.back().value;
    // Finds the first key strictly later than t. The two returns above guarantee it exists and has
    // a predecessor. Where keys share a time, the last of them starts the segment, so the value
    // jumps there.
    auto it = std::upper_bound(keys_.begin(), keys_.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
    const Keyframe& b = *it;
    const Keyframe& a = *(it - 1);
    float dt = b.time - a.time;
    if (dt <= 0) return b.value;
    float u = (t - a.time) / dt;
    float u2 = u * u, u3 = u2 * u;
    float h00 = 2 * u3 - 3 * u2 + 1, h10 = u3 - 2 * u2 + u, h01 = -2 * u3 + 3 * u2, h11 = u3 - u2;
    // Tangents are value per unit of time, so dt scales them to the segment's 0..1 range.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace eng::tween

namespace eng {

// Each error returns before f is assigned, so a rejected list leaves the old curve untouched.
void FieldCodec<tween::Curve>::Load(tween::Curve& f, const YAML::Node& y, LoadContext& c) {
    if (!y.IsSequence() || y.size() == 0) return c.Error(y, "expected a list of keys, each [t, v] or {t, v, in, out}");
    std::vector<tween::Keyframe> keys;
    std::vector<bool> hasTangents;
    for (size_t i = 0; i < y.size(); ++i) {
        const YAML::Node& k = y[i];
        tween::Keyframe key;
        bool tangents = false;
        if (k.IsSequence()) {
            float v[4] = {0, 0, 0, 0};
            if (k.size() != 2 && k.size() != 4) return c.Error(k, "a key is [t, v] or [t, v, in, out]");
            if (!detail::ReadFloats(k, c, v, 2, 4)) return;
            key = {v[0], v[1], v[2], v[3]};
            tangents = k.size() == 4;
        } else if (k.IsMap()) {
            for (auto it = k.begin(); it != k.end(); ++it) {
                std::string name = it->first.Scalar();
                float* slot = name == "t" || name == "time"    ? &key.time
                              : name == "v" || name == "value" ? &key.value
                              : name == "in"                   ? &key.inTangent
                              : name == "out"                  ? &key.outTangent
                                                               : nullptr;
                if (!slot) return c.Error(it->first, "unknown key field '" + name + "' (t, v, in, out)");
                if (!detail::ReadScalar(it->second, c, *slot)) return;
                // Either tangent alone marks the key as authored; the one left out stays 0.
                tangents = tangents || name == "in" || name == "out";
            }
            if (!k["t"] && !k["time"]) return c.Error(k, "a key needs its time t");
            if (!k["v"] && !k["value"]) return c.Error(k, "a key needs its value v");
        } else {
            return c.Error(k, "a key is [t, v] or {t, v, in, out}");
        }
        // Equal times pass. Refusing backward ones means the constructor's stable sort moves
        // nothing, so the indices in hasTangents still match the keys.
        if (!keys.empty() && key.time < keys.back().time) return c.Error(k, "keys must be in order of time");
        keys.push_back(key);
        hasTangents.push_back(tangents);
    }
    std::vector<size_t> missing;
    for (size_t i = 0; i < hasTangents.size(); ++i)
        if (!hasTangents[i]) missing.push_back(i);
    tween::Curve curve(std::move(keys));
    curve.SmoothTangents(missing);
    f = std::move(curve);
}

}  // namespace eng
