// Reading the baker's sheets: where each picture lies, at what scale, and faults by line.
#include <gtest/gtest.h>

#include "engine/render/sprite_sheet.h"
#include "engine/render/texture.h"
#include "engine/resources/image_codec.h"
#include "engine/resources/loaders.h"
#include "engine/resources/store.h"
#include "resources_test_util.h"

using namespace eng;

// A picture line gives id, sheet number, x, y, width, height, left and top, with y counted down
// from the top of the page. The page callback supplies the texture for each sheet line and here
// also records the names it was asked for.
TEST(SpriteSheet, PicturesLieWhereTheBakerPutThem) {
    std::vector<std::string> asked, errors;
    auto page = [&](const std::string& name) {
        asked.push_back(name);
        return Texture::FromPixels(256, 128, {}, name);
    };
    auto sheet = ParseSpriteSheet("size 800 400 scale 2\nsheet props.png 256 128\npicture shell 0 10 20 60 40 100 50\n",
                                  "props.sheet", page, errors);
    ASSERT_TRUE(sheet) << errors.front();
    EXPECT_EQ(asked, (std::vector<std::string>{"props.png"}));
    auto shell = sheet->Find("shell");
    ASSERT_TRUE(shell);
    // The picture's lower edge is 20 + 40 = 60 pixels below the top of a page 128 high, so the
    // rect starts at y = 68.
    EXPECT_EQ(shell->rect, (Rect{10, 128 - 60, 60, 40}));  // y counted from the bottom
    // Scale 2 doubles the 100 pixels per unit to 200. The offset keeps the numbers from the file
    // unscaled.
    EXPECT_EQ(shell->pixelsPerUnit, 200);
    EXPECT_EQ(shell->drawingOffset, vec2(100, 50));
    EXPECT_EQ(sheet->Find("pearl"), nullptr);
}

TEST(SpriteSheet, FaultsNameTheLine) {
    // The second row is well formed but names sheet 0 before any sheet line, and gets the same
    // message as a malformed one.
    const std::pair<const char*, const char*> cases[] = {
        {"size 1 1 scale 0\n", "s.sheet:1: expected: size W H scale S"},
        {"size 1 1 scale 1\npicture a 0 1 1 1 1 0 0\n", "s.sheet:2: expected: picture ID SHEET X Y W H LEFT TOP"},
        {"size 1 1 scale 1\nsheet gone.png 4 4\n", "s.sheet:2: no sheet image 'gone.png'"},
        {"sprite a\n", "s.sheet:1: unknown line 'sprite'"},
    };
    for (auto& [text, message] : cases) {
        std::vector<std::string> errors;
        // The callback finds no page, which is what makes the third case fail. The others fail
        // without depending on it.
        auto sheet = ParseSpriteSheet(
            text, "s.sheet", [](const std::string&) { return nullptr; }, errors);
        EXPECT_FALSE(sheet);
        ASSERT_FALSE(errors.empty()) << text;
        EXPECT_EQ(errors.front(), message);
    }
}

namespace {

// Every image decodes to 4 x 4 pixels: the lookups need pages, not their pictures.
class BlankCodec : public ImageCodec {
public:
    // The codec is global, so the previous one is kept and put back by the destructor. The object
    // must stay alive while sprites are being loaded.
    BlankCodec() : old_(ImageCodec::Get()) { ImageCodec::Set(this); }
    ~BlankCodec() override { ImageCodec::Set(old_); }
    bool Decode(std::span<const uint8_t>, Image& out, std::string&) override {
        out = {4, 4, std::vector<uint8_t>(64, 255)};
        return true;
    }
    bool EncodeJpeg(const Image&, int, std::vector<uint8_t>&, std::string&) override { return false; }
    bool EncodePng(const Image&, std::vector<uint8_t>&, std::string&) override { return false; }

private:
    ImageCodec* old_;
};

// Keeps the order of the input, which the checks on drawing order rely on.
std::vector<std::string> Names(const std::vector<std::shared_ptr<Sprite>>& sprites) {
    std::vector<std::string> out;
    for (auto& s : sprites) out.push_back(s->name);
    return out;
}

}  // namespace

TEST(SpriteSheet, PicturesByPathFromFilesAndSets) {
    testutil::TempFolder data;
    BlankCodec codec;
    // Drawing order is not name order: Tessa, Ondine, Corvin.
    data.Write("pictures/HeadIcon.png", "png");
    data.Write("pictures/HeadIcon.sheet",
               "size 100 100 scale 2\nsheet HeadIcon.png 4 4\npicture Tessa 0 0 0 1 1 0 0\n"
               "picture Ondine 0 1 0 1 1 0 0\npicture Corvin 0 2 0 1 1 0 0\n");
    // A whole image wins over a picture of a set of the same name.
    data.Write("Backdrops/sea.png", "png");
    data.Write("Backdrops.sheet", "size 100 100 scale 2\nsheet Backdrops/sea.png 4 4\npicture sea 0 0 0 1 1 0 0\n");
    ResourceStore store(data.path());
    AddStandardLoaders(store);
    AddSpriteLoaders(store);

    // The request leaves out the pictures folder, while the backdrops below are found from the
    // data root, so both places are searched.
    auto tessa = FindSprite(store, "HeadIcon/Tessa");
    ASSERT_TRUE(tessa);
    EXPECT_EQ(tessa->name, "Tessa");
    // Compares pointers: another spelling or the # form must give the same sprite object, not an
    // equal copy.
    EXPECT_EQ(FindSprite(store, "headicon/TESSA"), tessa);
    EXPECT_EQ(FindSprite(store, "HeadIcon#tessa"), tessa);
    auto sea = FindSprite(store, "Backdrops/sea");
    ASSERT_TRUE(sea);
    EXPECT_EQ(sea->rect, (Rect{0, 0, 4, 4}));  // the file, not the set's picture
    // With # the name is looked up in the set alone, so this is the picture 1 pixel wide and not
    // the whole 4 x 4 image that the slash form prefers.
    auto seaOfSet = FindSprite(store, "Backdrops#sea");
    ASSERT_TRUE(seaOfSet);
    EXPECT_EQ(seaOfSet->rect.width, 1);
    EXPECT_FALSE(FindSprite(store, "HeadIcon/Nobody"));
    EXPECT_FALSE(FindSprite(store, "Nobody"));
    EXPECT_FALSE(FindSprite(store, "#Tessa"));

    // The pictures come in the order of their lines in the sheet. Sorting by name would put Corvin
    // first.
    EXPECT_EQ(Names(LoadAllSprites(store, "HeadIcon")), (std::vector<std::string>{"Tessa", "Ondine", "Corvin"}));
    EXPECT_EQ(Names(LoadAllSprites(store, "pictures/headicon")), Names(LoadAllSprites(store, "HeadIcon")));
    EXPECT_EQ(LoadAllSprites(store, "Backdrops/sea").size(), 1u);
    EXPECT_TRUE(LoadAllSprites(store, "Nothing").empty());
}
