/*
 * Queues the host's raw events and turns them, once a frame, into the pointer, touch and key state
 * the game reads. Pointer, scroll and key calls append to pending_; Apply drains that queue in
 * order during Phase::Input, and AfterPhysicsStep later drops the press and release flags.
 * ScreenMap converts between pixels and world points with the scale that ViewFit gives.
 */
#include "engine/input/input.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/scene/world.h"

namespace eng {

// The view rules live in one place, ViewFit; the map only reads them.
vec2 ScreenMap::visibleDesignSize() const {
    if (size.x <= 0 || size.y <= 0) return {kDesignWidth, kMinHeight};
    return ViewFit::For(static_cast<int>(size.x), static_cast<int>(size.y)).designSize;
}

float ScreenMap::scale() const {
    // Zero marks a view without a size; ScreenToWorld tests for it before dividing.
    if (size.x <= 0 || size.y <= 0) return 0;
    return ViewFit::For(static_cast<int>(size.x), static_cast<int>(size.y)).scale;
}

// With scale 1, a 768 by 1024 view and the camera at the origin, pixel (484, 512) lies 100 design
// pixels right of the centre, which is world (1, 0).
vec2 ScreenMap::ScreenToWorld(vec2 screen) const {
    float s = scale();
    if (s <= 0) return camera;
    vec2 design = (screen - size * 0.5f) / s;
    return camera + design / kPixelsPerUnit;
}

vec2 ScreenMap::WorldToScreen(vec3 world) const {
    vec2 design = (vec2(world) - camera) * kPixelsPerUnit;
    return design * scale() + size * 0.5f;
}

Input::Input(World& world) : world_(world) {
    // Whatever runs in the step, triggers and routines too, sees this frame's press.
    world.AddSystem(Phase::PhysicsStepEnd, [this] { AfterPhysicsStep(); });
    world.AddSystem(Phase::Input, [this] { Apply(); });
}

Input& Input::Of(World& world) { return world.Module<Input>(); }
Input& Input::Current() { return Of(World::Current()); }

// The y flip happens here, with the map's height at the time of the call, not when Apply runs.
void Input::PointerDown(int finger, vec2 p) { pending_.push_back({Raw::Down, finger, FromTopLeft(p)}); }
void Input::PointerMove(int finger, vec2 p) { pending_.push_back({Raw::Move, finger, FromTopLeft(p)}); }
void Input::PointerUp(int finger, vec2 p) { pending_.push_back({Raw::Up, finger, FromTopLeft(p)}); }
void Input::Scroll(vec2 delta) { pending_.push_back({Raw::Scroll, 0, delta}); }
void Input::KeyDown(Key key) { pending_.push_back({Raw::KeyDown, 0, {}, key}); }
void Input::KeyUp(Key key) { pending_.push_back({Raw::KeyUp, 0, {}, key}); }

// The world hears of the change at once, but fingers, pointer and keys let go only when the next
// Apply reaches the queued event.
void Input::SetFocus(bool focused) {
    if (!focused) pending_.push_back({Raw::FocusLost});
    world_.SetFocus(focused);
}

void Input::AfterPhysicsStep() {
    // The step has seen this press or release; the next frame's updates no longer do.
    down_ = false;
    up_ = false;
}

// The result points into fingers_, so it is good only until a finger is added or erased.
Touch* Input::FindFinger(int finger) {
    for (auto& t : fingers_)
        if (t.finger == finger) return &t;
    return nullptr;
}

// Leaves down_ alone, so a press and release within one frame both show. Fingers still down do not
// inherit the pointer; it waits for a new Down.
void Input::Release(PointerPhase phase) {
    if (!held_) return;
    held_ = false;
    up_ = true;
    pointerFinger_ = -1;
    frameEvents_.push_back({phase, position_});
}

void Input::SyncView() {
    if (!screen_.followView) return;
    screen_.size = vec2(eng::Screen::width(), eng::Screen::height());
    if (Camera* camera = Camera::MainOf(world_)) screen_.camera = vec2(camera->node()->position());
}

void Input::Apply() {
    SyncView();
    // With time stopped no step comes to clear them: then they last one frame.
    if (world_.time().pace <= 0) down_ = up_ = false;
    frameEvents_.clear();
    keyDown_.fill(false);
    // A moved-from vector has unspecified contents, so the clear() below makes sure the queue
    // starts empty.
    auto raws = std::move(pending_);
    pending_.clear();
    for (const Raw& r : raws) {
        switch (r.kind) {
            case Raw::Down:
                // A repeated Down for a finger already listed is dropped, which keeps fingers_
                // free of duplicates.
                if (FindFinger(r.finger)) break;
                fingers_.push_back({r.finger, r.position});
                if (pointerFinger_ >= 0) break;  // a second finger: ignored
                pointerFinger_ = r.finger;
                position_ = r.position;
                held_ = true;
                down_ = true;
                frameEvents_.push_back({PointerPhase::Down, position_});
                break;
            case Raw::Move:
                if (Touch* t = FindFinger(r.finger)) t->position = r.position;
                if (r.finger != pointerFinger_ || !held_) {
                    // A hovering mouse still moves the pointer.
                    if (pointerFinger_ < 0 && fingers_.empty()) position_ = r.position;
                    break;
                }
                if (r.position == position_) break;
                position_ = r.position;
                frameEvents_.push_back({PointerPhase::Move, position_});
                break;
            case Raw::Up:
                fingers_.erase(std::remove_if(fingers_.begin(), fingers_.end(),
                                              [&](const Touch& t) { return t.finger == r.finger; }),
                               fingers_.end());
                if (r.finger != pointerFinger_) break;
                // A lift away from the last position first reports a Move, so readers of the
                // events see the pointer arrive before it goes up.
                if (r.position != position_) {
                    position_ = r.position;
                    frameEvents_.push_back({PointerPhase::Move, position_});
                }
                Release(PointerPhase::Up);
                break;
            case Raw::Scroll:
                frameEvents_.push_back({PointerPhase::Scroll, position_, r.position});
                break;
            case Raw::KeyDown:
                // Repeated KeyDowns of a held key do not count as presses. A tap leaves keyDown_
                // set for the frame although keyHeld_ is already false again.
                if (!keyHeld_[static_cast<int>(r.key)]) keyDown_[static_cast<int>(r.key)] = true;
                keyHeld_[static_cast<int>(r.key)] = true;
                break;
            case Raw::KeyUp:
                keyHeld_[static_cast<int>(r.key)] = false;
                break;
            case Raw::FocusLost:
                fingers_.clear();
                // The event says Cancel, yet PointerReleased also turns true if the pointer was
                // held.
                Release(PointerPhase::Cancel);
                keyHeld_.fill(false);
                break;
        }
    }
}

}  // namespace eng
