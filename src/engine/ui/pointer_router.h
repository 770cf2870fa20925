#pragma once
// Routes the pointer to UI graphics and to whatever else adds hits (world colliders).
//
// A press raycasts the graphics under the pointer, front first (canvas sorting, then
// hierarchy order), and captures, for each kind of event, the nearest node upwards that
// handles it. Every enabled handler on a captured node hears the events of that press, even
// after the node is reparented. The drag begins after 10 px, or at once when a handler of the
// press set `dragging`; drag events come only on movement. At the release: up, then click
// (only when released over the node that took the press), then the end of the drag.
// Losing focus releases without a click.
#include <map>
#include <vector>

#include "engine/ui/pointer.h"

namespace eng {
class Renderable;
class World;
}  // namespace eng

namespace eng::ui {

// Adds hits of things outside the UI (2D colliders) to every raycast.
// Where each drawn thing stood in this pass's drawing order, so that a world object hit by its
// collider ties with UI elements as its renderer is drawn.
using DrawSequence = std::map<const Renderable*, uint32_t>;

class WorldHits {
public:
    virtual ~WorldHits() = default;
    virtual void Collect(vec2 screen, vec3 worldPoint, const DrawSequence& sequence, std::vector<PointerHit>& out) = 0;
};

class PointerRouter {
public:
    explicit PointerRouter(World& world);
    // Made on first use (the first canvas makes it).
    static PointerRouter& Of(World& world);
    // None when the world has no UI.
    static PointerRouter* Find(World& world);

    // Everything under a screen point (bottom-left pixels), front first.
    std::vector<PointerHit> AllHits(vec2 screen) const;
    PointerHit Hit(vec2 screen) const;
    // Whether a UI graphic is under the pointer, or under any finger while fingers are down.
    bool IsPointerOverUI() const;

    // Where a finger can touch node: a point of its rectangle (the centre first), on the
    // screen, whose front hit is the node or one below it. When there is none, blocker is what
    // is in the way at the centre (empty when the centre is off screen or hits nothing).
    struct Reach {
        bool reachable = false;
        vec2 screen{0};  // bottom-left pixels
        Ref<Node> blocker;
    };
    Reach FindReach(Node* node) const;

    void AddWorldHits(WorldHits* source);
    void RemoveWorldHits(WorldHits* source);

    bool pressed() const { return pressed_; }
    const PointerData& pointer() const { return data_; }
    float dragThreshold = 10;  // design pixels, so a dense screen needs as long a move as any other

private:
    void Process();
    void Press(vec2 position);
    void Move(vec2 position);
    void Release(bool cancelled);
    void Scroll(vec2 position, vec2 delta);
    void UpdateHover(Node* target);

    World& world_;
    std::vector<WorldHits*> worldHits_;
    PointerData data_;
    bool pressed_ = false;
    Ref<Node> downNode_, upNode_, clickNode_, dragNode_;
    std::vector<Ref<Node>> hovered_;
    Ref<Node> lastClickNode_;
    double lastClickTime_ = -1;
};

// The point of the node's plane under a screen point, in the node's units; false when the
// node is scaled to 0 or seen edge on.
bool ScreenToLocal(const Node* node, vec2 screen, vec2& local);

// False when the world has no UI.
bool IsPointerOverUI(World& world);
bool IsPointerOverUI();

}  // namespace eng::ui
