/*
 * Plays the shake as three scale tweens in a row, with currentShakeTarget turning away a repeat on
 * the same thing.
 */
#include "gameplay/views/squash_shake.h"

#include "engine/tween/node_tweens.h"
#include "engine/tween/sequence.h"

namespace gameplay {

void SquashShaker::Shake(eng::Node* target, std::function<void()> callBack, float c, float d) {
    if (!target || currentShakeTarget.get() == target) return;
    currentShakeTarget = target;
    // The shake ends on this scale. With x -1, y 1 and c 0.1, wide is -0.1, so the first step goes
    // to x -1.1, y 0.9.
    const eng::vec3 s = target->localScale();
    // A mirrored thing (x and y of opposite signs) squashes the same way on screen.
    const float wide = s.x * s.y > 0 ? c : -c;
    eng::Ref<eng::Node> shaking(target);
    auto squash = eng::tween::Sequence::Make(owner_);
    squash.Add(eng::tween::Scale(target, eng::vec3(s.x + wide, s.y - c, s.z), d / 4))
        .Add(eng::tween::Scale(target, eng::vec3(s.x - wide, s.y + c, s.z), d / 4))
        .Add(eng::tween::Scale(target, s, d / 3))
        .Done([this, shaking, callBack = std::move(callBack)] {
            // The target still counts as shaking during the callback, so a new Shake of it from
            // there is ignored.
            if (callBack) callBack();
            if (currentShakeTarget == shaking) currentShakeTarget = nullptr;
        });
}

}  // namespace gameplay
