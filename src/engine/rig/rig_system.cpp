/*
 * Holds a world's rigs in one list, which TrackRig appends to and a system in the animation phase
 * steps through.
 */
#include "engine/rig/rig_system.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/rig/rig_body.h"
#include "engine/scene/world.h"

namespace eng {

namespace {

// The world's rigs, stepped in the animation phase in the order they were made.
struct RigList {
    explicit RigList(World& world) {
        world.AddSystem(Phase::Animation, [this, &world] { Run(world); });
    }

    std::vector<Ref<RigBody>> bodies;

    void Run(World& world) {
        float dt = world.time().frameStep();
        size_t n = bodies.size();
        // The count is taken beforehand, so a rig added during a step waits for the next frame.
        // Indexing stays valid if that append reallocates the list.
        for (size_t i = 0; i < n && i < bodies.size(); ++i) {
            RigBody* body = bodies[i].get();
            if (body && body->isActiveAndEnabled()) RunHook("a rig", body, [body, dt] { body->Step(dt); });
        }
        bodies.erase(std::remove_if(bodies.begin(), bodies.end(), [](const Ref<RigBody>& b) { return !b; }),
                     bodies.end());
    }
};

}  // namespace

void TrackRig(RigBody* body) { body->world().Module<RigList>().bodies.emplace_back(body); }

}  // namespace eng
