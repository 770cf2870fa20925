// The chapter's UI layer: the first bar sliding in, option bars swapped in and out of the frame
// (and the screen never left locked), the step button, and the wiring of every tool to the view.
#include "gameplay/views/game_ui.h"

#include "chapter_fixture.h"
#include "engine/tween/tween.h"
#include "engine/ui/selectable.h"
#include "gameplay/tools/option_icons.h"

namespace gameplaytest {

using gameplay::BaseGameUIController;

// A layer with a first bar of a title and three tools (two tap tools and a bowl that feeds a
// mouth), the option-bar frame, two waiting option bars of doors, the hands and two buttons.
const char* kLayer = R"(
      - name: HandUITip
        active: false
        children: [{name: Picture, rect: {size: [80, 80]}, Image: {takesTouches: false}}]
      - {name: HandClickTip, active: false}
      - {name: HomeBtn, rect: {size: [100, 100]}, at: [300, 450], Image: {}}
      - {name: NextBtn, rect: {size: [100, 100]}, at: [300, -400], Image: {}, UITouchScale: {}}
      - name: Left_Anchor
        children:
          - name: FirstBar
            active: false
            at: [-90, 0]
            children:
              - {name: Title}
              - {name: MedicineTool, at: [0, 300], rect: {size: [100, 100]}, Image: {}, KGUIDrag: {}, UIToolCompleteCheck: {clickTool: true}}
              - {name: LampTool, at: [0, 150], rect: {size: [100, 100]}, Image: {}, KGUIDrag: {}, UIToolCompleteCheck: {}}
              - name: BowlTool
                rect: {size: [100, 100]}
                Image: {}
                KGUIDrag: {releaseAutoBack: true}
                UIToolCompleteCheck: {}
                CollisionTriggerTool: {colliders: [Patient/Mouth]}
          - name: SecondBar
            active: false
            SecondScrollView: {content: ./ScrollBar/Viewport/Content, closeBtn: ./CloseBtn}
            children:
              - name: ScrollBar
                children: [{name: Viewport, children: [{name: Content, rect: {size: [120, 100]}}]}]
              - {name: CloseBtn, active: false, rect: {size: [80, 80]}, Image: {}}
          - name: SecondIcons
            children:
              - name: DoorIcons
                rect: {size: [120, 300]}
                ColumnLayout: {}
                ToggleGroup: {}
                children:
                  - {name: Door1, rect: {size: [100, 100]}, Image: {}, Toggle: {group: ..}, ToolIconButton: {}}
                  - {name: Door2, rect: {size: [100, 100]}, Image: {}, Toggle: {group: ..}, ToolIconButton: {}}
              - name: DoorIcons
                rect: {size: [120, 300]}
                ColumnLayout: {}
                children:
                  - {name: Door3, rect: {size: [100, 100]}, Image: {}, ToolIconButton: {}}
)";

// The bowl's collider path Patient/Mouth leads here. The mouth's x of 2 is reached by dragging to
// 200 on the screen.
const char* kPatient = R"(
  - name: Patient
    children: [{name: Mouth, at: [2, 0], BoxCollider: {}}]
)";

class GameUiTest : public ChapterTest {
protected:
    // The text is pasted between the braces of the controller's entry, so it has to be YAML fields
    // separated by commas; empty leaves the controller's defaults.
    void Start(const std::string& layerFields = "") {
        StartChapter("", "BaseGameUIController: {" + layerFields + "}", kLayer, kPatient);
    }
    // Looked up anew on each call, so it is of use only after a chapter with the controller has
    // been started.
    BaseGameUIController* ui() { return world().FindComponent<BaseGameUIController>(); }
    eng::Node* bar() { return Find("Canvas/Left_Anchor/FirstBar"); }
};

TEST_F(GameUiTest, TheFirstBarSlidesInItsToolsOneByOneAndThenTheButtonsDrop) {
    Start();
    // The checks that follow run without a frame in between, so the routine has to lock the screen
    // and move the tools aside before its first wait.
    ui()->StartRoutine(ui()->ShowUI(0.7f));
    EXPECT_EQ(Blockers(), 1);
    EXPECT_EQ(bar()->child(1)->anchorOffset().x, -200);
    EXPECT_EQ(bar()->child(0)->anchorOffset().x, 0);  // the first child stays
    Seconds(2);
    // The opening leaves the bar at 85, while ShowFirstBar below takes it to 90: the two ways in
    // have different resting places.
    EXPECT_EQ(bar()->anchorOffset().x, 85);
    EXPECT_EQ(Heard("UI/button_common"), 3);
    EXPECT_EQ(Blockers(), 0);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(bar()->child(i)->anchorOffset().x, 0) << i;
    EXPECT_EQ(Find("HomeBtn")->anchorOffset().y, -60);
    ui()->ShowFirstBar();
    Seconds(0.5f);
    EXPECT_EQ(bar()->anchorOffset().x, 90);
}

TEST_F(GameUiTest, OnlyTheFirstSixToolsAfterTheTitleSlideIn) {
    Start();
    // Title and three tools plus five extras give indices 0 to 8, of which 1 to 6 are to slide.
    for (int i = 0; i < 5; ++i) eng::Node::Create("Extra" + std::to_string(i), bar());  // nine children
    ui()->StartRoutine(ui()->ShowUI(0));
    Seconds(2);
    // The sound count is what tells the sliding tools from the rest: an offset of 0 looks the same
    // for a tool that arrived and for one that never moved.
    EXPECT_EQ(Heard("UI/button_common"), 6);
    EXPECT_EQ(bar()->child(6)->anchorOffset().x, 0);
    EXPECT_EQ(bar()->child(7)->anchorOffset().x, 0);
    EXPECT_EQ(bar()->child(8)->anchorOffset().x, 0);
}

TEST_F(GameUiTest, OptionBarsTakeTurnsInTheFrameAndGoBackConfirmed) {
    Start();
    ui()->HideSecondBar(true);  // an empty frame: nothing at all
    EXPECT_EQ(Blockers(), 0);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(Heard("UI/tray_out"), 0);

    ui()->ShowSecondBar("DoorIcons");  // two bars of that name: the second ends in the frame
    eng::Node* content = Find("Canvas/Left_Anchor/SecondBar/ScrollBar/Viewport/Content");
    // One child means that the earlier bar of that name did not stay in the frame beside the later
    // one.
    ASSERT_EQ(content->childCount(), 1);
    EXPECT_EQ(content->child(0)->child(0)->name(), "Door3");
    Seconds(2.5f);
    EXPECT_EQ(Blockers(), 0);  // the first bar's show was cut short, and still let go
    EXPECT_FALSE(bar()->activeItself());
    EXPECT_EQ(Find("Canvas/Left_Anchor/SecondBar")->anchorOffset().x, 80);
    EXPECT_EQ(content->child(0)->anchorOffset().y, 0);

    ui()->HideSecondBar(true);
    // Checked before any time passes: the confirmation goes out at the start of the hiding, not
    // once the bar has left.
    EXPECT_EQ(log, (Log{"plain"}));  // "OnDoorConfirmed"
    Seconds(1.5f);
    EXPECT_EQ(Blockers(), 0);
    EXPECT_FALSE(Find("Canvas/Left_Anchor/SecondBar")->activeItself());
    EXPECT_EQ(bar()->anchorOffset().x, 90);
}

TEST_F(GameUiTest, AMoveKilledOnTheWayStillFreesTheScreen) {
    Start();
    ui()->ShowSecondBar(0);
    Seconds(0.3f);
    // Stopped 0.3 s into the slide, the move never reaches its end. The lock must therefore not
    // depend on arrival, and one frame has to be enough to let it go.
    eng::tween::StopAll(Find("Canvas/Left_Anchor/SecondBar"));
    game.Frames(1);
    EXPECT_EQ(Blockers(), 0);
    Seconds(2);
    ui()->HideSecondBar(true);
    // Long enough for the first bar to be on its way back, so the next call interrupts a running
    // move.
    Seconds(0.2f);
    ui()->HideFirstBar();  // kills the first bar's way back in
    Seconds(1.5f);
    EXPECT_EQ(Blockers(), 0);
}

TEST_F(GameUiTest, TheNextButtonPopsOnceAndATapRunsItsStepOnce) {
    Start();
    int steps = 0;
    ui()->ShowNextStepBtn([&] { ++steps; });
    // The later step is dropped and does not replace the first: the tap below gives 1, not 10 or
    // 11.
    ui()->ShowNextStepBtn([&] { steps += 10; });  // already shown: nothing
    Seconds(0.6f);
    eng::Node* next = Find("NextBtn");
    EXPECT_EQ(next->localScale(), eng::vec3(1));
    Tap(At(next));
    EXPECT_EQ(steps, 1);
    EXPECT_FALSE(next->activeItself());
}

TEST_F(GameUiTest, TheDraggingHandSlidesFromStartToEndAgainAndAgain) {
    Start();
    ui()->ShowHandTip({-1, 0, 0}, {1, 0, 0}, 0.5f);
    eng::Node* hand = Find("Canvas/HandUITip");
    EXPECT_TRUE(hand->activeItself());
    // The slide takes 0.5 s, so at 0.75 s the hand is seen resting at the end. At 1.15 s in all,
    // an x below zero puts it in the first half of a new round.
    Seconds(0.75f);
    EXPECT_NEAR(hand->position().x, 1, 1e-4f);
    Seconds(0.4f);  // the next round starts from the start again
    EXPECT_LT(hand->position().x, 0);
    ui()->HideHandTip();
    EXPECT_FALSE(hand->activeItself());
}

TEST_F(GameUiTest, TapsAndDragsOfTheToolsReachTheViewByName) {
    Start();
    // The layer starts with this bar inactive, and its tools can be found by taps only once it is
    // shown.
    bar()->Activate(true);
    game.Frames(2);
    // The three are the medicine, the lamp and the bowl, each carrying a UIToolCompleteCheck.
    EXPECT_EQ(view()->checkTools.size(), 3u);
    EXPECT_EQ(view()->allToolsDic.count("BowlTool"), 1u);
    Tap(At(Find("MedicineTool")));
    // The lamp becomes a tap tool after the wiring, as some chapters do it.
    Find("LampTool")->Get<gameplay::UIToolCompleteCheck>()->clickTool = true;
    Tap(At(Find("LampTool")));
    EXPECT_EQ(log, (Log{"click:MedicineTool", "click:LampTool"}));

    log.clear();
    eng::Node* bowl = Find("BowlTool");
    eng::vec2 home = At(bowl);
    Down(home);
    game.Frames(1);
    // The point switches between x 200 and 201, so every frame brings a movement while the bowl
    // catches up with the finger.
    for (int i = 0; i < 60; ++i) {
        MoveTo({200 + static_cast<float>(i % 2), 0});
        game.Frames(1);
    }
    Up({200, 0});
    game.Frames(2);
    // Only the first three entries are fixed. How many hovers follow depends on the steps made
    // over the mouth, so the size has just a lower bound.
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ(log[0], "tool:BowlTool");  // "OnToolBowlStart", then "OnToolsStart"
    EXPECT_EQ(log[1], "tool:BowlTool");
    EXPECT_EQ(log[2], "tool:BowlTool");  // "OnToolBowlHover" while over the mouth
    // The layer sets neither the sound nor the hand to hide on the bowl; both are filled in by the
    // wiring.
    EXPECT_EQ(bowl->Get<gameplay::CollisionTriggerTool>()->startDragSoundPath, "UI/tools_picked");
    EXPECT_EQ(bowl->Get<gameplay::BaseTool>()->dragHideTip.get(), Find("Canvas/HandUITip"));
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(GameUiTest, ASecondToolOfTheSameNameStopsTheWiringThere) {
    StartChapter("", "BaseGameUIController: {}",
                 "      - {name: ATool, KGUIDrag: {}}\n      - {name: BTool, KGUIDrag: {}}\n"
                 "      - {name: ATool, KGUIDrag: {}}\n      - {name: CTool, KGUIDrag: {}}\n");
    // Tools are wired in the order of the layer: ATool and BTool go in, the second ATool raises
    // the error, and CTool behind it is not reached. Hence two entries and a single error.
    EXPECT_EQ(errors, (std::vector<std::string>{"already contains key: ATool"}));
    EXPECT_EQ(view()->allToolsDic.size(), 2u);
    EXPECT_EQ(view()->allToolsDic.count("CTool"), 0u);
}

TEST_F(GameUiTest, AnOptionIconNamesItselfToTheViewAndAToggleIconOnlyWhenSwitchedOn) {
    Start();
    // Index 0 is the first DoorIcons, whose doors are toggles in one group; asking by name would
    // end with the other bar and its plain Door3.
    ui()->ShowSecondBar(0);
    Seconds(2.5f);
    eng::Node* door2 = Find("Door2");
    Tap(At(door2));
    EXPECT_EQ(log, (Log{"icon:Door2"}));
    EXPECT_TRUE(Find("Canvas/Left_Anchor/SecondBar/CloseBtn")->activeItself());  // the close button pops
    Tap(At(Find("Door1")));                                                      // the group switches Door2 off
    // Door2 can report again only because Door1 has switched it off in between.
    Tap(At(door2));
    EXPECT_EQ(log, (Log{"icon:Door2", "icon:Door1", "icon:Door2"}));
    Tap(At(door2));  // on already: the group keeps it on and nothing is reported
    EXPECT_EQ(log.size(), 3u);
}

class OptionBarBuildTest : public ChapterTest {
protected:
    // The sprite cache is static, so pictures left in it would be found by later tests in the same
    // process.
    ~OptionBarBuildTest() override { framework::BasePageManager::cachedSprite.Clear(); }
};

TEST_F(OptionBarBuildTest, ABarBuiltFromTheCacheKeepsTheIconsThatHavePictures) {
    std::string icons;
    // Eight icons in the template against five cached pictures: the last three have to be dropped
    // from the bar.
    for (int i = 1; i <= 8; ++i)
        icons += "  - {name: Icon" + std::to_string(i) +
                 ", rect: {size: [100, 80]}, ToolIconButton: {}, children: [{name: Icon, Image: {}}]}\n";
    game.WriteData("templates/DyIconsV.yaml",
                   "name: DyIconsV\nrect: {size: [120, 100]}\nDyIcons: {}\n"
                   "ColumnLayout: {spacing: 10, padding: {top: 5, bottom: 7}}\n"
                   "children:\n" +
                       icons);
    for (int i = 1; i <= 5; ++i) {
        auto sprite = std::make_shared<eng::Sprite>();
        sprite->rect = {0, 0, 60, 60};
        // The key is the atlas name, a slash, the prefix and a number from 1, as in doors/door_1;
        // it has to agree with atlasName and spriteNamePrefix below.
        framework::BasePageManager::cachedSprite.Set("doors/door_" + std::to_string(i), sprite);
    }
    StartChapter("", "", "");
    framework::DyIconsConfig config;
    config.iconListName = "DoorIcons";
    config.cachedSprites = &framework::BasePageManager::cachedSprite;
    config.atlasName = "doors";
    config.spriteNamePrefix = "door_";
    auto* built = gameplay::DyIcons::CreateIcons(config, nullptr);
    ASSERT_NE(built, nullptr);
    eng::Node* n = built->node();
    EXPECT_EQ(n->name(), "DoorIcons");
    // With nullptr as the second argument, the bar ends up directly under the Canvas.
    EXPECT_EQ(n->parent(), Find("Canvas"));
    EXPECT_EQ(n->childCount(), 5);
    // The height counts the spacing once for each icon, the last included: 5 * 90 plus the padding
    // of 5 + 7 gives 462, where four gaps alone would give 452.
    EXPECT_EQ(n->rectSize().y, (10 + 80) * 5 + 12);
    // Child 4 is the fifth icon and takes door_5, so icons and pictures keep their order. The
    // pointers are compared: the icon shares the cached sprite and holds no copy.
    EXPECT_EQ(n->child(4)->Find("Icon")->Get<eng::ui::Image>()->sprite,
              framework::BasePageManager::cachedSprite.Get("doors/door_5"));
}

}  // namespace gameplaytest
