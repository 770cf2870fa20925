/*
 * Checks text layout, rich tags, mesh building and font loading against real glyph widths. The
 * fixture owns one label at size 30, and the tests change its fields and then ask for line counts,
 * laid-out characters or vertices. Expected widths are measured from the font where they matter,
 * so the wrapping cases do not depend on its exact metrics. The last test makes a temporary data
 * folder and loads a label and its font through a resource store.
 */
#include <filesystem>

#include "engine/resources/store.h"
#include "engine/scene/scene_file.h"
#include "engine/ui/text.h"
#include "resources_test_util.h"
#include "ui_fixture.h"

namespace uitest {

class UiText : public UiTest {
protected:
    UiText() {
        // An EXPECT because googletest's ASSERT macros cannot be used in a constructor; a missing
        // font is reported and the test goes on.
        EXPECT_TRUE(std::filesystem::exists(DefaultFontPath())) << "the default font is missing";
        label = Node::Create("Label", canvasNode)->Add<Text>();
        label->fontSize = 30;
    }
    // Leaves the measured string in the label, so a test must set its own text afterwards.
    float WidthOf(const std::string& s) {
        label->text = s;
        return label->preferredSize().x;
    }
    Text* label = nullptr;
};

TEST_F(UiText, WrapsAtWordsInItsWidth) {
    float word = WidthOf("moon");
    float both = WidthOf("moon pearl");
    ASSERT_GT(word, 20);
    ASSERT_GT(both, word * 2);
    struct Case {
        std::string text;
        float width;
        int lines;
    } cases[] = {
        {"moon pearl", both + 1, 1},
        {"moon pearl", both - 1, 2},
        {"moon pearl moon pearl", both + 1, 2},
        {"moon\npearl", 1000, 2},
        {"moonmoonmoon", word * 1.5f, 3},  // a word longer than the line breaks inside
        {"", 100, 0},
    };
    // The long word measures about three times "moon" and the line holds one and a half, but
    // breaks fall between whole letters, so the remainder spills onto a third line. Empty text has
    // no lines at all, not one empty line.
    for (auto& c : cases) {
        label->text = c.text;
        label->node()->SetSizeOffset({c.width, 500});
        EXPECT_EQ(label->lineCount(), c.lines) << c.text << " in " << c.width;
    }
}

TEST_F(UiText, RichTagsAndMesh) {
    label->text = "a<color=#ff000080>b<size=60>c</size></color><b>d</b><bogus>";
    auto lines = label->Layout(-1);
    ASSERT_EQ(lines.size(), 1u);
    auto& chars = lines[0].chars;
    ASSERT_EQ(chars.size(), 2 + 1 + 1 + 7u);  // a, b, c, d and the unknown tag as written
    EXPECT_EQ(chars[1].color, Color(1, 0, 0, 128 / 255.0f));
    EXPECT_EQ(chars[2].size, 60);
    // Closing the tags brings back the label's own colour, and the bold tags take up no entries in
    // the character list.
    EXPECT_EQ(chars[3].color, Color::White());
    EXPECT_EQ(chars[4].codepoint, uint32_t('<'));

    // One quad a visible glyph, inside the rectangle, textured from the font's atlas.
    label->text = "héllo";
    label->alignment = Alignment::Center;
    label->node()->SetSizeOffset({400, 100});
    VertexHelper vh;
    label->BuildMesh(vh);
    // The accented letter is two bytes in UTF-8 but one glyph, so there are five quads, not six.
    EXPECT_EQ(vh.vertexCount(), 5 * 4);
    for (auto& v : vh.vertices) {
        EXPECT_LE(std::abs(v.position.x), 200);
        EXPECT_LE(std::abs(v.position.y), 50);
    }
    EXPECT_NE(label->mainTexture(), nullptr);

    // The mesh is kept between frames, and follows every change.
    label->text = "hé";
    // The same helper is passed again, and the count of 8 shows that the old vertices are
    // replaced, not added to.
    label->BuildMesh(vh);
    EXPECT_EQ(vh.vertexCount(), 2 * 4);
    label->color = Color(0, 1, 0, 1);
    label->BuildMesh(vh);
    EXPECT_EQ(vh.vertices[0].color, Color(0, 1, 0, 1));
    float x = vh.vertices[0].position.x;
    label->alignment = Alignment::Left;
    label->BuildMesh(vh);
    // Centred, two letters start near 0; aligned left they start near -200, half the width of 400,
    // so the shift is well over 100.
    EXPECT_LT(vh.vertices[0].position.x, x - 100);
}

TEST_F(UiText, FontsComeFromTheDataFolder) {
    testutil::TempFolder data;
    std::filesystem::create_directories(data.path() / "Fonts");
    std::filesystem::copy_file(DefaultFontPath(), data.path() / "Fonts" / "Story.ttf");
    data.Write("Fonts/Broken.ttf", "not a font");
    // The font is named in lower case and without its extension, yet must resolve to
    // Fonts/Story.ttf.
    data.Write("templates/Label.yaml", "name: Label\nText: {text: hello, font: fonts/story}\n");
    ResourceStore store(data.path());
    AddFontLoader(store);
    // The label names its font by path alone, so the store, with its font loader added, has to be
    // current before the template is made.
    store.MakeCurrent();

    testutil::LogCatcher log;
    SceneFiles files([&](const std::string& path) -> std::optional<std::string> {
        auto found = store.Find(path);
        if (!found) return std::nullopt;
        std::vector<uint8_t> bytes;
        if (!store.ReadFile(*found, bytes)) return std::nullopt;
        return std::string(bytes.begin(), bytes.end());
    });
    Node* n = files.Make("Label", canvasNode);
    ASSERT_NE(n, nullptr);
    auto text = n->Get<Text>();
    ASSERT_NE(text->font, nullptr);
    EXPECT_EQ(text->font->path(), "Fonts/Story.ttf");
    EXPECT_GT(text->preferredSize().x, 20);
    // The file is a copy of the default font, so the glyphs are the same and a separate atlas
    // shows that a second font was loaded.
    EXPECT_NE(text->mainTexture(), Font::Default()->atlas().get());  // its own atlas

    EXPECT_EQ(store.Load<Font>("Fonts/Broken"), nullptr);
    EXPECT_EQ(store.Load<Font>("../Fonts/Story"), nullptr);
    EXPECT_FALSE(log.lines.empty());
}

}  // namespace uitest
