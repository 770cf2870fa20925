// A capture of part of the screen through the real GLES back end: the targets drawn alone, every
// node back on its own layer afterwards, the rectangle cut to the screen, and the count of what a
// capture shows against an earlier one.
#include <gtest/gtest.h>

#include "engine/physics/layers.h"
#include "framework/resources/images.h"
#include "gameplay/capture/screen_capture_rect.h"
#include "gameplay/register.h"
#include "gl_fixture.h"

using namespace eng;
using gameplay::ScreenCaptureRect;

namespace {

std::shared_ptr<Texture> Solid(int w, int h, Color c) {
    std::vector<uint8_t> px;
    for (int i = 0; i < w * h; ++i)
        for (float v : {c.r, c.g, c.b, c.a}) px.push_back(static_cast<uint8_t>(v * 255));
    return Texture::FromPixels(w, h, std::move(px));
}

struct Rgba {
    int r, g, b, a;
    friend bool operator==(const Rgba&, const Rgba&) = default;
};
std::ostream& operator<<(std::ostream& o, const Rgba& c) { return o << c.r << "," << c.g << "," << c.b << "," << c.a; }
Rgba At(const Texture& t, int x, int y) {
    const uint8_t* p = &t.pixels()[(static_cast<size_t>(y) * t.width() + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// The view is the design at 1/8: 12.5 pixels to the unit, the origin at pixel (48, 64).
class Capture : public gltest::GlTest<96, 128> {
protected:
    void SetUp() override {
        GlTest::SetUp();
        gameplay::RegisterGameplayTypes();
        SetLayerNames({"Default", "Own", "", "", "", "UI", "", "", "", "ScreenShot"});
        Node* eye = Node::Create("ShotCamera");
        shotCamera = eye->Add<Camera>();
        shotCamera->visibleLayers = 1 << 9;
        shotCamera->clearColor = false;
        shotCamera->SetEnabled(false);  // never the main camera: it draws only for a capture
        capture = Node::Create("Capture")->Add<ScreenCaptureRect>();
        capture->renderCamera = shotCamera;
        capture->captureSize = {7.68f, 10.24f};  // the whole view around the origin
    }
    void TearDown() override {
        SetLayerNames({"Default"});
        GlTest::TearDown();
    }
    // A square of two units at a world point.
    Node* Square(const std::string& name, vec2 at, Color colour, Node* parent = nullptr) {
        Node* n = Node::Create(name, parent);
        n->SetPosition({at.x, at.y, 0});
        n->Add<SpriteView>()->sprite = framework::WholeSprite(Solid(200, 200, colour), name);
        return n;
    }

    Camera* shotCamera = nullptr;
    ScreenCaptureRect* capture = nullptr;
};

TEST_F(Capture, TheTargetsAloneOnAClearGroundAndEveryNodeBackOnItsOwnLayer) {
    EXPECT_EQ(capture->Capture(), nullptr) << "no target, no picture";
    Node* red = Square("Red", {-2, 2}, Color(1, 0, 0, 1));
    Node* blue = Square("Blue", {-2, -2}, Color(0, 0, 1, 1), red);
    blue->SetLayer(1);
    Node* green = Square("Green", {2, 2}, Color(0, 1, 0, 1));
    // The child is a target of its own, and the parent is named twice.
    for (Node* target : {red, blue, red}) capture->AddCaptureTarget(target);
    auto photo = capture->Capture();
    ASSERT_TRUE(photo);
    ASSERT_EQ(photo->width(), 96);
    ASSERT_EQ(photo->height(), 128);
    EXPECT_EQ(At(*photo, 23, 39), (Rgba{255, 0, 0, 255}));  // world (-2, 2)
    EXPECT_EQ(At(*photo, 23, 89), (Rgba{0, 0, 255, 255}));  // world (-2, -2)
    EXPECT_EQ(At(*photo, 73, 39).a, 0) << "what is no target stays out";
    EXPECT_EQ(red->layer(), 0);
    EXPECT_EQ(blue->layer(), 1);
    EXPECT_EQ(green->layer(), 0);
}

TEST_F(Capture, ARectangleOffTheScreenIsCutToItAndOneWhollyOffGivesNothing) {
    capture->AddCaptureTarget(Square("Red", {3.5f, 0}, Color(1, 0, 0, 1)));
    struct Case {
        vec2 at, size;
        PixelRect expected;
        bool none;
    };
    for (const Case& c : {Case{{3.84f, 5.12f}, {1.6f, 1.6f}, {86, 0, 10, 10}, false},  // the top right corner
                          Case{{-4, 0}, {1.6f, 1.6f}, {0, 54, 8, 20}, false},          // over the left edge
                          Case{{9, 0}, {1.6f, 1.6f}, {}, true}}) {                     // wholly to the right
        capture->node()->SetPosition({c.at.x, c.at.y, 0});
        capture->captureSize = c.size;
        auto rect = capture->CaptureRect();
        auto photo = capture->Capture();
        if (c.none) {
            EXPECT_FALSE(rect);
            EXPECT_EQ(photo, nullptr);
            continue;
        }
        ASSERT_TRUE(rect);
        EXPECT_EQ(*rect, c.expected);
        ASSERT_TRUE(photo);
        EXPECT_EQ(photo->width(), c.expected.width);
        EXPECT_EQ(photo->height(), c.expected.height);
    }
}

TEST_F(Capture, AZoneMarksTheRectangleByItsCornersAndOneWithoutTwoIsNoZone) {
    Node* zone = Node::Create("Zone");
    Node::Create("TopLeft", zone)->SetPosition({-2, 2, 0});
    capture->m_camereZone = zone;
    capture->captureSize = {1, 1};
    auto rect = capture->CaptureRect();
    EXPECT_FALSE(rect) << "a zone of one corner marks nothing";
    Node::Create("BottomRight", zone)->SetPosition({2, -1, 0});
    rect = capture->CaptureRect();
    ASSERT_TRUE(rect);
    EXPECT_EQ(*rect, (PixelRect{23, 39, 50, 38}));
    zone->Activate(false);  // an inactive zone is none: the size around the node again
    rect = capture->CaptureRect();
    ASSERT_TRUE(rect);
    EXPECT_EQ(*rect, (PixelRect{42, 58, 12, 12}));
}

TEST_F(Capture, TheShareOfWhatShowsIsCountedAgainstTheFirstCaptureOfItsKey) {
    Node* left = Square("Left", {-1, 0}, Color(1, 0, 0, 1));
    Node* right = Square("Right", {1, 0}, Color(0, 1, 0, 1));
    capture->AddCaptureTarget(left);
    capture->AddCaptureTarget(right);
    EXPECT_FLOAT_EQ(capture->CaculateTransparentPercent("board"), 1);
    right->Activate(false);
    EXPECT_NEAR(capture->CaculateTransparentPercent("board"), 0.5f, 0.02f);
    capture->ClearTransparentPercent("board");
    EXPECT_FLOAT_EQ(capture->CaculateTransparentPercent("board"), 1);
}

}  // namespace
