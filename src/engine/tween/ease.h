#pragma once
// Easing: how a tween's progress (0..1 in time) maps to progress in value. Every ease gives exactly
// 0 at 0 and 1 at 1, so tweens land on their ends whatever the curve.
#include <functional>
#include <memory>
#include <utility>

#include "engine/scene/fields.h"

namespace eng::tween {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};
constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;
constexpr Ease kDefaultEase = Ease::OutQuad;

float Evaluate(Ease ease, float t);

class Curve;

// What a tween eases by: a named ease, an authored curve or any function of t.
class Easing {
public:
    Easing(Ease ease = kDefaultEase) : ease_(ease) {}
    Easing(const Curve& curve);
    Easing(std::shared_ptr<const Curve> curve) : curve_(std::move(curve)) {}
    Easing(std::function<float(float)> fn) : fn_(std::move(fn)) {}

    float operator()(float t) const;
    bool isLinear() const { return !curve_ && !fn_ && ease_ == Ease::Linear; }
    Ease ease() const { return ease_; }
    const Curve* curve() const { return curve_.get(); }

private:
    Ease ease_ = kDefaultEase;
    std::shared_ptr<const Curve> curve_;
    std::function<float(float)> fn_;
};

}  // namespace eng::tween

namespace eng {

template <>
struct EnumNames<tween::Ease> {
    static constexpr std::pair<const char*, int> values[] = {
        {"Linear", 0},       {"InSine", 1},      {"OutSine", 2},       {"InOutSine", 3},  {"InQuad", 4},
        {"OutQuad", 5},      {"InOutQuad", 6},   {"InCubic", 7},       {"OutCubic", 8},   {"InOutCubic", 9},
        {"InQuart", 10},     {"OutQuart", 11},   {"InOutQuart", 12},   {"InQuint", 13},   {"OutQuint", 14},
        {"InOutQuint", 15},  {"InExpo", 16},     {"OutExpo", 17},      {"InOutExpo", 18}, {"InCirc", 19},
        {"OutCirc", 20},     {"InOutCirc", 21},  {"InBack", 22},       {"OutBack", 23},   {"InOutBack", 24},
        {"InElastic", 25},   {"OutElastic", 26}, {"InOutElastic", 27}, {"InBounce", 28},  {"OutBounce", 29},
        {"InOutBounce", 30},
    };
};

// An easing field takes an ease name ("OutBack") or a curve (see curve.h).
template <>
struct FieldCodec<tween::Easing> {
    static void Load(tween::Easing& f, const YAML::Node& y, LoadContext& c);
};

}  // namespace eng
