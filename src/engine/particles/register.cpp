/*
 * Adds Particles to the shared type registry once; a repeated call finds the entry and returns.
 */
#include "engine/particles/register.h"

#include "engine/particles/particle_system.h"
#include "engine/scene/type.h"

namespace eng {

void RegisterParticleTypes() {
    auto& registry = TypeRegistry::Instance();
    if (registry.Find("Particles")) return;
    registry.Add<Particles>("Particles");
}

}  // namespace eng
