/*
 * Provides a start-up hook that does nothing when called.
 */
#include "engine/tween/register.h"

namespace eng::tween {

void RegisterTweenTypes() {}

}  // namespace eng::tween
