// The UI's tweens land on their ends and stop with their graphic.
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "engine/ui/tweens.h"
#include "ui_fixture.h"

namespace uitest {

using UiTweens = UiTest;

TEST_F(UiTweens, FadeFillColourTypeAndGroupLandOnTheirEnds) {
    Image* image = MakeImage("I", {0, 0}, {100, 100});
    auto* text = Node::Create("T", canvasNode)->Add<Text>();
    auto* group = canvasNode->Add<UiGroup>();
    tween::Fade(image, 0.25f, 0.5f);
    tween::FillPart(image, 0.4f, 0.5f);
    tween::Colour(text, Color(1, 0, 0, 1), 0.5f);
    tween::Type(text, "Hi <b>you</b>", 0.5f);
    tween::Fade(group, 0.5f, 0.5f);
    Frame(20);  // two thirds of the way: four of the six letters, the open tag closed
    EXPECT_GT(image->color.a, 0.25f);
    EXPECT_EQ(text->text, "Hi <b>y</b>");
    Frame(25);
    EXPECT_EQ(image->color.a, 0.25f);
    EXPECT_EQ(image->fillPart, 0.4f);
    EXPECT_EQ(text->color, Color(1, 0, 0, 1));
    EXPECT_EQ(text->text, "Hi <b>you</b>");
    EXPECT_EQ(group->alpha, 0.5f);
}

}  // namespace uitest
