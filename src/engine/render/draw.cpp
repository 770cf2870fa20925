#include "engine/render/draw.h"

#include <algorithm>

namespace eng {

namespace {
std::vector<std::string>& LayerNames() {
    static std::vector<std::string> names{"Default"};
    return names;
}

std::optional<Rect> Intersect(const std::optional<Rect>& a, const std::optional<Rect>& b) {
    if (!a) return b;
    if (!b) return a;
    float x0 = std::max(a->xMin(), b->xMin()), y0 = std::max(a->yMin(), b->yMin());
    float x1 = std::min(a->xMax(), b->xMax()), y1 = std::min(a->yMax(), b->yMax());
    return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}
}  // namespace

void DrawList::Add(const DrawState& state, std::span<const Vertex> verts, std::span<const uint16_t> idx) {
    if (verts.empty() || idx.empty()) return;
    Item item;
    item.state = state;
    item.state.clip = Intersect(clip, state.clip);
    item.sortingLayer = sortingLayer;
    item.sortingOrder = sortingOrder;
    item.sequence = sequence;
    item.firstVertex = static_cast<uint32_t>(vertices.size());
    item.vertexCount = static_cast<uint32_t>(verts.size());
    item.firstIndex = static_cast<uint32_t>(indices.size());
    item.indexCount = static_cast<uint32_t>(idx.size());
    for (const Vertex& v : verts) {
        vertices.push_back(v);
        vertices.back().color.a *= alpha;  // the group alpha of the enclosing scopes
    }
    indices.insert(indices.end(), idx.begin(), idx.end());
    items.push_back(item);
}

void DrawList::AddQuad(const DrawState& state, const vec3 corners[4], const Rect& uv, Color color) {
    Vertex v[4] = {{corners[0], {uv.xMin(), uv.yMin()}, color},
                   {corners[1], {uv.xMin(), uv.yMax()}, color},
                   {corners[2], {uv.xMax(), uv.yMax()}, color},
                   {corners[3], {uv.xMax(), uv.yMin()}, color}};
    const uint16_t i[6] = {0, 1, 2, 2, 3, 0};
    Add(state, v, i);
}

void DrawList::Clear() {
    vertices.clear();
    indices.clear();
    items.clear();
}

int SortingLayerRank(std::string_view name) {
    auto& names = LayerNames();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    return SortingLayerRank("Default");
}

void SetSortingLayers(std::vector<std::string> names) {
    if (std::find(names.begin(), names.end(), "Default") == names.end()) names.insert(names.begin(), "Default");
    LayerNames() = std::move(names);
}

}  // namespace eng

namespace eng {

void Renderable::Describe(Type<Renderable>& type) {
    type.Field("sortingLayerName", &Renderable::sortingLayerName).Field("sortingOrder", &Renderable::sortingOrder);
}

}  // namespace eng
