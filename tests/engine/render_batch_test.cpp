// Sorting and batching, through the NullGpu.
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/render/camera.h"
#include "engine/render/immediate.h"
#include "engine/render/mesh.h"
#include "engine/render/register.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/world.h"

using namespace eng;

namespace {

// The rect is larger than the 4 x 4 fixture textures, which does no harm where a test looks at
// sorting and batching only. A test that checks positions or uvs sets its own rect.
std::shared_ptr<Sprite> MakeSprite(std::shared_ptr<Texture> texture) {
    auto s = std::make_shared<Sprite>();
    s->texture = std::move(texture);
    s->rect = {0, 0, 16, 16};
    return s;
}

// A scope that clips, fades or re-sorts its subtree.
class TestScope final : public Component, public DrawScope {
public:
    static void Describe(Type<TestScope>&) {}
    // A clip replaces the one inherited from an outer scope, while alpha multiplies into it, so
    // 0.5 inside 0.5 gives 0.25. Layer and order are written only when the override is on;
    // otherwise the state passes through with what an outer scope put there.
    void Enter(DrawScopeState& s) const override {
        if (clip) s.clip = clip;
        s.alpha *= alpha;
        if (sortingOverride) {
            s.sortingOverride = true;
            s.sortingLayer = layer;
            s.drawOrder = order;
        }
    }
    std::optional<Rect> clip;
    float alpha = 1;
    bool sortingOverride = false;
    int layer = 0, order = 0;
};

// Holds one world with a main camera, a renderer over a NullGpu, and a separate list and batches
// for tests that look at the steps before drawing. Tests either call renderer.Render and read
// gpu.calls, or call Collect and Build and read the data directly.
class RenderBatch : public ::testing::Test {
protected:
    // The position in this list is the layer's rank, so Back draws before Default and Default
    // before Front. The camera carries the MainCamera tag because some tests reach it through
    // Camera::main().
    void SetUp() override {
        SetDrawLayers({"Back", "Default", "Front"});
        Node* cam = Node::Create("Camera");
        cam->SetTag("MainCamera");
        cam->Add<Camera>();
    }
    // The layer list is global and outlives the fixture, so it goes back to a single layer before
    // another test runs.
    void TearDown() override { SetDrawLayers({"Default"}); }

    // A null parent makes the node a root. Sprites added later come later in the hierarchy, which
    // decides between equal layer and order, so the order of calls matters in these tests.
    SpriteView* AddSprite(std::shared_ptr<Texture> t, int order = 0, Node* parent = nullptr,
                          std::string layer = "Default") {
        Node* n = Node::Create("s", parent);
        auto r = n->Add<SpriteView>();
        r->sprite = MakeSprite(std::move(t));
        r->drawOrder = order;
        r->drawLayer = std::move(layer);
        return r;
    }
    // Textures of the batches, in drawing order.
    std::vector<const Texture*> BatchTextures() { return BatchTextures(world); }
    // The list and batches are reused between calls, so each Collect and Build has to replace what
    // the last one left. The result holds raw pointers, compared by identity with a and b, which
    // the fixture keeps alive.
    std::vector<const Texture*> BatchTextures(const World& w) {
        Renderer::Collect(w, nullptr, list);
        batches.Build(list);
        std::vector<const Texture*> out;
        for (auto& b : batches.batches) out.push_back(b.state.texture);
        return out;
    }

    World world;
    NullGpu gpu;
    // Keeps a reference to gpu, so gpu must be declared above it: members are built from top to
    // bottom and destroyed in reverse.
    Renderer renderer{gpu};
    DrawList list;
    Batches batches;
    // The names matter as well as the pointers, since several tests compare batches by texture
    // name.
    std::shared_ptr<Texture> a = Texture::FromPixels(4, 4, {}, "a");
    std::shared_ptr<Texture> b = Texture::FromPixels(4, 4, {}, "b");
};

TEST_F(RenderBatch, BackdropAndManySpritesOfOneTextureTakeTwoDrawCalls) {
    // Order -1 puts the backdrop before the sprites of order 0 and 1. After sorting there is one a
    // followed by 200 b, hence 201 items in two draw calls.
    AddSprite(a, -1);
    for (int i = 0; i < 200; ++i) AddSprite(b, i % 2);  // orders interleave, textures do not
    renderer.Render(world);
    EXPECT_EQ(renderer.lastItems(), 201);
    EXPECT_EQ(renderer.lastDrawCalls(), 2);
    // Each quad is two triangles, or 6 indices, so the last call must hold 1200 indices for all
    // 200 sprites.
    EXPECT_EQ(gpu.calls.back().indices, 200u * 6);
}

// The inner block makes the attached renderer and its gpu die before the world does, so the last
// frame shows that the destructor takes the renderer out of the world's frame.
TEST_F(RenderBatch, AttachedRendererDrawsInTheFrameUntilItGoes) {
    AddSprite(a);
    {
        NullGpu other;
        Renderer attached(other);
        attached.AttachTo(world);
        world.Frame();
        EXPECT_EQ(other.drawCalls(), 1);
        // Switching the flag off leaves the renderer attached but idle, so the count stays at 1
        // instead of rising to 2.
        attached.drawEachFrame = false;
        world.Frame();
        EXPECT_EQ(other.drawCalls(), 1);
    }
    world.Frame();  // the renderer is gone; the frame goes on without it
}

TEST_F(RenderBatch, BatchesStayWithinSixteenBitIndices) {
    // Three meshes of 30000 vertices: two share a batch, the third starts another.
    auto mesh = std::make_shared<Mesh>();
    // A 16-bit index can address 65536 vertices. Two meshes need 60000 and fit; a third would make
    // 90000, so the batch has to be closed before it is added.
    mesh->vertices.assign(30000, vec3(0));
    // Gives 10000 triangles that use each vertex once. The last one starts at 29997 and ends at
    // 29999, the final valid index.
    for (int i = 0; i + 2 < 30000; i += 3) mesh->triangles.insert(mesh->triangles.end(), {i, i + 1, i + 2});
    for (int i = 0; i < 3; ++i) {
        Node* n = Node::Create("mesh");
        n->Add<MeshShape>()->mesh = mesh;
        n->Add<MeshView>();
    }
    renderer.Render(world);
    // Stops the test here on a wrong count, since the next lines index into calls.
    ASSERT_EQ(gpu.calls.size(), 2u);
    EXPECT_EQ(gpu.calls[0].vertices, 60000u);
    EXPECT_EQ(gpu.calls[1].vertices, 30000u);
}

// Equal texture is not enough to share a batch: the items must also be neighbours after sorting.
// With odd order 0 the sprite stays between the two runs of ten b, giving a, b, a, b. With 1 it
// follows all twenty b, giving a, b, a. With -2 it comes just before the backdrop of order -1,
// giving a, b.
TEST_F(RenderBatch, OtherTextureSplitsWhereItSorts) {
    struct Case {
        int oddOrder;
        std::vector<std::string> expected;
    };
    // Sorted below the backdrop, the odd one joins its batch.
    for (const Case& c : {Case{0, {"a", "b", "a", "b"}}, Case{1, {"a", "b", "a"}}, Case{-2, {"a", "b"}}}) {
        // Each case gets its own world, into which the nodes created below go, so sprites from an
        // earlier case can't change the hierarchy order or the batches.
        World w;
        Node::Create("Camera")->Add<Camera>();
        AddSprite(a, -1);
        for (int i = 0; i < 10; ++i) AddSprite(b);
        AddSprite(a, c.oddOrder);
        for (int i = 0; i < 10; ++i) AddSprite(b);
        std::vector<std::string> names;
        for (auto t : BatchTextures(w)) names.push_back(t->name());
        EXPECT_EQ(names, c.expected) << "odd order " << c.oddOrder;
    }
}

// The layer is compared first, so order 5 in Back still draws before order 0 in Default, and order
// -100 in Front draws last. That gives a, then both b, then a, although the sprites were added in
// another order.
TEST_F(RenderBatch, SortingLayersRankBeforeOrderAndHierarchyBreaksTies) {
    AddSprite(a, -100, nullptr, "Front");
    AddSprite(b, 100, nullptr, "Default");
    AddSprite(a, 5, nullptr, "Back");
    AddSprite(b, 0, nullptr, "NoSuchLayer");  // sorts as Default, after the first Default by hierarchy
    Renderer::Collect(world, nullptr, list);
    batches.Build(list);
    std::vector<std::pair<std::string, int>> got;
    // Dividing by 6 turns the index count into quads, which shows that the two b sprites ended up
    // in one batch.
    for (auto& bt : batches.batches) got.emplace_back(bt.state.texture->name(), bt.indexCount / 6);
    std::vector<std::pair<std::string, int>> want{{"a", 1}, {"b", 2}, {"a", 1}};
    EXPECT_EQ(got, want);
    // Within the Default batch the order-0 sprite comes first.
    EXPECT_EQ(list.items[3].drawOrder, 0);
    // The items keep the order in which they were collected even after Build: index 1 is the
    // second sprite added and index 3 the fourth, so their sequence numbers rise with the
    // hierarchy.
    EXPECT_LT(list.items[1].sequence, list.items[3].sequence);
}

// All six sprites share texture, layer and order, so they draw in hierarchy order and only a
// change of state can split them: one plain, two with the material, two clipped, one plain. The
// last has the same state as the first but can't join it, because the others lie between.
TEST_F(RenderBatch, MaterialAndClipSplitBatches) {
    auto m = std::make_shared<Material>("Sprite");
    AddSprite(b);
    AddSprite(b)->material = m;
    AddSprite(b)->material = m;
    Node* clipped = Node::Create("clip");
    // The scope sits on the parent and reaches both children with the same clip, so they still
    // share a batch.
    clipped->Add<TestScope>()->clip = Rect{-1, -1, 2, 2};
    AddSprite(b, 0, clipped);
    AddSprite(b, 0, clipped);
    AddSprite(b);
    renderer.Render(world);
    ASSERT_EQ(gpu.calls.size(), 4u);
    std::vector<size_t> quads;
    for (auto& c : gpu.calls) quads.push_back(c.indices / 6);
    EXPECT_EQ(quads, (std::vector<size_t>{1, 2, 2, 1}));
    // The clip becomes a scissor in pixels: 2 x 2 world units at 100 px each, centred on 768 x 1024.
    ASSERT_TRUE(gpu.calls[2].scissor);
    // The world origin lies at pixel (384, 512). The clip's corner at (-1, -1) is 100 pixels less
    // on both axes, which gives (284, 412).
    EXPECT_EQ(*gpu.calls[2].scissor, (PixelRect{284, 412, 200, 200}));
    // A draw without a clip still carries a scissor, covering the whole viewport, so a clip set by
    // an earlier call can't linger.
    EXPECT_EQ(*gpu.calls[1].scissor, (PixelRect{0, 0, 768, 1024}));
}

// The sprite asks for Back and 100, but its scope puts it at Front and -5. The sprite's alpha of
// 0.5 and the scope's 0.5 multiply to 0.25 in the vertex colour.
TEST_F(RenderBatch, ScopesSortAndFadeTheirSubtree) {
    Node* canvas = Node::Create("canvas");
    auto scope = canvas->Add<TestScope>();
    scope->sortingOverride = true;
    scope->layer = DrawLayerRank("Front");
    scope->order = -5;
    scope->alpha = 0.5f;
    AddSprite(a, 100, canvas, "Back")->color = Color(1, 1, 1, 0.5f);
    AddSprite(b, 50);
    Renderer::Collect(world, nullptr, list);
    ASSERT_EQ(list.items.size(), 2u);
    EXPECT_EQ(list.items[0].sortingLayer, DrawLayerRank("Front"));
    EXPECT_EQ(list.items[0].drawOrder, -5);
    EXPECT_FLOAT_EQ(list.vertices[0].color.a, 0.25f);
    // Front ranks above Default, so b now draws first in spite of its order of 50.
    EXPECT_EQ(BatchTextures(), (std::vector<const Texture*>{b.get(), a.get()}));

    // A disabled scope no longer applies.
    scope->SetEnabled(false);
    EXPECT_EQ(BatchTextures(), (std::vector<const Texture*>{a.get(), b.get()}));
}

// The first four sprites are each left out for a different reason: a disabled view, an inactive
// node, an inactive parent, and a layer the camera does not show. Only b is left, so one item is
// drawn.
TEST_F(RenderBatch, InactiveDisabledAndCulledAreNotDrawn) {
    AddSprite(a)->SetEnabled(false);
    AddSprite(a)->node()->Activate(false);
    Node* parent = Node::Create("p");
    AddSprite(a, 0, parent);
    parent->Activate(false);
    auto culled = AddSprite(a);
    culled->node()->SetLayer(5);
    AddSprite(b);
    // Clears bit 5 and keeps the other bits set, which hides node layer 5 alone.
    Camera::main()->visibleLayers = ~(1 << 5);
    renderer.Render(world);
    EXPECT_EQ(renderer.lastItems(), 1);
    // A mask of -1 has every bit set, so the culled sprite comes back and the count is 2. The
    // other three stay out, as the mask does not affect them.
    Camera::main()->visibleLayers = -1;
    renderer.Render(world);
    EXPECT_EQ(renderer.lastItems(), 2);
}

// A rect of 4 x 2 pixels at 2 pixels per unit is a quad of 2 x 1 units. With the pivot at its
// lower left corner and the node at (1, 1) it spans (1, 1) to (3, 2). The flip swaps the u
// coordinates and leaves the positions alone.
TEST_F(RenderBatch, FlipsAndPivotShapeTheQuad) {
    auto r = AddSprite(a);
    r->sprite->rect = {0, 0, 4, 2};
    r->sprite->pivot = {0, 0};
    r->sprite->pixelsPerUnit = 2;
    r->node()->SetPosition({1, 1, 0});
    r->flipX = true;
    Renderer::Collect(world, nullptr, list);
    ASSERT_EQ(list.vertices.size(), 4u);
    EXPECT_EQ(list.vertices[0].position, vec3(1, 1, 0));
    EXPECT_EQ(list.vertices[2].position, vec3(3, 2, 0));
    EXPECT_EQ(list.vertices[0].uv, vec2(1, 0));     // lower left shows the right edge
    EXPECT_EQ(list.vertices[2].uv, vec2(0, 0.5f));  // the rect is half the texture's height
}

TEST_F(RenderBatch, FirstUseOfARenderTextureKeepsDrawingToTheScreen) {
    // A canvas shown before anything painted it: making its target must not redirect the frame.
    auto canvas = RenderTexture::Create(8, 8);
    auto m = std::make_shared<Material>("Paint/Scribble");
    m->SetTexture("_RenderTex", canvas);
    AddSprite(a);
    AddSprite(b)->material = m;
    renderer.Render(world);
    ASSERT_EQ(gpu.calls.size(), 2u);
    // The framebuffer is made while the frame is being drawn, on first use of the texture. Target
    // 0 on the following check is the screen.
    EXPECT_NE(canvas->gpuFramebuffer, 0u);
    EXPECT_EQ(gpu.calls[1].target, 0u);
}

// No material is set, so the texture can only come from the property block. Vertex 2 at (1, 1)
// ends at (2, 2), because the node's scale is applied while collecting.
TEST_F(RenderBatch, MeshRendererDrawsItsMeshWithThePropertyBlockTexture) {
    Node* n = Node::Create("mesh");
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
    mesh->uvs = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    mesh->triangles = {0, 1, 2, 2, 3, 0};
    n->Add<MeshShape>()->mesh = mesh;
    auto r = n->Add<MeshView>();
    r->properties.SetTexture("_MainTex", b);
    n->SetLocalScale({2, 2, 1});
    Renderer::Collect(world, nullptr, list);
    ASSERT_EQ(list.items.size(), 1u);
    EXPECT_EQ(list.items[0].state.texture, b.get());
    EXPECT_EQ(list.vertices[2].position, vec3(2, 2, 0));
    EXPECT_EQ(list.indices.size(), 6u);

    // A triangle past the end is refused, not drawn from someone else's vertices.
    mesh->triangles = {0, 1, 9};
    std::vector<std::string> errors;
    // The sink captures errors by reference, so the old one is put back straight after the call,
    // before the checks.
    auto old = SetLogSink([&](LogLevel, std::string_view t) { errors.emplace_back(t); });
    Renderer::Collect(world, nullptr, list);
    SetLogSink(old);
    EXPECT_TRUE(list.items.empty());
    EXPECT_EQ(errors.size(), 1u);
}

TEST(RenderTypes, RegisteredComponentsNameTheirFieldsAndBases) {
    RegisterRenderTypes();
    RegisterRenderTypes();  // twice is harmless
    struct Case {
        const char* type;
        std::vector<const char*> fields;
    };
    const Case cases[] = {
        {"SpriteView", {"sprite", "color", "flipX", "flipY", "material", "drawLayer", "drawOrder"}},
        {"MeshView", {"material", "drawLayer", "drawOrder"}},
        {"MeshShape", {"mesh"}},
        {"Camera", {"orthographicSize", "backgroundColor", "visibleLayers", "target"}},
    };
    for (const Case& c : cases) {
        const TypeInfo* info = TypeRegistry::Instance().Find(c.type);
        // Find gives null for an unregistered name, and the loop below dereferences the result, so
        // a miss has to end the test here.
        ASSERT_TRUE(info) << c.type;
        for (const char* f : c.fields) EXPECT_TRUE(info->FindField(f)) << c.type << "." << f;
    }
}

TEST(RenderBlend, MaterialFactorsMapToPremultipliedBlending) {
    using F = BlendFactor;
    // An empty optional leaves the material property unset, which is a different case from setting
    // it to 0. In each row the last two factors repeat the first two.
    struct Case {
        std::optional<float> src, dst;
        BlendState expected;
    };
    // Premultiplied colour already contains its alpha, so a source factor of 5 becomes One;
    // otherwise alpha would be applied twice. As a destination factor 5 stays SrcAlpha, as the row
    // {5, 5} shows.
    const Case cases[] = {
        {std::nullopt, std::nullopt, {F::One, F::OneMinusSrcAlpha, F::One, F::OneMinusSrcAlpha}},
        {5, 10, {F::One, F::OneMinusSrcAlpha, F::One, F::OneMinusSrcAlpha}},    // straight "over" becomes premultiplied
        {0, 10, {F::Zero, F::OneMinusSrcAlpha, F::Zero, F::OneMinusSrcAlpha}},  // erasing
        {5, 1, {F::One, F::One, F::One, F::One}},
        {1, 10, {F::One, F::OneMinusSrcAlpha, F::One, F::OneMinusSrcAlpha}},
        {5, 5, {F::One, F::SrcAlpha, F::One, F::SrcAlpha}},
        {42, 10, {F::One, F::OneMinusSrcAlpha, F::One, F::OneMinusSrcAlpha}},  // unknown factor: the default
    };
    for (const Case& c : cases) {
        Material m("Paint/Pen");
        if (c.src) m.SetFloat("_BlendSrc", *c.src);
        if (c.dst) m.SetFloat("_BlendDst", *c.dst);
        EXPECT_EQ(GpuResources::BlendFor(&m), c.expected) << c.src.value_or(-1) << " " << c.dst.value_or(-1);
    }
}

TEST(RenderResources, GpuCopiesFollowTheirTextures) {
    NullGpu gpu;
    {
        GpuResources res(gpu);
        // The resources make one texture of their own on construction, so later counts are
        // compared with this base rather than with zero.
        int base = gpu.textures;  // the white texture
        auto t = Texture::FromPixels(2, 2, std::vector<uint8_t>(16, 255));
        uint32_t h = res.TextureHandle(t.get());
        EXPECT_EQ(res.TextureHandle(t.get()), h);  // uploaded once
        // Changing one pixel marks the texture as changed. The next TextureHandle brings the
        // existing copy up to date, counted as an update and not as a new texture.
        t->SetPixels(0, 0, 1, 1, std::vector<uint8_t>(4, 0).data());
        res.TextureHandle(t.get());
        EXPECT_EQ(gpu.updates, 1);
        // For a texture that is not readable the pixels in memory are dropped once they are
        // uploaded. The new size needs a new GPU texture, and the old one must go, so the count
        // stays at base + 1.
        t->readable = false;
        t->Resize(4, 4);
        res.TextureHandle(t.get());
        EXPECT_TRUE(t->pixels().empty());
        EXPECT_EQ(gpu.textures, base + 1);
        auto rt = RenderTexture::Create(8, 8);
        res.TextureHandle(rt.get());
        EXPECT_EQ(gpu.targets, 1);
        // Dropping the last owner frees the GPU copy at once, while res is still alive.
        t.reset();
        rt.reset();
        EXPECT_EQ(gpu.textures, base);
        EXPECT_EQ(gpu.targets, 0);
    }
    // Leaving the block destroyed res, which gives back its own texture too. gpu is declared
    // outside so that it can still be asked.
    EXPECT_EQ(gpu.textures, 0);
}

TEST(RenderResources, UnknownShaderLogsOnceAndDrawsAsSprite) {
    NullGpu gpu;
    GpuResources res(gpu);
    Material m("NoSuchShader");
    int errors = 0;
    // The comparison adds 1 for an error and 0 for other levels, so only errors are counted.
    auto old = SetLogSink([&](LogLevel level, std::string_view) { errors += level == LogLevel::Error; });
    auto& p1 = res.ProgramFor(&m);
    auto& p2 = res.ProgramFor(&m);
    SetLogSink(old);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(p1.handle, p2.handle);
    ASSERT_TRUE(p1.def);
    EXPECT_EQ(p1.def->name, "Sprite");
}

// Each of the three ways of drawing issues a call of its own. A strip of 198 vertices makes 196
// triangles, as each vertex after the second adds one; 8 quad vertices make 2 quads, or 12
// indices; the textured rectangle is one quad of 6.
TEST(RenderImmediate, PrimitivesBecomeIndexedTriangles) {
    NullGpu gpu;
    Renderer renderer(gpu);
    Immediate& im = renderer.immediate();
    std::vector<Vertex> strip(198, Vertex{{0, 0, 0}, {0.5f, 0.5f}, Color::White()});
    im.Draw(Primitive::TriangleStrip, strip, nullptr);
    im.Begin(Primitive::Quads, nullptr);
    for (int i = 0; i < 8; ++i) im.AddVertex({float(i), 0, 0});
    im.End();
    im.DrawTexture({0, 0, 10, 10}, nullptr, nullptr);
    ASSERT_EQ(gpu.calls.size(), 3u);
    EXPECT_EQ(gpu.calls[0].indices, 196u * 3);
    EXPECT_EQ(gpu.calls[1].indices, 12u);
    EXPECT_EQ(gpu.calls[2].indices, 6u);

    // A strip longer than 16-bit indices reach goes in pieces that lose no triangle.
    gpu.calls.clear();
    // A strip of 70000 vertices has 69998 triangles. The second piece must repeat the last two
    // vertices of the first, or the two triangles across the cut would be missing.
    std::vector<Vertex> longStrip(70000, Vertex{{0, 0, 0}, {0, 0}, Color::White()});
    im.Draw(Primitive::TriangleStrip, longStrip, nullptr);
    size_t triangles = 0;
    for (auto& c : gpu.calls) triangles += c.indices / 3;
    EXPECT_EQ(gpu.calls.size(), 2u);
    EXPECT_EQ(triangles, 70000u - 2);

    auto rt = RenderTexture::Create(32, 16);
    im.SetRenderTarget(rt.get());
    auto into = Texture::FromPixels(4, 4, {});
    EXPECT_FALSE(im.ReadPixels({40, 0, 4, 4}, *into));  // wholly outside the target
    // Columns 30 and 31 lie inside the 32-pixel target and the rest outside. A partial overlap
    // still counts as a read.
    EXPECT_TRUE(im.ReadPixels({30, 0, 4, 4}, *into));
    EXPECT_EQ(gpu.viewport, (PixelRect{0, 0, 32, 16}));
    // The target was passed as a raw pointer and rt is destroyed before the renderer, so it is
    // unset first.
    im.SetRenderTarget(nullptr);
}

}  // namespace
