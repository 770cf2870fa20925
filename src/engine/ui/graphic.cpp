/*
 * Builds each graphic's mesh in node units every time it is drawn, moves it into world space and
 * adds it to the draw list with its texture and material. A mesh handed in by a caller stands in
 * for PopulateMesh, and the node's enabled effects then change the result, whichever source it
 * had.
 */
#include "engine/ui/graphic.h"

#include "engine/scene/type.h"
#include "engine/ui/canvas.h"

namespace eng::ui {

void Graphic::Describe(Type<Graphic>& type) {
    type.Base<Renderable>()
        .Field("color", &Graphic::color)
        .Field("takesTouches", &Graphic::takesTouches)
        .Field("material", &Graphic::material);
}

void Graphic::PopulateMesh(VertexHelper& mesh) { mesh.AddRect(rect(), {0, 0, 1, 1}, drawColor()); }

bool Graphic::TakesTouchAt(vec2, vec3) const { return true; }

void Graphic::BuildMesh(VertexHelper& out) {
    out.Clear();
    if (custom_)
        out = *custom_;
    else
        PopulateMesh(out);
    for (auto& c : node()->components()) {
        auto effect = dynamic_cast<MeshEffect*>(c.get());
        // Effects run in component order, each working on what the one before it left.
        if (effect && effect->isActiveAndEnabled()) effect->ModifyMesh(out);
    }
}

void Graphic::Emit(DrawList& list) {
    // Returning here skips only this graphic's own picture.
    if (auto mask = Get<Mask>(); mask && mask->isActiveAndEnabled() && !mask->showGraphic) return;
    BuildMesh(scratch_);
    if (scratch_.vertices.empty() || scratch_.indices.empty()) return;
    const mat4& m = node()->localToWorld();
    worldVerts_.clear();
    for (auto& v : scratch_.vertices) worldVerts_.push_back({vec3(m * vec4(v.position, 1)), v.uv, v.color});
    DrawState state;
    state.texture = mainTexture();
    state.material = material.get();
    list.Add(state, worldVerts_, scratch_.indices);
}

void RawImage::Describe(Type<RawImage>& type) {
    type.Base<Graphic>().Field("texture", &RawImage::texture).Field("uvRect", &RawImage::uvRect);
}

void RawImage::PopulateMesh(VertexHelper& mesh) { mesh.AddRect(rect(), uvRect, drawColor()); }

void RawImage::SetNativeSize() {
    if (!texture) return;
    // With both anchors on one point the parent's size adds nothing, so the offset set next is the
    // whole size.
    node()->SetAnchors(node()->rect().anchorMin, node()->rect().anchorMin);
    node()->SetSizeOffset({texture->width() * uvRect.width, texture->height() * uvRect.height});
}

}  // namespace eng::ui
