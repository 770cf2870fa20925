// Cutting a drawing: nine-slice insets scaled with the bake, measured from what is drawn and
// written after their picture; insets that leave nothing to stretch, and ids used twice, fail.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fmt/format.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "../../tools/bake/pictures.h"

namespace {

// The process number keeps test runs that happen side by side from writing over each other's
// files.
std::filesystem::path WriteFile(const std::string& name, const std::string& text) {
    auto path = std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()) + ".svg");
    std::ofstream(path) << text;
    return path;
}

// The drawing is 100 by 60, but the group's only shape is 80 by 40 and starts at 10, 10, so a size
// taken from the page instead of the shape shows up. The slice text goes into the attribute as it
// is, and an empty one gives an empty attribute.
std::filesystem::path WriteSvg(const std::string& name, const std::string& slice) {
    return WriteFile(
        name, "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='60'><g id='panel' data-slice='" + slice +
                  "'><rect x='10' y='10' width='80' height='40' fill='#fc8'/></g></svg>");
}

// Cuts at twice the drawing's size, as the build does.
bool Cut(const std::filesystem::path& svg, bake::Drawing& drawing, std::string& error) {
    double scale = 2;
    return bake::CutSvg(svg.string(), scale, drawing, error);
}

}  // namespace

TEST(BakeSlice, InsetsScaleWithTheBakeAndFollowTheirPicture) {
    // One inset counts for all four sides. Four are read as left, top, right, bottom, and each is
    // doubled: "8 4 10 2" becomes 16, 8, 20, 4.
    const std::pair<const char*, std::array<int, 4>> cases[] = {
        {"6", {12, 12, 12, 12}},
        {"8 4 10 2", {16, 8, 20, 4}},
        {"", {0, 0, 0, 0}},
    };
    for (auto& [slice, expected] : cases) {
        auto svg = WriteSvg("slice_ok", slice);
        bake::Drawing drawing;
        std::string error;
        ASSERT_TRUE(Cut(svg, drawing, error)) << error;
        const bake::Picture& p = drawing.pictures.at(0);
        // The shape's 80 by 40 at twice the size, not the page's 200 by 120.
        EXPECT_EQ(p.width, 160);
        EXPECT_EQ(p.height, 80);
        EXPECT_EQ((std::array<int, 4>{p.slice[0], p.slice[1], p.slice[2], p.slice[3]}), expected) << slice;

        auto base = svg;
        base.replace_extension();
        ASSERT_TRUE(bake::WriteSheets(drawing, base.string(), 2, 2048, error)) << error;
        std::ifstream in(base.string() + ".sheet");
        std::stringstream text;
        text << in.rdbuf();
        // Written after its picture, in the engine's order: left, bottom, right, top.
        std::string line =
            fmt::format("\nslice panel {} {} {} {}\n", expected[0], expected[3], expected[2], expected[1]);
        size_t at = text.str().find(line), picture = text.str().find("\npicture panel");
        // A picture without insets gets no slice line at all, rather than one of zeros.
        if (expected[0] == 0) {
            EXPECT_EQ(text.str().find("\nslice "), std::string::npos) << text.str();
        } else {
            // Needed before the next check: a line that is not found gives npos, the largest
            // position, which would pass as coming after the picture.
            ASSERT_NE(at, std::string::npos) << text.str();
            EXPECT_GT(at, picture);
        }
        for (const char* ext : {".svg", ".sheet", ".png"}) std::filesystem::remove(base.string() + ext);
    }
}

TEST(BakeSlice, BadInsetsFailWithTheGroupAndTheReason) {
    // Insets of 40 on both sides use up the full width of 80, and more than the height of 40. Two
    // numbers are not taken as a short form for opposite sides, and a negative inset gets the same
    // reason as a word.
    const std::pair<const char*, const char*> cases[] = {
        {"40", "leaves nothing to stretch"},
        {"4 4", "needs one inset or four"},
        {"a", "needs one inset or four"},
        {"-2", "needs one inset or four"},
    };
    for (auto& [slice, reason] : cases) {
        auto svg = WriteSvg("slice_bad", slice);
        bake::Drawing drawing;
        std::string error;
        EXPECT_FALSE(Cut(svg, drawing, error)) << slice;
        // The message has to name the group as well, so that the fault can be found in a drawing
        // with many.
        EXPECT_NE(error.find("group 'panel'"), std::string::npos) << error;
        EXPECT_NE(error.find(reason), std::string::npos) << error;
        std::filesystem::remove(svg);
    }
}

// Only one of the two is a group; the other is a gradient in the defs. An id shared with any other
// kind of element is therefore enough to fail the cut.
TEST(BakeSlice, AGroupWhoseIdIsUsedTwiceFails) {
    auto path = WriteFile("twice",
                          "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='60'><defs>"
                          "<linearGradient id='star'/></defs><g id='star'><rect width='9' height='9'/></g></svg>");
    bake::Drawing drawing;
    std::string error;
    EXPECT_FALSE(Cut(path, drawing, error));
    EXPECT_EQ(error, "the id 'star' of a group is used twice in the drawing");
    std::filesystem::remove(path);
}
