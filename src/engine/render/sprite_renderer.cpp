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
    if (!sprite || sprite->pixelsPerUnit <= 0) return;
    vec2 size = sprite->rect.size() / sprite->pixelsPerUnit;
    vec2 lo = -sprite->pivot * size, hi = lo + size;
    const mat4& m = node()->localToWorld();
    const vec3 corners[4] = {
        vec3(m * vec4(lo.x, lo.y, 0, 1)),
        vec3(m * vec4(lo.x, hi.y, 0, 1)),
        vec3(m * vec4(hi.x, hi.y, 0, 1)),
        vec3(m * vec4(hi.x, lo.y, 0, 1)),
    };
    Rect uv{0, 0, 1, 1};
    if (const Texture* t = sprite->texture.get(); t && t->width() > 0 && t->height() > 0)
        uv = {sprite->rect.x / t->width(), sprite->rect.y / t->height(), sprite->rect.width / t->width(),
              sprite->rect.height / t->height()};
    // A negative extent turns the picture over.
    if (flipX) uv = {uv.x + uv.width, uv.y, -uv.width, uv.height};
    if (flipY) uv = {uv.x, uv.y + uv.height, uv.width, -uv.height};
    DrawState state;
    state.texture = sprite->texture.get();
    state.material = material.get();
    list.AddQuad(state, corners, uv, color);
}

}  // namespace eng
