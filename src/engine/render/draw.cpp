#include "engine/render/draw.h"

#include <algorithm>

#include "engine/scene/type.h"

namespace eng {

namespace {
std::vector<std::string>& Layers() {
    static std::vector<std::string> layers{"Default"};
    return layers;
}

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
    item.sortingOrder = sortingOrder;
    item.sequence = sequence;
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
    sortingLayer = sortingOrder = 0;
    sequence = 0;
    alpha = 1;
    clip.reset();
}

int SortingLayerRank(std::string_view name) {
    auto& layers = Layers();
    for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i] == name) return static_cast<int>(i);
    for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i] == "Default") return static_cast<int>(i);
    return 0;
}

void SetSortingLayers(std::vector<std::string> names) { Layers() = std::move(names); }

void Renderable::Describe(Type<Renderable>& type) {
    type.Field("sortingLayerName", &Renderable::sortingLayerName).Field("sortingOrder", &Renderable::sortingOrder);
}

}  // namespace eng
