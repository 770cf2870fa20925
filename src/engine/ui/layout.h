#pragma once
// Automatic layout, run each frame in the layout phase: root canvases follow the view, then
// every layout group measures its children (deepest first) and every controller places
// (outermost first): the size fitters of a node before its group, width before height.
#include <array>

#include "engine/scene/component.h"
#include "engine/scene/type.h"

namespace eng {
class World;
}

namespace eng::ui {

// Sizes a node asks of the layout, per axis (x, y). Negative preferred means no opinion.
struct LayoutSizes {
    vec2 min{0}, preferred{0}, flexible{0};
};

// The sizes the layout reads for a node: its group's, its graphic's, then its LayoutElement's.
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
class LayoutElement : public Component {
public:
    static void Describe(Type<LayoutElement>& type);
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
};

struct RectOffset {
    static void Describe(Struct<RectOffset>& s);
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
};

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
// Fractions of the free space before the content: x from the left, y from the top.
vec2 AnchorFraction(TextAnchor a);

class LayoutGroup : public Component, public LayoutController {
public:
    static void Describe(Type<LayoutGroup>& type);
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Measures the children; the results are read through sizes().
    virtual void CalculateLayoutInput() = 0;
    const LayoutSizes& sizes() const { return sizes_; }

protected:
    std::vector<Node*> LayoutChildren() const;
    // Places a child by its top-left inset in the group's rectangle (axis 0 from the left,
    // axis 1 from the top) and its size.
    void SetChildAlongAxis(Node* child, int axis, float inset, float size) const;
    LayoutSizes sizes_;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    static void Describe(Type<HorizontalOrVerticalLayoutGroup>& type);
    float spacing = 0;
    bool childControlWidth = true, childControlHeight = true;
    bool childForceExpandWidth = true, childForceExpandHeight = true;
    void CalculateLayoutInput() override;
    void SetLayoutHorizontal() override { Place(0); }
    void SetLayoutVertical() override { Place(1); }

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
    void Place(int axis);
    bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    static void Describe(Type<HorizontalLayoutGroup>& type) { type.Base<HorizontalOrVerticalLayoutGroup>(); }
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    static void Describe(Type<VerticalLayoutGroup>& type) { type.Base<HorizontalOrVerticalLayoutGroup>(); }
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    static void Describe(Type<GridLayoutGroup>& type);
    vec2 cellSize{100, 100};
    vec2 spacing{0, 0};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;
    void CalculateLayoutInput() override;
    void SetLayoutHorizontal() override {}
    void SetLayoutVertical() override;

private:
    std::array<int, 2> CellCounts(int count) const;
};

class ContentSizeFitter : public Component, public LayoutController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    static void Describe(Type<ContentSizeFitter>& type);
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }
    bool isSelfController() const override { return true; }

private:
    void Fit(int axis);
};

class AspectRatioFitter : public Component, public LayoutController {
public:
    enum class AspectMode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };
    static void Describe(Type<AspectRatioFitter>& type);
    AspectMode aspectMode = AspectMode::None;
    float aspectRatio = 1;  // width / height
    void SetLayoutHorizontal() override {}
    void SetLayoutVertical() override;
    bool isSelfController() const override { return true; }
};

}  // namespace eng::ui

namespace eng {
template <>
struct EnumNames<ui::TextAnchor> {
    static constexpr std::pair<const char*, int> values[] = {{"UpperLeft", 0},  {"UpperCenter", 1},  {"UpperRight", 2},
                                                             {"MiddleLeft", 3}, {"MiddleCenter", 4}, {"MiddleRight", 5},
                                                             {"LowerLeft", 6},  {"LowerCenter", 7},  {"LowerRight", 8}};
};
template <>
struct EnumNames<ui::GridLayoutGroup::Corner> {
    static constexpr std::pair<const char*, int> values[] = {
        {"UpperLeft", 0}, {"UpperRight", 1}, {"LowerLeft", 2}, {"LowerRight", 3}};
};
template <>
struct EnumNames<ui::GridLayoutGroup::Axis> {
    static constexpr std::pair<const char*, int> values[] = {{"Horizontal", 0}, {"Vertical", 1}};
};
template <>
struct EnumNames<ui::GridLayoutGroup::Constraint> {
    static constexpr std::pair<const char*, int> values[] = {
        {"Flexible", 0}, {"FixedColumnCount", 1}, {"FixedRowCount", 2}};
};
template <>
struct EnumNames<ui::ContentSizeFitter::FitMode> {
    static constexpr std::pair<const char*, int> values[] = {
        {"Unconstrained", 0}, {"MinSize", 1}, {"PreferredSize", 2}};
};
template <>
struct EnumNames<ui::AspectRatioFitter::AspectMode> {
    static constexpr std::pair<const char*, int> values[] = {
        {"None", 0}, {"WidthControlsHeight", 1}, {"HeightControlsWidth", 2}, {"FitInParent", 3}, {"EnvelopeParent", 4}};
};
}  // namespace eng
