// Clearing the baked data of what no source makes any more, and keeping all that one does.
#include <gtest/gtest.h>

#include <fstream>

#include "prune.h"

namespace {
namespace fs = std::filesystem;

// Each test works in its own folder under the temporary one: root holds everything, and data below
// it is the part that gets pruned. Lists and manifests go beside data, out of reach of the
// clearing.
class PruneTest : public ::testing::Test {
protected:
    void SetUp() override {
        root =
            fs::temp_directory_path() / ("prune-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what a run that was stopped early may have left under the same name.
        fs::remove_all(root);
        data = root / "data";
    }
    void TearDown() override { fs::remove_all(root); }

    // Makes the folders on the way, and returns the path so that a manifest can name the file.
    fs::path Write(const fs::path& path, const std::string& text = "x") {
        fs::create_directories(path.parent_path());
        std::ofstream(path) << text;
        return path;
    }

    fs::path root, data;
};

TEST_F(PruneTest, KeepsWhatTheRulesNameWithSheetPagesListsAndSoundsAndRemovesTheRest) {
    fs::path rig = Write(data / "rigs/map/walker.yaml");
    // The manifest names only the sheet. Both pages have to be kept because the sheet's own lines
    // name them, relative to its folder.
    fs::path sheet =
        Write(data / "pictures/home/title.sheet", "size 1 1 scale 1\nsheet title.png 4 4\nsheet title-1.png 4 4\n");
    Write(data / "pictures/home/title.png");
    Write(data / "pictures/home/title-1.png");
    Write(data / "streaming/shapes/dot.png");
    // This list lies outside data and holds full paths. It is all that keeps dot.png.
    fs::path list = Write(root / "baked/shapes.svg.list", (data / "streaming/shapes/dot.png").string() + "\n");
    // Here paths are relative to data and end at a tab. Vo/1.opus is listed and stays, Vo/2.opus
    // is not and goes.
    Write(data / "sound.index", "# path, tab, length\nVo/1.opus\t1.5\n");
    Write(data / "Vo/1.opus");
    Write(data / "Vo/2.opus");                 // a line taken out of the script
    Write(data / "rigs/map/node-pulse.yaml");  // a rig whose source went
    Write(data / "pictures/old/gone.sheet");   // a whole folder of them
    fs::path manifest = Write(root / "baked/made.list", rig.string() + "\n" + sheet.string() + "\n" + list.string() +
                                                            "\n" + (data / "sound.index").string() + "\n");

    std::vector<fs::path> removed;
    std::string error;
    ASSERT_TRUE(bake::PruneData(data, manifest, removed, error)) << error;

    // The clip, the rig and the folder pictures/old: a folder with nothing left to keep counts
    // once, not once for each file in it.
    EXPECT_EQ(removed.size(), 3u);
    for (auto kept : {"rigs/map/walker.yaml", "pictures/home/title.png", "pictures/home/title-1.png",
                      "streaming/shapes/dot.png", "Vo/1.opus", "sound.index"})
        EXPECT_TRUE(fs::exists(data / kept)) << kept;
    for (auto gone : {"Vo/2.opus", "rigs/map/node-pulse.yaml", "pictures/old"})
        EXPECT_FALSE(fs::exists(data / gone)) << gone;
}

// Taken literally, an empty manifest would mean that no file has a source, and the whole data
// folder would go. Both cases must fail with a reason and touch nothing.
TEST_F(PruneTest, AnEmptyOrMissingManifestClearsNothing) {
    Write(data / "rigs/a.yaml");
    for (fs::path manifest : {Write(root / "empty.list", ""), root / "missing.list"}) {
        std::vector<fs::path> removed;
        std::string error;
        EXPECT_FALSE(bake::PruneData(data, manifest, removed, error));
        EXPECT_NE(error.find("nothing"), std::string::npos) << error;
        EXPECT_TRUE(removed.empty());
        EXPECT_TRUE(fs::exists(data / "rigs/a.yaml"));
    }
}

}  // namespace
