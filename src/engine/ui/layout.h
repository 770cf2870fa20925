#pragma once
// Automatic layout, run each frame in the layout phase: root canvases follow the view, then
// every layout group measures its children (deepest first) and every controller places
// (outermost first): the size fitters of a node before its group, width before height.
#include <array>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/type.h"

namespace eng {
class World;
}

namespace eng::ui {

// Sizes a node asks of the layout, per axis (x, y). Negative preferred means no opinion.
struct LayoutSizes {
    vec2 min{0}, preferred{0}, flexible{0};
};

// The sizes the layout reads for a node: its group's, its graphic's, then its LayoutSize's.
LayoutSizes GetLayoutSizes(const Node* node);
// Sets the size on one axis (0 x, 1 y) whatever the anchors.
void SetSizeWithCurrentAnchors(Node* node, int axis, float size);

// A component that places or sizes: its node (a fitter) or its children (a group).
class LayoutController {
public:
    virtual ~LayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
    // Size fitters run before the groups of the same node.
    virtual bool isSelfController() const { return false; }
    // Called once the node's whole subtree has been laid out (a paged view reads its pages).
    virtual void OnLayoutDone() {}
};

class LayoutSystem {
public:
    explicit LayoutSystem(World& world);
    static LayoutSystem& Of(World& world);
    // The whole pass; also for tests and for code that needs the layout now.
    void Run();
    // One subtree, without the canvas fitting.
    static void Rebuild(Node* root);

private:
    World& world_;
};

// Fixes or overrides the sizes of one node; -1 leaves a value to the node's content.
class LayoutSize : public Component {
public:
    static void Describe(Type<LayoutSize>& type);
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
};

struct Padding {
    static void Describe(Struct<Padding>& s);
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
};

enum class Alignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };
// Fractions of the free space before the content: x from the left, y from the top.
vec2 AnchorFraction(Alignment a);

class LayoutGroup : public Component, public LayoutController {
public:
    static void Describe(Type<LayoutGroup>& type);
    Padding padding;
    Alignment childPlacement = Alignment::TopLeft;

    // Measures the children; the results are read through sizes().
    virtual void Measure() = 0;
    const LayoutSizes& sizes() const { return sizes_; }

protected:
    std::vector<Node*> LayoutChildren() const;
    // Places a child by its top-left inset in the group's rectangle (axis 0 from the left,
    // axis 1 from the top) and its size. A child's place is written when it changes, not each
    // frame, so that a tween or a shake of a laid-out child shows until the layout moves it.
    void SetChildAlongAxis(Node* child, int axis, float inset, float size) const;
    LayoutSizes sizes_;

private:
    struct Placed {
        Ref<Node> child;
        float at[2];
        bool set[2];
    };
    mutable std::vector<Placed> placed_;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    static void Describe(Type<HorizontalOrVerticalLayoutGroup>& type);
    float spacing = 0;
    bool sizeWidths = true, sizeHeights = true;
    bool stretchWidths = true, stretchHeights = true;
    void Measure() override;
    void SetLayoutHorizontal() override { Place(0); }
    void SetLayoutVertical() override { Place(1); }

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
    void Place(int axis);
    bool vertical_;
};

class RowLayout : public HorizontalOrVerticalLayoutGroup {
public:
    static void Describe(Type<RowLayout>& type) { type.Base<HorizontalOrVerticalLayoutGroup>(); }
    RowLayout() : HorizontalOrVerticalLayoutGroup(false) {}
};

class ColumnLayout : public HorizontalOrVerticalLayoutGroup {
public:
    static void Describe(Type<ColumnLayout>& type) { type.Base<HorizontalOrVerticalLayoutGroup>(); }
    ColumnLayout() : HorizontalOrVerticalLayoutGroup(true) {}
};

class GridLayout : public LayoutGroup {
public:
    enum class Corner { TopLeft, TopRight, BottomLeft, BottomRight };
    static void Describe(Type<GridLayout>& type);
    vec2 cellSize{100, 100};
    vec2 spacing{0, 0};
    Corner startCorner = Corner::TopLeft;
    bool byColumns = false;  // fill down each column first instead of along each row
    // A fixed number of columns, or of rows; 0 for both: as many columns as the width holds.
    int fixedColumns = 0;
    int fixedRows = 0;
    void Measure() override;
    void SetLayoutHorizontal() override {}
    void SetLayoutVertical() override;

private:
    std::array<int, 2> CellCounts(int count) const;
};

class FitToContent : public Component, public LayoutController {
public:
    enum class FitMode { None, Min, Preferred };
    static void Describe(Type<FitToContent>& type);
    FitMode fitWidth = FitMode::None;
    FitMode fitHeight = FitMode::None;
    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }
    bool isSelfController() const override { return true; }

private:
    void Fit(int axis);
};

class KeepAspect : public Component, public LayoutController {
public:
    enum class AspectMode { None, WidthSetsHeight, HeightSetsWidth, FitParent, CoverParent };
    static void Describe(Type<KeepAspect>& type);
    AspectMode mode = AspectMode::None;
    float ratio = 1;  // width / height
    void SetLayoutHorizontal() override {}
    void SetLayoutVertical() override;
    bool isSelfController() const override { return true; }
};

}  // namespace eng::ui

namespace eng {
template <>
struct EnumNames<ui::Alignment> {
    static constexpr std::pair<const char*, int> values[] = {{"TopLeft", 0},    {"Top", 1},    {"TopRight", 2},
                                                             {"Left", 3},       {"Center", 4}, {"Right", 5},
                                                             {"BottomLeft", 6}, {"Bottom", 7}, {"BottomRight", 8}};
};
template <>
struct EnumNames<ui::GridLayout::Corner> {
    static constexpr std::pair<const char*, int> values[] = {
        {"TopLeft", 0}, {"TopRight", 1}, {"BottomLeft", 2}, {"BottomRight", 3}};
};
template <>
struct EnumNames<ui::FitToContent::FitMode> {
    static constexpr std::pair<const char*, int> values[] = {{"None", 0}, {"Min", 1}, {"Preferred", 2}};
};
template <>
struct EnumNames<ui::KeepAspect::AspectMode> {
    static constexpr std::pair<const char*, int> values[] = {
        {"None", 0}, {"WidthSetsHeight", 1}, {"HeightSetsWidth", 2}, {"FitParent", 3}, {"CoverParent", 4}};
};
}  // namespace eng
