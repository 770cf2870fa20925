#include "engine/rig/rig_system.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "engine/rig/rig_body.h"
#include "engine/scene/world.h"

namespace eng {

namespace {

struct RigList {
    std::vector<Ref<RigBody>> bodies;

    void Run(World& world) {
        float dt = world.time().frameStep();
        size_t n = bodies.size();
        for (size_t i = 0; i < n && i < bodies.size(); ++i) {
            RigBody* body = bodies[i].get();
            if (body && body->isActiveAndEnabled()) RunHook("a rig", body, [body, dt] { body->Step(dt); });
        }
        bodies.erase(std::remove_if(bodies.begin(), bodies.end(), [](const Ref<RigBody>& b) { return !b; }),
                     bodies.end());
    }
};

// The world owns its list through the system it runs; this only finds it again. A world
// made later at the same address finds the old entry expired.
std::map<World*, std::weak_ptr<RigList>>& Lists() {
    static std::map<World*, std::weak_ptr<RigList>> lists;
    return lists;
}

}  // namespace

void TrackRig(RigBody* body) {
    World* world = &body->world();
    auto& lists = Lists();
    std::shared_ptr<RigList> list = lists[world].lock();
    if (!list) {
        list = std::make_shared<RigList>();
        lists[world] = list;
        world->AddSystem(Phase::Animation, [list, world] { list->Run(*world); });
        // Drop entries of worlds that are gone.
        for (auto it = lists.begin(); it != lists.end();) it = it->second.expired() ? lists.erase(it) : std::next(it);
    }
    list->bodies.emplace_back(body);
}

}  // namespace eng
