// The authoring aids: a new version of an object takes the old one's colliders, tools get one
// pick-up sound and their targets by name, and the test keys enable tools.
#include "gameplay/tools/authoring_aids.h"

#include <algorithm>

#include "engine/input/input.h"
#include "tools_fixture.h"

namespace gameplaytest {

using gameplay::TargetColliderTransfer;

class AuthoringAidsTest : public ToolsTest {
protected:
    AuthoringAidsTest() {
        eng::SetLogSink([this](eng::LogLevel, std::string_view text) { logged.emplace_back(text); });
    }
    // Compares whole lines, so the expected text must match to the last character. In the
    // transfer's messages one colon is full-width and the other is plain with a space after it.
    bool Logged(const std::string& line) const { return std::find(logged.begin(), logged.end(), line) != logged.end(); }
    std::vector<std::string> logged;
};

TEST_F(AuthoringAidsTest, ANewVersionTakesTheOldOnesCollidersIntoTheMatchingPlaces) {
    eng::Node* room = eng::Node::Create("Room");
    eng::Node* old = eng::Node::Create("Crab", room);
    old->SetPosition({1, 2, 0});
    eng::Node* claw = eng::Node::Create("Claw", eng::Node::Create("Arm", old));
    eng::Node* pinch = eng::Node::Create("Pinch", claw);
    pinch->Add<eng::BoxCollider>();
    eng::Node::Create("Shell", old)->Add<eng::CircleCollider>();
    // The new object has no Tail, so this collider has nowhere to go. The message names the path
    // that was looked for, not the collider's own node.
    eng::Node::Create("Lost", eng::Node::Create("Tail", old))->Add<eng::BoxCollider>();
    eng::Node* fresh = eng::Node::Create("CrabNew");
    eng::Node* newClaw = eng::Node::Create("Claw", eng::Node::Create("Arm", fresh));

    // The path leaves out both ends, the node itself and the root. It is looked up below the new
    // object to find the matching parent, here its own Arm/Claw.
    EXPECT_EQ(TargetColliderTransfer::GetRelativeParentPath(pinch, old), "Arm/Claw");
    auto* transfer = eng::Node::Create("Aid")->Add<TargetColliderTransfer>();
    transfer->source = old;
    transfer->target = fresh;
    // The flag works like a button: the component does the whole transfer in a frame and then
    // clears it.
    transfer->start = true;
    Frames();
    EXPECT_FALSE(transfer->start);
    EXPECT_EQ(transfer->node()->name(), "[TargetColliderTransfer]");
    EXPECT_EQ(old->name(), "Crab_old");
    // The new version was a root of its own at first; it takes over the old one's parent and
    // position as well as its colliders.
    EXPECT_EQ(fresh->parent(), room);
    EXPECT_EQ(fresh->position(), vec3(1, 2, 0));
    EXPECT_EQ(pinch->parent(), newClaw);
    EXPECT_EQ(fresh->Find("Shell")->parent(), fresh);  // directly under: to the new object itself
    EXPECT_TRUE(Logged("修改成功：Pinch"));
    EXPECT_TRUE(Logged("未找到: Tail"));
}

TEST_F(AuthoringAidsTest, ToolsGetOnePickUpSoundAndTheirTargetsByName) {
    eng::Node* milk = Element("MilkTool", {0, 0});
    milk->Add<gameplay::KGUIDrag>();
    auto* milkTool = milk->Add<gameplay::CollisionTriggerTool>();
    milkTool->dragingToolSoundPath = "UI/pour";
    eng::Node* spoon = Element("SpoonTool", {0, 200});
    spoon->Add<gameplay::KGUIDrag>();
    auto* spoonTool = spoon->Add<gameplay::CollisionTriggerTool>();
    eng::Node* cup1 = Target("Cup1", {100, 0});
    // Only Cup1 gets a child, which is why the milk tool ends with two colliders but a single
    // dragging tip.
    eng::Node::Create("Arrow", cup1);
    Target("Cup2", {200, 0});
    Target("Mouth", {300, 0});
    Target("Mouth", {400, 0});

    auto* sounds = eng::Node::Create("Sounds")->Add<gameplay::ToolSoundChecker>();
    // Two steps, each needing a frame: the check gathers the tools into a list, and applying works
    // through that list and empties it. Applying replaces the pick-up sound and clears the looping
    // one.
    sounds->startCheck = true;
    Frames();
    EXPECT_EQ(sounds->tools.size(), 2u);
    sounds->applyData = true;
    Frames();
    EXPECT_EQ(milkTool->dragingToolSoundPath, "");
    EXPECT_EQ(milkTool->startDragSoundPath, "UI/tools_picked");
    EXPECT_TRUE(sounds->tools.empty());
    EXPECT_TRUE(Logged("修改完成"));

    auto* setting = eng::Node::Create("Targets")->Add<gameplay::ToolTargetSetting>();
    setting->startCheck = true;
    Frames();
    ASSERT_EQ(setting->tools.size(), 2u);
    // The check leaves one blank name for each tool, to be filled in by hand before the setup.
    EXPECT_EQ(setting->toolTargetNames, (std::vector<std::string>{"", ""}));
    // A name found on two targets is marked 1, a name found once 0.
    EXPECT_EQ(setting->toolTarget["Mouth"], 1);
    EXPECT_EQ(setting->toolTarget["Cup1"], 0);
    // Names go to tools by position, the milk tool first. "Cup" needn't be a full name: it takes
    // in Cup1 and Cup2, while "Mouth" gives the spoon both targets of that name.
    setting->toolTargetNames = {"Cup", "Mouth"};
    setting->startSetupToolsTarget = true;
    Frames();
    // An ASSERT, because the next line indexes the list and must not run when it is empty.
    ASSERT_EQ(milkTool->colliders.size(), 2u);
    EXPECT_EQ(milkTool->colliders[0]->node(), cup1);
    ASSERT_EQ(milkTool->draggingTips.size(), 1u);
    EXPECT_EQ(spoonTool->colliders.size(), 2u);
    EXPECT_TRUE(Logged("Target设置完成!"));
}

TEST_F(AuthoringAidsTest, TestKeysEnableToolsAndTimeASpan) {
    eng::Node* view = eng::Node::Create("GameView");
    auto* test = view->Add<gameplay::TestTool>();
    Frames();
    // T comes first, in a step of its own, and logs the list of keys, of which the H line is
    // checked here.
    input.TapKey(eng::Key::T);
    Frames();
    EXPECT_TRUE(Logged("H is Hide tips"));
    input.TapKey(eng::Key::Digit3);
    input.TapKey(eng::Key::S);
    Frames();
    EXPECT_TRUE(Logged("Tool 3 is enable!"));
    Seconds(1.5f);
    input.TapKey(eng::Key::E);
    Frames();
    // The tolerance leaves room for the frames run after the taps, which fall inside the span on
    // top of the 1.5 seconds.
    EXPECT_NEAR(test->endTime - test->startTime, 1.5f, 0.05f);
}

}  // namespace gameplaytest
