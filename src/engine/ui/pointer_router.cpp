/*
 * Turns the input events of a frame into calls on UI components. Process feeds Press, Move,
 * Release and Scroll, which find what is under the pointer through Hit, the first entry of the
 * sorted list that AllHits builds with Walk. Press fills data_ and the captured nodes, Move and
 * Release work on that state and Release empties it, so one press is followed at a time. Handlers
 * run between these steps and may change the tree, so nodes are held as Ref and read again after a
 * dispatch.
 */
#include "engine/ui/pointer_router.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace eng::ui {

namespace {

// The point of the node's plane that the view's ray through worldPoint meets, in node units.
// Only the node's x and y axes matter, so a zero z scale keeps it touchable; a zero x or y
// scale (or a plane seen edge on) does not.
bool HitPlane(const Node* node, vec2 worldPoint, vec3& local, vec3& world) {
    const mat4& m = node->localToWorld();
    vec3 ax(m[0]), ay(m[1]), origin(m[3]);
    // Solves u * ax + v * ay = d in x and y by Cramer's rule. With a node at (10, 0) scaled by 2,
    // the world point (14, 6) gives d = (4, 6), det = 4 and the local point (2, 3).
    float det = ax.x * ay.y - ay.x * ax.y;
    if (std::abs(det) < 1e-12f) return false;
    vec2 d = worldPoint - vec2(origin);
    float u = (d.x * ay.y - ay.x * d.y) / det;
    float v = (ax.x * d.y - d.x * ax.y) / det;
    local = vec3(u, v, 0);
    world = vec3(worldPoint, origin.z + u * ax.z + v * ay.z);
    return true;
}

// Goes depth first, a parent before its children, and adds the graphics hit to out. The sequence
// runs on across all roots, while scope and blocked are passed by value, so what a node changes
// reaches its subtree but not its siblings.
struct Walk {
    vec2 screen;
    vec2 worldPoint;
    uint32_t sequence = 0;
    std::vector<PointerHit>* out;
    DrawSequence drawn;

    void Visit(Node* node, DrawScopeState scope, bool blocked) {
        if (!node->activeInTree()) return;
        // Scopes and groups are applied in a pass of their own first, so they also cover graphics
        // that come earlier among the same node's components.
        for (auto& c : node->components()) {
            if (!c->isActiveAndEnabled()) continue;
            if (auto s = dynamic_cast<DrawScope*>(c.get())) s->Enter(scope);
            if (auto g = dynamic_cast<UiGroup*>(c.get())) {
                if (g->ignoreOuterGroups) blocked = false;
                if (!g->blocksTouches) blocked = true;
            }
        }
        for (auto& c : node->components()) {
            auto r = dynamic_cast<Renderable*>(c.get());
            if (!r || !r->isActiveAndEnabled()) continue;
            // Each enabled renderable of an active node gets a number, touchable or not, since
            // world objects are placed by it too.
            uint32_t seq = sequence++;
            drawn[r] = seq;
            auto g = dynamic_cast<Graphic*>(r);
            if (!g || !g->takesTouches || blocked) continue;
            Test(g, scope, seq);
        }
        // By index: nothing called here changes the hierarchy.
        for (size_t i = 0; i < node->children().size(); ++i) Visit(node->children()[i].get(), scope, blocked);
    }

    void Test(Graphic* g, const DrawScopeState& scope, uint32_t seq) {
        vec3 local, world;
        Node* node = g->node();
        if (!HitPlane(node, worldPoint, local, world)) return;
        Rect r = node->localRect();
        if (local.x < r.xMin() || local.x > r.xMax() || local.y < r.yMin() || local.y > r.yMax()) return;
        if (scope.clip && !scope.clip->Contains(worldPoint)) return;
        if (!g->TakesTouchAt(screen, world)) return;
        for (auto& c : node->components()) {
            auto f = dynamic_cast<HitFilter*>(c.get());
            if (f && c->isActiveAndEnabled() && !f->TakesTouchAt(screen, world)) return;
        }
        PointerHit hit;
        hit.node = node;
        hit.graphic = g;
        hit.worldPosition = world;
        hit.sortingLayer = scope.sortingOverride ? scope.sortingLayer : DrawLayerRank(g->drawLayer);
        hit.drawOrder = scope.sortingOverride ? scope.drawOrder : g->drawOrder;
        hit.sequence = seq;
        out->push_back(hit);
    }
};

// Compares layer, then order, then sequence: a hit at layer 1, order 0 stands before one at layer
// 0, order 50.
bool InFront(const PointerHit& a, const PointerHit& b) {
    if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
    if (a.drawOrder != b.drawOrder) return a.drawOrder > b.drawOrder;
    return a.sequence > b.sequence;
}

template <class H>
bool HasHandler(const Node* node) {
    for (auto& c : node->components())
        if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) return true;
    return false;
}

template <class H>
Node* FindHandler(Node* from) {
    for (Node* n = from; n; n = n->parent())
        if (HasHandler<H>(n)) return n;
    return nullptr;
}

// Every enabled handler of kind H on the node, in component order; any of them may destroy,
// disable or reparent anything.
template <class H, class F>
void Dispatch(const Ref<Node>& node, const char* what, F&& call) {
    if (!node) return;
    // The list is copied as Refs before the first call, because a handler may add or remove
    // components and so upset a loop over the node's own list. A component destroyed or disabled
    // by an earlier handler is then skipped.
    std::vector<Ref<Component>> comps;
    for (auto& c : node->components()) comps.emplace_back(c.get());
    for (auto& c : comps) {
        if (!c || !c->isActiveAndEnabled()) continue;
        if (auto h = dynamic_cast<H*>(c.get())) RunHook(what, c.get(), [&] { call(*h); });
    }
}

}  // namespace

PointerRouter::PointerRouter(World& world) : world_(world) {
    Input::Of(world);  // its input phase runs first, so ours sees this frame's events
    world.AddSystem(Phase::Input, [this] { Process(); });
}

PointerRouter& PointerRouter::Of(World& world) { return world.Module<PointerRouter>(); }
PointerRouter* PointerRouter::Find(World& world) { return world.FindModule<PointerRouter>(); }

std::vector<PointerHit> PointerRouter::AllHits(vec2 screen) const {
    std::vector<PointerHit> out;
    const ScreenMap& view = Input::Of(world_).screen();
    Walk walk{screen, view.ScreenToWorld(screen), 0, &out, {}};
    world_.ForEachRoot([&](Node* root) { walk.Visit(root, {}, false); });
    // World sources come after the walk, since they are handed the finished drawn map.
    for (auto r : worldHits_) r->Collect(screen, vec3(walk.worldPoint, 0), walk.drawn, out);
    std::stable_sort(out.begin(), out.end(), InFront);
    return out;
}

PointerHit PointerRouter::Hit(vec2 screen) const {
    auto all = AllHits(screen);
    return all.empty() ? PointerHit{} : all.front();
}

bool PointerRouter::IsPointerOverUI() const {
    auto overUI = [&](vec2 p) {
        // Looks at the whole list, not only the front hit: a graphic behind a world object still
        // counts.
        for (auto& hit : AllHits(p))
            if (hit.graphic) return true;
        return false;
    };
    const Input& input = Input::Of(world_);
    if (input.touches().empty()) return overUI(input.pointerPosition());
    for (auto& t : input.touches())
        if (overUI(t.position)) return true;
    return false;
}

PointerRouter::Reach PointerRouter::FindReach(Node* node) const {
    Reach reach;
    if (!node || !node->activeInTree()) return reach;
    const ScreenMap& view = Input::Of(world_).screen();
    Rect r = node->localRect();
    static constexpr vec2 kSamples[] = {{0.5f, 0.5f}, {0.2f, 0.2f}, {0.8f, 0.2f}, {0.2f, 0.8f}, {0.8f, 0.8f},
                                        {0.5f, 0.2f}, {0.5f, 0.8f}, {0.2f, 0.5f}, {0.8f, 0.5f}};
    bool first = true;
    // Each sample that lies on the screen costs a whole raycast, so a call may make nine. For a
    // rectangle that starts at x = -50 with width 100, the fraction 0.2 gives x = -30.
    for (vec2 f : kSamples) {
        vec3 local(r.x + r.width * f.x, r.y + r.height * f.y, 0);
        vec2 screen = view.WorldToScreen(node->ToWorldPoint(local));
        bool onScreen = screen.x >= 0 && screen.y >= 0 && screen.x < view.size.x && screen.y < view.size.y;
        if (onScreen) {
            PointerHit hit = Hit(screen);
            Node* n = hit.node.get();
            if (n && n->IsChildOf(node)) {
                reach.reachable = true;
                reach.screen = screen;
                reach.blocker = nullptr;
                return reach;
            }
            // Only the centre sample may name the blocker; it is kept if the other eight fail and
            // cleared when one succeeds.
            if (first) reach.blocker = hit.node;
        }
        first = false;
    }
    return reach;
}

void PointerRouter::AddWorldHits(WorldHits* source) { worldHits_.push_back(source); }
void PointerRouter::RemoveWorldHits(WorldHits* source) {
    worldHits_.erase(std::remove(worldHits_.begin(), worldHits_.end(), source), worldHits_.end());
}

void PointerRouter::Process() {
    auto events = Input::Of(world_).frameEvents();
    for (auto& e : events) {
        switch (e.phase) {
            case PointerPhase::Down:
                // A second Down before the Up ends the first press as cancelled: its release, and
                // the end of a running drag, are still sent, but no tap.
                if (pressed_) Release(true);
                Press(e.position);
                break;
            case PointerPhase::Move:
                if (pressed_) Move(e.position);
                break;
            case PointerPhase::Up:
                if (pressed_) Release(false);
                break;
            case PointerPhase::Cancel:
                if (pressed_) Release(true);
                break;
            case PointerPhase::Scroll:
                Scroll(e.position, e.scroll);
                break;
        }
    }
}

// The chain holds the target and its ancestors, and only the difference from the last chain is
// told. Moving from one button to its sibling sends out to the first and then in to the second,
// while their shared parent hears nothing. A null target sends out to the whole old chain.
void PointerRouter::UpdateHover(Node* target) {
    std::vector<Ref<Node>> chain;
    for (Node* n = target; n; n = n->parent()) chain.emplace_back(n);
    auto contains = [](const std::vector<Ref<Node>>& list, const Ref<Node>& n) {
        return std::find(list.begin(), list.end(), n) != list.end();
    };
    auto old = hovered_;
    hovered_ = chain;
    data_.pointerOver = target;
    for (auto& n : old)
        if (n && !contains(chain, n))
            Dispatch<PointerOutHandler>(n, "OnPointerOut", [&](PointerOutHandler& h) { h.OnPointerOut(data_); });
    for (auto& n : chain)
        if (n && !contains(old, n))
            Dispatch<PointerInHandler>(n, "OnPointerIn", [&](PointerInHandler& h) { h.OnPointerIn(data_); });
}

void PointerRouter::Scroll(vec2 position, vec2 delta) {
    // A separate PointerData keeps a scroll in the middle of a press from overwriting data_.
    PointerData data;
    data.position = data.pressedAt = position;
    data.scrollDelta = delta;
    data.currentHit = Hit(position);
    data.worldPosition = vec3(Input::Of(world_).screen().ScreenToWorld(position), 0);
    Ref<Node> target = FindHandler<ScrollHandler>(data.currentHit.node.get());
    Dispatch<ScrollHandler>(target, "OnScroll", [&](ScrollHandler& h) { h.OnScroll(data); });
}

void PointerRouter::Press(vec2 position) {
    const ScreenMap& view = Input::Of(world_).screen();
    data_ = PointerData{};
    data_.position = data_.pressedAt = position;
    data_.worldPosition = vec3(view.ScreenToWorld(position), 0);
    data_.clickable = true;
    data_.currentHit = data_.pressHit = Hit(position);
    pressed_ = true;
    UpdateHover(data_.currentHit.node.get());
    // The pointer-in handlers may have destroyed what was hit: read it again through its Ref.
    Node* hit = data_.currentHit.node.get();

    // Each kind of event is captured on its own, so a button inside a list can take the tap while
    // the list takes the drag. A node above with a DragMoveHandler wins over a nearer one that has
    // only a DragBeginHandler.
    downNode_ = FindHandler<PressHandler>(hit);
    upNode_ = FindHandler<ReleaseHandler>(hit);
    clickNode_ = FindHandler<TapHandler>(hit);
    dragNode_ = FindHandler<DragMoveHandler>(hit);
    if (!dragNode_) dragNode_ = FindHandler<DragBeginHandler>(hit);
    data_.pressedNode = downNode_ ? downNode_ : clickNode_;
    data_.draggedNode = dragNode_;

    double now = world_.time().realTime;
    // Measured from the release of the last tap to this press: after a tap at realTime 5.0, a
    // press on the same node at 5.2 counts 2 and one at 5.4 counts 1. A third quick tap counts 2
    // again.
    data_.tapCount = (clickNode_ && clickNode_ == lastClickNode_ && now - lastClickTime_ < 0.3) ? 2 : 1;

    Dispatch<PressHandler>(downNode_, "OnPress", [&](PressHandler& h) { h.OnPress(data_); });
    Dispatch<DragPossibleHandler>(dragNode_, "OnDragPossible",
                                  [&](DragPossibleHandler& h) { h.OnDragPossible(data_); });
}

void PointerRouter::Move(vec2 position) {
    const ScreenMap& view = Input::Of(world_).screen();
    data_.delta = position - data_.position;
    data_.position = position;
    data_.worldPosition = vec3(view.ScreenToWorld(position), 0);
    data_.currentHit = Hit(position);
    UpdateHover(data_.currentHit.node.get());
    if (!dragNode_) return;
    // The threshold is in design pixels and the positions are in screen pixels: 10 at a scale of 2
    // asks for 20 pixels, measured straight from where the press began.
    float screenThreshold = dragThreshold * std::max(Input::Of(world_).screen().scale(), 0.0001f);
    if (!data_.dragging && (!data_.dragAfterSlop || glm::length(position - data_.pressedAt) >= screenThreshold)) {
        data_.dragging = true;
        Dispatch<DragBeginHandler>(dragNode_, "OnDragBegin", [&](DragBeginHandler& h) { h.OnDragBegin(data_); });
    }
    // Tested again because OnDragBegin gets data_ by reference and may clear the flag, which ends
    // this move before OnDragMove.
    if (!data_.dragging) return;
    // A drag taken by another node ends the press of the one below: it is released, unclicked.
    // The drag's own node keeps its release for the end.
    if (data_.pressedNode && data_.pressedNode != dragNode_) {
        if (upNode_ != dragNode_) {
            Dispatch<ReleaseHandler>(upNode_, "OnRelease", [&](ReleaseHandler& h) { h.OnRelease(data_); });
            upNode_ = nullptr;
        }
        downNode_ = clickNode_ = nullptr;
        data_.clickable = false;
        data_.pressedNode = nullptr;
    }
    Dispatch<DragMoveHandler>(dragNode_, "OnDragMove", [&](DragMoveHandler& h) { h.OnDragMove(data_); });
}

void PointerRouter::Release(bool cancelled) {
    pressed_ = false;
    Dispatch<ReleaseHandler>(upNode_, "OnRelease", [&](ReleaseHandler& h) { h.OnRelease(data_); });
    if (!cancelled && data_.clickable && clickNode_) {
        // A fresh raycast, made after OnRelease, decides the tap: the front hit must be the tap
        // node or something below it whose nearest tap handler is that node.
        Node* under = FindHandler<TapHandler>(Hit(data_.position).node.get());
        if (under == clickNode_.get()) {
            lastClickNode_ = clickNode_;
            lastClickTime_ = world_.time().realTime;
            Dispatch<TapHandler>(clickNode_, "OnTap", [&](TapHandler& h) { h.OnTap(data_); });
        }
    }
    if (dragNode_ && data_.dragging)
        Dispatch<DragEndHandler>(dragNode_, "OnDragEnd", [&](DragEndHandler& h) { h.OnDragEnd(data_); });
    data_.dragging = false;
    downNode_ = upNode_ = clickNode_ = dragNode_ = nullptr;
    data_.pressedNode = data_.draggedNode = nullptr;
    UpdateHover(nullptr);
}

// The point is not limited to the node's rectangle, and local is left as it was on failure.
bool ScreenToLocal(const Node* node, vec2 screen, vec2& local) {
    vec3 l, w;
    if (!HitPlane(node, Input::Of(node->world()).screen().ScreenToWorld(screen), l, w)) return false;
    local = vec2(l);
    return true;
}

bool IsPointerOverUI(World& world) {
    PointerRouter* es = PointerRouter::Find(world);
    return es && es->IsPointerOverUI();
}

bool IsPointerOverUI() { return IsPointerOverUI(World::Current()); }

}  // namespace eng::ui
