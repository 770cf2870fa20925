#pragma once

namespace eng {

// The particle system, for scene files and messages by name.
void RegisterParticleTypes();

}  // namespace eng
