// Skewed sprites: the corners of the shear, the held ranges, the tilt, a sprite taken away, and
// the colour a scene gives, shown from the first frame.
#include "framework/widgets/skewed_sprite.h"

#include <gtest/gtest.h>

#include <cmath>

#include "../engine/ui_fixture.h"
#include "engine/render/texture.h"
#include "framework/register.h"

namespace {

using framework::USprite;
using framework::USpriteKGUI;

// The rectangle starts at (100, 50) inside a 400 x 200 texture, so texture coordinates that
// ignored the offset would show up as wrong. A picture of 200 x 100 pixels makes a mesh of 2 x 1
// units.
std::shared_ptr<eng::Sprite> Picture(float w, float h) {
    auto sprite = std::make_shared<eng::Sprite>();
    sprite->texture = eng::Texture::FromPixels(400, 200, std::vector<uint8_t>(400 * 200 * 4, 255));
    sprite->rect = {100, 50, w, h};
    return sprite;
}

class SkewedSpriteTest : public uitest::UiTest {
protected:
    SkewedSpriteTest() { framework::RegisterFrameworkTypes(); }
    USprite* Flag(float skewX = 0) {
        auto* s = eng::Node::Create("Flag")->Add<USprite>();
        s->m_Sprite = Picture(200, 100);
        s->m_skewX = skewX;
        return s;
    }
    // Returns a copy of the mesh as the last frame left it. Run a frame after changing a field,
    // and call this again to see the new corners.
    static std::vector<eng::vec3> Corners(const USprite* s) { return s->m_Mesh->vertices; }
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) world.Frame();
    }
};

// Corners come in the order top right, bottom right, bottom left, top left; z is not compared. The
// size is asserted first because the loop indexes got by the wanted corners.
void ExpectCorners(const std::vector<eng::vec3>& got, std::initializer_list<eng::vec2> want) {
    ASSERT_EQ(got.size(), want.size());
    size_t i = 0;
    for (eng::vec2 w : want) {
        EXPECT_NEAR(got[i].x, w.x, 1e-5f) << "corner " << i;
        EXPECT_NEAR(got[i].y, w.y, 1e-5f) << "corner " << i;
        ++i;
    }
}

TEST_F(SkewedSpriteTest, CornersShearAboutThePivot) {
    USprite* plain = Flag();
    USprite* sheared = Flag(0.5f);
    USprite* tooFar = Flag(3);  // out of range: ignored
    Frames();
    ExpectCorners(Corners(plain), {{1, 0.5f}, {1, -0.5f}, {-1, -0.5f}, {-1, 0.5f}});
    // The shear is skewX times the width, 0.5 x 2 = 1 unit, shared out about the middle pivot: the
    // top edge moves 0.5 right and the bottom edge 0.5 left.
    ExpectCorners(Corners(sheared), {{1.5f, 0.5f}, {0.5f, -0.5f}, {-1.5f, -0.5f}, {-0.5f, 0.5f}});
    // A skew out of range counts as none; it is not held at the limit as a pivot is.
    ExpectCorners(Corners(tooFar), {{1, 0.5f}, {1, -0.5f}, {-1, -0.5f}, {-1, 0.5f}});
    // Texture coordinates of the sprite's rectangle: (100, 50, 200, 100) of 400 x 200.
    EXPECT_EQ(plain->m_Mesh->uvs[0], eng::vec2(0.75f, 0.75f));
    EXPECT_EQ(plain->m_Mesh->uvs[2], eng::vec2(0.25f, 0.25f));
    EXPECT_EQ(plain->m_Mesh->triangles, (std::vector<int>{0, 1, 2, 2, 3, 0}));
    EXPECT_EQ(plain->meshRenderer()->properties.GetTexture("_MainTex"), plain->m_Sprite->texture);
}

TEST_F(SkewedSpriteTest, APivotOutsideTheSpriteIsHeldAtItsEdge) {
    USprite* s = Flag();
    s->m_Pivot = {1.5f, -0.2f};
    Frames();
    // The held value is written back to the field. With the pivot at the bottom right corner, the
    // whole mesh lies to the left of and above the origin.
    EXPECT_EQ(s->m_Pivot, eng::vec2(1, 0));
    ExpectCorners(Corners(s), {{0, 1}, {0, 0}, {-2, 0}, {-2, 1}});
}

TEST_F(SkewedSpriteTest, ATiltAboutXNarrowsTheTopEdge) {
    USprite* s = Flag();
    Frames();
    s->node()->SetLocalAngles({30, 0, 0});
    Frames();
    auto c = Corners(s);
    float top = c[0].x - c[3].x, bottom = c[1].x - c[2].x;
    EXPECT_NEAR(top, 2 - 0.05f * 2, 1e-5f);  // 0.05 x W x 2 x sin 30
    EXPECT_NEAR(bottom, 2 + 0.05f * 2, 1e-5f);
    // The node stays tilted; switching the effect off alone brings the top edge back to 2.
    s->m_RotatePerspective = false;
    Frames();
    EXPECT_NEAR(Corners(s)[0].x - Corners(s)[3].x, 2, 1e-5f);
}

TEST_F(SkewedSpriteTest, WithoutASpriteTheCornersMeetAtTheOriginAndTheUvsStay) {
    USprite* s = Flag();
    Frames();
    auto uvs = s->m_Mesh->uvs;
    s->m_Sprite = nullptr;
    Frames();
    // The mesh keeps its four vertices, so its triangles still have valid indices but cover no
    // area.
    ExpectCorners(Corners(s), {{0, 0}, {0, 0}, {0, 0}, {0, 0}});
    EXPECT_EQ(s->m_Mesh->uvs, uvs);
}

// The colour the scene gives is there from the first frame, not only after a later change.
TEST_F(SkewedSpriteTest, TheColourGivenShowsFromTheStart) {
    USprite* s = Flag();
    // Written straight to the field before any frame has run; the later change goes through
    // SetColor, so both ways are covered.
    s->m_Color = {1, 0, 0, 1};
    Frames();
    ASSERT_EQ(s->m_Mesh->colors.size(), 4u);
    EXPECT_EQ(s->m_Mesh->colors[3], (eng::Color{1, 0, 0, 1}));
    s->SetColor({0, 0, 1, 0.5f});
    Frames();
    EXPECT_EQ(s->m_Mesh->colors[0], (eng::Color{0, 0, 1, 0.5f}));
}

TEST_F(SkewedSpriteTest, TheCanvasTwinShearsInPixelsAndItsRectangleCoversTheMesh) {
    eng::Node* n = eng::Node::Create("Card", canvasNode);
    auto* card = n->Add<USpriteKGUI>();
    card->m_Sprite = Picture(200, 100);
    card->m_skewY = 0.2f;
    card->color = {0, 1, 0, 1};
    Frames(2);
    ASSERT_EQ(card->m_Mesh.vertices.size(), 4u);
    EXPECT_NEAR(card->m_Mesh.vertices[0].position.x, 100, 1e-4f);
    EXPECT_NEAR(card->m_Mesh.vertices[0].position.y, 50 + 10, 1e-4f);  // ky (1 - px) = 20 x 0.5
    // The skew is 0.2 x 100 = 20 pixels, half of it up at the right edge and half down at the
    // left, so the rectangle must grow from 100 to 120 to hold the mesh.
    EXPECT_NEAR(n->sizeOffset().y, 100 + 20, 1e-4f);
    EXPECT_EQ(card->m_Mesh.vertices[2].color, (eng::Color{0, 1, 0, 1}));
}

}  // namespace
