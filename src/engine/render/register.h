#pragma once

namespace eng {

// Registers the render components: SpriteView, MeshShape, MeshView, Camera.
void RegisterRenderTypes();

}  // namespace eng
