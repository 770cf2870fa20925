#pragma once
// The base of everything the UI draws: a coloured mesh over the node's rectangle, in the
// world's one drawing order. A graphic rebuilds its mesh when it is drawn, so a change of
// size, colour or sprite shows in the same frame.
#include <memory>
#include <optional>

#include "engine/render/draw.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/ui/mesh.h"

namespace eng::ui {

// Lets a component on a graphic's node narrow where the graphic takes touches.
class HitFilter {
public:
    virtual ~HitFilter() = default;
    // screen: bottom-left pixels; world: the point on the graphic's plane.
    virtual bool TakesTouchAt(vec2 screen, vec3 world) const = 0;
};

class Graphic : public Renderable {
public:
    static void Describe(Type<Graphic>& type);

    Color color = Color::White();
    bool takesTouches = true;
    std::shared_ptr<Material> material;
    // Multiplied into color by transitions (a button's tint); not saved.
    Color tint = Color::White();

    virtual const Texture* mainTexture() const { return nullptr; }
    // Builds the mesh in local units; the default is the rectangle in color.
    virtual void PopulateMesh(VertexHelper& mesh);
    // Hands a ready mesh (local units) that replaces PopulateMesh until ClearMesh.
    void SetMesh(VertexHelper mesh) { custom_ = std::move(mesh); }
    void ClearMesh() { custom_.reset(); }
    // For callers that mark a change; meshes are rebuilt at each draw anyway.
    void MarkChanged() {}
    // The graphic's own test of a touch; subclasses may narrow it.
    virtual bool TakesTouchAt(vec2 screen, vec3 world) const;
    // The size the layout asks for; negative when the graphic has no opinion.
    virtual vec2 preferredSize() const { return {-1, -1}; }

    // A graphic always stands on a rectangle (100 x 100 unless it has one).
    void OnWake() override { node()->rect(); }

    // The mesh as it will be drawn: populated, then changed by the node's mesh effects.
    void BuildMesh(VertexHelper& out);
    void Emit(DrawList& list) override;

    // The rectangle the mesh covers, in the node's units.
    Rect meshRect() const { return node()->localRect(); }

protected:
    Rect rect() const { return node()->localRect(); }
    Color drawColor() const { return color * tint; }

private:
    std::optional<VertexHelper> custom_;
    VertexHelper scratch_;  // kept between frames, so drawing does not allocate
    std::vector<Vertex> worldVerts_;
};

// A texture drawn whole or in part (uvRect in 0..1) over the rectangle.
class RawImage : public Graphic {
public:
    static void Describe(Type<RawImage>& type);
    std::shared_ptr<Texture> texture;
    Rect uvRect{0, 0, 1, 1};
    const Texture* mainTexture() const override { return texture.get(); }
    void PopulateMesh(VertexHelper& mesh) override;
    void SetNativeSize();
};

}  // namespace eng::ui
