#pragma once
// The primary pointer as the components that poll it each frame see it. The engine keeps a
// press or release visible until the next physics step, which may come a frame late; the
// frame's own events say it exactly once.
#include "engine/base/math.h"

namespace eng {
class Camera;
class World;
}  // namespace eng

namespace gameplay {

struct PointerFrame {
    bool wentDown = false;  // the primary pointer went down in this frame
    bool wentUp = false;    // it was released (or lost with the focus) in this frame
    bool held = false;
    int touchCount = 0;  // fingers on the glass, the ignored ones too
};
PointerFrame PollPointer(eng::World& world);

// The pointer's world point (z 0) as the camera sees it; through the main view without one.
eng::vec3 PointerWorldPoint(eng::World& world, const eng::Camera* camera);

}  // namespace gameplay
