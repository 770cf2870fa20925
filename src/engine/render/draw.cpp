/*
 * Collects geometry for a frame into flat vertex and index arrays, with one item per call
 * describing its ranges, state and sort keys. EmitSprite and AddQuad build their triangles and
 * pass them to DrawList::Add, which applies the clip and alpha currently set on the list. Those
 * settings must therefore be in place before anything is emitted. The layer names behind
 * DrawLayerRank are shared by the whole program.
 */
#include "engine/render/draw.h"

#include "engine/render/texture.h"

#include <algorithm>

#include "engine/scene/type.h"

namespace eng {

namespace {
std::vector<std::string>& Layers() {
    static std::vector<std::string> layers{"Default"};
    return layers;
}

// No value means unlimited. Rectangles that don't meet give one of zero width or height rather
// than no value, which would lift the clip altogether.
std::optional<Rect> Intersect(const std::optional<Rect>& a, const std::optional<Rect>& b) {
    if (!a) return b;
    if (!b) return a;
    float x0 = std::max(a->xMin(), b->xMin()), y0 = std::max(a->yMin(), b->yMin());
    float x1 = std::min(a->xMax(), b->xMax()), y1 = std::min(a->yMax(), b->yMax());
    return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}
}  // namespace

void DrawList::Add(const DrawState& state, std::span<const Vertex> v, std::span<const uint16_t> i) {
    if (v.empty() || i.empty()) return;
    Item item;
    item.state = state;
    item.state.clip = Intersect(clip, state.clip);
    // Wholly clipped away: nothing to draw, and no batch to break.
    if (item.state.clip && (item.state.clip->width <= 0 || item.state.clip->height <= 0)) return;
    item.sortingLayer = sortingLayer;
    item.drawOrder = drawOrder;
    item.sequence = sequence;
    // Indices are stored as given, counted from this item's first vertex. After one quad, a second
    // has firstVertex 4 and firstIndex 6 while its indices still run from 0 to 3, so whoever draws
    // must add the offset.
    item.firstVertex = static_cast<uint32_t>(vertices.size());
    item.vertexCount = static_cast<uint32_t>(v.size());
    item.firstIndex = static_cast<uint32_t>(indices.size());
    item.indexCount = static_cast<uint32_t>(i.size());
    for (const Vertex& vertex : v) {
        vertices.push_back(vertex);
        vertices.back().color.a *= alpha;
    }
    indices.insert(indices.end(), i.begin(), i.end());
    items.push_back(item);
}

void DrawList::AddQuad(const DrawState& state, const vec3 corners[4], const Rect& uv, Color color) {
    float u0 = uv.x, u1 = uv.x + uv.width, v0 = uv.y, v1 = uv.y + uv.height;
    const Vertex quad[4] = {
        {corners[0], {u0, v0}, color},
        {corners[1], {u0, v1}, color},
        {corners[2], {u1, v1}, color},
        {corners[3], {u1, v0}, color},
    };
    static constexpr uint16_t kIndices[6] = {0, 1, 2, 2, 3, 0};
    Add(state, quad, kIndices);
}

void DrawList::Clear() {
    vertices.clear();
    indices.clear();
    items.clear();
    sortingLayer = drawOrder = 0;
    sequence = 0;
    alpha = 1;
    clip.reset();
}

// The rank is the position in the list: with Back, Default, Front, the name Front gives 2 and an
// unknown name gives 1. Without a Default entry, unknown names give 0.
int DrawLayerRank(std::string_view name) {
    auto& layers = Layers();
    for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i] == name) return static_cast<int>(i);
    for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i] == "Default") return static_cast<int>(i);
    return 0;
}

// Replaces the whole list, so ranks taken earlier may no longer match their names.
void SetDrawLayers(std::vector<std::string> names) { Layers() = std::move(names); }

void EmitSprite(DrawList& list, const DrawState& state, const Sprite& sprite, const mat4& m, Color color, bool flipX,
                bool flipY) {
    if (sprite.pixelsPerUnit <= 0) return;
    vec2 size = sprite.rect.size() / sprite.pixelsPerUnit;
    // Puts the pivot at the local origin: 200 x 100 pixels at 100 per unit make 2 x 1 units, and a
    // centred pivot starts the rectangle at (-1, -0.5).
    vec2 lo = -sprite.pivot * size;
    Rect uv{0, 0, 1, 1};
    if (const Texture* t = sprite.texture.get(); t && t->width() > 0 && t->height() > 0)
        uv = {sprite.rect.x / t->width(), sprite.rect.y / t->height(), sprite.rect.width / t->width(),
              sprite.rect.height / t->height()};
    auto vertex = [&](vec2 f) {
        // f in 0..1 of the rectangle; a flip takes the texture from the other side.
        vec2 tex{flipX ? 1 - f.x : f.x, flipY ? 1 - f.y : f.y};
        vec3 p(m * vec4(lo + f * size, 0, 1));
        return Vertex{p, {uv.x + tex.x * uv.width, uv.y + tex.y * uv.height}, color};
    };
    if (sprite.outline.size() < 3) {
        const Vertex v[4] = {vertex({0, 0}), vertex({0, 1}), vertex({1, 1}), vertex({1, 0})};
        static constexpr uint16_t kQuad[6] = {0, 1, 2, 0, 2, 3};
        list.Add(state, v, kQuad);
        return;
    }
    // Fewer pixels to fill: the transparent corners are left out.
    Vertex v[16];
    // A fan over n points has n - 2 triangles, so the 16 points v can hold need 14 * 3 = 42
    // indices.
    uint16_t idx[42];
    size_t n = std::min<size_t>(sprite.outline.size(), 16);
    for (size_t i = 0; i < n; ++i) v[i] = vertex(sprite.outline[i]);
    size_t k = 0;
    // Each triangle shares point 0, which covers the shape only because the outline is convex;
    // five points give 0 1 2, 0 2 3 and 0 3 4.
    for (size_t i = 1; i + 1 < n; ++i) {
        idx[k++] = 0;
        idx[k++] = static_cast<uint16_t>(i);
        idx[k++] = static_cast<uint16_t>(i + 1);
    }
    list.Add(state, std::span<const Vertex>(v, n), std::span<const uint16_t>(idx, k));
}

void Renderable::Describe(Type<Renderable>& type) {
    type.Field("drawLayer", &Renderable::drawLayer).Field("drawOrder", &Renderable::drawOrder);
}

}  // namespace eng
