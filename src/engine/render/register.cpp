/*
 * Adds the render components to the shared type registry by name, then registers the material
 * loader.
 */
#include "engine/render/register.h"

#include "engine/render/camera.h"
#include "engine/render/material_file.h"
#include "engine/render/mesh.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/type.h"

namespace eng {

void RegisterRenderTypes() {
    auto& registry = TypeRegistry::Instance();
    // SpriteView stands for the whole set, so a second call changes nothing.
    if (registry.Find("SpriteView")) return;
    registry.Add<SpriteView>("SpriteView");
    registry.Add<MeshShape>("MeshShape");
    registry.Add<MeshView>("MeshView");
    registry.Add<Camera>("Camera");
    RegisterMaterialLoader();
}

}  // namespace eng
