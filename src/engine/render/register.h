#pragma once

namespace eng {

// Registers the render components: SpriteRenderer, MeshFilter, MeshRenderer, Camera.
void RegisterRenderTypes();

}  // namespace eng
