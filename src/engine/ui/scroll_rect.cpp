/*
 * Scrolls a content node behind a view by changing its anchor offset, and caches both rectangles
 * in the view's local space so they can be compared. Drag and wheel input move the content at
 * once; the late frame step then springs it back from an edge or lets it coast, measures the speed
 * of a drag and reports changes. The edge arithmetic reads the cached rectangles, so UpdateBounds
 * has to run before CalculateOffset and again after the content moves.
 */
#include "engine/ui/scroll_rect.h"

#include <cmath>
#include <limits>

#include "engine/scene/world.h"
#include "engine/ui/pointer_router.h"

namespace eng::ui {

namespace {

// A critically damped spring towards target, reaching it in about smoothTime.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    // Approximates exp(-x). From 0 to 10 with smoothTime 0.1, dt 0.02 and no speed, omega is 20, x
    // is 0.4 and decay 0.67, so out is about 0.62 and velocity about 54.
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // A step that would pass the target stops on it with no speed left, so the spring does not
    // swing across.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = 0;
    }
    return out;
}

}  // namespace

void ScrollRectangle::Describe(Type<ScrollRectangle>& type) {
    type.Field("content", &ScrollRectangle::content)
        .Field("viewport", &ScrollRectangle::viewport)
        .Field("horizontal", &ScrollRectangle::horizontal)
        .Field("vertical", &ScrollRectangle::vertical)
        .Field("edgeMode", &ScrollRectangle::edgeMode)
        .Field("elasticity", &ScrollRectangle::elasticity)
        .Field("inertia", &ScrollRectangle::inertia)
        .Field("slowdown", &ScrollRectangle::slowdown)
        .Field("wheelSpeed", &ScrollRectangle::wheelSpeed)
        .Field("onChange", &ScrollRectangle::onChange);
}

Node* ScrollRectangle::viewRect() const { return viewport ? viewport.get() : node(); }

// Makes the next late frame record the present state without raising onChange.
void ScrollRectangle::OnEnabled() { hasPrev_ = false; }

void ScrollRectangle::OnDisabled() {
    dragging_ = false;
    velocity = vec2(0);
}

// Takes the box around the four corners, so rotated or scaled content still gets an upright
// rectangle in view space. No content gives an empty one.
Rect ScrollRectangle::ContentBoundsInView() const {
    Node* view = viewRect();
    if (!content) return {};
    vec3 corners[4];
    content->WorldCorners(corners);
    vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (auto& c : corners) {
        vec2 p(view->ToLocalPoint(c));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void ScrollRectangle::UpdateBounds() {
    viewBounds_ = viewRect()->localRect();
    contentBounds_ = ContentBoundsInView();
    if (!content) return;
    // Content smaller than the view is treated as the view's size, placed by its pivot, so it
    // rests where its pivot says instead of sliding about.
    vec2 pivot = content->hasRect() ? content->rectData()->pivot : vec2(0.5f);
    // With a view 100 wide and content 60 wide, excess is 40: pivot 0 adds it all on the right,
    // 0.5 adds 20 on each side. CalculateOffset relies on this, since content at least as large as
    // the view cannot leave a gap at both edges.
    for (int a = 0; a < 2; ++a) {
        float excess = viewBounds_.size()[a] - contentBounds_.size()[a];
        if (excess <= 0) continue;
        if (a == 0) {
            contentBounds_.x -= excess * pivot.x;
            contentBounds_.width += excess;
        } else {
            contentBounds_.y -= excess * pivot.y;
            contentBounds_.height += excess;
        }
    }
}

// For a view from 0 to 100, content from 0 to 300 and a delta of 20, the low edge would stand at
// 20, so the offset is -20. The small tolerance keeps rounding noise from waking the spring, and a
// locked axis stays at 0.
vec2 ScrollRectangle::CalculateOffset(vec2 delta) const {
    vec2 offset(0);
    if (edgeMode == EdgeMode::Unrestricted) return offset;
    vec2 lo(contentBounds_.xMin(), contentBounds_.yMin()), hi(contentBounds_.xMax(), contentBounds_.yMax());
    lo += delta;
    hi += delta;
    vec2 vlo(viewBounds_.xMin(), viewBounds_.yMin()), vhi(viewBounds_.xMax(), viewBounds_.yMax());
    bool axes[2] = {horizontal, vertical};
    for (int a = 0; a < 2; ++a) {
        if (!axes[a]) continue;
        if (lo[a] > vlo[a] + 1e-4f)
            offset[a] = vlo[a] - lo[a];
        else if (hi[a] < vhi[a] - 1e-4f)
            offset[a] = vhi[a] - hi[a];
    }
    return offset;
}

// Turns an overshoot into a shorter stretch that approaches viewSize however long the pull. An
// overshoot of 20 in a view of 100 gives about 9.9, with the sign of over.
float ScrollRectangle::RubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    float sign = over < 0 ? -1.0f : 1.0f;
    return (1 - 1 / (std::abs(over) * 0.55f / viewSize + 1)) * viewSize * sign;
}

void ScrollRectangle::SetContentAnchorOffset(vec2 p) {
    if (!content) return;
    vec2 cur = content->anchorOffset();
    if (!horizontal) p.x = cur.x;
    if (!vertical) p.y = cur.y;
    if (p != cur) {
        content->SetAnchorOffset(p);
        UpdateBounds();
    }
}

void ScrollRectangle::OnDragPossible(PointerData& data) {
    if (data.button == PointerButton::Left) velocity = vec2(0);
}

void ScrollRectangle::OnDragBegin(PointerData& data) {
    if (data.button != PointerButton::Left || !isActiveAndEnabled() || !content) return;
    UpdateBounds();
    if (!ScreenToLocal(viewRect(), data.position, pointerStartLocal_)) return;
    // Moves are worked out from this fixed start and not from the last event, so the resistance at
    // an edge does not add up from one move to the next.
    contentStartPosition_ = content->anchorOffset();
    dragging_ = true;
}

void ScrollRectangle::OnDragMove(PointerData& data) {
    if (!dragging_ || data.button != PointerButton::Left || !isActiveAndEnabled() || !content) return;
    vec2 local;
    if (!ScreenToLocal(viewRect(), data.position, local)) return;
    UpdateBounds();
    vec2 position = contentStartPosition_ + (local - pointerStartLocal_);
    vec2 offset = CalculateOffset(position - content->anchorOffset());
    position += offset;
    if (edgeMode == EdgeMode::Elastic) {
        // The position now rests on the edge; taking away the signed stretch lets it go past. An
        // offset of -20 in a view of 100 leaves it about 9.9 beyond.
        if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.width);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.height);
    }
    SetContentAnchorOffset(position);
}

void ScrollRectangle::OnDragEnd(PointerData& data) {
    if (data.button != PointerButton::Left) return;
    // The velocity stays, so the late frame step carries on at the speed of the drag.
    dragging_ = false;
}

void ScrollRectangle::OnScroll(PointerData& data) {
    if (!isActiveAndEnabled() || !content) return;
    UpdateBounds();
    vec2 delta = data.scrollDelta;
    delta.y = -delta.y;  // a wheel turned up shows what is above: the content goes down
    // A wheel on a view that scrolls one way only moves it that way.
    if (vertical && !horizontal && std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
    if (horizontal && !vertical && std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
    vec2 position = content->anchorOffset() + delta * wheelSpeed;
    if (edgeMode == EdgeMode::Clamped) position += CalculateOffset(position - content->anchorOffset());
    SetContentAnchorOffset(position);
}

void ScrollRectangle::OnLateFrame() {
    if (!content) return;
    UpdateBounds();
    float dt = world().time().realFrameStep();
    vec2 offset = CalculateOffset(vec2(0));
    if (!dragging_ && (offset != vec2(0) || velocity != vec2(0))) {
        vec2 position = content->anchorOffset();
        for (int a = 0; a < 2; ++a) {
            // Past an edge the spring takes over from coasting. Its target is worked out afresh
            // each frame, while its speed is carried over in velocity.
            if (edgeMode == EdgeMode::Elastic && offset[a] != 0) {
                float speed = velocity[a];
                position[a] = SmoothDamp(position[a], position[a] + offset[a], speed, elasticity, dt);
                if (std::abs(speed) < 1) speed = 0;
                velocity[a] = speed;
            } else if (inertia) {
                // The power ties the loss to time and not to frame rate: at 0.135, a speed of 1000
                // falls to about 367 in half a second. Below 1 it is cut to 0, or the content
                // would creep on.
                velocity[a] *= std::pow(slowdown, dt);
                if (std::abs(velocity[a]) < 1) velocity[a] = 0;
                position[a] += velocity[a] * dt;
            } else {
                velocity[a] = 0;
            }
        }
        if (edgeMode == EdgeMode::Clamped) {
            offset = CalculateOffset(position - content->anchorOffset());
            position += offset;
        }
        SetContentAnchorOffset(position);
    }
    if (dragging_ && inertia && dt > 0) {
        // Blends the speed in over several frames, about a sixth per frame at 60 a second, so one
        // jerky frame does not decide the throw. It needs the previous frame's position, so it
        // comes before UpdatePrevData.
        vec2 newVelocity = (content->anchorOffset() - prevPosition_) / dt;
        velocity = glm::mix(velocity, newVelocity, std::min(1.0f, dt * 10));
    }
    if (!hasPrev_ || viewBounds_ != prevViewBounds_ || contentBounds_ != prevContentBounds_ ||
        content->anchorOffset() != prevPosition_) {
        // Recording after the event takes in a move made by a listener, so that move raises no
        // second event next frame.
        if (hasPrev_) onChange.Invoke(scrollFraction());
        UpdatePrevData();
    }
}

void ScrollRectangle::UpdatePrevData() {
    prevPosition_ = content ? content->anchorOffset() : vec2(0);
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
    hasPrev_ = true;
}

void ScrollRectangle::SetLayoutHorizontal() { UpdateBounds(); }
void ScrollRectangle::SetLayoutVertical() { UpdateBounds(); }

vec2 ScrollRectangle::scrollFraction() const {
    // The content may have moved since the last frame, so the cache is refreshed even from this
    // const method. A view from 0 to 100 over content from -50 to 250 gives 50 / 200 = 0.25;
    // stretched past an edge, the result can leave 0 to 1.
    const_cast<ScrollRectangle*>(this)->UpdateBounds();
    vec2 out;
    for (int a = 0; a < 2; ++a) {
        float contentSize = contentBounds_.size()[a], viewSize = viewBounds_.size()[a];
        float viewMin = a == 0 ? viewBounds_.x : viewBounds_.y;
        float contentMin = a == 0 ? contentBounds_.x : contentBounds_.y;
        if (contentSize <= viewSize + 1e-4f)
            out[a] = viewMin > contentMin + 1e-4f ? 1.0f : 0.0f;
        else
            out[a] = (viewMin - contentMin) / (contentSize - viewSize);
    }
    return out;
}

void ScrollRectangle::SetNormalizedPosition(vec2 p) {
    SetNormalizedPosition(p.x, 0);
    SetNormalizedPosition(p.y, 1);
}

void ScrollRectangle::SetNormalizedPosition(float value, int axis) {
    if (!content) return;
    UpdateBounds();
    float contentSize = contentBounds_.size()[axis], viewSize = viewBounds_.size()[axis];
    float viewMin = axis == 0 ? viewBounds_.x : viewBounds_.y;
    float contentMin = axis == 0 ? contentBounds_.x : contentBounds_.y;
    float wantedMin = viewMin - value * (contentSize - viewSize);
    vec2 pos = content->anchorOffset();
    // Content moves in its parent's units; the view's units may differ by a scale.
    float unit = 1;
    if (content->parent() && content->parent() != viewRect()) {
        vec3 a = viewRect()->ToLocalPoint(content->parent()->ToWorldPoint(vec3(0)));
        // Measures one parent unit along the axis in view space: under a parent at scale 2, a gap
        // of 20 view units becomes an offset change of 10.
        vec3 b = viewRect()->ToLocalPoint(content->parent()->ToWorldPoint(vec3(axis == 0, axis == 1, 0)));
        unit = glm::length(b - a);
        if (unit <= 0) return;
    }
    float newPos = pos[axis] + (wantedMin - contentMin) / unit;
    if (std::abs(newPos - pos[axis]) > 0.01f) {
        pos[axis] = newPos;
        // Writes the offset directly, so a locked axis can be placed this way too.
        content->SetAnchorOffset(pos);
        velocity[axis] = 0;
        UpdateBounds();
    }
}

}  // namespace eng::ui
