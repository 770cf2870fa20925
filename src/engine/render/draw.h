#pragma once
// The contract between what is drawn and the renderer. Every visible component derives from
// Renderable and emits its geometry into a DrawList once a frame; the renderer walks the scene
// in hierarchy order, sorts by (sorting layer, sorting order) keeping hierarchy order for
// ties, merges neighbours that share texture, material and clip into one draw call, and
// hands the batches to the GPU interface.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/type.h"

namespace eng {

class Texture;
class Material;

// Colours are straight (not premultiplied); the renderer premultiplies where its blending needs it.
struct Vertex {
    vec3 position;  // world units
    vec2 uv;
    Color color;
};

// A picture cut from a texture: rect in texture pixels with y from the bottom, pivot in
// 0..1 of the rect, border (left, bottom, right, top) in pixels for nine-slicing.
struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    Rect rect;
    vec2 pivot{0.5f, 0.5f};
    vec4 border{0};
    float pixelsPerUnit = 100;
    // Where the picture's top left stood in the drawing it was cut from, in its own pixels
    // (rigs place their parts by it).
    vec2 drawingOffset{0};
    // A tight convex outline in 0..1 of the rectangle (y up); empty: the whole rectangle.
    std::vector<vec2> outline;
    vec2 size() const { return rect.size(); }
};

struct DrawState {
    const Texture* texture = nullptr;    // the "_MainTex"; none: the material's, else plain white
    const Material* material = nullptr;  // none: the default sprite material
    std::optional<Rect> clip;            // world rectangle outside which nothing shows
};

class DrawList {
public:
    // Appends triangles; indices refer to the vertices given in this call.
    void Add(const DrawState& state, std::span<const Vertex> vertices, std::span<const uint16_t> indices);
    // Appends one quad: corners in order lower left, upper left, upper right, lower right.
    void AddQuad(const DrawState& state, const vec3 corners[4], const Rect& uv, Color color);

    struct Item {
        DrawState state;
        int sortingLayer = 0;
        int drawOrder = 0;
        uint32_t sequence = 0;  // hierarchy order
        uint32_t firstVertex = 0, vertexCount = 0;
        uint32_t firstIndex = 0, indexCount = 0;
    };
    // Set by the renderer before it asks a component to emit.
    int sortingLayer = 0;
    int drawOrder = 0;
    uint32_t sequence = 0;
    float alpha = 1;           // group alpha of the enclosing scopes; multiply it into vertex colours
    std::optional<Rect> clip;  // clip of the enclosing scopes; Add intersects it with the state's

    std::vector<Vertex> vertices;
    std::vector<uint16_t> indices;
    std::vector<Item> items;
    void Clear();
};

// Draws a sprite about its pivot through the matrix m: its outline as a fan where it has
// one, else a quad. Flips turn the picture over.
void EmitSprite(DrawList& list, const DrawState& state, const Sprite& sprite, const mat4& m, Color color,
                bool flipX = false, bool flipY = false);

// Named sorting layers, lowest first; unknown names sort as "Default".
int DrawLayerRank(std::string_view name);
void SetDrawLayers(std::vector<std::string> names);

// What the enclosing scopes impose on a subtree while it is drawn.
struct DrawScopeState {
    bool sortingOverride = false;  // set by canvases: their subtree sorts as the canvas
    int sortingLayer = 0;          // a rank, as DrawLayerRank gives
    int drawOrder = 0;
    std::optional<Rect> clip;  // a scissor: axis-aligned in world units
    float alpha = 1;
};

// A component that changes how the subtree of its node is drawn (a canvas's sorting, a
// clipping mask, a group alpha). The renderer calls Enter, while active and enabled, on the
// way down, before the renderables of the same node emit.
class DrawScope {
public:
    virtual ~DrawScope() = default;
    virtual void Enter(DrawScopeState& state) const = 0;
};

class Renderable : public Component {
public:
    static void Describe(class Type<Renderable>& type);
    // Emit this frame's geometry; called only while the component is active and enabled.
    virtual void Emit(DrawList& list) = 0;

    std::string drawLayer = "Default";
    int drawOrder = 0;
};

}  // namespace eng
