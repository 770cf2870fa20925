#pragma once

namespace eng {

// Colliders and bodies, for scene files and messages by name.
void RegisterPhysicsTypes();

}  // namespace eng
