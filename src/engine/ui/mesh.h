#pragma once
// The vertices a UI graphic builds in its own rectangle's units, before they go to the world.
#include <cstdint>
#include <vector>

#include "engine/base/math.h"
#include "engine/render/draw.h"
#include "engine/scene/component.h"

namespace eng::ui {

struct MeshVertex {
    vec3 position{0};  // local units of the graphic's node
    Color color;
    vec2 uv{0};
};

class VertexHelper {
public:
    void Clear() {
        vertices.clear();
        indices.clear();
    }
    int vertexCount() const { return static_cast<int>(vertices.size()); }
    void AddVert(vec3 position, Color color, vec2 uv) { vertices.push_back({position, color, uv}); }
    void AddVert(const MeshVertex& v) { vertices.push_back(v); }
    void AddTriangle(int a, int b, int c) {
        indices.push_back(static_cast<uint16_t>(a));
        indices.push_back(static_cast<uint16_t>(b));
        indices.push_back(static_cast<uint16_t>(c));
    }
    // Corners lower left, upper left, upper right, lower right.
    void AddQuad(const MeshVertex (&quad)[4]) {
        int start = vertexCount();
        for (auto& v : quad) AddVert(v);
        AddTriangle(start, start + 1, start + 2);
        AddTriangle(start + 2, start + 3, start);
    }
    // An axis-aligned quad from rect (local units) and uv (texture 0..1).
    void AddRect(const Rect& r, const Rect& uv, Color color) {
        AddQuad({{{r.xMin(), r.yMin(), 0}, color, {uv.xMin(), uv.yMin()}},
                 {{r.xMin(), r.yMax(), 0}, color, {uv.xMin(), uv.yMax()}},
                 {{r.xMax(), r.yMax(), 0}, color, {uv.xMax(), uv.yMax()}},
                 {{r.xMax(), r.yMin(), 0}, color, {uv.xMax(), uv.yMin()}}});
    }

    std::vector<MeshVertex> vertices;
    std::vector<uint16_t> indices;
};

// A component that changes the vertices of the graphic on its node (a gradient, a shadow),
// applied in component order after the graphic has built them.
class MeshEffect : public Component {
public:
    static void Describe(Type<MeshEffect>&) {}
    virtual void ModifyMesh(VertexHelper& mesh) = 0;
};

}  // namespace eng::ui
