/*
 * Maps progress from 0 to 1 onto eased progress, through a named formula, a designer's curve or a
 * custom function. The named formulas are pinned to exactly 0 and 1 at the ends, though the back
 * and elastic ones leave that range in between. An Easing picks its source on each call, and the
 * scene-file loader chooses between curve and name by the shape of the YAML value.
 */
#include "engine/tween/ease.h"

#include <cmath>

#include "engine/tween/curve.h"

namespace eng::tween {

namespace {

// Sets how far the back eases overshoot: OutBack peaks at about 1.1 near t = 0.58.
constexpr float kBack = 1.70158f;

// Four parabolas that meet at height 1. Since n equals d squared, the first reaches 1 at t = 1/d,
// about 0.36; the later ones dip to 0.75, 0.9375 and 0.984375 at their middles.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// In of power p, and its mirrored Out and InOut.
float InPow(float t, int p) { return std::pow(t, static_cast<float>(p)); }
float OutPow(float t, int p) { return 1 - std::pow(1 - t, static_cast<float>(p)); }
// The factor 2^(p-1) makes the halves meet at 0.5: for p = 3, 4 * 0.125 = 0.5 on the left and 1 -
// 1/2 on the right.
float InOutPow(float t, int p) {
    return t < 0.5f ? std::pow(2.0f, static_cast<float>(p - 1)) * std::pow(t, static_cast<float>(p))
                    : 1 - std::pow(-2 * t + 2, static_cast<float>(p)) / 2;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    // Exact ends matter because some formulas miss them: InExpo would give 2^-10 at 0. Clamping
    // also keeps the square roots of the circular eases away from negative input.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // Sine frequencies of the elastic eases: with t * 10, c4 gives a period of 0.3; with t * 20,
    // c5 gives 0.225.
    constexpr float c4 = 2 * kPi / 3, c5 = 2 * kPi / 4.5f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad:
            return InPow(t, 2);
        case Ease::OutQuad:
            return OutPow(t, 2);
        case Ease::InOutQuad:
            return InOutPow(t, 2);
        case Ease::InCubic:
            return InPow(t, 3);
        case Ease::OutCubic:
            return OutPow(t, 3);
        case Ease::InOutCubic:
            return InOutPow(t, 3);
        case Ease::InQuart:
            return InPow(t, 4);
        case Ease::OutQuart:
            return OutPow(t, 4);
        case Ease::InOutQuart:
            return InOutPow(t, 4);
        case Ease::InQuint:
            return InPow(t, 5);
        case Ease::OutQuint:
            return OutPow(t, 5);
        case Ease::InOutQuint:
            return InOutPow(t, 5);
        case Ease::InExpo:
            return std::pow(2.0f, 10 * t - 10);
        case Ease::OutExpo:
            return 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
        case Ease::InCirc:
            return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc:
            return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
        case Ease::InBack:
            return (kBack + 1) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            float u = t - 1;
            return 1 + (kBack + 1) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack: {
            // Each half covers its range in half the time with this larger overshoot; both give
            // 0.5 at the midpoint.
            constexpr float c2 = kBack * 1.525f;
            return t < 0.5f ? (4 * t * t * ((c2 + 1) * 2 * t - c2)) / 2
                            : ((2 * t - 2) * (2 * t - 2) * ((c2 + 1) * (2 * t - 2) + c2) + 2) / 2;
        }
        case Ease::InElastic:
            return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * c4);
        case Ease::OutElastic:
            return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * c4) + 1;
        case Ease::InOutElastic:
            return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c5)) / 2
                            : std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c5) / 2 + 1;
        case Ease::InBounce:
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            // Each half plays a full bounce at double speed and half height, mirrored in the
            // first.
            return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached when the value matches no case; acts as linear.
    return t;
}

// Takes its own copy, so the caller's curve may change or go away afterwards.
Easing::Easing(const Curve& curve) : curve_(std::make_shared<Curve>(curve)) {}

// A custom function wins over a curve, and a curve over the named ease. Only the named ease clamps
// t here; a function receives it as given.
float Easing::operator()(float t) const {
    if (fn_) return fn_(t);
    if (curve_) return curve_->Evaluate(t);
    return Evaluate(ease_, t);
}

}  // namespace eng::tween

namespace eng {

void FieldCodec<tween::Easing>::Load(tween::Easing& f, const YAML::Node& y, LoadContext& c) {
    if (y.IsSequence()) {
        tween::Curve curve;
        FieldCodec<tween::Curve>::Load(curve, y, c);
        // Runs even if the list was rejected; the curve is then still empty and evaluates to t, a
        // linear ease.
        f = tween::Easing(curve);
        return;
    }
    tween::Ease ease = tween::kDefaultEase;
    FieldCodec<tween::Ease>::Load(ease, y, c);
    f = tween::Easing(ease);
}

}  // namespace eng
