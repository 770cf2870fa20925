/*
 * Takes a component through its life and runs each hook through RunHook, so that one failing hook
 * does not stop the caller. The flags make the order hold: wake and first frame happen at most
 * once, while enabled and disabled alternate. Routines and delayed calls are passed to the world
 * with this component as their owner, which lets them be cancelled together.
 */
#include "engine/scene/component.h"

#include "engine/base/log.h"
#include "engine/scene/type.h"
#include "engine/scene/world.h"

namespace eng {

void RunHook(const char* what, const Object* owner, const std::function<void()>& fn) {
    try {
        fn();
    } catch (const RefError& e) {
        auto c = dynamic_cast<const Component*>(owner);
        LogError("{} in {} of {}", e.what(), what, c && c->node() ? c->node()->Path() : std::string("?"));
    } catch (const std::exception& e) {
        // The path is logged only for an owner that is a component on a node; otherwise "?" stands
        // in for it.
        auto c = dynamic_cast<const Component*>(owner);
        LogError("{} in {} of {}", e.what(), what, c && c->node() ? c->node()->Path() : std::string("?"));
    }
}

Component::~Component() {
    // This also covers a component that is deleted without RunDestroy having run.
    if (node_) {
        World& w = node_->world();
        w.StopAll(this);
        w.CancelDelays(this, nullptr);
        w.UnregisterHooks(this);
    }
}

void Component::Attach(Node* node, const TypeInfo* type) {
    node_ = node;
    type_ = type;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before waking or under an inactive node only the flag changes, and no hook runs.
    if (!node_ || !node_->activeInTree() || !awoken_) return;
    if (enabled)
        RunEnabled();
    else
        RunDisabled();
}

void Component::RunWake() {
    if (awoken_ || destroyed_) return;
    // The flag is set before the hook, so a nested call returns at once instead of waking it
    // twice.
    awoken_ = true;
    world().RegisterHooks(this);
    RunHook("OnWake", this, [this] { OnWake(); });
}

void Component::RunEnabled() {
    if (enabledNotified_ || destroyed_) return;
    enabledNotified_ = true;
    if (!started_) world().QueueStart(this);
    RunHook("OnEnabled", this, [this] { OnEnabled(); });
}

void Component::RunDisabled() {
    if (!enabledNotified_) return;
    enabledNotified_ = false;
    RunHook("OnDisabled", this, [this] { OnDisabled(); });
}

void Component::RunStart() {
    // The component may have been disabled since it was queued. It then stays unstarted, and the
    // next RunEnabled queues it again.
    if (started_ || destroyed_ || !isActiveAndEnabled()) return;
    started_ = true;
    RunHook("OnFirstFrame", this, [this] { OnFirstFrame(); });
}

void Component::RunDestroy() {
    if (destroyed_) return;
    // This goes before destroyed_ is set, and the clean-up follows it, so anything OnDisabled
    // starts is stopped as well.
    if (enabledNotified_) RunDisabled();
    destroyed_ = true;
    world().StopAll(this);
    world().CancelDelays(this, nullptr);
    if (awoken_) RunHook("OnDestroyed", this, [this] { OnDestroyed(); });
}

RoutineId Component::StartRoutine(Routine routine) { return world().Start(this, std::move(routine)); }
void Component::StopRoutine(RoutineId id) { world().Stop(id); }
void Component::StopAllRoutines() { world().StopAll(this); }

void Component::CallLater(const std::string& method, float delay) {
    world().Delay(this, delay, method, [this, method] {
        // The handler is looked up when the delay is over, so an unknown name is logged then and
        // not at the time of the call.
        if (!type_ || !type_->HasHandler(method)) {
            LogError("no handler {} to call later on {}", method, node()->Path());
            return;
        }
        type_->Call(this, method, {});
    });
}

void Component::CancelCalls() { world().CancelDelays(this, nullptr); }
void Component::CancelCalls(const std::string& method) { world().CancelDelays(this, &method); }
bool Component::IsCallPending(const std::string& method) const { return world().HasDelay(this, method); }

void Component::DelayCall(float delay, std::function<void()> fn) { world().Delay(this, delay, {}, std::move(fn)); }

}  // namespace eng
