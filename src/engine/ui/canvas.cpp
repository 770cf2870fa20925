/*
 * Sizes root canvases to the view and applies what canvases, groups and clips do to the nodes
 * below them. Each Enter edits the DrawScopeState it is handed, so sorting is overridden while
 * clips narrow what is already there. Touch and interaction questions are answered the other way,
 * by climbing from a node through its ancestors. Waking a canvas also makes sure the world has its
 * pointer and layout systems.
 */
#include "engine/ui/canvas.h"

#include "engine/input/input.h"
#include "engine/scene/type.h"
#include "engine/scene/world.h"
#include "engine/ui/layout.h"
#include "engine/ui/pointer_router.h"

namespace eng::ui {

void Canvas::Describe(Type<Canvas>& type) {
    type.Field("drawLayer", &Canvas::drawLayer)
        .Field("drawOrder", &Canvas::drawOrder)
        .Field("ownDrawOrder", &Canvas::ownDrawOrder);
}

void Canvas::OnWake() {
    // The first canvas brings the UI's per-world systems.
    PointerRouter::Of(world());
    LayoutSystem::Of(world());
}

// Only enabled canvases above count, so a nested canvas becomes a root while every canvas above it
// is disabled.
bool Canvas::isRootCanvas() const {
    for (Node* n = node()->parent(); n; n = n->parent())
        if (auto c = n->Get<Canvas>(); c && c->enabled()) return false;
    return true;
}

void Canvas::FitToScreen() {
    if (!isRootCanvas()) return;
    Input& input = Input::Of(world());
    input.SyncView();
    const ScreenMap& screen = input.screen();
    Node* n = node();
    RectData& r = n->rect();
    // From here each value is written only when it differs, so repeated calls with an unchanged
    // view set nothing.
    if (r.anchorMin != vec2(0.5f) || r.anchorMax != vec2(0.5f)) n->SetAnchors(vec2(0.5f), vec2(0.5f));
    if (r.pivot != vec2(0.5f)) n->SetPivot(vec2(0.5f));
    vec2 size = screen.visibleDesignSize();
    if (r.sizeOffset != size) n->SetSizeOffset(size);
    vec3 scale(kUnitsToWorld, kUnitsToWorld, 1);
    if (n->localScale() != scale) n->SetLocalScale(scale);
    // Only x and y follow the camera; z keeps its depth.
    vec3 p = n->position();
    if (vec2(p) != screen.camera) n->SetPosition({screen.camera, p.z});
}

void Canvas::Enter(DrawScopeState& state) const {
    // A nested canvas without ownDrawOrder leaves the inherited sorting untouched.
    if (!isRootCanvas() && !ownDrawOrder) return;
    state.sortingOverride = true;
    state.sortingLayer = DrawLayerRank(drawLayer);
    state.drawOrder = drawOrder;
}

void UiGroup::Describe(Type<UiGroup>& type) {
    type.Field("alpha", &UiGroup::alpha)
        .Field("interactable", &UiGroup::interactable)
        .Field("blocksTouches", &UiGroup::blocksTouches)
        .Field("ignoreOuterGroups", &UiGroup::ignoreOuterGroups);
}

// True when no active group from node up to the root refuses; with no groups at all it is true.
template <class F>
static bool AllGroups(const Node* node, F&& allows) {
    for (const Node* n = node; n; n = n->parent()) {
        bool stop = false;
        for (auto& c : n->components()) {
            auto g = dynamic_cast<UiGroup*>(c.get());
            if (!g || !g->isActiveAndEnabled()) continue;
            if (!allows(*g)) return false;
            // The climb ends only after this node's remaining groups have been asked too, so a
            // sibling group can still refuse. Inactive groups neither refuse nor stop it.
            stop |= g->ignoreOuterGroups;
        }
        if (stop) break;
    }
    return true;
}

bool GroupsBlockTouches(const Node* node) {
    return AllGroups(node, [](const UiGroup& g) { return g.blocksTouches; });
}

bool GroupsAllowInteraction(const Node* node) {
    return AllGroups(node, [](const UiGroup& g) { return g.interactable; });
}

// No value in `a` means unclipped, which differs from an empty clip. Spans of 0..10 and 20..30 do
// not meet: x0 is 20, x1 is 10, and the width is held at 0 instead of -10.
std::optional<Rect> IntersectClip(const std::optional<Rect>& a, const Rect& b) {
    if (!a) return b;
    float x0 = std::max(a->xMin(), b.xMin()), y0 = std::max(a->yMin(), b.yMin());
    float x1 = std::min(a->xMax(), b.xMax()), y1 = std::min(a->yMax(), b.yMax());
    return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

Rect RectClip::worldBounds() const {
    vec3 c[4];
    node()->WorldCorners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

void RectClip::Enter(DrawScopeState& state) const { state.clip = IntersectClip(state.clip, worldBounds()); }

void Mask::Describe(Type<Mask>& type) { type.Field("showGraphic", &Mask::showGraphic); }

}  // namespace eng::ui
