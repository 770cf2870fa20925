#pragma once
// A node of the scene tree: name, tag, layer, activity, a transform (with an optional UI
// rectangle) and the components that give it behaviour.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/object.h"
#include "engine/scene/ref.h"
#include "engine/scene/value.h"

namespace eng {

class Component;
class Scene;
class World;

// Anchors, pivot and size of a UI element, in the units of its canvas (1 unit = 0.01 world).
struct RectData {
    vec2 anchorMin{0.5f, 0.5f};
    vec2 anchorMax{0.5f, 0.5f};
    vec2 pivot{0.5f, 0.5f};
    vec2 sizeOffset{100, 100};
    vec2 anchorOffset{0, 0};
};

enum class Receiver { Required, Optional };

// The component templates below are defined in component.h.
class Node final : public Object {
public:
    // A new root node of the world's active scene, or a child of parent.
    static Node* Create(std::string name, Node* parent = nullptr);
    ~Node() override;

    // Identity
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    Scene* scene() const;
    World& world() const { return *world_; }

    // Hierarchy
    Node* parent() const { return parent_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Node* child(int i) const { return i >= 0 && i < childCount() ? children_[i].get() : nullptr; }
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    // keepWorld keeps the world pose; otherwise the local values stay. nullptr makes a root.
    void SetParent(Node* parent, bool keepWorld = true);
    int siblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    bool IsChildOf(const Node* ancestor) const;
    // "A/B/C" below this node, active or not.
    Node* Find(std::string_view path) const;
    // The first descendant of that name, depth first, in hierarchy order.
    Node* FindDeep(std::string_view name, bool includeInactive = true) const;
    std::string Path() const;

    // Activity
    bool activeItself() const { return activeItself_; }
    bool activeInTree() const { return activeInTree_; }
    void Activate(bool active);

    // Components
    template <class T, class... A>
    T* Add(A&&... args) {
        return static_cast<T*>(Add(std::make_unique<T>(std::forward<A>(args)...)));
    }
    Component* Add(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    template <class T>
    T* Get() const;
    template <class T>
    std::vector<T*> GetAll() const;
    template <class T>
    T* FindBelow(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindAllBelow(bool includeInactive = false) const;
    template <class T>
    T* FindAbove() const;

    // Transform. Angles are Euler degrees, applied z, then x, then y.
    vec3 localPosition() const;
    void SetLocalPosition(vec3 p);
    vec3 localAngles() const { return localEuler_; }
    void SetLocalAngles(vec3 e);
    vec3 localScale() const { return localScale_; }
    void SetLocalScale(vec3 s);
    vec3 position() const;
    void SetPosition(vec3 p);
    vec3 angles() const;
    void SetAngles(vec3 e);
    vec3 worldScale() const;
    const mat4& localToWorld() const;
    mat4 worldToLocal() const;
    vec3 ToWorldPoint(vec3 p) const;
    vec3 ToLocalPoint(vec3 p) const;

    // UI rectangle; nodes without one act as a zero-size rectangle at their origin.
    bool hasRect() const { return rect_ != nullptr; }
    RectData& rect();  // adds one when missing
    const RectData* rectData() const { return rect_.get(); }
    vec2 anchorOffset() const { return rect_ ? rect_->anchorOffset : vec2(localPosition_); }
    void SetAnchorOffset(vec2 p);
    vec2 sizeOffset() const { return rect_ ? rect_->sizeOffset : vec2(0); }
    void SetSizeOffset(vec2 s);
    void SetAnchors(vec2 min, vec2 max);
    void SetPivot(vec2 pivot);
    // The rectangle in local units, relative to the pivot (x, y is the lower left corner).
    Rect localRect() const;
    vec2 rectSize() const { return localRect().size(); }
    // The four world corners: lower left, upper left, upper right, lower right.
    void WorldCorners(vec3 out[4]) const;

    // Messages by name go to every component of this node (see Type).
    bool Message(const std::string& name, const Value& arg = {}, Receiver receiver = Receiver::Required);
    bool MessageUpwards(const std::string& name, const Value& arg = {}, Receiver receiver = Receiver::Required);
    bool MessageDown(const std::string& name, const Value& arg = {}, Receiver receiver = Receiver::Required);

    // Used by the world and the scene loader.
    Node(World& world, std::string name);
    void AttachToScene(Scene* scene) { scene_ = scene; }
    void AttachChild(std::unique_ptr<Node> child, int index = -1);
    std::unique_ptr<Node> DetachChild(Node* child);
    void RemoveComponent(Component* component);
    void MarkDestroying() { destroying_ = true; }
    bool destroying() const { return destroying_; }
    void UpdateActiveInTree();

private:
    friend class World;
    void MarkDirty() const;
    vec2 AnchorReference() const;
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    World* world_;
    Scene* scene_ = nullptr;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeItself_ = true;
    bool activeInTree_ = false;
    bool destroying_ = false;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    vec3 localPosition_{0};
    vec3 localEuler_{0};
    vec3 localScale_{1};
    std::unique_ptr<RectData> rect_;
    mutable mat4 world_matrix_{1};
    mutable bool dirty_ = true;
};

// Destroys a node or a component at the end of this frame, or after delay seconds (scaled time).
void Destroy(Object* object, float delay = 0);
// Destroys at once; for loaders and tests, never from inside a hook of the object itself.
void DestroyNow(Object* object);

}  // namespace eng
