#pragma once
// Multicast callbacks. Code adds listeners, each owned by an object and dropped with it;
// scene files bind persistent calls (a node, a handler name and an optional preset argument),
// which RemoveAllListeners leaves in place. Listeners may add, remove or destroy anything
// while the event is being raised.
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/scene/node.h"
#include "engine/scene/value.h"

namespace eng {

using ListenerId = uint64_t;
ListenerId NextListenerId();

// A call bound in a scene file: target's handler `method`, with `arg` when preset.
struct PersistentCall {
    Ref<Node> target;
    std::string component;  // empty: every component of the target that has the handler
    std::string method;
    std::optional<Value> arg;
    std::string where;  // file:line, for errors
};
void InvokePersistent(const PersistentCall& call, std::span<const Value> eventArgs);

template <class T>
Value ToValue(T&& v) {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_constructible_v<Value, U> && !std::is_same_v<U, Value>)
        return Value(std::forward<T>(v));
    else if constexpr (std::is_same_v<U, Value>)
        return v;
    else
        return Value::Boxed<U>(std::forward<T>(v));
}

template <class... A>
class Event {
public:
    using Fn = std::function<void(A...)>;

    Event() = default;
    // A copy has listeners of its own, and a life of its own.
    Event(const Event& o) : persistent(o.persistent), entries_(o.entries_) {}
    Event& operator=(const Event& o) {
        persistent = o.persistent;
        entries_ = o.entries_;
        return *this;
    }
    ~Event() { *alive_ = false; }

    ListenerId Add(const Object* owner, Fn fn) {
        auto e = std::make_shared<Entry>();
        e->id = NextListenerId();
        if (owner) e->owner = owner->life();
        e->hasOwner = owner != nullptr;
        e->fn = std::move(fn);
        entries_.push_back(e);
        return e->id;
    }
    // A member listener can be removed by naming it again.
    template <class C>
    ListenerId Add(C* owner, void (C::*method)(A...)) {
        ListenerId id = Add(owner, [owner, method](A... args) { (owner->*method)(args...); });
        entries_.back()->key = KeyOf(owner, method);
        return id;
    }
    template <class C>
    void Remove(C* owner, void (C::*method)(A...)) {
        auto key = KeyOf(owner, method);
        for (size_t i = 0; i < entries_.size(); ++i) {
            if (entries_[i]->key && *entries_[i]->key == key) {
                entries_[i]->removed = true;
                entries_.erase(entries_.begin() + static_cast<long>(i));
                return;
            }
        }
    }
    void Remove(ListenerId id) {
        for (size_t i = 0; i < entries_.size(); ++i) {
            if (entries_[i]->id == id) {
                entries_[i]->removed = true;
                entries_.erase(entries_.begin() + static_cast<long>(i));
                return;
            }
        }
    }
    void RemoveAllListeners() {
        for (auto& e : entries_) e->removed = true;
        entries_.clear();
    }
    bool HasListeners() const {
        for (auto& e : entries_)
            if (!e->removed && (!e->hasOwner || e->owner->alive)) return true;
        return !persistent.empty();
    }

    // A listener may destroy whatever holds this event: the raising stops there.
    void Invoke(A... args) {
        auto alive = alive_;
        auto snapshot = entries_;
        auto calls = persistent;
        for (auto& e : snapshot) {
            if (e->removed) continue;
            if (e->hasOwner && !e->owner->alive) {
                Remove(e->id);
                continue;
            }
            RunListener(e->fn, args...);
            if (!*alive) return;
        }
        if (!calls.empty()) {
            std::array<Value, sizeof...(A)> boxed{ToValue(args)...};
            for (auto& call : calls) {
                InvokePersistent(call, boxed);
                if (!*alive) return;
            }
        }
    }

    std::vector<PersistentCall> persistent;

private:
    using Key = std::array<char, 32>;
    template <class C, class M>
    static Key KeyOf(C* owner, M method) {
        static_assert(sizeof(void*) + sizeof(M) <= sizeof(Key));
        Key key{};
        std::memcpy(key.data(), &owner, sizeof(void*));
        std::memcpy(key.data() + sizeof(void*), &method, sizeof(M));
        return key;
    }
    static void RunListener(const Fn& fn, A... args);

    struct Entry {
        ListenerId id = 0;
        std::shared_ptr<Life> owner;
        bool hasOwner = false;
        bool removed = false;
        std::optional<Key> key;
        Fn fn;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

void RunListenerGuarded(const std::function<void()>& call);

template <class... A>
void Event<A...>::RunListener(const Fn& fn, A... args) {
    RunListenerGuarded([&] { fn(args...); });
}

}  // namespace eng
