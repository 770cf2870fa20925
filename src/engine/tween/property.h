#pragma once
// A tween of one property reached through a getter and a setter: float, vec2, vec3 or Color.
// The UI and other modules make their own tweens from these in one line each:
//
//   Tween Fade(Image* image, float alpha, float seconds) {
//       return tween::FadeAlpha(image, [image] { return image->color(); },
//                               [image](Color c) { image->SetColor(c); }, alpha, seconds);
//   }
//   Tween Colour(Image* image, Color end, float seconds)   -> tween::ColorTo(image, get, set, end, seconds)
//   Tween FillPart(Image* image, float end, float seconds) -> tween::Fill(image, get, set, end, seconds)
//
// The target (here the image) is checked before every update, so the getter and setter may
// hold it by plain pointer: once it is destroyed they are never called again.
#include <functional>
#include <memory>

#include "engine/base/math.h"
#include "engine/tween/tween.h"

namespace eng::tween {

namespace detail {
inline float Mix(float a, float b, float t) { return a + (b - a) * t; }
inline vec2 Mix(vec2 a, vec2 b, float t) { return a + (b - a) * t; }
inline vec3 Mix(vec3 a, vec3 b, float t) { return a + (b - a) * t; }
inline Color Mix(const Color& a, const Color& b, float t) { return Lerp(a, b, t); }
inline float Add(float a, float b) { return a + b; }
inline vec2 Add(vec2 a, vec2 b) { return a + b; }
inline vec3 Add(vec3 a, vec3 b) { return a + b; }
inline Color Add(const Color& a, const Color& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
}  // namespace detail

template <class T>
class PropertyCore : public Core {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    Getter get;
    Setter set;
    T given{};  // the end value, or the offset when relative
    T start{};
    T end{};
    bool relative = false;
    bool fromSet = false;  // start and end were fixed by From()
    // Optional: runs once start and end are known (rotation modes, shake points).
    std::function<void(PropertyCore&)> prepare;
    // Optional: the value at eased progress e (linear time u); otherwise a straight mix.
    std::function<T(const PropertyCore&, float e, float u)> shape;

    void ByAmount(bool r) override {
        if (!started_ && !fromSet) relative = r;
    }
    void MakeFrom(bool fromRelative) override {
        if (started_ || fromSet || !get) return;
        T now = get();
        end = now;
        start = fromRelative ? detail::Add(now, given) : given;
        fromSet = true;
        set(start);
    }
    void Release() override {
        Core::Release();
        get = nullptr;
        set = nullptr;
        prepare = nullptr;
        shape = nullptr;
    }

protected:
    void Startup() override {
        if (!fromSet) {
            start = get();
            end = relative ? detail::Add(start, given) : given;
        }
        if (prepare) prepare(*this);
    }
    void Render(int loop, double pos, bool) override {
        float u = duration > 0 ? static_cast<float>(pos / duration) : 1.0f;
        if (Backwards(loop)) u = 1 - u;
        // The ends are set as they are, so code can compare them exactly.
        if (u >= 1) {
            set(end);
        } else if (u <= 0) {
            set(start);
        } else {
            float e = ease(u);
            set(shape ? shape(*this, e, u) : detail::Mix(start, end, e));
        }
    }
};

template <class T>
std::shared_ptr<PropertyCore<T>> MakeProperty(Object* target, std::function<T()> get, std::function<void(T)> set, T end,
                                              float duration) {
    auto core = std::make_shared<PropertyCore<T>>();
    core->target = target;
    core->targetLife = target ? target->life() : nullptr;
    core->get = std::move(get);
    core->set = std::move(set);
    core->given = end;
    core->duration = duration > 0 ? duration : 0;
    return core;
}

// Tweens any property from its present value (read when the delay is over) to end.
template <class T>
Tween To(Object* target, std::function<T()> get, std::function<void(T)> set, T end, float duration) {
    return Launch(MakeProperty<T>(target, std::move(get), std::move(set), end, duration));
}

// Runs onStepped with a value going from `from` to `to`.
Tween Value(Object* target, float from, float to, float duration, std::function<void(float)> onStepped);
// A colour property.
Tween ColorTo(Object* target, std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);
// Only the alpha of a colour property; the other channels stay as they are at each update.
Tween FadeAlpha(Object* target, std::function<Color()> get, std::function<void(Color)> set, float alpha,
                float duration);
// Calls fn after `delay` seconds unless the owner is gone by then; awaitable and killable like
// any tween (RealTime for a delay in real time).
Tween CallAfter(Object* owner, float delay, std::function<void()> fn);
// A fill amount (or any float in 0..1).
Tween Fill(Object* target, std::function<float()> get, std::function<void(float)> set, float end, float duration);

}  // namespace eng::tween
