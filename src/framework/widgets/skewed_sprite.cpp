/*
 * Turns a sprite, its skew, pivot and tilt into a four-corner mesh and keeps that mesh up to date.
 * SkewSettings compares the written fields with their shadows, marks the vertices dirty and
 * computes corners and texture coordinates for both components. Each late frame takes the sprite
 * first, so that a mesh exists, then checks the settings, then rewrites the vertices if they are
 * marked. USprite keeps its result in a mesh shared with the node's MeshShape, while USpriteKGUI
 * fills its own vertex list and hands it over with SetMesh.
 */
#include "framework/widgets/skewed_sprite.h"

#include <algorithm>
#include <cmath>

#include "engine/render/texture.h"

namespace framework {

namespace {
constexpr float kD2R = 0.0174533f;
}

// A template so that each component registers the shared settings on its own type. The shadows are
// left out: they are working state, not something a scene sets.
template <class T>
void SkewSettings::Fields(eng::Type<T>& type) {
    type.Field("m_Sprite", &T::m_Sprite)
        .Field("m_Pivot", &T::m_Pivot)
        .Field("m_skewX", &T::m_skewX)
        .Field("m_skewY", &T::m_skewY)
        .Field("m_RotatePerspective", &T::m_RotatePerspective)
        .Field("m_PerspectiveRange", &T::m_PerspectiveRange);
}

// Catches values written straight into the m_ fields, past the setters. A skew outside -2..2 is
// passed over and the last good one stays in force: with 0.5 applied, writing 3 still draws 0.5.
void SkewSettings::CheckSettings(const eng::Node* node) {
    if (InSkewRange(m_skewX) && m_skewX != __skiewX) {
        __skiewX = m_skewX;
        m_VertexIsDirty = true;
    }
    if (InSkewRange(m_skewY) && m_skewY != __skewY) {
        __skewY = m_skewY;
        m_VertexIsDirty = true;
    }
    // The clamped pivot is written back to the field, so 1.4 reads as 1 afterwards. SetPivot marks
    // the mesh only if that differs from what was last applied.
    m_Pivot = glm::clamp(m_Pivot, eng::vec2(0), eng::vec2(1));
    SetPivot(m_Pivot);
    if (m_RotatePerspective != __RotatePerspective) {
        __RotatePerspective = m_RotatePerspective;
        m_VertexIsDirty = true;
    }
    // With the tilt off, range and angles do not affect the corners, so they are not followed.
    // Switching it on again marks the mesh above and picks up the current values below.
    if (!m_RotatePerspective) return;
    if (m_PerspectiveRange != __PerspectiveRange) {
        __PerspectiveRange = m_PerspectiveRange;
        m_VertexIsDirty = true;
    }
    eng::vec3 angles = node->localAngles();
    if (angles.x != m_RotateX || angles.y != m_RotateY) {
        m_RotateX = angles.x;
        m_RotateY = angles.y;
        m_VertexIsDirty = true;
    }
}

void SkewSettings::RecordRotation(const eng::Node* node) {
    m_RotateX = node->localAngles().x;
    m_RotateY = node->localAngles().y;
}

// For a 100 by 50 picture with its pivot in the middle, skewX 0.2 and no tilt, kx is 20: the top
// corners move 10 to the right (x 60 and -40) and the bottom ones 10 to the left (x 40 and -60).
void SkewSettings::Corners(eng::vec2 size, eng::vec3 out[4]) const {
    // What was last applied: a skew out of range written into the value field is not.
    const float W = size.x, H = size.y, px = __m_Pivot.x, py = __m_Pivot.y;
    const float kx = __skiewX * W, ky = __skewY * H;
    float Px = 0, Py = 0;
    if (__RotatePerspective) {
        // A tilt of 30 degrees about x at range 1 and width 100 gives Px = 2.5, which makes the
        // top edge 5 narrower and the bottom edge 5 wider. Py does the same to the right and left
        // edges.
        Px = 0.05f * __PerspectiveRange * W * std::sin(m_RotateX * kD2R);
        Py = 0.05f * __PerspectiveRange * H * std::sin(m_RotateY * kD2R);
    }
    out[0] = {W * (1 - px) + kx * (1 - py) - Px, H * (1 - py) + ky * (1 - px) + Py, 0};
    out[1] = {W * (1 - px) - kx * py + Px, -H * py + ky * (1 - px) - Py, 0};
    out[2] = {-W * px - kx * py - Px, -H * py - ky * px + Py, 0};
    out[3] = {-W * px + kx * (1 - py) + Px, H * (1 - py) - ky * px - Py, 0};
}

// Follows the corner order of Corners, so index i means the same corner in both. A rect at (64, 0)
// of 32 by 32 in a 128 by 64 texture runs from (0.5, 0) at the bottom left to (0.75, 0.5) at the
// top right.
bool SkewSettings::Uvs(eng::vec2 out[4]) const {
    if (!m_Sprite) return false;
    const eng::Rect& r = m_Sprite->rect;
    // Stays at 1 when there is no texture or it has no size, which keeps the divisions below
    // defined.
    eng::vec2 t{1, 1};
    if (const eng::Texture* tex = m_Sprite->texture.get(); tex && tex->width() > 0 && tex->height() > 0)
        t = {static_cast<float>(tex->width()), static_cast<float>(tex->height())};
    out[0] = {(r.x + r.width) / t.x, (r.y + r.height) / t.y};
    out[1] = {(r.x + r.width) / t.x, r.y / t.y};
    out[2] = {r.x / t.x, r.y / t.y};
    out[3] = {r.x / t.x, (r.y + r.height) / t.y};
    return true;
}

// USprite -------------------------------------------------------------------------------

void USprite::Describe(eng::Type<USprite>& type) {
    SkewSettings::Fields(type);
    type.Field("m_SortingLayerName", &USprite::m_SortingLayerName)
        .Field("m_SortingOrder", &USprite::m_SortingOrder)
        .Field("m_Color", &USprite::m_Color)
        .Field("m_Material", &USprite::m_Material);
}

void USprite::OnWake() {
    // The renderer takes the sorting the scene gave.
    SetSortingLayerName(m_SortingLayerName);
    SetSortingOrder(m_SortingOrder);
}

// Found or added on first use, so OnWake can already set the sorting on a node that came without a
// MeshView.
eng::MeshView* USprite::meshRenderer() {
    if (!m_MeshRenderer) {
        auto* view = Get<eng::MeshView>();
        m_MeshRenderer = view ? view : node()->Add<eng::MeshView>();
    }
    return m_MeshRenderer.get();
}

eng::MeshShape* USprite::meshFilter() {
    if (!m_MeshFilter) {
        auto* shape = Get<eng::MeshShape>();
        m_MeshFilter = shape ? shape : node()->Add<eng::MeshShape>();
    }
    return m_MeshFilter.get();
}

void USprite::SetSprite(std::shared_ptr<eng::Sprite> value) {
    // Both must match: a sprite the scene wrote into m_Sprite equals value here, and only the
    // shadow shows that it has not been applied yet.
    if (value == m_Sprite && value == __Sprite) return;
    m_Sprite = __Sprite = value;
    m_VertexIsDirty = true;
    if (!m_Sprite) return;
    m_Block.SetTexture("_MainTex", m_Sprite->texture);
    meshRenderer()->properties = m_Block;
    UpdateMeshAndUV();
    // A mesh just made has no vertex colours, so they must be filled even if m_Color has not
    // changed.
    m_ColorIsDirty = true;
}

void USprite::SetSortingLayerName(std::string value) {
    m_SortingLayerName = std::move(value);
    meshRenderer()->drawLayer = m_SortingLayerName;
}

void USprite::SetSortingOrder(int value) {
    m_SortingOrder = value;
    meshRenderer()->drawOrder = value;
}

void USprite::SetMaterial(std::shared_ptr<eng::Material> value) {
    m_Material = std::move(value);
    meshRenderer()->material = m_Material;
}

void USprite::UpdateVertex() {
    if (!m_Mesh) return;
    eng::vec3 corners[4];
    // 100 design pixels make one world unit, so a sprite 200 wide spans 2 units.
    Corners(size() * 0.01f, corners);
    m_Mesh->vertices.assign(corners, corners + 4);
}

void USprite::UpdateMeshAndUV() {
    if (!m_Sprite) return;
    if (!m_Mesh) m_Mesh = std::make_shared<eng::Mesh>();
    UpdateVertex();
    eng::vec2 uv[4];
    Uvs(uv);
    m_Mesh->uvs.assign(uv, uv + 4);
    // Two triangles that share the diagonal from top right to bottom left.
    m_Mesh->triangles = {0, 1, 2, 2, 3, 0};
    meshFilter()->mesh = m_Mesh;
}

void USprite::UpdateVertexColor() {
    if (!m_Mesh) return;
    // Made in the colour at once, so a colour the scene gives shows from the first frame.
    m_Mesh->colors.assign(4, m_Color);
}

void USprite::OnLateFrame() {
    SetSprite(m_Sprite);
    // Compared with the renderer rather than a shadow, so a material set on the renderer by other
    // code is replaced by m_Material.
    if (m_Material != meshRenderer()->material) SetMaterial(m_Material);
    SetColor(m_Color);
    CheckSettings(node());
    if (m_VertexIsDirty) UpdateVertex();
    if (m_ColorIsDirty) UpdateVertexColor();
    // Cleared only after both updates, since SetSprite, SetColor and CheckSettings above may each
    // have set a flag.
    m_VertexIsDirty = m_ColorIsDirty = false;
}

// USpriteKGUI ---------------------------------------------------------------------------

void USpriteKGUI::Describe(eng::Type<USpriteKGUI>& type) {
    type.Base<eng::ui::Graphic>();
    SkewSettings::Fields(type);
}

const eng::Texture* USpriteKGUI::mainTexture() const { return m_Sprite ? m_Sprite->texture.get() : nullptr; }

void USpriteKGUI::SetSprite(std::shared_ptr<eng::Sprite> value) {
    if (value == m_Sprite && value == __Sprite) return;
    m_Sprite = __Sprite = value;
    m_VertexIsDirty = true;
    if (!m_Sprite) return;
    node()->SetSizeOffset(size());
    UpdateMeshAndUV();
}

// Changes only the stored vertices; they are handed on when the caller passes m_Mesh to SetMesh.
void USpriteKGUI::UpdateVertex() {
    if (!m_HasMesh) return;
    eng::vec3 corners[4];
    Corners(size(), corners);
    for (int i = 0; i < 4; ++i) m_Mesh.vertices[i].position = corners[i];
}

void USpriteKGUI::UpdateMeshAndUV() {
    if (!m_Sprite) return;
    if (!m_HasMesh) {
        m_Mesh.Clear();
        // Placeholders: position and texture coordinates are filled in below, and later sprites
        // overwrite the same four vertices instead of adding more.
        for (int i = 0; i < 4; ++i) m_Mesh.AddVert(eng::vec3(0), drawColor(), eng::vec2(0));
        m_Mesh.AddTriangle(0, 1, 2);
        m_Mesh.AddTriangle(2, 3, 0);
        m_HasMesh = true;
    }
    UpdateVertex();
    eng::vec2 uv[4];
    Uvs(uv);
    for (int i = 0; i < 4; ++i) m_Mesh.vertices[i].uv = uv[i];
    SetMesh(m_Mesh);
}

// Has no dirty flag, as drawColor is simply read again at each rebuild.
void USpriteKGUI::UpdateVertexColor() {
    if (!m_HasMesh) return;
    for (auto& v : m_Mesh.vertices) v.color = drawColor();
}

void USpriteKGUI::Rebuild() {
    SetSprite(m_Sprite);
    CheckSettings(node());
    if (m_VertexIsDirty) UpdateVertex();
    m_VertexIsDirty = false;
    UpdateVertexColor();
    // Until a sprite has made the mesh, the node keeps the size it had.
    if (!m_HasMesh) return;
    SetMesh(m_Mesh);
    // The rectangle follows what the mesh covers.
    eng::vec2 lo{1e9f}, hi{-1e9f};
    for (auto& v : m_Mesh.vertices) {
        lo = glm::min(lo, eng::vec2(v.position));
        hi = glm::max(hi, eng::vec2(v.position));
    }
    // A 100 by 50 picture with its pivot in the middle, skewX 0.2 and no tilt reaches from -60 to
    // 60, so the rectangle becomes 120 by 50.
    node()->SetSizeOffset(hi - lo);
}

void USpriteKGUI::OnFirstFrame() {
    RecordRotation(node());
    Rebuild();
}

void USpriteKGUI::OnLateFrame() { Rebuild(); }

}  // namespace framework
