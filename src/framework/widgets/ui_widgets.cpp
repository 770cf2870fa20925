/*
 * Implements independent UI parts that adjust meshes, filter touches or answer pointer events.
 * ExtendImage and Gradient rework vertices that have already been generated, and UIPolygon
 * replaces the touch test with its collider's. JoystickController moves its knob on pointer
 * events, reports the result to listeners and lets OnFrame bring the knob back after release.
 * EventTriggerListener passes pointer events on, and ProgressBar turns one number into tweens on
 * up to three nodes.
 */
#include "framework/widgets/ui_widgets.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/collider.h"
#include "engine/scene/world.h"
#include "engine/tween/node_tweens.h"
#include "engine/tween/property.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer_router.h"

namespace framework {

using eng::vec2;
using eng::vec3;

void ExtendImage::Describe(eng::Type<ExtendImage>& type) {
    type.Base<eng::ui::Image>().Field("extend", &ExtendImage::m_Extend);
}

void ExtendImage::SetExtend(vec2 value) {
    if (value == m_Extend) return;
    m_Extend = value;
    MarkChanged();
}

void ExtendImage::PopulateMesh(eng::ui::VertexHelper& mesh) {
    // Vertices already in the mesh belong to someone else; only those the base class adds from
    // here on are shrunk.
    int first = mesh.vertexCount();
    Image::PopulateMesh(mesh);
    vec2 size = rect().size();
    // An extension larger than the rectangle, or a rectangle of no size, leaves the picture whole.
    if (size.x <= 0 || size.y <= 0 || m_Extend.x > size.x || m_Extend.y > size.y) return;
    // A 100 by 80 rectangle with an extension of (20, 40) gives factors 0.8 and 0.5, so the
    // picture covers 80 by 40.
    vec2 shrink((size.x - m_Extend.x) / size.x, (size.y - m_Extend.y) / size.y);
    for (int i = first; i < mesh.vertexCount(); ++i) {
        mesh.vertices[i].position.x *= shrink.x;
        mesh.vertices[i].position.y *= shrink.y;
    }
}

void ExtendImage::SetNativeSize() {
    if (!sprite) return;
    eng::Node* n = node();
    // Both anchors go to the same point, so an image that stretched between its anchors stops
    // doing so and takes a size of its own.
    n->SetAnchors(n->rect().anchorMin, n->rect().anchorMin);
    n->SetSizeOffset(nativeSize() + m_Extend);
    MarkChanged();
}

void Gradient::Describe(eng::Type<Gradient>& type) {
    type.Field("topColor", &Gradient::topColor).Field("bottomColor", &Gradient::bottomColor);
}

void Gradient::ModifyMesh(eng::ui::VertexHelper& mesh) {
    if (mesh.vertices.empty()) return;
    // Start the wrong way round so that the first vertex replaces both.
    float lo = std::numeric_limits<float>::max(), hi = std::numeric_limits<float>::lowest();
    for (auto& v : mesh.vertices) {
        lo = std::min(lo, v.position.y);
        hi = std::max(hi, v.position.y);
    }
    // A mesh of no height has no up and down: it is all bottom.
    float height = hi - lo;
    // With vertices from y -20 to 20, one at 10 is 30/40 of the way up and gets three quarters of
    // topColor.
    for (auto& v : mesh.vertices)
        v.color = eng::Lerp(bottomColor, topColor, height > 0 ? (v.position.y - lo) / height : 0.0f);
}

void UIPolygon::Describe(eng::Type<UIPolygon>& type) { type.Base<eng::ui::Image>(); }

eng::PolygonCollider* UIPolygon::polygon() const {
    // Looked up on first use and kept; while there is none, each call looks again, so a collider
    // added later is found.
    if (!_polygon) _polygon = Get<eng::PolygonCollider>();
    return _polygon.get();
}

// Tests the world point without its z and ignores the screen point. Without a collider no touch is
// taken.
bool UIPolygon::TakesTouchAt(vec2, vec3 world) const {
    eng::PolygonCollider* p = polygon();
    return takesTouches && p && p->enabled() && p->Holds(vec2(world));
}

void JoystickController::Describe(eng::Type<JoystickController>& type) {
    type.Field("handle", &JoystickController::handle)
        .Field("autoReturnSpeed", &JoystickController::autoReturnSpeed)
        .Field("radius", &JoystickController::radius)
        .Field("pressedColor", &JoystickController::pressedColor)
        .Field("pressedScale", &JoystickController::pressedScale)
        .Field("OnStartJoystickMovement", &JoystickController::OnStartJoystickMovement)
        .Field("OnJoystickMovement", &JoystickController::OnJoystickMovement)
        .Field("OnEndJoystickMovement", &JoystickController::OnEndJoystickMovement);
}

// With radius 50, an offset of (30, 0) gives (0.6, 0) and one of (0, 80) gives (0, 1). The
// division at the end is reached only when the length is below the radius, so the radius is above
// zero there.
vec2 JoystickController::Coordinates() const {
    vec2 offset = handle ? handle->anchorOffset() : vec2(0);
    float length = glm::length(offset);
    // At or beyond the rim (always, for a stick of no radius) only the direction counts.
    if (length >= radius) return length > 0 ? offset / length : vec2(0);
    return offset / radius;
}

float JoystickController::MoveValue() const { return glm::length(Coordinates()); }

void JoystickController::OnFirstFrame() {
    // A knob the scene placed off centre glides in from the start, without waiting for a first
    // release.
    _returnHandle = true;
    node()->SetPivot({0.5f, 0.5f});
    if (handle) handle->SetParent(node());
    // Takes the nearest canvas, beginning with this node itself; PlaceKnob uses its plane to turn
    // screen points into local ones.
    for (eng::Node* n = node(); n; n = n->parent()) {
        if (n->Get<eng::ui::Canvas>()) {
            _canvas = n;
            break;
        }
    }
}

void JoystickController::OnFrame() {
    if (!_returnHandle || !handle) return;
    vec2 offset = handle->anchorOffset();
    if (glm::length(offset) <= std::numeric_limits<float>::min()) {
        _returnHandle = false;
        return;
    }
    // Takes a share of what is left, so the knob slows as it nears the centre: at speed 30 and 60
    // frames a second half goes each frame, 50, 25, 12.5 and so on. The check above ends this once
    // the offset is practically zero.
    handle->SetAnchorOffset(offset - offset * autoReturnSpeed * world().time().frameStep());
}

void JoystickController::PlaceKnob(const eng::ui::PointerData& data) {
    if (!handle) return;
    eng::Node* plane = _canvas ? _canvas.get() : node();
    vec2 local;
    // Goes through world space because the point is local to the canvas while the knob hangs under
    // this node. If the conversion fails, the knob stays where it was.
    if (eng::ui::ScreenToLocal(plane, data.position, local)) handle->SetPosition(plane->ToWorldPoint(vec3(local, 0)));
    vec2 offset = handle->anchorOffset();
    float length = glm::length(offset);
    // Pulls the knob back to the rim along its own direction: (60, 80) with radius 50 becomes (30,
    // 40). A negative radius counts as zero.
    if (length > radius) handle->SetAnchorOffset(length > 0 ? offset * (std::max(radius, 0.0f) / length) : offset);
}

void JoystickController::SetKnobLook(eng::Color color, float scale) {
    if (!handle) return;
    if (auto* image = handle->Get<eng::ui::Image>()) image->color = color;
    vec3 s = handle->localScale();
    // Only x and y take the new scale; z keeps its own.
    handle->SetLocalScale({scale, scale, s.z});
}

void JoystickController::OnPress(eng::ui::PointerData& data) {
    // Must be off while the finger is down, or OnFrame would keep drawing the knob back to the
    // centre.
    _returnHandle = false;
    PlaceKnob(data);
    SetKnobLook(pressedColor, pressedScale);
    // Invoked after PlaceKnob, so listeners get the position of this press.
    OnStartJoystickMovement.Invoke(this, Coordinates());
}

void JoystickController::OnDragMove(eng::ui::PointerData& data) {
    PlaceKnob(data);
    _isDragging = true;
    OnJoystickMovement.Invoke(this, Coordinates());
}

void JoystickController::OnRelease(eng::ui::PointerData&) {
    // Returns to white and scale 1, whatever look the knob had before the press.
    SetKnobLook(eng::Color::White(), 1);
    _returnHandle = true;
    _isDragging = false;
    // The knob has not moved back yet, so a listener that asks Coordinates still gets the last
    // position.
    OnEndJoystickMovement.Invoke(this);
}

void EventTriggerListener::Describe(eng::Type<EventTriggerListener>& type) {
    type.Field("OnClick", &EventTriggerListener::OnClick)
        .Field("OnDown", &EventTriggerListener::OnDown)
        .Field("OnEnter", &EventTriggerListener::OnEnter)
        .Field("OnExit", &EventTriggerListener::OnExit)
        .Field("OnUp", &EventTriggerListener::OnUp)
        .Field("OnDragging", &EventTriggerListener::OnDragging);
}

EventTriggerListener* EventTriggerListener::Get(eng::Node* node) {
    if (auto* listener = node->Get<EventTriggerListener>()) return listener;
    return node->Add<EventTriggerListener>();
}

void EventTriggerListener::Raise(VoidDelegate1& event, eng::ui::PointerData& data) {
    // Listeners receive the address of the caller's data, so changes they make to it reach the
    // caller.
    if (event.HasListeners()) event.Invoke(node(), &data);
}

void ProgressBar::Describe(eng::Type<ProgressBar>& type) {
    type.Field("bar", &ProgressBar::bar).Field("lights", &ProgressBar::lights).Field("probar", &ProgressBar::probar);
}

void ProgressBar::SetProgress(float p) {
    m_Progress = std::clamp(p, 0.0f, 1.0f);
    // The highlight starts a new run only once it has finished the last one.
    if (lights && lights->anchorOffset().x >= Light_POS - 1) {
        // Reached only with the highlight at 269 or beyond. Resetting it to -270 keeps later calls
        // from restarting it while it waits or runs, however often progress changes.
        eng::tween::StopAll(lights.get());
        lights->SetAnchorOffset({-Light_POS, lights->anchorOffset().y});
        eng::tween::AnchorPosX(lights.get(), Light_POS, 0.5f).After(1);
    }
    if (bar) {
        // Stops the slide still running, so that only the newest target moves the bar.
        eng::tween::StopAll(bar.get());
        eng::tween::AnchorPosX(bar.get(), m_Progress * BAR_POS, 0.15f);
    }
    if (probar) {
        // The width gets 15 extra as long as the sum stays within 183.5, and is then held to
        // 30..367: progress 0 gives 30, 0.4 gives 161.8 and 1 gives 367.
        float w = m_Progress * MAX_pro + 15;
        if (w > 183.5f) w -= 15;
        w = std::clamp(w, MIN_Pro, MAX_pro);
        eng::Node* fill = probar.get();
        // Only the width changes; the height is the one the fill has at this call.
        eng::tween::To<vec2>(
            fill, [fill] { return fill->sizeOffset(); }, [fill](vec2 s) { fill->SetSizeOffset(s); },
            vec2(w, fill->sizeOffset().y), 0.15f);
    }
}

}  // namespace framework
