#pragma once
// The dragging hand's hint loop that the chapters' UI, the mini-games and the popups share: the
// hand shows at the start, fades in over 0.2 s, moves to the end in `during` seconds (OutSine),
// fades out over 0.2 s, waits 0.2 s, and starts again from the start, until the sequence is
// stopped. It fades as one, a picture or a rig, and takes no touches.
#include "engine/base/math.h"
#include "engine/scene/node.h"
#include "engine/tween/sequence.h"

namespace framework {

eng::tween::Sequence LoopHand(eng::Node* hand, eng::vec3 start, eng::vec3 end, float during);
// Stops the loop and hides the hand (none: only the loop stops).
void StopHand(eng::tween::Sequence& loop, eng::Node* hand);
// The tapping hand shown at a world point, over its siblings (none: nothing).
void ShowTapHand(eng::Node* hand, eng::vec3 position);

}  // namespace framework
