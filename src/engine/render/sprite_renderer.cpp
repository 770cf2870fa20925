/*
 * Draws a sprite component by passing its picture, tint, flips and node transform to EmitSprite;
 * without a sprite it emits nothing.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/render/texture.h"
#include "engine/scene/type.h"

namespace eng {

void SpriteView::Describe(Type<SpriteView>& type) {
    type.Base<Renderable>()
        .Field("sprite", &SpriteView::sprite)
        .Field("color", &SpriteView::color)
        .Field("flipX", &SpriteView::flipX)
        .Field("flipY", &SpriteView::flipY)
        .Field("material", &SpriteView::material);
}

void SpriteView::Emit(DrawList& list) {
    if (!sprite) return;
    DrawState state;
    // These are raw pointers, so the component must keep its sprite and material until the list is
    // drawn.
    state.texture = sprite->texture.get();
    state.material = material.get();
    EmitSprite(list, state, *sprite, node()->localToWorld(), color, flipX, flipY);
}

}  // namespace eng
