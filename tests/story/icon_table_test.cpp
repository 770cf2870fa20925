// The icon table of chapters 3 to 5: the page caches the chapter's sheets first and in order,
// the table copies the cache in its order and stops at its size with an error, pages of icons
// take fifteen entries from a range, and a chapter that is not running is found by nobody.
#include "story/chapters/icon_table.h"

#include <gtest/gtest.h>

#include "../framework/running_game.h"
#include "engine/ui/image.h"
#include "framework/register.h"
#include "gameplay/register.h"
#include "log_capture.h"
#include "story/chapter3/level3_view.h"
#include "story/register.h"

namespace {

using framework::BasePageManager;
using story::IconTable;

std::shared_ptr<eng::Sprite> Picture(const std::string& name) {
    auto sprite = std::make_shared<eng::Sprite>();
    sprite->name = name;
    return sprite;
}

framework::SpriteTable Cache(int pictures) {
    framework::SpriteTable cache;
    for (int i = 0; i < pictures; ++i) cache.Set("sheet/icon" + std::to_string(i), Picture(std::to_string(i)));
    return cache;
}

TEST(IconTableTest, TakesTheCacheInItsOrderAndStopsAtItsSize) {
    struct Case {
        int cached;
        int filled;
        bool error;
    };
    for (Case c : {Case{30, 30, false}, Case{20, 20, false}, Case{31, 30, true}, Case{45, 30, true}}) {
        SCOPED_TRACE(c.cached);
        storytest::LogCapture capture;
        IconTable table(2);
        table.Fill(Cache(c.cached));
        ASSERT_EQ(table.size(), 30);
        for (int i = 0; i < 30; ++i) {
            if (i < c.filled) {
                ASSERT_TRUE(table[i]);
                EXPECT_EQ(table[i]->name, std::to_string(i));
            } else {
                EXPECT_FALSE(table[i]);
            }
        }
        EXPECT_FALSE(table[30]);
        EXPECT_FALSE(table[-1]);
        EXPECT_EQ(capture.HasError("'sheet/icon30'"), c.error);
        EXPECT_EQ(capture.errors.size(), c.error ? 1u : 0u);
    }
}

TEST(IconTableTest, AFillForgetsWhatAnEarlierOneCopied) {
    IconTable table(1);
    table.Fill(Cache(15));
    table.Fill(Cache(3));
    EXPECT_TRUE(table[2]);
    EXPECT_FALSE(table[3]);
}

TEST(IconTableTest, APageTakesFifteenEntriesFromItsRangeAndSkipsWhatIsMissing) {
    IconTable table(2);
    table.Fill(Cache(30));
    eng::World world;
    eng::Node* page = eng::Node::Create("Page");
    for (int k = 0; k < 16; ++k) {
        eng::Node* toggle = eng::Node::Create("Icon_" + std::to_string(k + 1), page);
        if (k == 4) continue;  // a toggle without its icon
        eng::Node* icon = eng::Node::Create("Icon", toggle);
        icon->Add<eng::ui::Image>();
        icon->SetLocalScale(eng::vec3(0.5f));
    }
    auto sprite = [&](int k) { return page->child(k)->Find("Icon")->Get<eng::ui::Image>()->sprite; };

    EXPECT_EQ(table.ShowOn(page, 15), 14);
    for (int k = 0; k < 15; ++k) {
        if (k == 4) continue;
        EXPECT_EQ(sprite(k), table[15 + k]) << k;
        EXPECT_EQ(page->child(k)->Find("Icon")->sizeOffset(), eng::vec2(88, 88));
        EXPECT_FLOAT_EQ(page->child(k)->Find("Icon")->localScale().x, 0.5f);  // no scale asked
    }
    EXPECT_FALSE(sprite(15));  // a page holds fifteen

    // A range that runs past the table fills what it has; a scale given is taken.
    eng::Ref<eng::Node> last;
    EXPECT_EQ(table.ShowOn(page, 25, {60, 60}, 0.8f, &last), 4);
    EXPECT_EQ(last.get(), page->child(3)->Find("Icon"));  // the last it set
    EXPECT_EQ(sprite(0), table[25]);
    EXPECT_EQ(sprite(5), table[20]);  // left from before
    EXPECT_FLOAT_EQ(page->child(0)->Find("Icon")->localScale().x, 0.8f);
    EXPECT_EQ(table.ShowOn(nullptr, 0), 0);
}

// Chapter 3's scene, its view naming two icon sheets and its page preloading a picture of its own.
class IconChapterTest : public ::testing::Test {
protected:
    IconChapterTest() {
        framework::RegisterFrameworkTypes();
        gameplay::RegisterGameplayTypes();
        story::RegisterStoryTypes();
        game.CopyContent("framework/templates/BlockLayer2.yaml", "templates/BlockLayer2.yaml");
        game.WriteData("scenes/Level3.yaml", R"(
nodes:
  - {name: Main Camera, Camera: {}}
  - name: Chapter
    Level3.LevelPageManager: {preLoadTextures: [{path: own/picture, folder: Resources, cache: true}]}
  - name: GameView
    Level3.GameViewController: {iconSheets: [chapter/first, chapter/second]}
  - name: Canvas
    tag: Canvas
    Canvas: {}
    Level3.GameUIController: {}
)");
        game.WriteData("scenes/Other.yaml", "nodes:\n  - {name: Main Camera, Camera: {}}\n");
    }
    ~IconChapterTest() override {
        game.Stop();
        framework::BlockLayer::blocks.clear();
        BasePageManager::cachedSprite.Clear();
        BasePageManager::cachedTexture2D.Clear();
    }

    frameworktest::RunningGame game;
    storytest::LogCapture capture;
};

TEST_F(IconChapterTest, ThePageCachesTheChaptersSheetsFirstAndInOrder) {
    eng::Runtime& runtime = game.Start();
    ASSERT_TRUE(runtime.Start("Level3"));
    auto* page = story::Level3::LevelPageManager::Instance.get();
    ASSERT_NE(page, nullptr);
    const auto& list = page->preLoadTextures;
    ASSERT_EQ(list.size(), 3u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(list[i].path, i == 0 ? "chapter/first" : "chapter/second");
        EXPECT_EQ(list[i].folder, BasePageManager::AssetPath::Resources);
        EXPECT_EQ(list[i].type, BasePageManager::AssetType::Sprites);
        EXPECT_TRUE(list[i].cache);
    }
    EXPECT_EQ(list[2].path, "own/picture");

    auto* view = story::RunningChapterView<story::Level3::LevelPageManager>();
    ASSERT_NE(view, nullptr);
    view->SecondBarIconsLoad();
    EXPECT_EQ(view->sprites.size(), 30);

    // Once the chapter has gone, a call to it finds nothing, though its page is still named.
    runtime.world().LoadScene("Other");
    game.Frames(1);
    EXPECT_EQ(story::RunningChapterView<story::Level3::LevelPageManager>(), nullptr);
    EXPECT_EQ(story::RunningChapterView<story::Level4::LevelPageManager>(), nullptr);
}

}  // namespace
