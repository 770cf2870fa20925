#pragma once
// Free-form geometry: a Mesh held by a MeshShape, drawn by the MeshView on the same node.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/draw.h"
#include "engine/render/material.h"

namespace eng {

struct Mesh {
    std::vector<vec3> vertices;  // local units
    std::vector<vec2> uvs;       // one per vertex, or none (0, 0)
    std::vector<Color> colors;   // one per vertex, or none (white)
    std::vector<int> triangles;  // three indices each
    void Clear() { *this = Mesh(); }
};

class MeshShape final : public Component {
public:
    static void Describe(Type<MeshShape>& type);
    std::shared_ptr<Mesh> mesh;
};

// Per-renderer values that override the material's without changing it. The renderer honours
// "_MainTex".
struct PropertyBlock {
    std::map<std::string, std::shared_ptr<Texture>> textures;
    void SetTexture(const std::string& name, std::shared_ptr<Texture> t) { textures[name] = std::move(t); }
    std::shared_ptr<Texture> GetTexture(const std::string& name) const;
    void Clear() { textures.clear(); }
};

class MeshView final : public Renderable {
public:
    static void Describe(Type<MeshView>& type);
    void Emit(DrawList& list) override;

    std::shared_ptr<Material> material;
    PropertyBlock properties;

private:
    std::vector<Vertex> vertices_;
    std::vector<uint16_t> indices_;
};

}  // namespace eng
