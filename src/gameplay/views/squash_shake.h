#pragma once
// The squash-shake a chapter or a mini-game gives a thing to say "not yet" or "here": wider
// and lower, then narrower and taller, then back, mirrored things squashing the same way on
// screen. One shake at a time: a second asked for the thing already shaking is ignored, and
// its callback never runs.
//
//   gameplay::SquashShaker shaker{this};              // a member of the component that shakes
//   shaker.Shake(bottle, [] { ... }, 0.1f, 0.6f);   // 0.6 s in all: a quarter, a quarter, a third
#include <functional>

#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "engine/scene/ref.h"

namespace gameplay {

class SquashShaker {
public:
    // The shake belongs to owner and ends with it.
    explicit SquashShaker(eng::Component* owner) : owner_(owner) {}
    void Shake(eng::Node* target, std::function<void()> callBack, float changeScale, float during);
    // The thing shaking now, or none.
    eng::Ref<eng::Node> currentShakeTarget;

private:
    eng::Component* owner_;
};

}  // namespace gameplay
