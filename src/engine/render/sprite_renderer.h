#pragma once
// A sprite in the world: a quad of the sprite's rectangle around its pivot, in its node's space.
#include <memory>

#include "engine/render/draw.h"
#include "engine/render/material.h"

namespace eng {

class SpriteView : public Renderable {
public:
    static void Describe(Type<SpriteView>& type);
    void Emit(DrawList& list) override;

    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
    bool flipX = false, flipY = false;
    std::shared_ptr<Material> material;  // none: the default sprite material
};

}  // namespace eng
