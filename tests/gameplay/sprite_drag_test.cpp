// The sprite drag: the pick under the finger, hover and drop, the lift in drawing order, a
// glide back to a given place, and a caller's "no more dragging" that a new press keeps.
#include "gameplay/drag/sprite_drag.h"

#include "engine/render/sprite_renderer.h"
#include "tools_fixture.h"

namespace gameplaytest {

using gameplay::DragBackEffect;
using gameplay::SpriteDrag;

class SpriteDragTest : public ToolsTest {
protected:
    SpriteDragTest() {
        shell = Target("Shell", {0, 0});
        shell->Add<eng::SpriteView>()->drawOrder = 3;
        drag = shell->Add<SpriteDrag>();
        drag->OnBeginDragAction.Add(nullptr, [this](SpriteDrag*) { log.push_back("begin"); });
        drag->OnEndDragAction.Add(nullptr, [this](SpriteDrag*) { log.push_back("end"); });
        drag->OnTweenBackAction.Add(nullptr, [this](SpriteDrag*) { log.push_back("back"); });
        Frames();
    }
    eng::Node* shell = nullptr;
    SpriteDrag* drag = nullptr;
};

TEST_F(SpriteDragTest, OnlyTheTopmostColliderPicksUnlessItIsToldOtherwise) {
    eng::Node* rock = Target("Rock", {40, 0});
    rock->SetPosition({0.4f, 0, -1});  // in front where they overlap
    for (bool ignoreTop : {true, false}) {
        drag->dragIgnoreTop = ignoreTop;
        log.clear();
        Drag({30, 0}, {30, 200});
        EXPECT_EQ(log, ignoreTop ? Log() : (Log{"begin", "end"})) << ignoreTop;
        shell->SetPosition(vec3(0));
    }
    log.clear();
    Drag({-30, 0}, {-30, 200});  // where nothing covers it
    EXPECT_EQ(log, (Log{"begin", "end"}));
}

TEST_F(SpriteDragTest, HoverComesEveryHeldFrameAndADropOverNothingSaysSoWithAnEmptyList) {
    drag->sendHoverEvent = true;
    eng::Node* bowl = Target("Bowl", {300, 0});
    bowl->SetPosition({3, 0, -1});  // in front of the shell
    ProbeOn(bowl);
    ProbeOn(shell);
    Down({0, 0});
    Frames(2);  // the grab begins on the first held frame
    MoveTo({300, 0});
    Seconds(1.5f);
    log.clear();
    Frames(4);  // held still over the bowl
    EXPECT_EQ(log, (Log{"OnHover:Shell", "OnHover:[Bowl,Shell]", "OnHover:Shell", "OnHover:[Bowl,Shell]",
                        "OnHover:Shell", "OnHover:[Bowl,Shell]", "OnHover:Shell", "OnHover:[Bowl,Shell]"}));
    log.clear();
    Up({300, 0});
    Frames();
    EXPECT_EQ(log, (Log{"OnDrop:Shell", "OnDrop:[Bowl,Shell]", "end"}));

    log.clear();
    bowl->Activate(false);
    shell->SetLayer(1);
    drag->dropRayCastMask = eng::LayerMask::Layer(0);  // not even itself
    Drag({300, 0}, {0, 0}, 2);
    EXPECT_EQ(log[log.size() - 2], "OnDrop:[]");
}

TEST_F(SpriteDragTest, TheSpriteIsLiftedInDrawingOrderWhileDraggedOnly) {
    drag->dragChangeOrder = 10;
    drag->dragSortLayerName = "Front";
    auto* view = shell->Get<eng::SpriteView>();
    Down({0, 0});
    Frames(2);
    EXPECT_EQ(view->drawOrder, 13);
    EXPECT_EQ(view->drawLayer, "Front");
    Up({0, 0});
    Frames();
    EXPECT_EQ(view->drawOrder, 3);
    EXPECT_EQ(view->drawLayer, "Default");
    drag->BackPosition();  // with no drag under way nothing is put back twice
    EXPECT_EQ(view->drawOrder, 3);
}

TEST_F(SpriteDragTest, EndingTheDragWithAPlaceGlidesThereAndLandsExactly) {
    drag->releaseAutoBack = true;
    drag->backEffect = DragBackEffect::TweenPosition;
    drag->backDuring = 0.4f;
    Down({0, 0});
    Frames(2);
    MoveTo({100, 100});
    Frames(10);
    drag->PauseDragState();
    Frames(5);
    drag->EndDragAndBackPosition({2, -1, 0});
    EXPECT_FALSE(drag->canDrag());
    Seconds(0.5f);
    EXPECT_EQ(shell->position(), vec3(2, -1, 0));
    EXPECT_EQ(log, (Log{"begin", "end", "back"}));
    EXPECT_TRUE(drag->canDrag());
    Up({100, 100});
    Frames();
}

TEST_F(SpriteDragTest, ACallersNoMoreDraggingOutlastsTheReturnAndTheNextPress) {
    drag->releaseAutoBack = true;
    drag->backEffect = DragBackEffect::TweenPosition;
    drag->backDuring = 0.2f;
    // The piece is placed when it is let go: the chapter takes it out of play.
    drag->OnEndDragAction.Add(nullptr, [this](SpriteDrag* d) { d->SetCanDrag(false); });
    Drag({0, 0}, {100, 0});
    Seconds(0.3f);
    log.clear();
    Drag({0, 0}, {100, 0});
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(drag->canDrag());

    // A refusal by the validity check lasts for that press only.
    drag->OnEndDragAction.RemoveAllListeners();
    drag->OnEndDragAction.Add(nullptr, [this](SpriteDrag*) { log.push_back("end"); });
    drag->SetCanDrag(true);
    bool allow = false;
    drag->DragValidCheckEvent.Add(nullptr, [&] { return allow; });
    Drag({0, 0}, {100, 0});
    EXPECT_TRUE(log.empty());
    allow = true;
    Drag({0, 0}, {100, 0});
    EXPECT_EQ(log, (Log{"begin", "end"}));
}

TEST_F(SpriteDragTest, AReturnAskedBeforeAnyDragGoesToTheFirstFramePose) {
    drag->backEffect = DragBackEffect::TweenPosition;
    drag->backDuring = 0.2f;
    shell->SetPosition({2, 2, 0});
    shell->SetLocalScale(vec3(3));
    drag->BackPosition();
    Seconds(0.3f);
    EXPECT_EQ(shell->position(), vec3(0));
    EXPECT_EQ(shell->localScale(), vec3(1));
    EXPECT_EQ(log, (Log{"back"}));
    EXPECT_TRUE(drag->canDrag());
}

}  // namespace gameplaytest
