#include "engine/render/register.h"

#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/type.h"

namespace eng {

void RegisterRenderTypes() {
    auto& registry = TypeRegistry::Instance();
    if (registry.Find("SpriteRenderer")) return;
    registry.Add<SpriteRenderer>("SpriteRenderer");
    registry.Add<MeshFilter>("MeshFilter");
    registry.Add<MeshRenderer>("MeshRenderer");
    registry.Add<Camera>("Camera");
}

}  // namespace eng
