// The completion check of a bar tool: a tap tool taps at the press and never drags, a locked
// or finished tool shakes and stays, and the done mark pops.
#include "gameplay/tools/tool_complete_check.h"

#include "engine/ui/image.h"
#include "framework/register.h"
#include "framework/widgets/ui_touch_scale.h"
#include "tools_fixture.h"

namespace gameplaytest {

using gameplay::KGUIDrag;
using gameplay::UIToolCompleteCheck;

// Builds a bar with one tool that carries a KGUIDrag and the check, so a test can tell a drag,
// where the tool follows the finger, from a shake, where it strays a little and comes back. The
// log holds the taps.
class CompleteCheckTest : public ToolsTest {
protected:
    CompleteCheckTest() {
        framework::RegisterFrameworkTypes();
        bar = Element("Bar", {0, 0});
        tool = Element("LampTool", {0, 0}, bar);
        // The tool stays inactive until doneImage is set, so the check first becomes active with
        // its image already wired.
        tool->Activate(false);
        tool->Add<KGUIDrag>();
        check = tool->Add<UIToolCompleteCheck>();
        check->OnClickToolClick.Add(nullptr, [this] { log.push_back("tap"); });
        auto* done = eng::Node::Create("Done", tool)->Add<eng::ui::Image>();
        check->doneImage = done;
        tool->Activate(true);
        Frames();
    }
    // Presses, drags 100 to the right and lets go; the largest distance the tool strayed.
    float PressAndPull() {
        // Measured after each frame of the pull, because a shake ends where it began and the final
        // position alone would not show it.
        float strayed = 0;
        Down({0, 0});
        Frames();
        for (int i = 1; i <= 20; ++i) {
            MoveTo({5.0f * i, 0});
            Frames();
            strayed = std::max(strayed, glm::length(At(tool)));
        }
        Up({100, 0});
        // 36 frames, enough for a shake to settle, so callers can read the rest position or press
        // again straight away.
        Seconds(0.6f);
        return strayed;
    }
    eng::Node* bar = nullptr;
    eng::Node* tool = nullptr;
    UIToolCompleteCheck* check = nullptr;
};

TEST_F(CompleteCheckTest, ATapToolTapsAtThePressPopsAndNeverDrags) {
    check->clickTool = true;
    Down({0, 0});
    // 12 frames after the press the pop stands at 1.2; 12 more bring it back to 1.
    Seconds(0.2f);
    EXPECT_EQ(log, (Log{"tap"}));
    EXPECT_NEAR(tool->localScale().x, 1.2f, 1e-4f);
    Seconds(0.2f);
    EXPECT_NEAR(tool->localScale().x, 1.0f, 1e-4f);
    for (int i = 1; i <= 10; ++i) {
        MoveTo({10.0f * i, 0});
        Frames();
    }
    Up({100, 0});
    Frames();
    EXPECT_EQ(log, (Log{"tap"}));
    EXPECT_EQ(tool->parent(), bar);
    EXPECT_EQ(At(tool), vec2(0));
}

TEST_F(CompleteCheckTest, ALockedToolShakesOnceAndStaysAndQuietlySoWithoutTheAnimation) {
    check->SetTouchEnable(false);
    float shaken = PressAndPull();
    EXPECT_GT(shaken, 1);
    EXPECT_LT(shaken, 20);  // a shake, not a drag
    EXPECT_EQ(At(tool), vec2(0));

    check->touchEnableAnimation = false;
    // Exactly 0: without the animation a locked tool does not move in any frame.
    EXPECT_EQ(PressAndPull(), 0);
    check->SetTouchEnable(true);
    EXPECT_GT(PressAndPull(), 50);  // and an open tool drags
    EXPECT_TRUE(log.empty());
}

TEST_F(CompleteCheckTest, AFinishedToolShowsItsMarkAndRefusesTouches) {
    eng::Node* mark = check->doneImage->node();
    EXPECT_FALSE(mark->activeItself());
    tool->Message("OnComplete");
    EXPECT_TRUE(check->Complete());
    Seconds(0.9f);
    EXPECT_TRUE(mark->activeItself());
    EXPECT_EQ(mark->localScale(), vec3(1));
    float shaken = PressAndPull();
    EXPECT_GT(shaken, 1);
    EXPECT_LT(shaken, 20);
}

// Built on ToolsTest, so that the button has no KGUIDrag; the framework types are therefore
// registered here.
TEST_F(ToolsTest, OnAPlainButtonAFinishedToolShakesAtThePress) {
    framework::RegisterFrameworkTypes();
    eng::Node* button = Element("MapTool", {0, 0});
    button->Activate(false);
    button->Add<framework::UITouchScale>()->animable = false;
    auto* check = button->Add<UIToolCompleteCheck>();
    button->Activate(true);
    Frames();
    check->OnComplete();
    Down({0, 0});
    // 6 frames with the finger held still catch the button off its place; the 30 after the release
    // let it settle.
    Seconds(0.1f);
    EXPECT_NE(At(button), vec2(0));
    Up({0, 0});
    Seconds(0.5f);
    EXPECT_EQ(At(button), vec2(0));
}

}  // namespace gameplaytest
