// The shared progress bar: how reports under a key register, switch and fill it, when a key
// completes and the bar hides, and that a report of 1 fills it from wherever it stood.
#include "framework/widgets/progress_indicator.h"

#include "../engine/ui_fixture.h"
#include "engine/base/log.h"
#include "engine/tween/tween.h"
#include "framework/bus/messenger.h"
#include "framework/register.h"

namespace {

using framework::Messenger;
using framework::ProgressIndicator;

class ProgressTest : public uitest::UiTest {
protected:
    ProgressTest() {
        framework::RegisterFrameworkTypes();
        eng::tween::Install(world);
    }
    // A bar 300 wide; with a marker and a percentage unless asked for the bare bar.
    ProgressIndicator* MakeBar(bool withParts = true) {
        eng::Node* root = eng::Node::Create("Progress", canvasNode);
        root->Activate(false);
        auto* bar = root->Add<ProgressIndicator>();
        bar->background = MakeImage("Background", {0, 0}, {320, 40}, root);
        bar->progress = MakeImage("Fill", {0, 0}, {300, 30}, bar->background->node());
        bar->progress->type = eng::ui::Image::ImageType::Filled;
        bar->progress->fillShape = eng::ui::Image::FillMethod::Horizontal;
        bar->progress->fillPart = 0;
        if (withParts) {
            bar->mark = eng::Node::Create("Mark", bar->background->node());
            bar->mark->SetAnchorOffset({-150, 0});
            bar->text = eng::Node::Create("Percent", root)->Add<eng::ui::Text>();
        }
        root->Activate(true);
        Frame();
        return bar;
    }
    static void Report(const std::string& key, float f) {
        Messenger::DispatchEvent(ProgressIndicator::EVENT_SET_PROGRESS, key, f);
    }
    // Frames until the key completes, or -1 within the limit.
    int FramesToComplete(ProgressIndicator* bar, const std::string& key, int limit = 100) {
        for (int i = 1; i <= limit; ++i) {
            Frame();
            if (bar->completedProgressDic.contains(key)) return i;
        }
        return -1;
    }
};

TEST_F(ProgressTest, AKeyRegistersThenSwitchesAtOnceThenFillsInSteps) {
    auto* bar = MakeBar();
    Report("FoamTool", 0.4f);
    EXPECT_TRUE(bar->m_currentProgressKey.empty());  // only registered
    EXPECT_EQ(bar->GetProgress("FoamTool"), 0);
    Report("FoamTool", 0.5f);
    EXPECT_EQ(bar->m_currentProgressKey, "FoamTool");
    EXPECT_FLOAT_EQ(bar->progress->fillPart, 0.5f);
    EXPECT_NEAR(bar->mark->anchorOffset().x, -150 + 150, 1e-3f);
    Report("FoamTool", 0.6f);
    Frame(10);
    EXPECT_NEAR(bar->progress->fillPart, 0.59f, 1e-5f);  // the last 0.01 is less than a step
    EXPECT_EQ(bar->text->text, "59%");
    Report("FoamTool", 0.3f);  // never back
    Frame();
    EXPECT_NEAR(bar->progress->fillPart, 0.59f, 1e-5f);
    EXPECT_FLOAT_EQ(bar->GetProgress("FoamTool"), 0.6f);

    // Another known key takes the bar over at its own report.
    Report("ScribbleTool", 0.1f);
    Report("ScribbleTool", 0.25f);
    EXPECT_EQ(bar->m_currentProgressKey, "ScribbleTool");
    EXPECT_FLOAT_EQ(bar->progress->fillPart, 0.25f);
}

TEST_F(ProgressTest, AReportOfOneCompletesTheKeyFromAnyStartAndTheBarHides) {
    struct Case {
        float start;
        int frames;
    };
    // 33 steps from 0; from 0.2 and 0.045 the last step is a part of one.
    for (Case c : {Case{0, 33}, Case{0.2f, 27}, Case{0.045f, 32}}) {
        auto* bar = MakeBar(c.start != 0);  // the bare bar, with no marker or text, works alike
        Report("Tool", 0);
        Report("Tool", c.start);
        Report("Tool", 1);
        EXPECT_EQ(FramesToComplete(bar, "Tool"), c.frames) << c.start;
        EXPECT_TRUE(bar->m_currentProgressKey.empty());
        Frame(20);
        EXPECT_FALSE(bar->background->node()->activeItself()) << c.start;
        EXPECT_EQ(bar->progress->fillPart, 0);
        // A completed key is a new one to the next report, and never shown again.
        Report("Tool", 0.5f);
        EXPECT_TRUE(bar->progressDic.contains("Tool"));
        Messenger::DispatchEvent(ProgressIndicator::EVENT_SHOW_PROGRESS, std::string("Tool"));
        EXPECT_FALSE(bar->background->node()->activeItself());
        eng::DestroyNow(bar->node());
    }
}

TEST_F(ProgressTest, ShowingClearingAndTheEmptyKey) {
    auto* bar = MakeBar();
    Messenger::DispatchEvent(ProgressIndicator::EVENT_HIDE_PROGRESS);
    Frame(20);
    EXPECT_FALSE(bar->background->node()->activeItself());
    Messenger::DispatchEvent(ProgressIndicator::EVENT_SHOW_PROGRESS, std::string("Mop"));
    EXPECT_TRUE(bar->background->node()->activeItself());
    EXPECT_EQ(bar->m_currentProgressKey, "Mop");
    Frame(15);
    EXPECT_FLOAT_EQ(bar->background->node()->localScale().x, 1);
    EXPECT_TRUE(bar->mark->activeItself());

    bar->completedProgressDic["Mop"] = 0;
    Messenger::DispatchEvent(ProgressIndicator::EVENT_CLEAR_PROGRESS, std::string("Mop"));
    EXPECT_FALSE(bar->completedProgressDic.contains("Mop"));
    EXPECT_TRUE(bar->m_currentProgressKey.empty());

    std::vector<std::string> logged;
    auto previous = eng::SetLogSink([&](eng::LogLevel, std::string_view t) { logged.emplace_back(t); });
    Messenger::DispatchEvent(ProgressIndicator::EVENT_RESET_PROGRESS, std::string(""));
    eng::SetLogSink(previous);
    EXPECT_EQ(logged, (std::vector<std::string>{"this was something wrong with the key: "}));
    EXPECT_FALSE(bar->completedProgressDic.contains(""));
    EXPECT_EQ(bar->text->text, "0%");

    Messenger::DispatchEvent(ProgressIndicator::EVENT_ANIMATION_PROGRESS, 0.2f, 0.375f, 0.5f);
    Frame(30);
    EXPECT_EQ(bar->text->text, "37%");
}

}  // namespace
