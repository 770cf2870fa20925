/*
 * Gives out listener ids and runs an event's two kinds of callback, with exceptions caught by
 * RunHook.
 */
#include "engine/scene/event.h"

#include "engine/base/log.h"
#include "engine/scene/component.h"
#include "engine/scene/type.h"

namespace eng {

ListenerId NextListenerId() {
    // Counting starts at 1, so no listener gets the 0 that a new entry holds by default.
    static ListenerId next = 1;
    return next++;
}

void RunListenerGuarded(const std::function<void()>& call) { RunHook("a listener", nullptr, call); }

void InvokePersistent(const PersistentCall& call, std::span<const Value> eventArgs) {
    Node* target = call.target.get();
    if (!target) return;  // the bound object is gone: nothing to call
    // Declared out here because args may point into it until the last call is done.
    std::array<Value, 1> preset;
    std::span<const Value> args = eventArgs;
    if (call.arg) {
        preset[0] = *call.arg;
        args = std::span<const Value>(preset);
    }
    // The references are collected first, since a handler may add or destroy components; those
    // gone by their turn are skipped.
    std::vector<Ref<Component>> comps;
    for (auto& c : target->components()) comps.emplace_back(c.get());
    bool received = false;
    for (auto& c : comps) {
        if (!c || !c->type()) continue;
        if (!call.component.empty() && c->type()->name != call.component) continue;
        if (!c->type()->HasHandler(call.method)) continue;
        // Set before the call, so a handler that rejects the arguments is not also reported as
        // missing.
        received = true;
        Component* comp = c.get();
        RunHook(call.method.c_str(), comp, [&] {
            if (!comp->type()->Call(comp, call.method, args))
                LogError("{}: {} does not take these arguments", call.where, call.method);
        });
    }
    if (!received) LogError("{}: no handler {} on {}", call.where, call.method, target->Path());
}

}  // namespace eng
