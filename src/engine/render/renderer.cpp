/*
 * Turns a world's node tree into draw calls in three stages: Collect walks the tree into a
 * DrawList, Batches::Build sorts and merges that list, and RenderInto draws the batches. The list
 * and batches are members refilled for each view, so the stages must run in that order. Render
 * picks the camera and its target and hands over to RenderInto, while Capture calls RenderInto
 * with a canvas of its own. Batches carry raw texture and material pointers, so the components
 * that own these must stay unchanged until the drawing loop ends.
 */
#include "engine/render/renderer.h"

#include "engine/base/log.h"

#include <algorithm>
#include <cmath>

#include "engine/render/immediate.h"
#include "engine/scene/world.h"

namespace eng {

namespace {
// Not owned; the destructor resets it so that it cannot outlive the renderer it points to.
Renderer* gCurrent = nullptr;

// Takes state by value: what a scope changes here reaches this node and its descendants but not
// its siblings. An inactive node ends the walk for its whole subtree.
void Visit(Node* node, DrawScopeState state, const Camera* camera, DrawList& list) {
    if (!node->activeInTree()) return;
    // By index, without copies: emitting must not change the hierarchy, but if it adds
    // something the walk stays valid.
    const auto& components = node->components();
    // Scopes are entered in a pass of their own, so a scope also governs Renderables that stand
    // before it in the component list.
    for (size_t i = 0; i < components.size(); ++i)
        if (Component* c = components[i].get(); c->isActiveAndEnabled())
            if (auto scope = dynamic_cast<const DrawScope*>(c)) scope->Enter(state);
    // The layer test hides only this node's own drawing; children are still visited and tested by
    // their own layers.
    if (!camera || camera->Sees(node->layer())) {
        for (size_t i = 0; i < components.size(); ++i) {
            auto r = dynamic_cast<Renderable*>(components[i].get());
            if (!r || !r->isActiveAndEnabled()) continue;
            // An override replaces layer and order together, so under it the Renderable's own two
            // values have no effect.
            list.sortingLayer = state.sortingOverride ? state.sortingLayer : DrawLayerRank(r->drawLayer);
            list.drawOrder = state.sortingOverride ? state.drawOrder : r->drawOrder;
            list.alpha = state.alpha;
            list.clip = state.clip;
            RunHook("Emit", r, [&] { r->Emit(list); });
            ++list.sequence;
        }
    }
    for (size_t i = 0; i < node->children().size(); ++i) Visit(node->children()[i].get(), state, camera, list);
}

// Texture and material are compared by address: two materials with equal values in separate
// objects still split a batch.
bool SameState(const DrawState& a, const DrawState& b) {
    return a.texture == b.texture && a.material == b.material && a.clip == b.clip;
}
}  // namespace

void Batches::Build(DrawList& list) {
    batches.clear();
    vertices.clear();
    indices.clear();
    order.clear();
    // Sorting pointers leaves the items in place, so the list must not grow or shrink until the
    // loop below is done.
    for (auto& item : list.items) order.push_back(&item);
    // The sort is stable, so items that tie on all three keys keep the order in which they were
    // emitted.
    std::stable_sort(order.begin(), order.end(), [](const DrawList::Item* a, const DrawList::Item* b) {
        if (a->sortingLayer != b->sortingLayer) return a->sortingLayer < b->sortingLayer;
        if (a->drawOrder != b->drawOrder) return a->drawOrder < b->drawOrder;
        return a->sequence < b->sequence;
    });
    for (const DrawList::Item* item : order) {
        if (item->vertexCount > 65535) {  // cannot be indexed with 16 bits
            static bool told = false;
            if (!told) LogError("a drawing of {} vertices is too large to draw; split it", item->vertexCount);
            told = true;
            continue;
        }
        // Only the last batch is a candidate, since joining an earlier one would draw the item
        // beneath what lies between. With 65000 vertices in the batch, an item of 535 still fits
        // and one of 536 starts a new batch.
        bool merge = !batches.empty() && SameState(batches.back().state, item->state) &&
                     batches.back().vertexCount + item->vertexCount <= 65535;
        if (!merge) {
            Batch b;
            b.state = item->state;
            b.firstVertex = static_cast<uint32_t>(vertices.size());
            b.firstIndex = static_cast<uint32_t>(indices.size());
            batches.push_back(b);
        }
        Batch& b = batches.back();
        // Taken before the counts grow: with 4 vertices already in the batch, the item's index 2
        // is stored as 6.
        auto base = static_cast<uint16_t>(b.vertexCount);
        vertices.insert(vertices.end(), list.vertices.begin() + item->firstVertex,
                        list.vertices.begin() + item->firstVertex + item->vertexCount);
        for (uint32_t i = 0; i < item->indexCount; ++i) {
            uint16_t index = list.indices[item->firstIndex + i];
            if (index >= item->vertexCount) index = 0;  // a bad index must not reach another item
            indices.push_back(static_cast<uint16_t>(base + index));
        }
        b.vertexCount += item->vertexCount;
        b.indexCount += item->indexCount;
    }
}

// Immediate gets a reference to a renderer still under construction: gpu_ and resources_ are
// ready, but list_, batches_ and the members after them are not.
Renderer::Renderer(Gpu& gpu) : gpu_(gpu), resources_(gpu), immediate_(std::make_unique<Immediate>(*this)) {}

// Defined here, where Immediate is a complete type, as the unique_ptr to it needs.
Renderer::~Renderer() {
    if (gCurrent == this) gCurrent = nullptr;
}

Renderer* Renderer::Current() { return gCurrent; }
void Renderer::MakeCurrent() { gCurrent = this; }

void Renderer::Collect(const World& world, const Camera* camera, DrawList& list) {
    list.Clear();
    // Each root starts from a fresh scope state, so scopes on one root do not affect another.
    world.ForEachRoot([&](Node* root) { Visit(root, DrawScopeState{}, camera, list); });
}

void Renderer::AttachTo(World& world) {
    std::weak_ptr<bool> alive = alive_;
    World* w = &world;
    // The system may outlast this renderer. The weak pointer expires with alive_ and is tested
    // first, so drawEachFrame is not read through a dead this.
    world.AddSystem(Phase::Draw, [this, alive, w] {
        if (alive.lock() && drawEachFrame) Render(*w);
    });
}

void Renderer::Render(const World& world, const Camera* camera) {
    if (!camera) camera = Camera::MainOf(world);
    if (!camera) {
        resources_.BindTarget(0);
        gpu_.SetViewport({0, 0, Screen::width(), Screen::height()});
        gpu_.SetScissor(std::nullopt);
        gpu_.Clear(vec4(0, 0, 0, 1));
        lastItems_ = lastDrawCalls_ = 0;
        return;
    }
    RenderInto(world, *camera, camera->target.get());
}

// Rounds the edges rather than the size, so rectangles that share an edge in the world share it in
// pixels too.
PixelRect WorldRectToPixels(const Rect& world, const ViewFit& fit, vec2 camera) {
    vec2 a = fit.WorldToScreen({world.xMin(), world.yMin()}, camera);
    vec2 b = fit.WorldToScreen({world.xMax(), world.yMax()}, camera);
    // Screen points run from the top; the GPU counts from the bottom.
    float x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
    // In a window 600 high, screen y from 100 to 250 becomes 350 to 500.
    float y0 = fit.windowHeight - std::max(a.y, b.y), y1 = fit.windowHeight - std::min(a.y, b.y);
    int ix0 = static_cast<int>(std::lround(x0)), iy0 = static_cast<int>(std::lround(y0));
    int ix1 = static_cast<int>(std::lround(x1)), iy1 = static_cast<int>(std::lround(y1));
    return {ix0, iy0, std::max(0, ix1 - ix0), std::max(0, iy1 - iy0)};
}

void Renderer::RenderInto(const World& world, const Camera& camera, const RenderTexture* target) {
    // The Gpu's counter keeps running, so this view's calls are the difference at the end.
    int startCalls = gpu_.drawCalls();
    ViewFit fit =
        target ? camera.FitFor(target->width(), target->height()) : camera.FitFor(Screen::width(), Screen::height());
    uint32_t framebuffer = target ? resources_.TargetHandle(*target) : 0;
    resources_.BindTarget(framebuffer);
    gpu_.SetScissor(std::nullopt);
    PixelRect whole{0, 0, fit.windowWidth, fit.windowHeight};
    // The viewport's y is flipped as well: in a window 600 high, y 20 and height 500 give a lower
    // edge of 80.
    PixelRect view{fit.viewport.x, fit.windowHeight - fit.viewport.y - fit.viewport.height, fit.viewport.width,
                   fit.viewport.height};
    gpu_.SetViewport(whole);
    if (!(view == whole)) gpu_.Clear(vec4(0, 0, 0, 1));  // the bars
    gpu_.SetViewport(view);
    // With clearColor off and the view filling the whole target, the drawing goes over what the
    // target already held.
    if (camera.clearColor) {
        Color c = camera.backgroundColor;
        // A clear is bounded by the scissor, not the viewport; without this the background would
        // cover the bars. The colour is premultiplied like everything drawn: white at alpha 0.5
        // clears to 0.5 in all four channels.
        gpu_.SetScissor(view);
        gpu_.Clear(vec4(c.r * c.a, c.g * c.a, c.b * c.a, c.a));
    }

    Collect(world, &camera, list_);
    batches_.Build(list_);
    vec2 cameraPosition(camera.node()->position());
    mat4 mvp = camera.ViewProjection(fit);
    for (const Batch& b : batches_.batches) {
        const Material* material = b.state.material;
        const GpuResources::Program& program = resources_.ProgramFor(material);
        resources_.Apply(program, material, b.state.texture, mvp);
        gpu_.SetBlend(GpuResources::BlendFor(material));
        if (b.state.clip) {
            PixelRect r = WorldRectToPixels(*b.state.clip, fit, cameraPosition);
            int x0 = std::max(r.x, view.x), y0 = std::max(r.y, view.y);
            // The clip is cut down to the view so nothing spills onto the bars: a clip from 700 to
            // 900 in a view ending at 800 keeps 700 to 800. One wholly outside would come out
            // negative, hence the zero below.
            int x1 = std::min(r.x + r.width, view.x + view.width), y1 = std::min(r.y + r.height, view.y + view.height);
            gpu_.SetScissor(PixelRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
        } else {
            gpu_.SetScissor(view);
        }
        gpu_.DrawTriangles({batches_.vertices.data() + b.firstVertex, b.vertexCount},
                           {batches_.indices.data() + b.firstIndex, b.indexCount});
    }
    gpu_.SetScissor(std::nullopt);
    // Counts the collected items, including those Build skipped as too large.
    lastItems_ = static_cast<int>(list_.items.size());
    lastDrawCalls_ = gpu_.drawCalls() - startCalls;
}

std::shared_ptr<Texture> Renderer::Capture(const World& world, const Camera& camera, const PixelRect& area) {
    auto out = Texture::FromPixels(std::max(area.width, 0), std::max(area.height, 0), {}, "capture");
    auto canvas = RenderTexture::Create(Screen::width(), Screen::height(), "capture target");
    Immediate& im = *immediate_;
    // The painting target is put back after the read, so painting under way carries on where it
    // was.
    const RenderTexture* saved = im.renderTarget();
    im.SetRenderTarget(canvas.get());
    // Remains visible only where the camera leaves it: clearColor paints over the view, and bars
    // turn black.
    im.Clear(Color(1, 1, 1, 0));
    RenderInto(world, camera, canvas.get());
    im.ReadPixels(area, *out);
    im.SetRenderTarget(saved);
    return out;
}

}  // namespace eng
