#pragma once
// A sprite drawn as a four-corner mesh that can be sheared along x and y about its pivot, and
// given a cheap perspective when its object is tilted about x or y: a flag that waves, a card
// that turns. USprite draws in the world (a mesh on the node's MeshShape and MeshView);
// USpriteKGUI is its twin as a canvas graphic. Scenes and animations write the m_ fields; the
// components watch them every frame, after everything has moved, and rebuild what changed.
//
// Each setting has its value (m_) and a shadow (__) of what was last applied; a change of
// either marks the mesh for rebuilding. Corners, in mesh order, with (W, H) the size, (px, py)
// the pivot, kx = skewX W, ky = skewY H and the tilt's (Px, Py):
//   0 top right     W(1-px) + kx(1-py) - Px,   H(1-py) + ky(1-px) + Py
//   1 bottom right  W(1-px) - kx py + Px,     -H py + ky(1-px) - Py
//   2 bottom left  -W px - kx py - Px,        -H py - ky px + Py
//   3 top left     -W px + kx(1-py) + Px,      H(1-py) - ky px - Py
#include <memory>
#include <string>

#include "engine/render/draw.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/component.h"
#include "engine/scene/type.h"
#include "engine/ui/graphic.h"

namespace framework {

// The shear and tilt both faces share.
struct SkewSettings {
    std::shared_ptr<eng::Sprite> __Sprite, m_Sprite;
    eng::vec2 __m_Pivot{0.5f, 0.5f}, m_Pivot{0.5f, 0.5f};
    float __skiewX = 0, m_skewX = 0;
    float __skewY = 0, m_skewY = 0;
    bool __RotatePerspective = true, m_RotatePerspective = true;
    float __PerspectiveRange = 1, m_PerspectiveRange = 1;
    bool m_VertexIsDirty = false;
    float m_RotateX = 0, m_RotateY = 0;

    static bool InSkewRange(float v) { return v >= -2 && v <= 2; }
    // A sprite's size at 100 pixels to the world unit, whatever its sheet was baked at.
    static eng::vec2 DesignSize(const std::shared_ptr<eng::Sprite>& sprite) {
        if (!sprite || sprite->pixelsPerUnit <= 0) return eng::vec2(0);
        return sprite->rect.size() * (100.0f / sprite->pixelsPerUnit);
    }
    // Both value and shadow, when either differs; true when something changed.
    template <class T>
    static bool Put(T& value, T& shadow, const T& v) {
        if (value == v && shadow == v) return false;
        value = shadow = v;
        return true;
    }
    void SetPivot(eng::vec2 v) { m_VertexIsDirty |= Put(m_Pivot, __m_Pivot, v); }
    void SetSkewX(float v) {
        if (InSkewRange(v)) m_VertexIsDirty |= Put(m_skewX, __skiewX, v);
    }
    void SetSkewY(float v) {
        if (InSkewRange(v)) m_VertexIsDirty |= Put(m_skewY, __skewY, v);
    }
    void SetRotatePerspective(bool v) { m_VertexIsDirty |= Put(m_RotatePerspective, __RotatePerspective, v); }
    void SetPerspectiveRange(float v) { m_VertexIsDirty |= Put(m_PerspectiveRange, __PerspectiveRange, v); }
    // Steps 2 to 4 of the frame's check: skews, the pivot (held in 0..1) and the tilt.
    void CheckSettings(const eng::Node* node);
    void RecordRotation(const eng::Node* node);
    // The four corners in local units for a picture of size (W, H).
    void Corners(eng::vec2 size, eng::vec3 out[4]) const;
    // The corners' texture coordinates; false without a sprite.
    bool Uvs(eng::vec2 out[4]) const;

    template <class T>
    static void Fields(eng::Type<T>& type);
};

class USprite : public eng::Component, public SkewSettings {
public:
    static void Describe(eng::Type<USprite>& type);

    eng::PropertyBlock m_Block;
    std::string m_SortingLayerName = "Default";
    int m_SortingOrder = 0;
    eng::Color __color = eng::Color::White(), m_Color = eng::Color::White();
    eng::Ref<eng::MeshView> m_MeshRenderer;
    eng::Ref<eng::MeshShape> m_MeshFilter;
    std::shared_ptr<eng::Material> m_Material;
    std::shared_ptr<eng::Mesh> m_Mesh;
    bool m_ColorIsDirty = false;

    const std::shared_ptr<eng::Sprite>& sprite() const { return m_Sprite; }
    void SetSprite(std::shared_ptr<eng::Sprite> value);
    eng::Color color() const { return m_Color; }
    void SetColor(eng::Color value) { m_ColorIsDirty |= Put(m_Color, __color, value); }
    const std::string& sortingLayerName() const { return m_SortingLayerName; }
    void SetSortingLayerName(std::string value);
    int sortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int value);
    const std::shared_ptr<eng::Material>& material() const { return m_Material; }
    void SetMaterial(std::shared_ptr<eng::Material> value);
    // The sprite's size in design pixels (sheets are baked at more pixels than that); (0, 0)
    // without one.
    eng::vec2 size() const { return DesignSize(m_Sprite); }
    eng::MeshView* meshRenderer();
    eng::MeshShape* meshFilter();

    void UpdateMeshAndUV();
    void UpdateVertex();
    // All four corners in the colour, as soon as the mesh has them.
    void UpdateVertexColor();

    void OnWake() override;
    void OnFirstFrame() override { RecordRotation(node()); }
    void OnLateFrame() override;
};

class USpriteKGUI : public eng::ui::Graphic, public SkewSettings {
public:
    static void Describe(eng::Type<USpriteKGUI>& type);

    eng::ui::VertexHelper m_Mesh;
    bool m_HasMesh = false;

    const std::shared_ptr<eng::Sprite>& sprite() const { return m_Sprite; }
    void SetSprite(std::shared_ptr<eng::Sprite> value);
    eng::vec2 size() const { return DesignSize(m_Sprite); }
    const eng::Texture* mainTexture() const override;

    void UpdateMeshAndUV();
    void UpdateVertex();
    void UpdateVertexColor();
    // Its own population draws nothing: the mesh built here is what is drawn.
    void PopulateMesh(eng::ui::VertexHelper& mesh) override { mesh.Clear(); }

    void OnFirstFrame() override;
    void OnLateFrame() override;

private:
    void Rebuild();
};

}  // namespace framework
