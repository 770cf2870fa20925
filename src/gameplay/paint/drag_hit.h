#pragma once
// Where a dragged painting tool touches its canvas: the drag's trigger point, else the dragged
// target, else the tool's own node; and that point on the main camera's screen (window pixels
// from the top left), as the drawing surface takes it.
#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"

namespace gameplay {

template <class Drag>
eng::vec3 DragHitPoint(const Drag* drag, const eng::Node* self) {
    if (drag && drag->triggerPos) return drag->triggerPos->position();
    if (drag && drag->dragTarget) return drag->dragTarget->position();
    return self->position();
}

inline eng::vec3 OnMainScreen(const eng::World& world, eng::vec3 point) {
    const eng::Camera* camera = eng::Camera::MainOf(world);
    return camera ? eng::vec3(camera->WorldToScreen(point), 0) : eng::vec3(0);
}

}  // namespace gameplay
