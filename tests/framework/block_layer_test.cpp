// The blocker stack with the game's own template over a scene with a button: what a finger at
// the button reaches while blockers are up, delayed removal, and the stale entry of a blocker
// that went with its scene.
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/ui/pointer_router.h"
#include "framework/register.h"
#include "framework/views/block_layer.h"
#include "running_game.h"

using framework::BlockLayer;

namespace {

const char* kScene = R"(
nodes:
  - name: Canvas
    tag: Canvas
    Canvas: {drawOrder: 10}
    children:
      - {name: Play, rect: {size: [200, 200]}, Graphic: {}}
)";

class BlockLayerTest : public ::testing::Test {
protected:
    BlockLayerTest() {
        framework::RegisterFrameworkTypes();
        BlockLayer::blocks.clear();
        game.CopyContent("framework/templates/BlockLayer2.yaml", "templates/BlockLayer2.yaml");
        game.WriteData("scenes/Game.yaml", kScene);
        game.WriteData("scenes/Next.yaml", kScene);
        game.Start().SetViewSize(768, 1024);
        EXPECT_TRUE(game.runtime().world().LoadScene("Game"));
        game.Frames(1);
    }
    // What a finger at the button would press.
    std::string AtButton() {
        auto hit = eng::ui::PointerRouter::Of(game.runtime().world()).Hit({384, 512});
        return hit.node ? hit.node->name() : "";
    }
    void Seconds(float s) { game.Frames(static_cast<int>(s * 60 + 0.5f)); }

    frameworktest::RunningGame game;
};

}  // namespace

TEST_F(BlockLayerTest, EachShowHoldsTheInputUntilItsRemove) {
    BlockLayer::Remove(0);  // nothing up: nothing happens
    EXPECT_EQ(AtButton(), "Play");
    BlockLayer::Show("BlockLayer2");
    EXPECT_EQ(BlockLayer::blocks.size(), 1u);  // on the stack before Show returns
    BlockLayer::Show("BlockLayer2");
    game.Frames(1);
    EXPECT_EQ(AtButton(), "Sheet");
    BlockLayer::Remove(0);
    game.Frames(1);
    EXPECT_EQ(AtButton(), "Sheet");
    BlockLayer::Remove(0);
    game.Frames(1);
    EXPECT_EQ(AtButton(), "Play");
    EXPECT_TRUE(BlockLayer::blocks.empty());
}

TEST_F(BlockLayerTest, ADelayedRemoveHoldsForItsDelayAndALaterOneTakesAnOlderBlocker) {
    BlockLayer::Show("BlockLayer2");
    eng::Ref<BlockLayer> older = BlockLayer::blocks.back();
    BlockLayer::Show("BlockLayer2");
    eng::Ref<BlockLayer> newer = BlockLayer::blocks.back();
    BlockLayer::Remove(1.1f);
    BlockLayer::Remove(0);
    game.Frames(1);
    EXPECT_FALSE(older);
    EXPECT_TRUE(newer);
    Seconds(1.0f);
    EXPECT_EQ(AtButton(), "Sheet");
    Seconds(0.1f);
    EXPECT_FALSE(newer);
    EXPECT_EQ(AtButton(), "Play");
}

TEST_F(BlockLayerTest, ABlockerThatWentWithItsSceneIsOnlyDiscarded) {
    BlockLayer::Show("BlockLayer2");  // the map's chapter tap: never removed
    ASSERT_TRUE(game.runtime().world().LoadScene("Next"));
    game.Frames(1);
    EXPECT_EQ(AtButton(), "Play");
    BlockLayer::Show("BlockLayer2");
    BlockLayer::Remove(0.5f);
    Seconds(0.5f);
    EXPECT_EQ(AtButton(), "Play");
    BlockLayer::Show("BlockLayer2");
    BlockLayer::Remove(0);
    BlockLayer::Remove(0);  // the stale entry
    game.Frames(1);
    EXPECT_TRUE(BlockLayer::blocks.empty());
    EXPECT_EQ(AtButton(), "Play");
}

TEST_F(BlockLayerTest, CoversTheWholeViewInEveryShape) {
    BlockLayer::Show("BlockLayer2");
    for (eng::vec2 window : {eng::vec2(768, 1024), eng::vec2(768, 1366), eng::vec2(1080, 2400), eng::vec2(1600, 900)}) {
        game.runtime().SetViewSize(static_cast<int>(window.x), static_cast<int>(window.y));
        game.Frames(1);
        const eng::ScreenMap& view = eng::Input::Of(game.runtime().world()).screen();
        eng::vec2 half = view.visibleDesignSize() * 0.5f / eng::ScreenMap::kPixelsPerUnit * 0.99f;
        for (eng::vec2 corner : {half, -half, eng::vec2(half.x, -half.y), eng::vec2(-half.x, half.y)}) {
            auto hit = eng::ui::PointerRouter::Of(game.runtime().world()).Hit(view.WorldToScreen({corner, 0}));
            EXPECT_EQ(hit.node ? hit.node->name() : "", "Sheet") << window.x << "x" << window.y;
        }
    }
    game.runtime().SetViewSize(768, 1024);  // the window size is the process's own
}
