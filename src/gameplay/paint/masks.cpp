/*
 * Turns a mask's local rectangle into world units and writes it as a four-number vector into the
 * mask's materials. Two encodings are used, corner pairs and origin with size, and each shader
 * vector has to get the one it expects. The masks recompute from maskSize on each update, so a
 * tween that changes maskSize shows at the next update.
 */
#include "gameplay/paint/masks.h"

#include "engine/tween/property.h"

namespace gameplay {

namespace {

// The corners of a rectangle in the object's space, through its matrix (world position,
// rotation and scale): lower left and upper right, in whatever order the matrix leaves them.
eng::vec4 Corners(const eng::Node* node, const eng::Rect& r) {
    // For a rectangle {0, 0, 2, 1} on an unscaled object at (5, 5) this gives (5, 5, 7, 6). After
    // a quarter turn counter-clockwise the second corner is (4, 7), so its x is then the smaller
    // one.
    eng::vec3 c0 = node->ToWorldPoint({r.x, r.y, 0});
    eng::vec3 c1 = node->ToWorldPoint({r.x + r.width, r.y + r.height, 0});
    return {c0.x, c0.y, c1.x, c1.y};
}

// Origin and size, scaled and moved but not turned.
eng::vec4 OriginAndSize(const eng::Node* node, const eng::Rect& r) {
    eng::vec3 scale = node->worldScale();
    eng::vec3 at = node->position();
    // A rectangle with x 1 and width 3, on an object at x 10 with scale 2, gets origin 12 and
    // width 6.
    return {r.x * scale.x + at.x, r.y * scale.y + at.y, r.width * scale.x, r.height * scale.y};
}

void Write(const MaterialList& materials, const char* name, eng::vec4 v) {
    for (auto& m : materials)
        if (m) m->SetVector(name, v);
}

}  // namespace

void SpriteMask::Describe(eng::Type<SpriteMask>& type) {
    type.Field("maskSize", &SpriteMask::maskSize)
        .Field("maskMaterials", &SpriteMask::maskMaterials)
        .Field("updateAlways", &SpriteMask::updateAlways)
        .Handler("UpdateClip", &SpriteMask::UpdateClip);
}

// Also registered as a handler, so an event can refresh the rectangle when updateAlways is off.
void SpriteMask::UpdateClip() {
    if (maskMaterials.empty()) return;
    m_ClipRect = Corners(node(), maskSize);
    Write(maskMaterials, "_MaskClip", m_ClipRect);
}

void UIMask::Describe(eng::Type<UIMask>& type) {
    type.Field("maskSize", &UIMask::maskSize).Field("maskMaterials", &UIMask::maskMaterials);
}

void UIMask::Clip() {
    if (maskMaterials.empty()) return;
    m_rect = OriginAndSize(node(), maskSize);
    Write(maskMaterials, "_UIClipRect", m_rect);
}

void SpriteTextureRectMask::Describe(eng::Type<SpriteTextureRectMask>& type) {
    type.Field("maskSize", &SpriteTextureRectMask::maskSize)
        .Field("textureSize", &SpriteTextureRectMask::textureSize)
        .Field("maskMaterials", &SpriteTextureRectMask::maskMaterials)
        .Field("isTextureMask", &SpriteTextureRectMask::isTextureMask)
        .Field("maskTexture", &SpriteTextureRectMask::maskTexture);
}

void SpriteTextureRectMask::Clip() {
    if (maskMaterials.empty()) return;
    // The same four slots carry different meanings: {0, 0, 2, 1} at (5, 5) is written as (5, 5, 2,
    // 1) with isTextureMask and as (5, 5, 7, 6) without it.
    m_TextureRect = isTextureMask ? OriginAndSize(node(), textureSize) : Corners(node(), textureSize);
    m_rect = Corners(node(), maskSize);
    for (auto& m : maskMaterials) {
        if (!m) continue;
        m->SetVector("_ClipRect", m_TextureRect);
        m->SetVector("_ClipRect2", m_rect);
        // With no mask texture set, the material keeps the one it has.
        if (maskTexture) m->SetTexture("_MaskTex", maskTexture);
    }
}

eng::tween::Tween TweenRect(eng::Object* owner, std::function<eng::Rect()> get, std::function<void(eng::Rect)> set,
                            eng::Rect end, float duration) {
    // x, y, width and height travel as r, g, b and a; the setter below has to unpack them in the
    // same order.
    auto asColour = [](eng::Rect r) { return eng::Color{r.x, r.y, r.width, r.height}; };
    return eng::tween::To<eng::Color>(
        owner, [get, asColour] { return asColour(get()); },
        [set](eng::Color c) {
            set({c.r, c.g, c.b, c.a});
        },
        asColour(end), duration);
}

}  // namespace gameplay
