#pragma once
// Draws the world once a frame: walks the scenes in hierarchy order, applies draw scopes on
// the way down, asks each active enabled Renderable to emit, sorts by (sorting layer rank,
// sorting order, hierarchy order), merges neighbours that share texture, material and clip,
// and draws the batches through the Gpu with one camera.
#include <memory>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/draw.h"
#include "engine/render/gpu.h"
#include "engine/render/gpu_resources.h"

namespace eng {

class Immediate;
class World;

struct Batch {
    DrawState state;
    uint32_t firstVertex = 0, vertexCount = 0;
    uint32_t firstIndex = 0, indexCount = 0;  // indices count from firstVertex
};

// Sorts the list's items and merges neighbours into batches over one shared vertex and index
// buffer (indices rebased to each batch's first vertex). A batch never exceeds 65535 vertices.
struct Batches {
    std::vector<Batch> batches;
    std::vector<Vertex> vertices;
    std::vector<uint16_t> indices;
    void Build(DrawList& list);

private:
    std::vector<const DrawList::Item*> order;
};

class Renderer {
public:
    explicit Renderer(Gpu& gpu);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    Gpu& gpu() { return gpu_; }
    GpuResources& resources() { return resources_; }
    Immediate& immediate() { return *immediate_; }

    // The renderer the painting code and captures use; the host sets it.
    static Renderer* Current();
    void MakeCurrent();

    // What the world draws as seen by camera (its culling mask; null sees everything).
    static void Collect(const World& world, const Camera* camera, DrawList& list);
    // Renders world in its drawing phase, every frame while drawEachFrame is set and this
    // renderer lives.
    void AttachTo(World& world);
    bool drawEachFrame = true;

    // One frame: the main camera (or the given one) into the screen or the camera's target.
    // Without a camera the screen is cleared to black.
    void Render(const World& world, const Camera* camera = nullptr);
    // The camera's view into target (null: the screen), whatever the camera's own target.
    void RenderInto(const World& world, const Camera& camera, const RenderTexture* target);

    // The camera's view of a screen rectangle (pixels from the top left) as a new readable
    // texture, straight alpha: drawn into a screen-sized render texture that starts
    // transparent, read back, and let go.
    std::shared_ptr<Texture> Capture(const World& world, const Camera& camera, const PixelRect& area);

    // Of the last Render: items emitted and draw calls made.
    int lastItems() const { return lastItems_; }
    int lastDrawCalls() const { return lastDrawCalls_; }

private:
    Gpu& gpu_;
    GpuResources resources_;
    std::unique_ptr<Immediate> immediate_;
    DrawList list_;
    Batches batches_;
    int lastItems_ = 0, lastDrawCalls_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// A world rectangle as target pixels counted from the lower left, through fit.
PixelRect WorldRectToPixels(const Rect& world, const ViewFit& fit, vec2 cameraPosition);

}  // namespace eng
