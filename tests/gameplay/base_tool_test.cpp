// The tool base: a tap told from a drag, the sounds of a pick-up and the looping drag sound
// that always stops, the dragging hints' timer, the mirror at the edges, and a paged bar:
// swipes over a locked tool flip it, and a tool left where it was dropped can be touched again.
#include "gameplay/tools/base_tool.h"

#include "engine/ui/image.h"
#include "framework/audio/audio_manager.h"
#include "framework/register.h"
#include "tools_fixture.h"

namespace gameplaytest {

using gameplay::BaseTool;
using gameplay::DragBackEffect;
using gameplay::KGUIDrag;

class BaseToolTest : public ToolsTest {
protected:
    BaseToolTest() { framework::RegisterFrameworkTypes(); }
    // A tool in its own node under parent, with a picture and a drag that tweens home.
    BaseTool* MakeTool(const std::string& name, vec2 at, eng::Node* parent = nullptr) {
        eng::Node* n = Element(name, at, parent);
        n->Activate(false);
        auto* picture = eng::Node::Create("Picture", n)->Add<eng::ui::Image>();
        picture->takesTouches = false;
        auto* drag = n->Add<KGUIDrag>();
        drag->releaseAutoBack = true;
        drag->backEffect = DragBackEffect::TweenPosition;
        drag->backDuring = 0.1f;
        auto* tool = n->Add<BaseTool>();
        tool->tool_default_Image = picture;
        tool->onToolClick().Add(nullptr, [this, name] { log.push_back("click:" + name); });
        n->Activate(true);
        return tool;
    }
    eng::ui::PointerHit HitAt(vec2 p) { return eng::ui::PointerRouter::Of(world).Hit({384 + p.x, 512 + p.y}); }
};

TEST_F(BaseToolTest, AShortWanderIsATapAndALongerOneIsNot) {
    MakeTool("Lamp", {0, 0});
    Frames();
    for (auto [distance, tap] : {std::pair{10.0f, true}, {12.0f, false}, {0.0f, true}}) {
        log.clear();
        Down({0, 0});
        Frames();
        MoveTo({distance, 0});
        Frames(3);  // held still before the lift
        Up({distance, 0});
        Seconds(0.3f);
        EXPECT_EQ(log, tap ? Log{"click:Lamp"} : Log{}) << distance;
    }
}

TEST_F(BaseToolTest, TheVoiceSpeaksAtTheFirstPickUpAndTheDragSoundAlwaysStops) {
    UseSounds({"UI/pick", "UI/drag", "Vo/first"});
    BaseTool* tool = MakeTool("Shell", {0, 0});
    tool->startDragSoundPath = "UI/pick";
    tool->dragingToolSoundPath = "UI/drag";
    tool->startDragVoicePath = "Vo/first";
    auto* audio = framework::AudioManager::Instance();
    Frames();
    Drag({0, 0}, {200, 0});
    Seconds(0.3f);
    Drag({0, 0}, {200, 0});
    Seconds(0.3f);
    EXPECT_EQ(log, (Log{"sound:UI/pick", "sound:UI/drag", "sound:Vo/first", "sound:UI/pick", "sound:UI/drag"}));
    EXPECT_EQ(audio->GetMusicByPath("UI/drag"), nullptr);  // released: stopped

    // Stopped from outside, and gone, in the middle of a drag.
    Down({0, 0});
    MoveTo({100, 0});
    Frames(3);
    EXPECT_NE(audio->GetMusicByPath("UI/drag"), nullptr);
    tool->SetDragEnable(false);
    EXPECT_EQ(audio->GetMusicByPath("UI/drag"), nullptr);
    Up({100, 0});
    Frames();
    tool->SetDragEnable(true);
    Seconds(0.3f);
    Down({0, 0});
    Frames(3);
    eng::Destroy(tool->node());
    Frames();
    EXPECT_EQ(audio->GetMusicByPath("UI/drag"), nullptr);
}

TEST_F(BaseToolTest, TheDraggingHintsHideAfterTheirTimeCountedFromTheLatestPickUp) {
    BaseTool* tool = MakeTool("Brush", {0, 0});
    eng::Node* tip = Element("Tip", {0, 300});
    tip->Activate(false);
    tool->draggingTip = tip;
    Frames();
    Down({0, 0});
    Seconds(2);
    EXPECT_TRUE(tip->activeItself());
    Up({0, 0});
    Seconds(0.2f);
    EXPECT_FALSE(tip->activeItself());  // the release hides them at once
    Down({0, 0});                       // 2.2 s after the first pick-up
    Seconds(1.5f);
    EXPECT_TRUE(tip->activeItself());
    Seconds(1.6f);
    EXPECT_FALSE(tip->activeItself());
    Up({0, 0});
    Frames();
}

TEST_F(BaseToolTest, NearTheEdgesThePictureTurnsToFaceInward) {
    BaseTool* tool = MakeTool("Comb", {0, 0});
    tool->canEdgeFlip = true;
    eng::Node* picture = tool->tool_default_Image->node();
    Frames();
    Down({0, 0});
    Frames();
    for (auto [x, scaleX] : {std::pair{-374.0f, -1.0f}, {0.0f, -1.0f}, {374.0f, 1.0f}, {0.0f, 1.0f}}) {
        MoveTo({x, 0});
        Frames();
        EXPECT_EQ(picture->localScale().x, scaleX) << x;
    }
    Up({0, 0});
    Frames();
}

class PagedBarTest : public BaseToolTest {
protected:
    // A bar of two pages, 200 x 200 each, the first page in view, a tool on each.
    PagedBarTest() {
        eng::Node* view = Element("Bar", {0, 0}, nullptr, {200, 200});
        view->Activate(false);
        content = eng::Node::Create("Content", view);
        content->SetSizeOffset({400, 200});
        auto* row = content->Add<eng::ui::RowLayout>();
        row->sizeWidths = row->sizeHeights = row->stretchWidths = row->stretchHeights = false;
        for (int i = 0; i < 2; ++i) {
            eng::Node* page = eng::Node::Create("Page" + std::to_string(i), content);
            page->SetSizeOffset({200, 200});
            tools.push_back(MakeTool("Tool" + std::to_string(i), {0, 0}, page));
        }
        pages = view->Add<framework::PageView>();
        pages->content = content;
        pages->vertical = false;
        view->Activate(true);
        Frames(2);
    }
    eng::Node* content = nullptr;
    framework::PageView* pages = nullptr;
    std::vector<BaseTool*> tools;
};

TEST_F(PagedBarTest, ASwipeOverALockedToolFlipsTheBar) {
    tools[0]->drager()->SetEnabled(false);
    Drag({60, 0}, {-60, 0}, 4);
    Seconds(0.5f);
    EXPECT_EQ(pages->currentPage(), 1);
    EXPECT_EQ(tools[0]->node()->parent()->name(), "Page0");  // the tool itself stayed
}

TEST_F(PagedBarTest, AToolLeftWhereItWasDroppedCanBeTouchedAgain) {
    tools[0]->drager()->releaseAutoBack = false;
    Drag({0, 0}, {0, 300});
    Seconds(0.5f);
    EXPECT_EQ(HitAt(At(tools[0]->node())).node.get(), tools[0]->node());
}

}  // namespace gameplaytest
