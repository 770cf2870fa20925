#pragma once
// A listener of the event bus: a call bound to a receiver and one of its operations. Two
// listeners are equal when they name the same operation on the same receiver, so a component
// removes a listener by building it again. A receiver that is a scene object is held weakly:
// once it is destroyed its listeners are skipped instead of calling into freed memory.
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>

#include "engine/base/math.h"
#include "engine/scene/object.h"

namespace framework {

// The readable name of a listener's argument types, for the bus's error texts.
template <class T>
std::string ArgumentName() {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, std::string>)
        return "text";
    else if constexpr (std::is_same_v<U, float>)
        return "float";
    else if constexpr (std::is_same_v<U, bool>)
        return "bool";
    else if constexpr (std::is_same_v<U, int>)
        return "int";
    else if constexpr (std::is_same_v<U, eng::vec3>)
        return "position";
    else
        return typeid(U).name();
}

template <class... A>
std::string SignatureName() {
    std::string out = "(";
    ((out += (out.size() > 1 ? ", " : "") + ArgumentName<A>()), ...);
    return out + ")";
}

template <class... A>
class Listener {
public:
    using Fn = std::function<void(A...)>;

    template <class T>
    Listener(T* receiver, void (T::*method)(A...))
        : receiver_(receiver),
          operation_(MethodBytes(method)),
          call_([receiver, method](A... a) { (receiver->*method)(a...); }) {
        if constexpr (std::is_base_of_v<eng::Object, T>) {
            if (receiver) life_ = receiver->life();
            heldObject_ = receiver != nullptr;
        }
    }
    // A call that is not a member operation names itself: receiver and a key of its own.
    Listener(const void* receiver, std::string key, Fn call)
        : receiver_(receiver), operation_(std::move(key)), call_(std::move(call)) {}

    bool operator==(const Listener& o) const { return receiver_ == o.receiver_ && operation_ == o.operation_; }
    // False once a receiver that is a scene object has been destroyed.
    bool Live() const {
        if (!heldObject_) return true;
        auto life = life_.lock();
        return life && life->alive;
    }
    void operator()(A... a) const { call_(a...); }

private:
    template <class M>
    static std::string MethodBytes(M method) {
        std::string bytes(sizeof(M), '\0');
        std::memcpy(bytes.data(), &method, sizeof(M));
        return bytes;
    }

    const void* receiver_;
    std::string operation_;
    Fn call_;
    std::weak_ptr<eng::Life> life_;
    bool heldObject_ = false;
};

}  // namespace framework
