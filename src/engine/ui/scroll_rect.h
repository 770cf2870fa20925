#pragma once
// A view that scrolls its content by dragging, with elastic or clamped edges and inertia.
// The drag, scroll, late update and layout hooks are virtual, so a paged view can change them
// and still call these.
#include "engine/scene/event.h"
#include "engine/scene/type.h"
#include "engine/ui/layout.h"
#include "engine/ui/pointer.h"

namespace eng::ui {

class ScrollRectangle : public Component,
                        public DragPossibleHandler,
                        public DragBeginHandler,
                        public DragMoveHandler,
                        public DragEndHandler,
                        public ScrollHandler,
                        public LayoutController {
public:
    enum class EdgeMode { Unrestricted, Elastic, Clamped };
    static void Describe(Type<ScrollRectangle>& type);

    Ref<Node> content;
    Ref<Node> viewport;  // none: this node's own rectangle
    bool horizontal = true;
    bool vertical = true;
    EdgeMode edgeMode = EdgeMode::Elastic;
    float elasticity = 0.1f;  // seconds to spring back
    bool inertia = true;
    float slowdown = 0.135f;  // velocity kept after one second
    float wheelSpeed = 1;
    Event<vec2> onChange;

    vec2 velocity{0};

    // 0 at the left or bottom, 1 at the right or top.
    vec2 scrollFraction() const;
    void SetNormalizedPosition(vec2 p);
    float horizontalNormalizedPosition() const { return scrollFraction().x; }
    float verticalNormalizedPosition() const { return scrollFraction().y; }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }
    void StopMovement() { velocity = vec2(0); }
    bool dragging() const { return dragging_; }
    Node* viewRect() const;

    void OnDragPossible(PointerData& data) override;
    void OnDragBegin(PointerData& data) override;
    void OnDragMove(PointerData& data) override;
    void OnDragEnd(PointerData& data) override;
    void OnScroll(PointerData& data) override;
    void OnLateFrame() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
    void OnLayoutDone() override { UpdateBounds(); }
    void OnEnabled() override;
    void OnDisabled() override;

protected:
    void SetContentAnchorOffset(vec2 p);
    void SetNormalizedPosition(float value, int axis);
    void UpdateBounds();
    // How far the content must move (after moving by delta) to fill the view.
    vec2 CalculateOffset(vec2 delta) const;
    static float RubberDelta(float overStretching, float viewSize);

    Rect viewBounds_, contentBounds_;
    bool dragging_ = false;

private:
    Rect ContentBoundsInView() const;
    void UpdatePrevData();
    vec2 pointerStartLocal_{0}, contentStartPosition_{0};
    vec2 prevPosition_{0};
    Rect prevViewBounds_, prevContentBounds_;
    bool hasPrev_ = false;
};

}  // namespace eng::ui

namespace eng {
template <>
struct EnumNames<ui::ScrollRectangle::EdgeMode> {
    static constexpr std::pair<const char*, int> values[] = {{"Unrestricted", 0}, {"Elastic", 1}, {"Clamped", 2}};
};
}  // namespace eng
