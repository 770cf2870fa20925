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
        auto c = dynamic_cast<const Component*>(owner);
        LogError("{} in {} of {}", e.what(), what, c && c->node() ? c->node()->Path() : std::string("?"));
    }
}

Component::~Component() {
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
    if (!node_ || !node_->activeInHierarchy() || !awoken_) return;
    if (enabled)
        RunEnable();
    else
        RunDisable();
}

void Component::RunAwake() {
    if (awoken_ || destroyed_) return;
    awoken_ = true;
    world().RegisterHooks(this);
    RunHook("Awake", this, [this] { Awake(); });
}

void Component::RunEnable() {
    if (enabledNotified_ || destroyed_) return;
    enabledNotified_ = true;
    if (!started_) world().QueueStart(this);
    RunHook("OnEnable", this, [this] { OnEnable(); });
}

void Component::RunDisable() {
    if (!enabledNotified_) return;
    enabledNotified_ = false;
    RunHook("OnDisable", this, [this] { OnDisable(); });
}

void Component::RunStart() {
    if (started_ || destroyed_ || !isActiveAndEnabled()) return;
    started_ = true;
    RunHook("Start", this, [this] { Start(); });
}

void Component::RunDestroy() {
    if (destroyed_) return;
    if (enabledNotified_) RunDisable();
    destroyed_ = true;
    world().StopAll(this);
    world().CancelDelays(this, nullptr);
    if (awoken_) RunHook("OnDestroy", this, [this] { OnDestroy(); });
}

RoutineId Component::StartRoutine(Routine routine) { return world().Start(this, std::move(routine)); }
void Component::StopRoutine(RoutineId id) { world().Stop(id); }
void Component::StopAllRoutines() { world().StopAll(this); }

void Component::Invoke(const std::string& method, float delay) {
    world().Delay(this, delay, method, [this, method] {
        if (!type_ || !type_->HasHandler(method)) {
            LogError("Trying to Invoke method: {} couldn't be called.", method);
            return;
        }
        type_->Call(this, method, {});
    });
}

void Component::CancelInvoke() { world().CancelDelays(this, nullptr); }
void Component::CancelInvoke(const std::string& method) { world().CancelDelays(this, &method); }
bool Component::IsInvoking(const std::string& method) const { return world().HasDelay(this, method); }

void Component::DelayCall(float delay, std::function<void()> fn) { world().Delay(this, delay, {}, std::move(fn)); }

}  // namespace eng
