/*
 * Checks image geometry by building meshes directly, without running a frame, and comparing them
 * with values worked out by hand. Measure reduces a mesh to its area and bounds, which is enough
 * to tell fill shapes apart without fixing how they are cut into triangles. One test goes on
 * through Emit to the draw list, where mesh effects, group alpha and the scale to world units come
 * in.
 */
#include "ui_fixture.h"

namespace uitest {

using UiImage = UiTest;

// The bounds start inside out so that the first vertex replaces both. A mesh without vertices
// leaves them that way, which the case with amount 0 expects.
struct MeshBox {
    float area = 0;
    vec2 lo{1e9f}, hi{-1e9f};
};

// Each triangle adds half the absolute cross product of two of its sides, so winding does not
// matter. Overlapping triangles count twice, which shows up in the area though not in the bounds.
MeshBox Measure(const VertexHelper& vh) {
    MeshBox b;
    // Adding to i rather than subtracting from the unsigned size keeps an empty index list from
    // wrapping round.
    for (size_t i = 0; i + 2 < vh.indices.size(); i += 3) {
        vec2 p[3];
        for (int k = 0; k < 3; ++k) p[k] = vec2(vh.vertices[vh.indices[i + k]].position);
        b.area += std::abs((p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y)) * 0.5f;
    }
    for (auto& v : vh.vertices) {
        b.lo = glm::min(b.lo, vec2(v.position));
        b.hi = glm::max(b.hi, vec2(v.position));
    }
    return b;
}

TEST_F(UiImage, FilledAtHalf) {
    using M = Image::FillMethod;
    // The image is 100 x 100 about the origin, so the full area is 10000. An eighth of a turn
    // clockwise from the top covers the triangle (0, 0), (0, 50), (50, 50), which is 1250. Half of
    // Radial90 is cut along the diagonal, so its area halves while its bounds remain the full
    // square.
    struct Case {
        M method;
        int origin;
        bool clockwise;
        float amount;
        float area;
        vec2 lo, hi;
    } cases[] = {
        {M::Horizontal, 0, true, 0.5f, 5000, {-50, -50}, {0, 50}},
        {M::Horizontal, 1, true, 0.5f, 5000, {0, -50}, {50, 50}},
        {M::Vertical, 0, true, 0.5f, 5000, {-50, -50}, {50, 0}},
        {M::Radial360, 0, true, 0.5f, 5000, {-50, -50}, {0, 50}},  // from the bottom, through the left
        {M::Radial360, 0, false, 0.5f, 5000, {0, -50}, {50, 50}},
        {M::Radial360, 2, true, 0.125f, 1250, {0, 0}, {50, 50}},
        {M::Radial180, 0, true, 0.5f, 5000, {-50, -50}, {0, 50}},
        {M::Radial90, 0, true, 0.5f, 5000, {-50, -50}, {50, 50}},
        {M::Radial360, 0, true, 0, 0, {1e9f, 1e9f}, {-1e9f, -1e9f}},
        {M::Radial360, 0, true, 1, 10000, {-50, -50}, {50, 50}},
    };
    auto img = MakeImage("Fill", {0, 0}, {100, 100});
    img->type = Image::ImageType::Filled;
    VertexHelper vh;
    for (auto& c : cases) {
        img->fillShape = c.method;
        img->fillStart = c.origin;
        img->fillTurnsClockwise = c.clockwise;
        img->fillPart = c.amount;
        // The same helper serves every case, so BuildMesh has to replace the previous mesh;
        // otherwise the areas would add up.
        img->BuildMesh(vh);
        MeshBox b = Measure(vh);
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.method) << " origin " << c.origin << " amount "
                                        << c.amount);
        EXPECT_NEAR(b.area, c.area, 0.5f);
        EXPECT_NEAR(b.lo.x, c.lo.x, 1e-3f);
        EXPECT_NEAR(b.lo.y, c.lo.y, 1e-3f);
        EXPECT_NEAR(b.hi.x, c.hi.x, 1e-3f);
        EXPECT_NEAR(b.hi.y, c.hi.y, 1e-3f);
    }
}

TEST_F(UiImage, SlicedKeepsItsBordersAndEffectsApply) {
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = Texture::FromPixels(64, 64, {});
    sprite->rect = {0, 0, 64, 64};
    sprite->border = {16, 16, 16, 16};
    sprite->pixelsPerUnit = 200;  // packed at twice the design size: a 16 px border is 8 units
    auto img = MakeImage("Panel", {0, 0}, {300, 100});
    img->sprite = sprite;
    img->type = Image::ImageType::Sliced;
    VertexHelper vh;
    img->BuildMesh(vh);
    // Nine pieces with four vertices each, none shared between neighbours.
    ASSERT_EQ(vh.vertexCount(), 9 * 4);
    // The lower left corner piece is 8 x 8 units and shows the sprite's first 16 pixels.
    EXPECT_EQ(vec2(vh.vertices[2].position), vec2(-142, -42));
    // Vertex 2 is the corner piece's inner corner: (-150, -50) plus 8 each way, at 16 / 64 = 0.25
    // of the texture.
    EXPECT_EQ(vh.vertices[2].uv, vec2(0.25f, 0.25f));

    class Flatten : public MeshEffect {
    public:
        static void Describe(Type<Flatten>&) {}
        void ModifyMesh(VertexHelper& mesh) override {
            for (auto& v : mesh.vertices) v.color = Color::Black();
        }
    };
    img->node()->Add<Flatten>();
    // This alpha must not reach the result: the effect overwrites it with opaque black, and the
    // list's 0.5 is applied afterwards. If it survived, the alpha would be 0.25.
    img->color = Color(1, 1, 1, 0.5f);
    DrawList list;
    list.alpha = 0.5f;
    img->Emit(list);
    ASSERT_EQ(list.items.size(), 1u);
    EXPECT_EQ(list.items[0].state.texture, sprite->texture.get());
    EXPECT_EQ(list.vertices[0].color, Color(0, 0, 0, 0.5f));  // the effect's colour, group alpha applied
    // World units: the canvas is 0.01 world units to a UI unit.
    EXPECT_NEAR(list.vertices[0].position.x, -1.5f, 1e-5f);
}

TEST_F(UiImage, NativeSizeAndPreservedAspect) {
    auto sprite = std::make_shared<Sprite>();
    sprite->rect = {0, 0, 200, 100};
    sprite->pixelsPerUnit = 200;
    auto img = MakeImage("Pic", {0, 0}, {300, 300});
    img->sprite = sprite;
    img->SetNativeSize();
    // 200 x 100 pixels at 200 per unit are 1 x 0.5 world units, or 100 x 50 at 100 UI units each.
    EXPECT_EQ(img->node()->rectSize(), vec2(100, 50));
    img->node()->SetSizeOffset({300, 300});
    img->keepAspect = true;
    VertexHelper vh;
    img->BuildMesh(vh);
    MeshBox b = Measure(vh);
    // The 2:1 sprite takes the full width of 300 and half as much height, centred, so y runs from
    // -75 to 75.
    EXPECT_EQ(b.lo, vec2(-150, -75));
    EXPECT_EQ(b.hi, vec2(150, 75));
}

}  // namespace uitest
