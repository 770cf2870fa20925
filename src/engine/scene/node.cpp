/*
 * Keeps the node tree together with its active state, cached world matrices, anchored rectangles
 * and message delivery. A node is owned by its parent's child list or, as a root, by a scene.
 * Transform setters only mark a subtree dirty, and the matrix is rebuilt on the next read, parents
 * first. Active state also flows downward, each node working out its own from its parent's. Hooks
 * and handlers may change the tree while they run, so the loops that call them walk copied lists
 * of Refs and test each entry before using it.
 */
#include "engine/scene/node.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/base/log.h"
#include "engine/scene/component.h"
#include "engine/scene/type.h"
#include "engine/scene/world.h"

namespace eng {

Node::Node(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

Node::~Node() {
    // Components go before children are released, so their hooks never see half a tree.
    components_.clear();
    children_.clear();
}

Node* Node::Create(std::string name, Node* parent) {
    World& world = World::Current();
    auto node = std::make_unique<Node>(world, std::move(name));
    Node* raw = node.get();
    if (parent) {
        parent->AttachChild(std::move(node));
    } else {
        world.targetScene()->AddRoot(std::move(node));
        // AttachChild refreshes the active state itself, so only the root branch has to do it
        // here.
        raw->UpdateActiveInTree();
    }
    return raw;
}

// Only a root carries scene_, so the answer comes from the top of the chain. It is nullptr for a
// detached subtree.
Scene* Node::scene() const {
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    return n->scene_;
}

void Node::AttachChild(std::unique_ptr<Node> child, int index) {
    Node* raw = child.get();
    raw->parent_ = this;
    raw->scene_ = nullptr;
    // An index outside 0..childCount, such as -1, appends.
    if (index < 0 || index > childCount()) index = childCount();
    children_.insert(children_.begin() + index, std::move(child));
    // Both calls read parent_ or what hangs below it, so they must follow the linking above. The
    // cached matrices of the subtree still belong to the old place.
    raw->MarkDirty();
    raw->UpdateActiveInTree();
}

// Ownership passes to the caller, or nullptr comes back if the node is not a direct child. Active
// state and matrices are not refreshed here; that happens when the node is attached again.
std::unique_ptr<Node> Node::DetachChild(Node* child) {
    for (size_t i = children_.size(); i-- > 0;) {
        if (children_[i].get() == child) {
            auto owned = std::move(children_[i]);
            children_.erase(children_.begin() + static_cast<long>(i));
            owned->parent_ = nullptr;
            return owned;
        }
    }
    return nullptr;
}

void Node::SetParent(Node* parent, bool keepWorld) {
    if (parent == parent_ && (parent || scene_)) return;
    // The walk starts at the new parent itself, so making a node its own parent is refused too. A
    // cycle would make every upward loop endless.
    for (Node* p = parent; p; p = p->parent_)
        if (p == this) {
            LogError("cannot make {} a child of its own descendant", name_);
            return;
        }
    // The world pose and the home scene depend on the parent chain, so they must be read before
    // the node is detached.
    vec3 worldPos = position();
    vec3 worldEuler = angles();
    vec3 scaleBefore = worldScale();
    Scene* home = scene();
    std::unique_ptr<Node> self;
    if (parent_) {
        self = parent_->DetachChild(this);
    } else if (home) {
        self = home->RemoveRoot(this);
    }
    // A node held by neither a parent nor a scene has no owner to take it from, so it stays as it
    // is.
    if (!self) return;
    if (parent) {
        parent->AttachChild(std::move(self));
    } else {
        Scene* target = home ? home : world_->targetScene();
        target->AddRoot(std::move(self));
        MarkDirty();
        UpdateActiveInTree();
    }
    if (keepWorld) {
        SetPosition(worldPos);
        vec3 parentEuler = parent ? parent->angles() : vec3(0);
        // World angles are per-axis sums along the chain, so the local part is a difference: world
        // 90 under a parent at 30 gives 60.
        SetLocalAngles(worldEuler - parentEuler);
        vec3 parentScale = parent ? parent->worldScale() : vec3(1);
        vec3 s = localScale_;
        // World scale 2 under a parent scale of 4 gives local 0.5. An axis on which the parent is
        // scaled to almost zero keeps its local scale, which avoids dividing by zero.
        for (int i = 0; i < 3; ++i)
            if (std::abs(parentScale[i]) > 1e-8f) s[i] = scaleBefore[i] / parentScale[i];
        SetLocalScale(s);
    }
}

int Node::siblingIndex() const {
    if (parent_) {
        for (int i = 0; i < parent_->childCount(); ++i)
            if (parent_->children_[i].get() == this) return i;
        return 0;
    }
    // 0 is also the answer for a node with neither parent nor scene.
    return scene_ ? scene_->IndexOf(this) : 0;
}

void Node::SetSiblingIndex(int index) {
    if (!parent_) {
        if (scene_) scene_->MoveRoot(this, index);
        return;
    }
    int current = siblingIndex();
    auto owned = std::move(parent_->children_[current]);
    parent_->children_.erase(parent_->children_.begin() + current);
    // The limit is taken after the removal, so index is the final position: moving A to 2 in A, B,
    // C leaves two children, and inserting at 2 gives B, C, A.
    index = std::clamp(index, 0, parent_->childCount());
    parent_->children_.insert(parent_->children_.begin() + index, std::move(owned));
}

// A node counts as a child of itself, and a null ancestor gives false.
bool Node::IsChildOf(const Node* ancestor) const {
    for (const Node* n = this; n; n = n->parent_)
        if (n == ancestor) return true;
    return false;
}

Node* Node::Find(std::string_view path) const {
    const Node* n = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        // Empty parts are skipped, so leading and doubled slashes have no effect, and an empty
        // path returns this node.
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            n = n->parent_;
            if (!n) return nullptr;
            continue;
        }
        const Node* next = nullptr;
        // Among siblings with the same name the first wins. Inactive nodes are found as well.
        for (auto& c : n->children_)
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        n = next;
    }
    return const_cast<Node*>(n);
}

Node* Node::FindDeep(std::string_view name, bool includeInactive) const {
    for (auto& c : children_) {
        // An inactive child hides its whole subtree. The search goes depth first, so a match deep
        // under the first child comes before a direct match on the second.
        if (!includeInactive && !c->activeItself_) continue;
        if (c->name_ == name) return c.get();
        if (Node* found = c->FindDeep(name, includeInactive)) return found;
    }
    return nullptr;
}

std::string Node::Path() const { return parent_ ? parent_->Path() + "/" + name_ : name_; }

void Node::Activate(bool active) {
    if (activeItself_ == active) return;
    activeItself_ = active;
    // Under an inactive parent only the flag changes; the hooks wait until the parent becomes
    // active.
    UpdateActiveInTree();
}

void Node::UpdateActiveInTree() {
    // Having a parent is enough here, because the parent's activeInTree_ below already reflects
    // whether it is in a scene.
    bool inScene = parent_ ? true : scene_ != nullptr;
    bool now = activeItself_ && inScene && !destroying_ && (parent_ ? parent_->activeInTree_ : true);
    if (now == activeInTree_) return;
    // The flag is set before any hook runs. If a hook flips the state again, the nested call does
    // its own full pass and this one stops when it sees that activeInTree_ no longer equals now.
    activeInTree_ = now;
    Ref<Node> self(this);
    std::vector<Ref<Component>> comps;
    comps.reserve(components_.size());
    for (auto& c : components_) comps.emplace_back(c.get());
    for (auto& c : comps) {
        if (!c || !self || activeInTree_ != now) break;
        if (now) {
            // A component that is already awoken gets only the enabled hook. RunWake may remove
            // the component, hence the second test of c.
            if (!c->awoken()) c->RunWake();
            if (c && c->enabled()) c->RunEnabled();
        } else {
            if (c->enabled()) c->RunDisabled();
            world_->StopAll(c.get());
        }
    }
    // Children follow only after this node's own components, so a parent's hooks run before those
    // of its children.
    if (!self || activeInTree_ != now) return;
    std::vector<Ref<Node>> kids;
    kids.reserve(children_.size());
    for (auto& c : children_) kids.emplace_back(c.get());
    // A child that a hook moved elsewhere was already updated by its new parent.
    for (auto& k : kids)
        if (k && k->parent_ == this) k->UpdateActiveInTree();
}

Component* Node::Add(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // typeid on the dereferenced pointer gives the dynamic type, so the derived class is looked
    // up, not Component.
    const TypeInfo* type = TypeRegistry::Instance().Find(std::type_index(typeid(*raw)));
    raw->Attach(this, type);
    components_.push_back(std::move(component));
    // On an inactive node the hooks wait for UpdateActiveInTree.
    if (activeInTree_) {
        Ref<Component> ref(raw);
        raw->RunWake();
        if (ref && raw->enabled()) raw->RunEnabled();
    }
    return raw;
}

void Node::RemoveComponent(Component* component) {
    for (size_t i = 0; i < components_.size(); ++i) {
        if (components_[i].get() == component) {
            // The component leaves the list before it is destroyed, so its destructor sees a node
            // that no longer holds it.
            auto owned = std::move(components_[i]);
            components_.erase(components_.begin() + static_cast<long>(i));
            return;
        }
    }
}

// Transform -----------------------------------------------------------------

vec2 Node::AnchorReference() const {
    // The point in the parent's rectangle from which anchorOffset is measured; between spread
    // anchors the pivot picks the place. A parent rectangle at (-100, -50) sized 200 by 100 with
    // both anchors at (1, 1) gives (100, 50).
    if (!rect_ || !parent_ || !parent_->rect_) return vec2(0);
    Rect pr = parent_->localRect();
    vec2 anchor = rect_->anchorMin + (rect_->anchorMax - rect_->anchorMin) * rect_->pivot;
    return vec2(pr.x, pr.y) + pr.size() * anchor;
}

vec3 Node::localPosition() const {
    // With a rectangle, x and y come from the anchors and only z is read from localPosition_.
    if (!rect_) return localPosition_;
    return vec3(AnchorReference() + rect_->anchorOffset, localPosition_.z);
}

void Node::SetLocalPosition(vec3 p) {
    if (rect_) {
        // The inverse of localPosition: the offset is what remains after the anchor point is
        // subtracted.
        rect_->anchorOffset = vec2(p) - AnchorReference();
        localPosition_.z = p.z;
    } else {
        localPosition_ = p;
    }
    MarkDirty();
}

void Node::SetLocalAngles(vec3 e) {
    localEuler_ = e;
    MarkDirty();
}

void Node::SetLocalScale(vec3 s) {
    localScale_ = s;
    MarkDirty();
}

const mat4& Node::localToWorld() const {
    if (dirty_) {
        mat4 local = glm::translate(mat4(1), localPosition());
        // A point is scaled first, then turned about z, x and y, and moved last, since the
        // matrices apply from right to left.
        if (localEuler_.y != 0) local = glm::rotate(local, glm::radians(localEuler_.y), vec3(0, 1, 0));
        if (localEuler_.x != 0) local = glm::rotate(local, glm::radians(localEuler_.x), vec3(1, 0, 0));
        if (localEuler_.z != 0) local = glm::rotate(local, glm::radians(localEuler_.z), vec3(0, 0, 1));
        local = glm::scale(local, localScale_);
        // The parent is brought up to date first, so a clean node has only clean ancestors.
        // MarkDirty depends on this.
        world_matrix_ = parent_ ? parent_->localToWorld() * local : local;
        dirty_ = false;
    }
    return world_matrix_;
}

mat4 Node::worldToLocal() const { return glm::inverse(localToWorld()); }

vec3 Node::ToWorldPoint(vec3 p) const { return vec3(localToWorld() * vec4(p, 1)); }

// The determinant is the product of the axis scales, so a zero on one axis is enough to fail,
// while a uniform 0.001 gives 1e-9 and passes.
static bool Invertible(const mat4& m) { return std::abs(glm::determinant(glm::mat3(m))) > 1e-12f; }

vec3 Node::ToLocalPoint(vec3 p) const {
    const mat4& m = localToWorld();
    // A flattened matrix has no inverse, so the result is the origin instead of infinities.
    if (!Invertible(m)) return vec3(0);
    return vec3(glm::inverse(m) * vec4(p, 1));
}

vec3 Node::position() const { return vec3(localToWorld()[3]); }

void Node::SetPosition(vec3 p) {
    if (!parent_) {
        SetLocalPosition(p);
        return;
    }
    const mat4& pm = parent_->localToWorld();
    if (!Invertible(pm)) return;  // under a zero scale the local pose is kept
    SetLocalPosition(vec3(glm::inverse(pm) * vec4(p, 1)));
}

vec3 Node::angles() const {
    vec3 e = localEuler_;
    for (Node* p = parent_; p; p = p->parent_) e += p->localEuler_;
    return e;
}

void Node::SetAngles(vec3 e) { SetLocalAngles(parent_ ? e - parent_->angles() : e); }

vec3 Node::worldScale() const {
    vec3 s = localScale_;
    for (Node* p = parent_; p; p = p->parent_) s *= p->localScale_;
    return s;
}

void Node::MarkDirty() const {
    // A dirty node has only dirty descendants, so the walk can stop here. Clearing dirty_ on a
    // child without its ancestors would leave stale matrices.
    if (dirty_) return;
    dirty_ = true;
    for (auto& c : children_) c->MarkDirty();
}

// Rectangle -----------------------------------------------------------------

RectData& Node::rect() {
    if (!rect_) {
        // The position is saved and set again so that the node does not move when it gains a
        // rectangle: at (120, 50) with an anchor point of (100, 50) the offset becomes (20, 0).
        vec3 lp = localPosition_;
        rect_ = std::make_unique<RectData>();
        SetLocalPosition(lp);
    }
    return *rect_;
}

void Node::SetAnchorOffset(vec2 p) {
    // Unlike the setters for size, anchors and pivot, this one does not create a rectangle.
    if (!rect_) {
        SetLocalPosition(vec3(p, localPosition_.z));
        return;
    }
    rect_->anchorOffset = p;
    MarkDirty();
}

void Node::SetSizeOffset(vec2 s) {
    rect().sizeOffset = s;
    MarkDirty();
}

void Node::SetAnchors(vec2 min, vec2 max) {
    // rect() creates the data if needed, which is why rect_ can be used directly on the next line.
    rect().anchorMin = min;
    rect_->anchorMax = max;
    MarkDirty();
}

void Node::SetPivot(vec2 pivot) {
    // The offsets stay as they are, so a new pivot can shift the node. Children anchored to this
    // rectangle shift too, and MarkDirty reaches them.
    rect().pivot = pivot;
    MarkDirty();
}

Rect Node::localRect() const {
    if (!rect_) return {};
    vec2 parentSize(0);
    if (parent_ && parent_->rect_) parentSize = parent_->localRect().size();
    // Anchors set the share of the parent's size and sizeOffset is added: width 200 with anchors 0
    // to 1 and offset -20 gives 180, and a pivot of 0.5 puts the left edge at -90. A parent
    // without a rectangle counts as size 0.
    vec2 size = parentSize * (rect_->anchorMax - rect_->anchorMin) + rect_->sizeOffset;
    return {-rect_->pivot.x * size.x, -rect_->pivot.y * size.y, size.x, size.y};
}

void Node::WorldCorners(vec3 out[4]) const {
    Rect r = localRect();
    // The corners go round the outline, so neighbours in the array share an edge.
    out[0] = ToWorldPoint({r.xMin(), r.yMin(), 0});
    out[1] = ToWorldPoint({r.xMin(), r.yMax(), 0});
    out[2] = ToWorldPoint({r.xMax(), r.yMax(), 0});
    out[3] = ToWorldPoint({r.xMax(), r.yMin(), 0});
}

// Messages ------------------------------------------------------------------

bool Node::Message(const std::string& name, const Value& arg, Receiver receiver) {
    bool received = false;
    // An inactive node receives nothing, which counts as not received. A component's enabled state
    // is not tested.
    if (activeInTree_) {
        std::vector<Ref<Component>> comps;
        for (auto& c : components_) comps.emplace_back(c.get());
        // The span points into args, so the array must outlive the loop. An empty arg calls the
        // handler with no arguments rather than with one empty value.
        std::array<Value, 1> args{arg};
        std::span<const Value> span = arg.empty() ? std::span<const Value>() : std::span<const Value>(args);
        for (auto& c : comps) {
            if (!c) continue;
            const TypeInfo* type = c->type();
            if (!type || !type->HasHandler(name)) continue;
            received = true;
            Component* target = c.get();
            RunHook(name.c_str(), target, [&] { type->Call(target, name, span); });
        }
    }
    if (!received && receiver == Receiver::Required) LogError("no handler {} on {}", name, Path());
    return received;
}

bool Node::MessageUpwards(const std::string& name, const Value& arg, Receiver receiver) {
    bool received = false;
    // Each level is asked as Optional so that a missing handler is logged once, for the whole
    // chain. A handler found lower down does not stop the climb.
    for (Node* n = this; n; n = n->parent_) received |= n->Message(name, arg, Receiver::Optional);
    if (!received && receiver == Receiver::Required) LogError("no handler {} on {}", name, Path());
    return received;
}

bool Node::MessageDown(const std::string& name, const Value& arg, Receiver receiver) {
    bool received = Message(name, arg, Receiver::Optional);
    // The children are listed after this node's own handlers have run, so changes made by those
    // handlers are taken into account.
    std::vector<Ref<Node>> kids;
    for (auto& c : children_) kids.emplace_back(c.get());
    for (auto& k : kids)
        if (k) received |= k->MessageDown(name, arg, Receiver::Optional);
    if (!received && receiver == Receiver::Required) LogError("no handler {} on {}", name, Path());
    return received;
}

void Destroy(Object* object, float delay) {
    // A null object is ignored.
    if (object) World::Current().Destroy(object, delay);
}

void DestroyNow(Object* object) {
    if (object) World::Current().DestroyNow(object);
}

}  // namespace eng
