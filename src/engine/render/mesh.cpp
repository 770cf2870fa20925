/*
 * Turns a node's mesh into world-space vertices and 16-bit indices for the draw list. Emit reads
 * the MeshShape beside it, rebuilds both reused buffers on each call and adds one draw with the
 * material and the property block's _MainTex.
 */
#include "engine/render/mesh.h"

#include "engine/base/log.h"
#include "engine/scene/type.h"

namespace eng {

void MeshShape::Describe(Type<MeshShape>& type) { type.Field("mesh", &MeshShape::mesh); }

std::shared_ptr<Texture> PropertyBlock::GetTexture(const std::string& name) const {
    auto it = textures.find(name);
    return it == textures.end() ? nullptr : it->second;
}

void MeshView::Describe(Type<MeshView>& type) { type.Base<Renderable>().Field("material", &MeshView::material); }

void MeshView::Emit(DrawList& list) {
    auto filter = Get<MeshShape>();
    if (!filter || !filter->mesh) return;
    const Mesh& mesh = *filter->mesh;
    // Indices are stored in 16 bits, so a larger mesh is skipped without a message.
    if (mesh.vertices.empty() || mesh.vertices.size() > 65535) return;
    const mat4& m = node()->localToWorld();
    vertices_.resize(mesh.vertices.size());
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        vertices_[i].position = vec3(m * vec4(mesh.vertices[i], 1));
        // Short uv or colour lists are allowed; the remaining vertices get (0, 0) and white.
        vertices_[i].uv = i < mesh.uvs.size() ? mesh.uvs[i] : vec2(0);
        vertices_[i].color = i < mesh.colors.size() ? mesh.colors[i] : Color::White();
    }
    indices_.clear();
    for (size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
        int a = mesh.triangles[i], b = mesh.triangles[i + 1], c = mesh.triangles[i + 2];
        int n = static_cast<int>(mesh.vertices.size());
        // One bad index drops the whole mesh, since nothing has reached the list yet.
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) {
            LogError("{}: mesh triangle refers to vertex {} of {}", node()->Path(), std::max({a, b, c}), n);
            return;
        }
        for (int k : {a, b, c}) indices_.push_back(static_cast<uint16_t>(k));
    }
    DrawState state;
    state.material = material.get();
    auto block = properties.GetTexture("_MainTex");
    state.texture = block.get();
    list.Add(state, vertices_, indices_);
}

}  // namespace eng
