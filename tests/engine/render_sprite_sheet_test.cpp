// Reading the baker's sheets: where each picture lies, at what scale, and faults by line.
#include <gtest/gtest.h>

#include "engine/render/sprite_sheet.h"
#include "engine/render/texture.h"

using namespace eng;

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
    EXPECT_EQ(shell->rect, (Rect{10, 128 - 60, 60, 40}));  // y counted from the bottom
    EXPECT_EQ(shell->pixelsPerUnit, 200);
    EXPECT_EQ(shell->drawingOffset, vec2(100, 50));
    EXPECT_EQ(sheet->Find("pearl"), nullptr);
}

TEST(SpriteSheet, FaultsNameTheLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"size 1 1 scale 0\n", "s.sheet:1: expected: size W H scale S"},
        {"size 1 1 scale 1\npicture a 0 1 1 1 1 0 0\n", "s.sheet:2: expected: picture ID SHEET X Y W H LEFT TOP"},
        {"size 1 1 scale 1\nsheet gone.png 4 4\n", "s.sheet:2: no sheet image 'gone.png'"},
        {"sprite a\n", "s.sheet:1: unknown line 'sprite'"},
    };
    for (auto& [text, message] : cases) {
        std::vector<std::string> errors;
        auto sheet = ParseSpriteSheet(
            text, "s.sheet", [](const std::string&) { return nullptr; }, errors);
        EXPECT_FALSE(sheet);
        ASSERT_FALSE(errors.empty()) << text;
        EXPECT_EQ(errors.front(), message);
    }
}
