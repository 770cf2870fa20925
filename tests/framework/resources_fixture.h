/*
 * Writes a temporary data folder, opens a resource store over it and attaches the store to a
 * world, so that tests can load real images frame by frame. The constructor does this in a fixed
 * order: the codec is installed, the files are encoded and written, and then the store is opened,
 * given its loaders, made current and attached. Tests pick files by name and tell them apart by
 * colour through FirstPixel, so two files that could be mistaken for each other are given
 * different colours. Loads that take time are driven by Frames or FramesUntil, and failures are
 * counted from the caught log lines by Errors.
 */
#pragma once
// A small data folder made at test time for the image loaders: real PNG files in the streaming
// folder (plain, stored back to front as ".txt", both, broken), an XML "TextureAtlas" sheet with
// its image, and pictures of the resource store; a world that runs frames and a log catcher.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "../engine/resources_test_util.h"
#include "engine/render/sprite_sheet.h"
#include "engine/render/texture.h"
#include "engine/resources/image_codec.h"
#include "engine/resources/loaders.h"
#include "engine/resources/store.h"
#include "engine/scene/world.h"
#include "framework/register.h"
#include "framework/resources/res_manager.h"
#include "host/image_sdl.h"

namespace restest {

struct Rgba {
    uint8_t r, g, b, a;
    friend bool operator==(const Rgba&, const Rgba&) = default;
};
constexpr Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kYellow{255, 255, 0, 255};

// The sheet of the streaming folder: an image 64 x 256 and four sprites, one a replacement.
inline const char* kAtlas = R"(<?xml version="1.0" encoding="UTF-8"?>
<TextureAtlas imagePath="atlas.png">
  <sprite name="a/b" x="10" y="20" width="30" height="40"/>
  <!-- the sheet's tools may write comments -->
  <sprite name="star" x="0" y="0" width="8" height="8"/>
  <sprite name="half" x="0.5" y="1.5" width="8.25" height="8"/>
  <sprite name="star" x="16" y="0" width="8" height="8"/>
</TextureAtlas>
)";

// Members are destroyed from the bottom up: the world goes before the store attached to it, then
// the codec, and the data folder last. Keep that order when adding members.
class ResourcesTest : public ::testing::Test {
protected:
    ResourcesTest() {
        eng::ImageCodec::Set(&codec);
        Png("streaming/pics/plain.png", 4, 2, kRed);
        Png("streaming/pics/twin.png.txt", 4, 2, kGreen, true);
        Png("streaming/pics/both.png", 4, 2, kBlue);
        // Blue plain file, yellow reversed file under the same name: the colour a test reads shows
        // which of the two was loaded.
        Png("streaming/pics/both.png.txt", 4, 2, kYellow, true);
        for (int i = 0; i < 6; ++i) Png("streaming/pics/n" + std::to_string(i) + ".png", 2, 2, kBlue);
        Write("streaming/pics/diamond.png", Diamond());
        data.Write("streaming/pics/broken.png", "these bytes are no picture");
        data.Write("streaming/sheets/atlas.xml", kAtlas);
        Png("streaming/sheets/atlas.png", 64, 256, kGreen);
        // Only the name has the ".txt" ending here; the XML text is not reversed. Its imagePath
        // still says atlas.png, which is green, while hidden.png is red, so the colour shows which
        // image was used.
        data.Write("streaming/sheets/hidden.xml.txt", kAtlas);
        Png("streaming/sheets/hidden.png", 64, 256, kRed);
        // Cut off inside a tag, so it is not well-formed XML. The next two sheets are well formed
        // but have another root element and a decimal comma.
        data.Write("streaming/sheets/bad.xml", "<TextureAtlas><sprite name=\"a\" x=\"1\"");
        Png("streaming/sheets/bad.png", 8, 8, kRed);
        data.Write("streaming/sheets/nameless.xml",
                   "<Atlas><sprite name=\"a\" x=\"0\" y=\"0\" width=\"1\" height=\"1\"/></Atlas>");
        Png("streaming/sheets/nameless.png", 8, 8, kRed);
        data.Write("streaming/sheets/comma.xml",
                   "<TextureAtlas><sprite name=\"a\" x=\"0,5\" y=\"0\" width=\"1\" height=\"1\"/></TextureAtlas>");
        Png("streaming/sheets/comma.png", 8, 8, kRed);
        // No lonely.png is written: a good sheet without an image of its own name.
        data.Write("streaming/sheets/lonely.xml", kAtlas);
        Png("Backdrops/wide.png", 256, 128, kYellow);
        Png("pictures/props.png", 16, 16, kBlue);
        data.Write(
            "pictures/props.sheet",
            "size 16 16 scale 1\nsheet props.png 16 16\npicture shell 0 0 0 8 8 0 0\npicture star 0 8 8 8 8 8 8\n");
        store = std::make_unique<eng::ResourceStore>(data.path());
        eng::AddStandardLoaders(*store);
        eng::AddSpriteLoaders(*store);
        store->MakeCurrent();
        store->Attach(world);
        // Accepts every scene name and adds nothing, so a scene change in a test gives an empty
        // scene.
        world.SetSceneBuilder([](const std::string&, eng::Scene&) { return true; });
        framework::RegisterFrameworkTypes();
        manager = framework::ResManager::Instance();
    }
    // The installed pointer refers to a member, so it is cleared here, before the codec is
    // destroyed.
    ~ResourcesTest() override { eng::ImageCodec::Set(nullptr); }

    // A PNG of one colour, or its bytes back to front.
    void Png(const std::string& rel, int w, int h, Rgba c, bool reversed = false) {
        eng::Image image{w, h, {}};
        for (int i = 0; i < w * h; ++i) image.rgba.insert(image.rgba.end(), {c.r, c.g, c.b, c.a});
        Write(rel, image, reversed);
    }
    // 16 x 16, clear but for a diamond touching the middle of each side.
    static eng::Image Diamond() {
        eng::Image image{16, 16, std::vector<uint8_t>(16 * 16 * 4, 0)};
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                if (std::abs(x - 7.5) + std::abs(y - 7.5) <= 8) image.rgba[(y * 16 + x) * 4 + 3] = 255;
        return image;
    }
    void Write(const std::string& rel, const eng::Image& image, bool reversed = false) {
        std::vector<uint8_t> bytes;
        std::string error;
        // ASSERT_TRUE returns from this function only. The caller goes on, and the file is then
        // not written.
        ASSERT_TRUE(codec.EncodePng(image, bytes, error)) << error;
        if (reversed) bytes = std::vector<uint8_t>(bytes.rbegin(), bytes.rend());
        data.Write(rel, std::string(bytes.begin(), bytes.end()));
    }
    static Rgba FirstPixel(const eng::Texture& t) {
        const auto& p = t.pixels();
        // Fewer than four bytes, as when the pixels have been freed, gives all zeros, which equals
        // none of the named colours.
        return p.size() < 4 ? Rgba{} : Rgba{p[0], p[1], p[2], p[3]};
    }
    static framework::ResManager::AssetPtr Request(
        const std::string& url, framework::ResManager::AssetType type = framework::ResManager::AssetType::Sprite,
        framework::ResManager::AssetPath path = framework::ResManager::AssetPath::StreamingAssets) {
        auto asset = std::make_shared<framework::ResManager::Asset>();
        asset->url = url;
        asset->type = type;
        asset->path = path;
        return asset;
    }
    // Runs frames until done holds; false when it does not within max frames.
    bool FramesUntil(const std::function<bool()>& done, int max = 30) {
        // The condition is tested before each frame, so no frame runs if it already holds. It is
        // asked once more for the result and therefore must not change anything itself.
        for (int i = 0; i < max && !done(); ++i) world.Frame();
        return done();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame();
    }
    int Errors() const {
        int n = 0;
        // Searching backwards from position 0 can match only at the start of the line, so "error:
        // " later in a message does not count.
        for (auto& line : log.lines) n += line.rfind("error: ", 0) == 0;
        return n;
    }

    testutil::TempFolder data;
    testutil::LogCatcher log;
    host::SdlImageCodec codec;
    std::unique_ptr<eng::ResourceStore> store;
    eng::World world;
    framework::ResManager* manager = nullptr;
};

}  // namespace restest
