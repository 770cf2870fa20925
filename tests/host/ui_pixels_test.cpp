// The UI through the real renderer: fills, clips and glyphs land where they should, the
// right way up.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/camera.h"
#include "engine/render/immediate.h"
#include "engine/render/renderer.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "gl_fixture.h"
#include "host/gl_context.h"
#include "host/gles_gpu.h"

using namespace eng;
using namespace eng::ui;

namespace {

// 384 x 512 pixels: the design at half size, so 2 UI units make a pixel.
class UiPixels : public gltest::GlTest<384, 512> {
protected:
    void SetUp() override {
        GlTest::SetUp();
        canvas = Node::Create("Canvas");
        canvas->Add<Canvas>();
    }
    std::shared_ptr<Texture> Shot() {
        world.Frame();  // lays out the canvas
        return GlTest::Shot();
    }
    // Pixels from the top left of the picture.
    static const uint8_t* At(const Texture& t, int x, int y) { return &t.pixels()[(size_t(y) * t.width() + x) * 4]; }
    Image* Box(Node* parent, vec2 size, Color c) {
        Node* n = Node::Create("Box", parent);
        n->SetSizeOffset(size);
        auto img = n->Add<Image>();
        img->color = c;
        return img;
    }

    Node* canvas = nullptr;
};

TEST_F(UiPixels, HalfFilledImageAndAClippedChild) {
    // 400 x 400 units at the centre: pixels 92 to 292 across, 156 to 356 down.
    auto bar = Box(canvas, {400, 400}, Color(1, 0, 0, 1));
    bar->type = Image::ImageType::Filled;
    bar->fillShape = Image::FillMethod::Horizontal;
    bar->fillPart = 0.5f;
    // A 100-unit mask over the upper right; its child is larger than it.
    Node* mask = Node::Create("Mask", canvas);
    mask->SetSizeOffset({100, 100});
    mask->SetAnchorOffset({250, 250});
    mask->Add<RectClip>();
    Box(mask, {300, 300}, Color(0, 1, 0, 1));

    auto shot = Shot();
    EXPECT_EQ(At(*shot, 142, 256)[0], 255);  // left half filled
    EXPECT_EQ(At(*shot, 242, 256)[2], 255);  // right half shows the background
    EXPECT_EQ(At(*shot, 317, 131)[1], 255);  // inside the mask
    EXPECT_EQ(At(*shot, 317, 90)[2], 255);   // the child, clipped away above the mask
    EXPECT_EQ(At(*shot, 270, 131)[2], 255);  // and left of it
}

TEST_F(UiPixels, GlyphsStandTheRightWayUp) {
    Node* n = Node::Create("Label", canvas);
    n->SetSizeOffset({600, 400});
    auto label = n->Add<Text>();
    label->text = "T";
    label->fontSize = 240;
    label->alignment = Alignment::Center;
    auto shot = Shot();
    // The ink's bounds, then its width near the top and near the bottom: a T is wide on top.
    int top = 512, bottom = -1, left = 384, right = -1;
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 384; ++x)
            if (At(*shot, x, y)[0] > 128) {
                top = std::min(top, y), bottom = std::max(bottom, y);
                left = std::min(left, x), right = std::max(right, x);
            }
    ASSERT_GT(bottom - top, 40);
    auto inkWidth = [&](int y) {
        int w = 0;
        for (int x = 0; x < 384; ++x) w += At(*shot, x, y)[0] > 128;
        return w;
    };
    EXPECT_GT(inkWidth(top + 3), 3 * inkWidth(bottom - 3));
    // Centred in its rectangle, which is centred on the view.
    EXPECT_NEAR((left + right) / 2.0, 192, 6);
    EXPECT_NEAR((top + bottom) / 2.0, 256, 30);
}

}  // namespace
