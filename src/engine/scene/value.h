/*
 * Stores one value of a fixed set of kinds, or of another type inside std::any, and gives it back
 * only as a type it fits. The constructors choose the stored kind; As picks its branch from the
 * wanted type at compile time, then tests the stored kind at run time. A misfit is an empty
 * optional, which is how a handler call by name learns that its arguments do not suit the handler.
 */
#pragma once
// A boxed argument for messages by name, delayed calls and events bound in scene files.
#include <any>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>

#include "engine/base/math.h"
#include "engine/scene/ref.h"

namespace eng {

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using type = T;
};

class Value {
public:
    using Storage =
        std::variant<std::monostate, bool, int, float, std::string, vec2, vec3, Color, Ref<Object>, std::any>;

    Value() = default;
    Value(bool v) : v_(v) {}
    Value(int v) : v_(v) {}
    Value(float v) : v_(v) {}
    // Decimal literals are doubles, so they are narrowed here to fit float parameters.
    Value(double v) : v_(static_cast<float>(v)) {}
    // Without this overload a string literal would turn into a bool, because pointer to bool is a
    // built-in conversion and is preferred to building a std::string.
    Value(const char* v) : v_(std::string(v)) {}
    Value(std::string v) : v_(std::move(v)) {}
    Value(vec2 v) : v_(v) {}
    Value(vec3 v) : v_(v) {}
    Value(Color v) : v_(v) {}
    // A null is stored as an empty reference, so it fits object parameters; a default Value holds
    // no kind at all and does not.
    Value(std::nullptr_t) : v_(Ref<Object>()) {}
    template <class T, class = std::enable_if_t<std::is_base_of_v<Object, T>>>
    Value(T* object) : v_(Ref<Object>(object)) {}
    template <class T>
    Value(const Ref<T>& ref) : v_(Ref<Object>(ref.get())) {}
    // Any other type travels as std::any and only fits a parameter of exactly that type.
    template <class T>
    static Value Boxed(T v) {
        Value out;
        out.v_ = std::any(std::move(v));
        return out;
    }

    // True for a default Value, but not for one made from nullptr.
    bool empty() const { return std::holds_alternative<std::monostate>(v_); }
    const Storage& storage() const { return v_; }

    // The argument as a parameter of type T, or nothing when it does not fit.
    template <class T>
    std::optional<T> As() const;

private:
    Storage v_;
};

template <class T>
std::optional<T> Value::As() const {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, Value>) {
        return *this;
    } else if constexpr (std::is_same_v<U, bool>) {
        if (auto p = std::get_if<bool>(&v_)) return *p;
        return std::nullopt;
    } else if constexpr (std::is_same_v<U, int>) {
        if (auto p = std::get_if<int>(&v_)) return *p;
        return std::nullopt;
    } else if constexpr (std::is_same_v<U, float>) {
        if (auto p = std::get_if<float>(&v_)) return *p;
        // An int widens: 3 fits a float parameter as 3.0. The int branch has no reverse, so 3.0
        // does not fit an int.
        if (auto p = std::get_if<int>(&v_)) return static_cast<float>(*p);
        return std::nullopt;
    } else if constexpr (std::is_same_v<U, std::string>) {
        if (auto p = std::get_if<std::string>(&v_)) return *p;
        return std::nullopt;
    } else if constexpr (std::is_same_v<U, vec2>) {
        if (auto p = std::get_if<vec2>(&v_)) return *p;
        // The z of a vec3 is dropped here; the branch below goes the other way with z 0.
        if (auto p = std::get_if<vec3>(&v_)) return vec2(*p);
        return std::nullopt;
    } else if constexpr (std::is_same_v<U, vec3>) {
        if (auto p = std::get_if<vec3>(&v_)) return *p;
        if (auto p = std::get_if<vec2>(&v_)) return vec3(*p, 0);
        return std::nullopt;
    } else if constexpr (std::is_same_v<U, Color>) {
        if (auto p = std::get_if<Color>(&v_)) return *p;
        return std::nullopt;
    } else if constexpr (std::is_pointer_v<U> && std::is_base_of_v<Object, std::remove_pointer_t<U>>) {
        auto p = std::get_if<Ref<Object>>(&v_);
        if (!p) return std::nullopt;
        // Null fits every object pointer type. The result is an optional that holds a null
        // pointer, which differs from nullopt.
        if (!p->get()) return static_cast<U>(nullptr);
        if (auto cast = dynamic_cast<U>(p->get())) return cast;
        return std::nullopt;
    } else if constexpr (IsRef<U>::value) {
        using Target = typename IsRef<U>::type;
        // Goes through the pointer branch, so null and class checks are the same for both.
        if (auto p = As<Target*>()) return U(*p);
        return std::nullopt;
    } else {
        auto p = std::get_if<std::any>(&v_);
        if (!p) return std::nullopt;
        // The pointer form of any_cast gives null on another type instead of throwing.
        if (auto cast = std::any_cast<U>(p)) return *cast;
        return std::nullopt;
    }
}

}  // namespace eng
