/*
 * Sizes and places nodes once per run of the layout phase. Canvases are fitted to the screen
 * first; then each tree is measured from the leaves up, so groups know what their contents ask
 * for, and placed from the root down, so a node's size is settled before its children use it.
 * GetLayoutSizes is the common question through which groups and fitters learn a node's wishes,
 * and SetChildAlongAxis is how the groups here write their answer to a child.
 */
#include "engine/ui/layout.h"

#include <algorithm>

#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace eng::ui {

// Later sources win: the graphic gives a preferred size, an enabled group replaces everything so
// far, and LayoutSize then overrides single values. Negative values mean no opinion.
LayoutSizes GetLayoutSizes(const Node* node) {
    LayoutSizes s;
    if (auto g = node->Get<Graphic>(); g && g->isActiveAndEnabled()) {
        vec2 p = g->preferredSize();
        for (int a = 0; a < 2; ++a)
            if (p[a] >= 0) s.preferred[a] = p[a];
    }
    if (auto group = node->Get<LayoutGroup>(); group && group->isActiveAndEnabled()) s = group->sizes();
    if (auto e = node->Get<LayoutSize>(); e && e->isActiveAndEnabled()) {
        if (e->minWidth >= 0) s.min.x = e->minWidth;
        if (e->minHeight >= 0) s.min.y = e->minHeight;
        if (e->preferredWidth >= 0) s.preferred.x = e->preferredWidth;
        if (e->preferredHeight >= 0) s.preferred.y = e->preferredHeight;
        if (e->flexibleWidth >= 0) s.flexible.x = e->flexibleWidth;
        if (e->flexibleHeight >= 0) s.flexible.y = e->flexibleHeight;
    }
    // A minimum above the preferred size raises it, so callers can count on preferred >= min.
    s.preferred = glm::max(s.preferred, s.min);
    return s;
}

// The final size is the parent's size times the anchor span plus the size offset, so the offset is
// solved from that. For a size of 300 in a parent of 400 with anchors 0.25 and 0.75 it is 300 -
// 400 * 0.5 = 100. A parent without a rectangle counts as 0.
void SetSizeWithCurrentAnchors(Node* node, int axis, float size) {
    RectData& r = node->rect();
    float parentSize = 0;
    if (node->parent() && node->parent()->hasRect()) parentSize = node->parent()->rectSize()[axis];
    vec2 delta = r.sizeOffset;
    delta[axis] = size - parentSize * (r.anchorMax[axis] - r.anchorMin[axis]);
    if (delta != r.sizeOffset) node->SetSizeOffset(delta);
}

// The pass ---------------------------------------------------------------------

namespace {

// A disabled canvas does not end the search, so an enabled one below it is still fitted.
void FitCanvases(Node* node) {
    if (!node->activeInTree()) return;
    if (auto c = node->Get<Canvas>(); c && c->isActiveAndEnabled()) {
        c->FitToScreen();
        return;  // canvases below a root one are not roots
    }
    for (auto& k : node->children()) FitCanvases(k.get());
}

// Children go first because a group's Measure reads the sizes its nested groups have just stored.
void MeasureTree(Node* node) {
    if (!node->activeInTree()) return;
    for (auto& k : node->children()) MeasureTree(k.get());
    for (auto& c : node->components())
        if (auto g = dynamic_cast<LayoutGroup*>(c.get()); g && g->isActiveAndEnabled()) g->Measure();
}

void Place(Node* node) {
    if (!node->activeInTree()) return;
    // The hooks run below may destroy nodes or components, so everything used after them is held
    // by Ref and tested first.
    Ref<Node> self(node);
    std::vector<std::pair<Ref<Component>, LayoutController*>> controllers;
    // Controllers that answer true to isSelfController() are listed first, so within each axis
    // they have run before the others read the node's size.
    for (int pass = 0; pass < 2; ++pass)
        for (auto& c : node->components())
            if (auto lc = dynamic_cast<LayoutController*>(c.get()); lc && lc->isSelfController() == (pass == 0))
                controllers.emplace_back(c.get(), lc);
    // Every horizontal hook runs before the first vertical one, since a height may depend on the
    // width, as with wrapped text.
    for (auto& [c, lc] : controllers)
        if (c && c->isActiveAndEnabled())
            RunHook("SetLayoutHorizontal", c.get(), [lc = lc] { lc->SetLayoutHorizontal(); });
    for (auto& [c, lc] : controllers)
        if (c && c->isActiveAndEnabled()) RunHook("SetLayoutVertical", c.get(), [lc = lc] { lc->SetLayoutVertical(); });
    if (!self) return;
    // Placing a child can change the child list, so the walk goes over a copy.
    std::vector<Ref<Node>> kids;
    for (auto& k : node->children()) kids.emplace_back(k.get());
    for (auto& k : kids)
        if (k) Place(k.get());
    // Called after the whole subtree is placed, so children hear it before their parents.
    for (auto& [c, lc] : controllers)
        if (c && c->isActiveAndEnabled()) RunHook("OnLayoutDone", c.get(), [lc = lc] { lc->OnLayoutDone(); });
}

}  // namespace

LayoutSystem::LayoutSystem(World& world) : world_(world) {
    world.AddSystem(Phase::Layout, [this] { Run(); });
}

LayoutSystem& LayoutSystem::Of(World& world) { return world.Module<LayoutSystem>(); }

void LayoutSystem::Run() {
    // All canvases are fitted before any tree is laid out, because everything below them takes its
    // size from theirs.
    world_.ForEachRoot([](Node* root) { FitCanvases(root); });
    world_.ForEachRoot([](Node* root) { Rebuild(root); });
}

// Measures before placing, as Place uses the sizes groups stored while measuring. Canvases are not
// fitted here; only Run does that.
void LayoutSystem::Rebuild(Node* root) {
    MeasureTree(root);
    Place(root);
}

// Elements and groups ---------------------------------------------------------------

void LayoutSize::Describe(Type<LayoutSize>& type) {
    type.Field("ignoreLayout", &LayoutSize::ignoreLayout)
        .Field("minWidth", &LayoutSize::minWidth)
        .Field("minHeight", &LayoutSize::minHeight)
        .Field("preferredWidth", &LayoutSize::preferredWidth)
        .Field("preferredHeight", &LayoutSize::preferredHeight)
        .Field("flexibleWidth", &LayoutSize::flexibleWidth)
        .Field("flexibleHeight", &LayoutSize::flexibleHeight);
}

void Padding::Describe(Struct<Padding>& s) {
    s.Field("left", &Padding::left)
        .Field("right", &Padding::right)
        .Field("top", &Padding::top)
        .Field("bottom", &Padding::bottom);
}

// Reads the value as a cell in rows of three: 5 gives 5 % 3 = 2, so 1.0 across, and 5 / 3 = 1, so
// 0.5 down. The groups count y from the top, so 0 there means the top.
vec2 AnchorFraction(Alignment a) {
    int i = static_cast<int>(a);
    return {(i % 3) * 0.5f, (i / 3) * 0.5f};
}

void LayoutGroup::Describe(Type<LayoutGroup>& type) {
    type.Field("padding", &LayoutGroup::padding).Field("childPlacement", &LayoutGroup::childPlacement);
}

std::vector<Node*> LayoutGroup::LayoutChildren() const {
    std::vector<Node*> out;
    for (auto& k : node()->children()) {
        if (!k->activeInTree()) continue;
        auto e = k->Get<LayoutSize>();
        // A disabled LayoutSize does not take its node out of the layout.
        if (e && e->isActiveAndEnabled() && e->ignoreLayout) continue;
        out.push_back(k.get());
    }
    // A child that left the layout is placed afresh when it comes back.
    std::erase_if(placed_, [&out](const Placed& p) {
        return !p.child || std::find(out.begin(), out.end(), p.child.get()) == out.end();
    });
    return out;
}

// Inset is the distance from the parent's left or top edge. The size is written whenever it
// differs, but the position only when the layout's own answer changes, so an offset given to the
// child by other code survives until then.
void LayoutGroup::SetChildAlongAxis(Node* child, int axis, float inset, float size) const {
    RectData& r = child->rect();
    vec2 anchorMin = r.anchorMin, anchorMax = r.anchorMax;
    anchorMin[axis] = anchorMax[axis] = axis == 0 ? 0.0f : 1.0f;  // left or top edge
    if (anchorMin != r.anchorMin || anchorMax != r.anchorMax) child->SetAnchors(anchorMin, anchorMax);
    vec2 delta = r.sizeOffset;
    delta[axis] = size;
    if (delta != r.sizeOffset) child->SetSizeOffset(delta);
    // The offset leads to the pivot, not the edge, and y runs upward from the top. Inset 10, size
    // 50 and pivot 0.5 give 10 + 25 = 35 across, or -10 - 25 = -35 down.
    const float at = axis == 0 ? inset + size * r.pivot.x : -inset - size * (1 - r.pivot.y);
    auto it = std::find_if(placed_.begin(), placed_.end(), [child](const Placed& p) { return p.child.get() == child; });
    if (it == placed_.end()) it = placed_.insert(placed_.end(), Placed{Ref<Node>(child), {0, 0}, {false, false}});
    if (it->set[axis] && it->at[axis] == at) return;  // the layout has not moved it: leave it be
    it->at[axis] = at;
    it->set[axis] = true;
    // Moved by the layout, it goes wholly where the layout puts it.
    vec2 pos = r.anchorOffset;
    // Both axes are restored from the remembered values, skipping an axis this group has not set
    // yet.
    for (int a : {0, 1})
        if (it->set[a]) pos[a] = it->at[a];
    if (pos != r.anchorOffset) child->SetAnchorOffset(pos);
}

void HorizontalOrVerticalLayoutGroup::Describe(Type<HorizontalOrVerticalLayoutGroup>& type) {
    type.Base<LayoutGroup>()
        .Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing)
        .Field("sizeWidths", &HorizontalOrVerticalLayoutGroup::sizeWidths)
        .Field("sizeHeights", &HorizontalOrVerticalLayoutGroup::sizeHeights)
        .Field("stretchWidths", &HorizontalOrVerticalLayoutGroup::stretchWidths)
        .Field("stretchHeights", &HorizontalOrVerticalLayoutGroup::stretchHeights);
}

// Along the main axis the children's sizes add up, across it the largest counts. Three children 50
// wide with spacing 10 and 20 of padding ask for 150 + 20 + 20 = 190 in a row.
void HorizontalOrVerticalLayoutGroup::Measure() {
    auto kids = LayoutChildren();
    int main = vertical_ ? 1 : 0;
    vec2 pad(padding.horizontal(), padding.vertical());
    sizes_ = {};
    for (int axis = 0; axis < 2; ++axis) {
        bool control = axis == 0 ? sizeWidths : sizeHeights;
        bool expand = axis == 0 ? stretchWidths : stretchHeights;
        float mn = 0, pref = 0, flex = 0;
        for (Node* k : kids) {
            LayoutSizes s = GetLayoutSizes(k);
            // A size the group does not control is fixed: the child's present size serves as both
            // minimum and preferred.
            float kMin = control ? s.min[axis] : k->rectSize()[axis];
            float kPref = control ? s.preferred[axis] : kMin;
            float kFlex = control ? s.flexible[axis] : 0;
            if (expand) kFlex = std::max(kFlex, 1.0f);
            if (axis == main) {
                mn += kMin;
                pref += kPref;
                flex += kFlex;
            } else {
                mn = std::max(mn, kMin);
                pref = std::max(pref, kPref);
                flex = std::max(flex, kFlex);
            }
        }
        // The empty test is needed because size() is unsigned, and 0 - 1 would wrap to a huge
        // number of gaps.
        if (axis == main && !kids.empty()) {
            mn += spacing * (kids.size() - 1);
            pref += spacing * (kids.size() - 1);
        }
        sizes_.min[axis] = mn + pad[axis];
        sizes_.preferred[axis] = std::max(pref, mn) + pad[axis];
        sizes_.flexible[axis] = flex;
    }
}

// Handles one axis per call. Across the main axis each child is sized on its own; along it the
// children share the room.
void HorizontalOrVerticalLayoutGroup::Place(int axis) {
    auto kids = LayoutChildren();
    bool control = axis == 0 ? sizeWidths : sizeHeights;
    bool expand = axis == 0 ? stretchWidths : stretchHeights;
    float available = node()->rectSize()[axis];
    float padStart = axis == 0 ? padding.left : padding.top;
    float padSum = axis == 0 ? padding.horizontal() : padding.vertical();
    float align = AnchorFraction(childPlacement)[axis];
    int main = vertical_ ? 1 : 0;

    struct Item {
        Node* node;
        float min, pref, flex;
    };
    std::vector<Item> items;
    for (Node* k : kids) {
        LayoutSizes s = GetLayoutSizes(k);
        float size = k->rectSize()[axis];
        Item it{k, control ? s.min[axis] : size, control ? s.preferred[axis] : size, control ? s.flexible[axis] : 0};
        if (expand) it.flex = std::max(it.flex, 1.0f);
        items.push_back(it);
    }

    if (axis != main) {
        float inner = available - padSum;
        for (auto& it : items) {
            // A flexible child fills the inner room, another takes its preferred size up to that
            // room, and neither goes below its minimum even if it then sticks out.
            float size = control ? std::max(it.min, it.flex > 0 ? inner : std::min(it.pref, inner)) : it.pref;
            SetChildAlongAxis(it.node, axis, padStart + (inner - size) * align, size);
        }
        return;
    }

    // Totals again from the children as they are now: a text's height follows the width just set.
    float gaps = spacing * (items.empty() ? 0 : items.size() - 1) + padSum;
    float totalMin = gaps, totalPref = gaps, totalFlex = 0;
    for (auto& it : items) {
        totalMin += it.min;
        totalPref += std::max(it.min, it.pref);
        totalFlex += it.flex;
    }
    float minToPref = 0, flexShare = 0;
    if (available < totalPref && totalPref > totalMin)
        minToPref = Clamp01((available - totalMin) / (totalPref - totalMin));
    else if (available >= totalPref)
        minToPref = 1;
    // Room beyond the preferred sizes is split by weight: 60 left over with weights 1 and 2 gives
    // a share of 20, so the children grow by 20 and 40.
    if (available > totalPref && totalFlex > 0) flexShare = (available - totalPref) / totalFlex;

    float used = 0;
    std::vector<float> sizes;
    for (auto& it : items) {
        float size = LerpF(it.min, it.pref, minToPref);
        if (control) size += it.flex * flexShare;
        sizes.push_back(size);
        used += size;
    }
    used += spacing * (items.empty() ? 0 : items.size() - 1) + padSum;
    // Without control, expanding children share the room between them instead of growing.
    float extraGap = 0;
    if (!control && expand && items.size() > 0 && available > used) {
        // With 300 available, 240 used and three children, each gets 20 more: 10 before and 10
        // after it. Setting used to available leaves nothing for the alignment to shift.
        extraGap = (available - used) / items.size();
        used = available;
    }
    // When the children overflow, the room counts as 0, so they start at the padding whatever the
    // alignment.
    float pos = padStart + std::max(0.0f, available - used) * align + extraGap * 0.5f;
    for (size_t i = 0; i < items.size(); ++i) {
        SetChildAlongAxis(items[i].node, axis, pos, sizes[i]);
        pos += sizes[i] + spacing + extraGap;
    }
}

void GridLayout::Describe(Type<GridLayout>& type) {
    type.Base<LayoutGroup>()
        .Field("cellSize", &GridLayout::cellSize)
        .Field("spacing", &GridLayout::spacing)
        .Field("startCorner", &GridLayout::startCorner)
        .Field("byColumns", &GridLayout::byColumns)
        .Field("fixedColumns", &GridLayout::fixedColumns)
        .Field("fixedRows", &GridLayout::fixedRows);
}

// Returns columns, then rows. Fixed columns win over fixed rows, and the other count is rounded
// up: 7 children in 3 columns need (7 + 2) / 3 = 3 rows.
std::array<int, 2> GridLayout::CellCounts(int count) const {
    if (count == 0) return {0, 0};
    if (fixedColumns > 0) return {fixedColumns, (count + fixedColumns - 1) / fixedColumns};
    if (fixedRows > 0) return {(count + fixedRows - 1) / fixedRows, fixedRows};
    float width = node()->rectSize().x - padding.horizontal();
    // The last cell needs no gap after it, so one spacing is added to the width: 320 with cells of
    // 100 and spacing 10 gives 330 / 110 = 3. The small extra keeps rounding from losing a column
    // that fits exactly. A grid narrower than one cell still gets one column.
    int cols = std::max(1, static_cast<int>((width + spacing.x + 0.001f) / (cellSize.x + spacing.x)));
    // Columns beyond the number of children would widen the block and shift its alignment.
    cols = std::min(cols, count);
    return {cols, (count + cols - 1) / cols};
}

void GridLayout::Measure() {
    int count = static_cast<int>(LayoutChildren().size());
    auto cells = CellCounts(count);
    sizes_ = {};
    for (int a = 0; a < 2; ++a) {
        float pad = a == 0 ? padding.horizontal() : padding.vertical();
        float size = cells[a] > 0 ? cells[a] * cellSize[a] + (cells[a] - 1) * spacing[a] : 0;
        sizes_.preferred[a] = size + pad;
        bool free = fixedColumns <= 0 && fixedRows <= 0;
        // With no fixed count the columns can wrap down to one, so a single cell is the least
        // width. The height stays that of the rows the present width leads to.
        sizes_.min[a] = free && a == 0 ? cellSize.x + pad : size + pad;
    }
}

// Both axes are set here, since the number of columns depends on the width, which the horizontal
// hooks have settled by now.
void GridLayout::SetLayoutVertical() {
    auto kids = LayoutChildren();
    auto cells = CellCounts(static_cast<int>(kids.size()));
    if (cells[0] == 0) return;
    vec2 block(cells[0] * cellSize.x + (cells[0] - 1) * spacing.x, cells[1] * cellSize.y + (cells[1] - 1) * spacing.y);
    vec2 avail = node()->rectSize() - vec2(padding.horizontal(), padding.vertical());
    vec2 align = AnchorFraction(childPlacement);
    vec2 start(padding.left + (avail.x - block.x) * align.x, padding.top + (avail.y - block.y) * align.y);
    bool flipX = startCorner == Corner::TopRight || startCorner == Corner::BottomRight;
    bool flipY = startCorner == Corner::BottomLeft || startCorner == Corner::BottomRight;
    for (size_t i = 0; i < kids.size(); ++i) {
        int idx = static_cast<int>(i);
        // By columns, children run down first: with 2 rows, child 3 lands in column 3 / 2 = 1, row
        // 3 % 2 = 1.
        int col = byColumns ? idx / cells[1] : idx % cells[0];
        int row = byColumns ? idx % cells[1] : idx / cells[0];
        // Mirrors within the whole block, so the gaps of an incomplete last line move to the
        // opposite side.
        if (flipX) col = cells[0] - 1 - col;
        if (flipY) row = cells[1] - 1 - row;
        SetChildAlongAxis(kids[i], 0, start.x + col * (cellSize.x + spacing.x), cellSize.x);
        SetChildAlongAxis(kids[i], 1, start.y + row * (cellSize.y + spacing.y), cellSize.y);
    }
}

// Fitters -------------------------------------------------------------------------

void FitToContent::Describe(Type<FitToContent>& type) {
    type.Field("fitWidth", &FitToContent::fitWidth).Field("fitHeight", &FitToContent::fitHeight);
}

void FitToContent::Fit(int axis) {
    FitMode mode = axis == 0 ? fitWidth : fitHeight;
    if (mode == FitMode::None) return;
    // A group answers with what it stored while measuring, whereas a graphic is asked anew, so a
    // fitted height can follow a width set just before.
    LayoutSizes s = GetLayoutSizes(node());
    SetSizeWithCurrentAnchors(node(), axis, mode == FitMode::Min ? s.min[axis] : s.preferred[axis]);
}

void KeepAspect::Describe(Type<KeepAspect>& type) {
    type.Field("mode", &KeepAspect::mode).Field("ratio", &KeepAspect::ratio);
}

void KeepAspect::SetLayoutVertical() {
    // Ratio is width over height and is divided by below, so zero or less leaves the node alone.
    if (ratio <= 0) return;
    Node* n = node();
    vec2 size = n->rectSize();
    switch (mode) {
        case AspectMode::None:
            return;
        case AspectMode::WidthSetsHeight:
            SetSizeWithCurrentAnchors(n, 1, size.x / ratio);
            return;
        case AspectMode::HeightSetsWidth:
            SetSizeWithCurrentAnchors(n, 0, size.y * ratio);
            return;
        case AspectMode::FitParent:
        case AspectMode::CoverParent: {
            if (!n->parent() || !n->parent()->hasRect()) return;
            vec2 p = n->parent()->rectSize();
            bool fit = mode == AspectMode::FitParent;
            // Decides which parent side is matched. For a 200 x 100 parent and ratio 1, the full
            // width would need a height of 200, which is too tall: fitting therefore takes the
            // height and gives 100 x 100, while covering takes the width and gives 200 x 200.
            bool widthLimits = (p.x / ratio <= p.y) == fit;
            vec2 want = widthLimits ? vec2(p.x, p.x / ratio) : vec2(p.y * ratio, p.y);
            n->SetAnchors(vec2(0), vec2(1));
            // Anchors spread over the whole parent already give the parent's size, so only the
            // difference is stored: (-100, 0) for the fitted case above.
            n->SetSizeOffset(want - p);
            n->SetAnchorOffset(vec2(0));
            return;
        }
    }
}

}  // namespace eng::ui
