#include "engine/render/sprite_renderer.h"

#include "engine/render/texture.h"
#include "engine/scene/type.h"

namespace eng {

void SpriteRenderer::Describe(Type<SpriteRenderer>& type) {
    type.Base<Renderable>()
        .Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Field("material", &SpriteRenderer::material);
}

void SpriteRenderer::Emit(DrawList& list) {
    if (!sprite) return;
    DrawState state;
    state.texture = sprite->texture.get();
    state.material = material.get();
    EmitSprite(list, state, *sprite, node()->localToWorld(), color, flipX, flipY);
}

}  // namespace eng
