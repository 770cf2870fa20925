/*
 * Drives toggles, a button and a slider with simulated pointer input, then checks their state
 * against what their listeners heard. Points are in canvas units from the centre, so a control's
 * position is also where to tap it. Tap runs the frames it needs, while a test that presses, moves
 * and releases by itself has to call Frame before it looks at the result.
 */
#include "engine/ui/selectable.h"
#include "ui_fixture.h"

namespace uitest {

using UiControls = UiTest;

TEST_F(UiControls, ToggleSetToItsPresentValueIsSilent) {
    auto t = MakeImage("T", {0, 0}, {100, 100})->node()->Add<Toggle>();
    std::vector<bool> heard;
    t->onChange.Add(t, [&](bool v) { heard.push_back(v); });
    t->SetTicked(false);
    t->SetTicked(true);
    t->SetTicked(true);
    t->SetTickedQuietly(false);
    Tap({0, 0});
    // Two events remain: the first SetTicked(true) and the tap. The quiet call left the toggle off
    // without a sound, which is why the tap turns it on again.
    EXPECT_EQ(heard, (std::vector<bool>{true, true}));
    EXPECT_TRUE(t->ticked());
}

TEST_F(UiControls, GroupKeepsOneToggleOn) {
    Node* g = Node::Create("Group", canvasNode);
    auto group = g->Add<ToggleGroup>();
    std::vector<std::string> heard;
    Toggle* toggles[3];
    for (int i = 0; i < 3; ++i) {
        // The toggles are centred at x -200, 0 and 200 and are 100 wide, so they do not overlap
        // and a tap at 200 reaches only the third.
        auto t = MakeImage("T" + std::to_string(i), {-200.0f + 200 * i, 0}, {100, 100}, g)->node()->Add<Toggle>();
        t->SetGroup(group);
        // The index is captured by value because the listener runs after the loop has ended.
        t->onChange.Add(t, [&heard, i](bool v) { heard.push_back(std::to_string(i) + (v ? "+" : "-")); });
        toggles[i] = t;
    }
    Frame();  // the group starts with its first toggle on
    EXPECT_TRUE(toggles[0]->ticked());
    Tap({200, 0});
    EXPECT_FALSE(toggles[0]->ticked());
    EXPECT_TRUE(toggles[2]->ticked());
    Tap({200, 0});  // the last one on stays on, silently
    EXPECT_TRUE(toggles[2]->ticked());
    // The old toggle reports going off before the new one reports coming on, and the second tap on
    // the same toggle adds nothing.
    EXPECT_EQ(heard, (std::vector<std::string>{"0+", "0-", "2+"}));

    group->canUntick = true;
    Tap({200, 0});
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(UiControls, ButtonClicksOnlyWhenInteractable) {
    auto b = MakeImage("B", {0, 0}, {100, 100})->node()->Add<Button>();
    int clicks = 0;
    b->onClick.Add(b, [&] { ++clicks; });
    Tap({0, 0});
    b->interactable = false;
    Tap({0, 0});
    b->interactable = true;
    // The group sits on the canvas node, so it switches off the button below it although the
    // button's own flag is on again.
    auto group = canvasNode->Add<UiGroup>();
    group->interactable = false;
    Tap({0, 0});
    EXPECT_EQ(clicks, 1);

    // A disabled group tints the graphic with the disabled colour.
    Frame(10);
    EXPECT_EQ(b->tintTarget->tint, b->colors.disabled);
}

TEST_F(UiControls, SliderTakesItsValueFromThePointer) {
    // A 200-wide slider from x -100 to 100 with a fill area that spans it.
    auto back = MakeImage("Slider", {0, 0}, {200, 40});
    Node* area = Node::Create("FillArea", back->node());
    // With full anchors and no offset the area matches the slider's rectangle, so the fill's
    // anchorMax.x can be read as the filled fraction.
    area->SetAnchors({0, 0}, {1, 1});
    area->SetSizeOffset({0, 0});
    Node* fill = MakeImage("Fill", {0, 0}, {0, 0}, area)->node();
    auto slider = back->node()->Add<Slider>();
    slider->fillRect = fill;
    std::vector<float> heard;
    slider->onChange.Add(slider, [&](float v) { heard.push_back(v); });

    // This is 50 units from the left edge at -100, and 50 / 200 gives 0.25.
    Down({-50, 0});
    Frame();
    EXPECT_NEAR(slider->value(), 0.25f, 1e-4f);
    MoveTo({50, 0});  // no drag threshold for a slider
    Frame();
    EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);
    EXPECT_NEAR(fill->rectData()->anchorMax.x, 0.75f, 1e-4f);
    // The point lies far past the right edge at 100, so the value is held at the maximum of 1. The
    // release at the same point adds no further event.
    MoveTo({400, 0});
    Up({400, 0});
    Frame();
    EXPECT_EQ(slider->value(), 1.0f);
    EXPECT_EQ(heard.size(), 3u);

    slider->direction = Slider::Direction::RightToLeft;
    slider->maxValue = 4;
    slider->wholeNumbers = true;
    Tap({-40, 0});  // 30 % from the left is 70 % from the right: 2.8 rounds to 3
    EXPECT_EQ(slider->value(), 3.0f);
}

}  // namespace uitest
