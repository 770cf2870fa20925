/*
 * Implements the ready-made property tweens by supplying closures to To, which builds and launches
 * the core.
 */
#include "engine/tween/property.h"

namespace eng::tween {

Tween Value(Object* target, float from, float to, float duration, std::function<void(float)> onStepped) {
    // No outside property exists here, so getter and setter share this float, which lives as long
    // as either closure.
    auto value = std::make_shared<float>(from);
    return To<float>(
        target, [value] { return *value; },
        [value, fn = std::move(onStepped)](float v) {
            *value = v;
            // CallAfter passes no function, so an empty one must be allowed.
            if (fn) fn(v);
        },
        to, duration);
}

Tween ColorTo(Object* target, std::function<Color()> get, std::function<void(Color)> set, Color end, float duration) {
    return To<Color>(target, std::move(get), std::move(set), end, duration);
}

Tween FadeAlpha(Object* target, std::function<Color()> get, std::function<void(Color)> set, float alpha,
                float duration) {
    return To<float>(
        target, [get] { return get().a; },
        [get, set](float a) {
            // Taking the whole colour afresh lets another tween change the other channels
            // meanwhile.
            Color c = get();
            c.a = a;
            set(c);
        },
        alpha, duration);
}

Tween CallAfter(Object* owner, float delay, std::function<void()> fn) {
    // A zero-length tween: only the delay takes time, then Done runs fn.
    return Value(owner, 0, 0, 0, nullptr).After(delay).Done(std::move(fn));
}

Tween Fill(Object* target, std::function<float()> get, std::function<void(float)> set, float end, float duration) {
    return To<float>(target, std::move(get), std::move(set), end, duration);
}

}  // namespace eng::tween
