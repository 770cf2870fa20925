// The hidden-object panel: a tap marks the icon of the object's own place (also among objects of
// one name), the counter counts, the hint rests, and the panel leaves when all are found.
#include "gameplay/tools/hidden_select.h"

#include "framework/widgets/ui_touch_scale.h"
#include "tools_fixture.h"

namespace gameplaytest {

using gameplay::HiddenSelectUI;

// The room's objects and the panel's icons are built in the same order, so at the start room child
// i belongs to icon i. Tests call the panel's handlers directly and read the results from the icon
// marks, the two counters and the shared log.
class HiddenSelectTest : public ToolsTest {
protected:
    HiddenSelectTest() {
        UseSounds({"Sounds/LV5/correct", "Sounds/LV5/wrong", "Sounds/LV5/hint", "UI/button_common"});
        panelNode = eng::Node::Create("Panel", canvas);
        panelNode->SetSizeOffset({600, 120});
        icons = eng::Node::Create("Icons", panelNode);
        room = eng::Node::Create("Room");
        // Three shells of one name and a star: the icons follow the objects' order.
        for (const char* name : {"Shell", "Star", "Shell", "Shell"}) {
            eng::Node* icon = eng::Node::Create(std::string("Icon") + name, icons);
            // Scale zero means not yet found. Mark() reads the x scale of this child, so it gives
            // 0 before the find and 1 once the mark has grown in full.
            eng::Node::Create("Found", icon)->SetLocalScale(vec3(0));
            eng::Node* object = eng::Node::Create(name, room);
            object->Add<eng::CircleCollider>();
        }
        panel = panelNode->Add<HiddenSelectUI>();
        panel->hiddContent = icons;
        panel->targetHiddContent = room;
        panel->btnPrompt = Element("Hint", {250, 0}, panelNode)->Add<eng::ui::Image>();
        panel->btnPrompt->node()->Add<framework::UITouchScale>();
        panel->countText = eng::Node::Create("Count", panelNode)->Add<eng::ui::Text>();
        panel->totalText = eng::Node::Create("Total", panelNode)->Add<eng::ui::Text>();
        panel->OnAllFinished.Add(panel, [this] { log.push_back("all found"); });
        // The panel's fields have to be set before these frames run: the first test expects the
        // total to read 4 without running a frame of its own.
        Frames();
    }
    // Stands in for a finger that goes down and up on one object. No hit test takes part, so even
    // an object without a collider can be tapped.
    void Tap(eng::Node* object) {
        framework::TouchEvent touch;
        touch.pointerOnObject = object;
        touch.pressObject = object;
        panel->OnClick(&touch);
    }
    float Mark(int icon) const { return icons->child(icon)->child(0)->localScale().x; }

    eng::Node *panelNode = nullptr, *icons = nullptr, *room = nullptr;
    HiddenSelectUI* panel = nullptr;
};

TEST_F(HiddenSelectTest, AFoundObjectMarksTheIconOfItsOwnPlace) {
    EXPECT_EQ(panel->totalText->text, "4");
    // The room holds Shell, Star, Shell, Shell, so index 2 is the second of the three shells. A
    // search by name alone would stop at icon 0.
    eng::Node* thirdShell = room->child(2);
    Tap(thirdShell);
    Seconds(0.6f);
    EXPECT_EQ(Mark(2), 1);  // not the first shell's
    EXPECT_EQ(Mark(0), 0);
    EXPECT_EQ(panel->countText->text, "1");
    EXPECT_EQ(panel->totalText->text, "4");
    EXPECT_EQ(thirdShell->parent(), nullptr);  // out of the room at once
    // With one object gone the room is Shell, Star, Shell, and its index 2 now belongs to icon 3.
    // Places must therefore come from the original order, not from the current child index.
    Tap(room->child(2));                       // the last shell, now third in the room
    Seconds(0.6f);
    EXPECT_EQ(Mark(3), 1);
    EXPECT_EQ(panel->countText->text, "2");
    EXPECT_EQ(log, (Log{"sound:Sounds/LV5/correct", "sound:Sounds/LV5/correct"}));
}

TEST_F(HiddenSelectTest, TapsOnOtherThingsAreIgnoredAndAMissIsHeard) {
    eng::Node* rock = eng::Node::Create("Rock");
    Tap(rock);
    framework::TouchEvent none;
    panel->OnClickNone(&none);
    // The log holds a single entry, so the tap on the rock made no sound at all; the miss came
    // from OnClickNone.
    EXPECT_EQ(log, (Log{"sound:Sounds/LV5/wrong"}));
    EXPECT_EQ(panel->targetHiddContentList.size(), 4u);
}

TEST_F(HiddenSelectTest, TheLastFoundEndsThePanelASecondLater) {
    while (room->childCount() > 0) Tap(room->child(0));
    // The loop ends only because each tap takes its object out of the room at once. No frame runs
    // between the taps, so the finish is raised inside the last one.
    EXPECT_EQ(std::count(log.begin(), log.end(), "all found"), 1);
    EXPECT_EQ(panel->countText->text, "4");
    // A Ref turns false when its node is destroyed, so it can still be asked after the panel has
    // gone, unlike the raw pointer.
    eng::Ref<eng::Node> gone(panelNode);
    Seconds(1.2f);
    EXPECT_TRUE(gone);
    Seconds(0.4f);
    EXPECT_FALSE(gone);
}

TEST_F(HiddenSelectTest, TheHintRestsFiveSecondsAfterUse) {
    panel->OnPromptClick();
    EXPECT_FALSE(panel->btnPrompt->takesTouches);
    EXPECT_LT(panel->btnPrompt->color.r, 1);
    panel->OnPromptClick();  // resting: nothing
    EXPECT_EQ(log, (Log{"sound:Sounds/LV5/hint"}));
    // 4.95 s and then 5.05 s stand just either side of the five seconds' rest.
    Seconds(4.95f);
    EXPECT_FALSE(panel->btnPrompt->takesTouches);
    Seconds(0.1f);
    EXPECT_TRUE(panel->btnPrompt->takesTouches);
    EXPECT_EQ(panel->btnPrompt->color, eng::Color::White());
}

}  // namespace gameplaytest
