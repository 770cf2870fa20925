#pragma once
// Behaviour attached to a node. The world calls the hooks in the frame's fixed order; a
// component declares its fields and handlers once, in a static Describe (see type.h).
#include <functional>
#include <string>

#include "engine/scene/node.h"
#include "engine/scene/routine.h"

namespace eng {

struct TypeInfo;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    Node* node() const { return node_; }
    const std::string& name() const { return node_->name(); }
    World& world() const { return node_->world(); }
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return enabled_ && node_ && node_->activeInTree() && !destroyed_; }
    const TypeInfo* type() const { return type_; }

    template <class T>
    T* Get() const {
        return node_->Get<T>();
    }

    // Routines belong to this component: they stop with StopAllRoutines, when the node is
    // deactivated and when the component is destroyed.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // Calls the handler of that name on this component after delay seconds (scaled time).
    void CallLater(const std::string& method, float delay);
    void CancelCalls();
    void CancelCalls(const std::string& method);
    bool IsCallPending(const std::string& method) const;
    // Runs fn after delay seconds (scaled time), unless this component is gone by then.
    void DelayCall(float delay, std::function<void()> fn);

    // Hooks. OnFirstFrame runs on the first frame after the component was enabled.
    virtual void OnWake() {}
    virtual void OnEnabled() {}
    virtual void OnFirstFrame() {}
    virtual void OnPhysicsStep() {}
    virtual void OnFrame() {}
    virtual void OnLateFrame() {}
    virtual void OnDisabled() {}
    virtual void OnDestroyed() {}
    virtual void OnFocusChanged(bool /*focused*/) {}
    virtual void OnPauseChanged(bool /*paused*/) {}

    // Used by the node, the world and the registry.
    void Attach(Node* node, const TypeInfo* type);
    bool awoken() const { return awoken_; }
    bool started() const { return started_; }
    bool destroyed() const { return destroyed_; }
    void RunWake();
    void RunEnabled();
    void RunDisabled();
    void RunStart();
    void RunDestroy();
    size_t hookSlot = SIZE_MAX;

private:
    Node* node_ = nullptr;
    const TypeInfo* type_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledNotified_ = false;
    bool destroyed_ = false;
};

template <class T>
T* Node::Get() const {
    for (auto& c : components_)
        if (auto t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Node::GetAll() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (auto t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
void Node::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !activeInTree_) return;
    for (auto& c : components_) {
        if (auto t = dynamic_cast<T*>(c.get())) {
            out.push_back(t);
            if (firstOnly) return;
        }
    }
    for (auto& child : children_) {
        child->CollectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
T* Node::FindBelow(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> Node::FindAllBelow(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, false);
    return out;
}

template <class T>
T* Node::FindAbove() const {
    for (const Node* n = this; n; n = n->parent_)
        if (auto t = n->Get<T>()) return t;
    return nullptr;
}

// Runs fn as a hook: an exception (an empty reference, say) is logged and ends only this call.
void RunHook(const char* what, const Object* owner, const std::function<void()>& fn);

}  // namespace eng
