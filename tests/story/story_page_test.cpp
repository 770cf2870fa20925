// The story page: the summary's end and its skip both go to the map, through one overlay; the
// page's own skip button goes 0.6 s after the tap; the voiced-line service goes with the page.
#include "story/pages/story_page.h"

#include <gtest/gtest.h>

#include "../framework/pages_fixture.h"
#include "framework/audio/audio_helper.h"
#include "story/register.h"

using story::StoryPageManager;

namespace {

constexpr const char* kStoryPage = R"(
nodes:
  - {name: Main Camera, Camera: {}}
  - name: Canvas
    tag: Canvas
    Canvas: {}
    StoryUIController: {}
    children:
      - name: Summary
        active: false
        rect: {anchors: [0, 0, 1, 1], size: [0, 0]}
        SummaryDisplayUI: {startSoundPath: UI/loading, soundPath: Vo/2-, typeSoundPath: UI/loading, displayStrings: [One., Two.]}
        children:
          - {name: Mask, active: false}
          - name: SkipNextBtn
            rect: {size: [100, 100]}
            Image: {}
            UITouchScale: {clickSound: ""}
      - name: Right_Top_Anchor
        children: [{name: btnSkip, rect: {size: [100, 100]}, Image: {}}]
  - name: StoryPage
    StoryPageManager: {btnSkip: Canvas/Right_Top_Anchor/btnSkip, uiController: Canvas, prevSmDisplay: Canvas/Summary}
)";

class StoryPageTest : public frameworktest::PagesTest {
protected:
    StoryPageTest() {
        story::RegisterStoryTypes();
        game.WriteData("scenes/StoryPage.yaml", kStoryPage);
        game.WriteData("scenes/MapPage.yaml", frameworktest::SceneWithButton());
    }
    int MapLoads() const {
        int n = 0;
        for (auto& [name, at] : loads) n += name == "MapPage";
        return n;
    }
};

TEST_F(StoryPageTest, TheSummaryPlaysAndThePageGoesToTheMapOnce) {
    StartOn("StoryPage");
    auto* page = StoryPageManager::Instance.get();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->btnSkip->node()->localScale().x, 0);  // kept hidden
    EXPECT_TRUE(page->prevSmDisplay->node()->activeInTree());
    // Two entries without voices: 3.5 s, then 0.8 s each; the map follows the end.
    EXPECT_GT(Until("MapPage"), 0);
    EXPECT_EQ(MapLoads(), 1);
}

TEST_F(StoryPageTest, ASecondSkipFindsTheOverlayThatIsUp) {
    StartOn("StoryPage");
    auto* page = StoryPageManager::Instance.get();
    page->Skip();
    framework::Loading* first = framework::Loading::current.get();
    ASSERT_NE(first, nullptr);
    page->prevSmDisplay->Skip();  // the summary's own end comes too
    EXPECT_EQ(framework::Loading::current.get(), first);
    EXPECT_GT(Until("MapPage"), 0);
    Seconds(2);
    EXPECT_EQ(MapLoads(), 1);
}

TEST_F(StoryPageTest, TheVoicedLineServiceGoesWithTheSkipEvenWhenThereWasNone) {
    StartOn("StoryPage");
    StoryPageManager::Instance->Skip();  // before the first entry, which would make one
    game.Frames(1);
    EXPECT_EQ(game.runtime().world().Find("[AudioHelper]"), nullptr);
    EXPECT_EQ(game.runtime().world().Find("AudioHelper"), nullptr);
}

TEST_F(StoryPageTest, ThePagesOwnSkipButtonLeavesAfterAPause) {
    StartOn("StoryPage");
    auto* page = StoryPageManager::Instance.get();
    double tapped = Now();
    page->OnClickSkip();
    EXPECT_FALSE(page->btnSkip->takesTouches);
    Seconds(0.55f);
    EXPECT_EQ(framework::Loading::current.get(), nullptr);
    Seconds(0.1f);
    ASSERT_NE(framework::Loading::current.get(), nullptr);
    EXPECT_NEAR(Now() - tapped, 0.65, 0.02);
}

}  // namespace
