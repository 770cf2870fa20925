// The chapter's view: finished tools counted to five (the finish starts once), tools opened in
// bar order, targets given to a collision tool by name, and the slides behind a blocker.
#include "gameplay/views/game_view.h"

#include "chapter_fixture.h"
#include "engine/tween/tween.h"

namespace gameplaytest {

using gameplay::UIToolCompleteCheck;

class GameViewTest : public ChapterTest {
protected:
    // `count` bar tools "Tool0".. with their checks, all locked but the first when in order.
    void StartWithTools(int count, bool inOrder) {
        std::string tools;
        for (int i = 0; i < count; ++i)
            tools += "      - {name: Tool" + std::to_string(i) +
                     ", rect: {size: [100, 100]}, Image: {}, KGUIDrag: {}, UIToolCompleteCheck: {touchEnable: " +
                     (inOrder && i > 0 ? "false" : "true") + "}}\n";
        StartChapter(inOrder ? "useToolInOrder: true" : "", "", tools);
        for (int i = 0; i < count; ++i) view()->checkTools.emplace_back(Check(i));
    }
    UIToolCompleteCheck* Check(int i) { return Find("Canvas/Tool" + std::to_string(i))->Get<UIToolCompleteCheck>(); }
    void Done(int i) { view()->SetToolDone(Find("Canvas/Tool" + std::to_string(i))->Get<gameplay::KGUIDrag>()); }
    long Count(const std::string& line) { return std::count(log.begin(), log.end(), line); }
};

TEST_F(GameViewTest, TheFinishStartsOnceWhenTheFifthToolCompletes) {
    StartWithTools(6, false);
    for (int i = 0; i < 5; ++i) {
        Done(i);
        Seconds(1);
    }
    EXPECT_EQ(Count("all done"), 0);
    Seconds(0.75f);
    EXPECT_EQ(Count("all done"), 0);
    Seconds(0.1f);  // 1.8 s after the fifth
    EXPECT_EQ(Count("all done"), 1);
    EXPECT_EQ(Heard("UI/shiny"), 5);
    EXPECT_EQ(Heard("UI/tool_done"), 5);

    Done(2);  // a tool finished again: the reward plays again, and the count stays five
    Seconds(2);
    EXPECT_EQ(Heard("UI/shiny"), 6);
    EXPECT_EQ(Count("all done"), 1);
    Done(5);  // a sixth check: six complete is not five
    Seconds(2);
    EXPECT_EQ(Count("all done"), 1);
    EXPECT_TRUE(Check(5)->Complete());
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(GameViewTest, InOrderEachCompletionOpensTheNextTool) {
    StartWithTools(5, true);
    for (int i = 0; i < 3; ++i) {
        Done(i);
        Seconds(2);
    }
    EXPECT_TRUE(Check(3)->touchEnable);
    EXPECT_FALSE(Check(4)->touchEnable);
    Done(3);
    Seconds(0.1f);
    Done(4);
    Seconds(1.75f);  // the fourth's completion counts four and opens the fifth
    EXPECT_TRUE(Check(4)->touchEnable);
    EXPECT_EQ(Count("all done"), 0);
    Seconds(0.1f);
    EXPECT_EQ(Count("all done"), 1);
}

TEST_F(GameViewTest, AToolWhoseBarIsPutAwayMeanwhileStillCounts) {
    StartWithTools(5, false);
    for (int i = 0; i < 5; ++i) Done(i);
    Find("Canvas/Tool4")->Activate(false);  // the chapter hid it before its completion came
    Seconds(2);
    EXPECT_TRUE(Check(4)->Complete());
    EXPECT_EQ(Count("all done"), 1);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(GameViewTest, TheStarFliesToTheToolAndGoes) {
    StartWithTools(1, false);
    eng::Node* tool = Find("Tool0");
    Done(0);
    Seconds(1.6f);
    eng::Ref<eng::Node> star(Find("StarAnimImage"));
    ASSERT_TRUE(star);
    EXPECT_FALSE(tool->Get<eng::ui::Image>()->takesTouches);  // until it is marked done
    Seconds(0.8f);                                            // half a second's wait, then most of the flight
    EXPECT_GT(star->position().x, tool->position().x + 0.1f);
    Seconds(0.2f);
    EXPECT_FALSE(star);
    EXPECT_TRUE(tool->Get<eng::ui::Image>()->takesTouches);
}

TEST_F(GameViewTest, ACollisionToolGetsItsTargetsByName) {
    StartChapter(
        "", "",
        "      - {name: BowlTool, rect: {size: [100, 100]}, Image: {}, KGUIDrag: {}, CollisionTriggerTool: {}}\n",
        R"(
  - name: Patient
    children:
      - name: MouthTarget
        BoxCollider: {}
        children: [{name: Arrow}]
      - {name: Mouth2Target, BoxCollider: {}}
      - {name: Nose, BoxCollider: {}}
)");
    auto* v = view();
    v->allToolsDic["BowlTool"] = Find("BowlTool")->Get<gameplay::KGUIDrag>();
    auto* tool = Find("BowlTool")->Get<gameplay::CollisionTriggerTool>();
    // The view gathers colliders below itself and the UI layer: these stand elsewhere.
    for (const char* name : {"MouthTarget", "Mouth2Target", "Nose"})
        v->allColliderTargets.emplace_back(Find(name)->Get<eng::Collider>());
    v->SetupCollisionTriggerToolTarget(std::vector<std::string>{"BowlTool"}, {"Mouth", "Nose"});
    v->SetupCollisionTriggerToolTarget(std::vector<std::string>{}, {});
    EXPECT_EQ(tool->totalColliderCount, 0);
    v->SetupCollisionTriggerToolTarget("BowlTool", "Mouth");
    v->SetupCollisionTriggerToolTarget("NoSuchTool", "Nose");
    ASSERT_EQ(tool->colliders.size(), 2u);
    EXPECT_EQ(tool->colliders[1]->name(), "Mouth2Target");
    ASSERT_EQ(tool->draggingTips.size(), 1u);
    EXPECT_EQ(tool->draggingTips[0]->Path(), "Patient/MouthTarget/Arrow");
}

TEST_F(GameViewTest, SlidesHoldTheScreenUntilTheyEndHoweverTheyEnd) {
    StartChapter("", "", "      - {name: Panel, active: false}\n");
    eng::Node* panel = Find("Canvas/Panel");
    int arrived = 0;
    view()->HideTransform(
        panel, {1, 0, 0}, [&] { ++arrived; }, 0.5f, true, eng::tween::Ease::Linear);
    EXPECT_EQ(Blockers(), 0);  // already away: nothing
    view()->ShowTransform(
        panel, {1, 0, 0}, [&] { ++arrived; }, 0.5f, true, eng::tween::Ease::Linear);
    EXPECT_TRUE(panel->activeItself());
    EXPECT_EQ(Blockers(), 1);
    Seconds(0.55f);
    EXPECT_EQ(arrived, 1);
    EXPECT_EQ(Blockers(), 0);
    view()->HideTransform(
        panel, {0, 0, 0}, [&] { ++arrived; }, 0.5f, true, eng::tween::Ease::Linear);
    Seconds(0.2f);
    eng::tween::StopAll(panel);  // killed on the way
    game.Frames(1);
    EXPECT_EQ(Blockers(), 0);
    EXPECT_EQ(arrived, 1);
    EXPECT_TRUE(panel->activeItself());
}

}  // namespace gameplaytest
