// The baker's kinds: sheets in the drawing's order, colour variants, XML atlases, check points
// and rig checks, each with the faults a bad source must report.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <pugixml.hpp>
#include <sstream>

#include "../engine/resources_test_util.h"
#include "colours.h"
#include "pictures.h"
#include "rig_check.h"
#include "trace.h"

namespace {

// Several tests below rest on what this drawing holds: five groups with starfish first, and a
// shell too large for a 200 pixel sheet. A change to the drawing can therefore fail tests here
// though the baker is unchanged.
const std::string kProps = SOURCE_DIR "/tests/scenes/pictures/props.svg";

// Gathers the word at index column from the lines whose first word is kind. Index 0 is the kind
// itself, so in "picture body 0 0 0 1 1 0 0" column 1 is body and column 3 the first place number.
// Lines too short for the column are passed over, so the result can hold fewer entries than there
// are lines of that kind.
std::vector<std::string> Column(const std::string& text, const std::string& kind, size_t column) {
    std::vector<std::string> out;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (!w.empty() && w[0] == kind && w.size() > column) out.push_back(w[column]);
    }
    return out;
}

// Uses EXPECT rather than ASSERT, since gtest's ASSERT macros return without a value and cannot
// stand in a function that returns one. After a failed cut the test is marked failed but goes on
// with whatever the drawing holds.
bake::Drawing Cut(const std::string& svg, bake::CutOptions options = {}) {
    bake::Drawing drawing;
    std::string error;
    EXPECT_TRUE(bake::CutSvg(svg, options, drawing, error)) << error;
    return drawing;
}

}  // namespace

TEST(BakeKinds, SheetsListPicturesInTheDrawingsOrder) {
    testutil::TempFolder out;
    const std::vector<std::string> order{"starfish", "shell", "play-button", "bubble", "sparkle"};
    // The order must hold both for pictures packed at their own sizes and for pictures brought to
    // equal cells first.
    for (bool icons : {false, true}) {
        auto drawing = Cut(kProps);
        if (icons) bake::EqualCells(drawing);
        std::string error;
        ASSERT_TRUE(bake::WriteSheets(drawing, (out.path() / "props").string(), 2048, error)) << error;
        std::string sheet = out.Read("props.sheet");
        EXPECT_EQ(Column(sheet, "picture", 1), order);
        if (!icons) {
            // The packer put the tall shell before the small starfish; the list does not follow it.
            auto x = Column(sheet, "picture", 3);
            // Compared as numbers, because as text "9" would come after "10". Index 0 is the
            // starfish and index 1 the shell, as in the order above.
            EXPECT_GT(std::stoi(x[0]), std::stoi(x[1]));
        } else {
            auto widths = Column(sheet, "picture", 5);
            // With equal cells the packing order no longer shows in the places, so this checks
            // instead that all five widths match the shell's.
            EXPECT_EQ(widths, std::vector<std::string>(5, widths[1]));
        }
    }
}

TEST(BakeKinds, AFailedBakeLeavesNothingBehind) {
    testutil::TempFolder out;
    std::string error;
    // The limit of 200 is what makes this bake fail: the shell does not fit a sheet of that size,
    // while 2048 is enough in the test above.
    EXPECT_FALSE(bake::WriteSheets(Cut(kProps), (out.path() / "props").string(), 200, error));
    EXPECT_EQ(error, "picture 'shell' is larger than a sheet");
    // The folder starts empty, so this also catches a half-written page or a temporary file, not
    // just a finished sheet.
    EXPECT_TRUE(std::filesystem::is_empty(out.path()));
}

TEST(BakeKinds, ColourTableFaultsNameTheirLine) {
    testutil::TempFolder dir;
    auto table = dir.Write("button.yaml",
                           "colours:\n"
                           "  edge: \"#C9772A\"\n"
                           "  lost: \"#123456\"\n"
                           "variants:\n"
                           "  blue: {edge: \"#3355ff\"}\n"
                           "  typo:\n"
                           "    egde: \"#000000\"\n"
                           "  grey: {edge: grey}\n")
                     .string();
    const std::pair<const char*, std::string> cases[] = {
        {"typo", table + ":7: variant 'typo' names the colour 'egde', which the table's colours lack (edge, lost)"},
        {"grey", table + ":8: 'grey' is no colour (write #rrggbb)"},
        {"green", table + ": no variant 'green'"},
    };
    for (auto& [variant, message] : cases) {
        bake::ColourMap map;
        std::string error;
        EXPECT_FALSE(bake::ReadVariant(table, variant, map, error));
        EXPECT_EQ(error, message);
    }
    // A colour the drawing never uses would silently do nothing.
    bake::ColourMap map;
    std::string error;
    // The same table still holds the faulty variants typo and grey, yet reading blue must succeed:
    // only the variant asked for is judged.
    ASSERT_TRUE(bake::ReadVariant(table, "blue", map, error)) << error;
    bake::CutOptions options;
    // The options hold a pointer, so the map has to outlive the call to CutSvg.
    options.colours = &map;
    bake::Drawing drawing;
    EXPECT_FALSE(bake::CutSvg(kProps, options, drawing, error));
    EXPECT_EQ(error, "the colour 'lost' (#123456) that " + table + ":3 names does not occur in the drawing");
}

TEST(BakeKinds, RecolourReplacesColoursNotReferences) {
    bake::ColourMap map;
    // The second colour is chosen so that its short form, #add, is also the name inside url(#add).
    // Only the use as a colour may change.
    map.entries = {{"cloth", "#ff0000", "#00ff00", 1}, {"add", "#aadddd", "#010203", 2}};
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(
        "<svg><style>.a{fill:#F00}</style><g id=\"g\" fill=\"#ff0000\" stroke=\"url(#add)\">"
        "<rect style=\"fill: #ff0000;stroke:#add\"/><stop stop-color=\"#ff0000\"/><rect fill=\"#ff00001\"/>"
        "<text>#ff0000</text></g></svg>"));
    auto counts = bake::Recolour(doc, map);
    std::ostringstream text;
    // Raw output without a declaration adds no indentation or header, so the whole text can be
    // compared exactly.
    doc.save(text, "", pugi::format_raw | pugi::format_no_declaration);
    EXPECT_EQ(text.str(),
              "<svg><style>.a{fill:#00ff00}</style><g id=\"g\" fill=\"#00ff00\" stroke=\"url(#add)\">"
              "<rect style=\"fill: #00ff00;stroke:#010203\"/><stop stop-color=\"#00ff00\"/><rect fill=\"#ff00001\"/>"
              "<text>#ff0000</text></g></svg>");
    // One count for each entry, in the map's order. Red is replaced four times: #F00 in the style
    // sheet, the group's fill, the rect's style and the stop-color. The text and the longer
    // #ff00001 do not count. The second colour is replaced once, as a stroke.
    EXPECT_EQ(counts, (std::vector<int>{4, 1}));
}

TEST(BakeKinds, XmlAtlasSaysWhereEachPictureLiesFromTheTop) {
    testutil::TempFolder out;
    bake::CutOptions options;
    // One baked pixel for each unit of the drawing.
    options.scale = 1;
    auto drawing = Cut(kProps, options);
    std::string error;
    auto base = (out.path() / "props").string();
    ASSERT_TRUE(bake::WriteXmlAtlas(drawing, base, 4096, error)) << error;
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((base + ".xml").c_str()));
    cairo_surface_t* png = cairo_image_surface_create_from_png((base + ".png").c_str());
    ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
    const auto* data = cairo_image_surface_get_data(png);
    int stride = cairo_image_surface_get_stride(png);
    size_t i = 0;
    for (auto sprite : doc.child("TextureAtlas").children("sprite")) {
        // Guards the index below: a surplus sprite ends the test here instead of reading past the
        // pictures.
        ASSERT_LT(i, drawing.pictures.size());
        const auto& p = drawing.pictures[i++];
        EXPECT_EQ(sprite.attribute("name").as_string(), p.id);
        int x = sprite.attribute("x").as_int(), y = sprite.attribute("y").as_int();
        // Sizes are asserted, not just expected, because the loops below use the picture's size to
        // walk the pixels of the file.
        ASSERT_EQ(sprite.attribute("width").as_int(), p.width);
        ASSERT_EQ(sprite.attribute("height").as_int(), p.height);
        // The picture's own pixels stand in that rectangle (alpha survives the file exactly).
        int wrong = 0;
        for (int py = 0; py < p.height; ++py)
            for (int px = 0; px < p.width; ++px) {
                // The stride counts bytes, so the row is found before the cast and x is added
                // after it, in whole pixels. Cairo keeps alpha in the top byte of each 32-bit
                // pixel and row 0 at the top. Colours are not compared, since PNG stores them
                // without alpha multiplied in and the way back can round.
                uint32_t got = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y + py) * stride)[x + px];
                wrong += (got >> 24) != (p.pixels[static_cast<size_t>(py) * p.width + px] >> 24);
            }
        EXPECT_EQ(wrong, 0) << p.id;
    }
    // The loop alone would pass with sprites missing from the end, or with none at all.
    EXPECT_EQ(i, drawing.pictures.size());
    cairo_surface_destroy(png);
}

TEST(BakeKinds, CheckPointsFollowAStroke) {
    testutil::TempFolder dir;
    // A straight line 200 pixels long and a ring of radius 80, around their pictures' centres.
    auto svg = dir.Write("lines.svg",
                         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"200\">"
                         "<g id=\"line\"><path d=\"M20 60H220\" stroke=\"#000\" stroke-width=\"8\"/></g>"
                         "<g id=\"ring\"><circle cx=\"300\" cy=\"100\" r=\"80\" fill=\"none\" stroke=\"#000\" "
                         "stroke-width=\"6\"/></g></svg>")
                   .string();
    auto drawing = Cut(svg);
    // The spacing of 20 is in the drawing's pixels, which is why the scale goes along with the
    // baked picture. 200 / 20 gives about 10 points, and one more or less is allowed for how the
    // ends fall.
    auto line = bake::TracePicture(drawing.pictures[0], drawing.scale, 20);
    ASSERT_GE(line.points.size(), 9u);
    ASSERT_LE(line.points.size(), 11u);
    double lo = 1e9, hi = -1e9;
    for (auto& [x, y] : line.points) {
        // 100 pixels of the drawing make one unit, counted from the picture's centre. A tolerance
        // of 0.02 is 2 pixels, well inside a stroke that reaches 4 pixels to either side.
        EXPECT_NEAR(y, 0, 0.02);
        lo = std::min(lo, x), hi = std::max(hi, x);
    }
    // The line's ends lie at -1 and 1, so the outermost points may stop at most 15 pixels short of
    // them.
    EXPECT_LT(lo, -0.85);
    EXPECT_GT(hi, 0.85);
    auto ring = bake::TracePicture(drawing.pictures[1], drawing.scale, 20);
    EXPECT_GE(ring.points.size(), 20u);  // 2 pi 80 / 20 is 25
    EXPECT_LE(ring.points.size(), 32u);
    // A radius of 80 pixels becomes 0.8. The tolerance of 4 pixels is a little more than half the
    // stroke's width of 6.
    for (auto& [x, y] : ring.points) EXPECT_NEAR(std::hypot(x, y), 0.8, 0.04);
    EXPECT_EQ(ring.gridSize, 20);

    auto recipe = dir.Write("star.yaml", "# traced\npicture: lines\nspacing: 20\n").string();
    bake::TraceRecipe r;
    std::string error;
    EXPECT_FALSE(bake::ReadTraceRecipe(recipe, r, error));
    EXPECT_EQ(error, recipe + ":2: expected 'picture: SET#GROUP', the picture to trace");
}

TEST(BakeKinds, RigsNameExistingPicturesAndBones) {
    testutil::TempFolder data;
    data.Write("pictures/hero.sheet",
               "size 10 10 scale 2\nsheet hero.png 4 4\npicture body 0 0 0 1 1 0 0\npicture arm 0 1 0 1 1 0 0\n");
    data.Write("pictures/HeadIcon.sheet", "size 10 10 scale 2\nsheet HeadIcon.png 4 4\npicture Hero 0 0 0 1 1 0 0\n");
    const std::string head = "bones:\n  - {name: body}\nslots:\n";
    // The first case must pass: it has a name with '#', one with '/' whose case differs from the
    // sheet's Hero, and an empty display. The other two each break one thing, the picture or the
    // bone.
    const std::pair<std::string, std::string> cases[] = {
        {head + "  - {name: body, bone: body, displays: [\"hero#body\", \"HeadIcon/hero\", \"\"]}\n", ""},
        {head + "  - {name: body, bone: body, displays: [\"hero#gone\"]}\n", "hero.yaml:4: no picture 'hero#gone'"},
        {head + "  - {name: arm, bone: elbow, displays: [\"hero#arm\"]}\n",
         "hero.yaml:4: slot 'arm' names unknown bone 'elbow'"},
    };
    for (auto& [text, message] : cases) {
        std::vector<std::string> errors;
        bool ok = bake::CheckRig(text, "hero.yaml", data.path(), errors);
        EXPECT_EQ(ok, message.empty()) << text;
        if (message.empty()) continue;
        ASSERT_FALSE(errors.empty());
        // Only the start is compared, so a message may go on after the part given here.
        EXPECT_EQ(errors.front().substr(0, message.size()), message);
    }
}

TEST(BakeKinds, StreamingFilesReplaceWhatTheDrawingNoLongerHas) {
    testutil::TempFolder out;
    auto folder = (out.path() / "decorate").string(), list = (out.path() / "decorate.list").string();
    // The old picture stands both in the folder and in the list, as an earlier bake would have
    // left them.
    out.Write("decorate/old-sticker.png", "old");
    out.Write("decorate.list", folder + "/old-sticker.png\n");
    std::string error;
    ASSERT_TRUE(bake::WritePictureFiles(Cut(kProps), folder, list, error)) << error;
    EXPECT_TRUE(std::filesystem::exists(folder + "/starfish.png"));
    EXPECT_FALSE(std::filesystem::exists(folder + "/old-sticker.png"));
    // 14 is the length of "/starfish.png" and its line end. The starfish comes first in the
    // drawing, so it must be the list's first line, and the old entry must be gone from there.
    EXPECT_EQ(out.Read("decorate.list").substr(0, folder.size() + 14), folder + "/starfish.png\n");
}
