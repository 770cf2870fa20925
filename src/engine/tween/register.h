#pragma once

namespace eng::tween {

// Registers the tween library's component types. It has none yet (tweens are made from code,
// and Ease, Easing, Curve, RepeatMode and RotateMode load as fields of other modules'
// components); this keeps every module's start-up call the same.
void RegisterTweenTypes();

}  // namespace eng::tween
