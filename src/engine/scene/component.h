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
    bool isActiveAndEnabled() const { return enabled_ && node_ && node_->activeInHierarchy() && !destroyed_; }
    const TypeInfo* type() const { return type_; }

    template <class T>
    T* GetComponent() const {
        return node_->GetComponent<T>();
    }

    // Routines belong to this component: they stop with StopAllRoutines, when the node is
    // deactivated and when the component is destroyed.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // Calls the handler of that name on this component after delay seconds (scaled time).
    void Invoke(const std::string& method, float delay);
    void CancelInvoke();
    void CancelInvoke(const std::string& method);
    bool IsInvoking(const std::string& method) const;
    // Runs fn after delay seconds (scaled time), unless this component is gone by then.
    void DelayCall(float delay, std::function<void()> fn);

    // Hooks. Start runs on the first frame after the component was enabled.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}

    // Used by the node, the world and the registry.
    void Attach(Node* node, const TypeInfo* type);
    bool awoken() const { return awoken_; }
    bool started() const { return started_; }
    bool destroyed() const { return destroyed_; }
    void RunAwake();
    void RunEnable();
    void RunDisable();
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
T* Node::GetComponent() const {
    for (auto& c : components_)
        if (auto t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Node::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (auto t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
void Node::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !activeInHierarchy_) return;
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
T* Node::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> Node::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, false);
    return out;
}

template <class T>
T* Node::GetComponentInParent() const {
    for (const Node* n = this; n; n = n->parent_)
        if (auto t = n->GetComponent<T>()) return t;
    return nullptr;
}

// Runs fn as a hook: an exception (an empty reference, say) is logged and ends only this call.
void RunHook(const char* what, const Object* owner, const std::function<void()>& fn);

}  // namespace eng
