/*
 * Turns the world's input state into a per-frame snapshot and a world point, for components that
 * poll.
 */
#include "gameplay/input/pointer_poll.h"

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"

namespace gameplay {

PointerFrame PollPointer(eng::World& world) {
    const eng::Input& input = eng::Input::Of(world);
    PointerFrame frame;
    for (auto& e : input.frameEvents()) {
        if (e.phase == eng::PointerPhase::Down) frame.wentDown = true;
        // A quick tap can set both flags in one frame, so callers must expect wentDown and wentUp
        // together.
        if (e.phase == eng::PointerPhase::Up || e.phase == eng::PointerPhase::Cancel) frame.wentUp = true;
    }
    frame.held = input.PointerHeld();
    frame.touchCount = input.touchCount();
    return frame;
}

eng::vec3 PointerWorldPoint(eng::World& world, const eng::Camera* camera) {
    const eng::Input& input = eng::Input::Of(world);
    if (!camera) return eng::vec3(input.pointerWorldPosition(), 0);
    // Input speaks pixels from the bottom left, the camera from the top left.
    eng::vec2 p = input.pointerPosition();
    // On a screen 1080 high, y 100 from the bottom becomes 980 from the top.
    return camera->ScreenToWorld({p.x, input.screen().size.y - p.y});
}

}  // namespace gameplay
