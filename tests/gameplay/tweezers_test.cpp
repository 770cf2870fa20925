// Tweezers and tray: the tip takes the picked picture, the tray slides in and out, fills its
// free slots in order (its own image among them), ignores pictures once full, and empties.
#include "gameplay/tools/tweezers.h"

#include "tools_fixture.h"

namespace gameplaytest {

using gameplay::TweezerLogic;
using gameplay::TweezerPlate;

std::shared_ptr<eng::Sprite> Picture() {
    auto s = std::make_shared<eng::Sprite>();
    s->rect = {0, 0, 40, 20};
    return s;
}

TEST_F(ToolsTest, TheTweezersTipTakesThePickedPictureTurnedAsItWas) {
    auto* tweezers = Element("Tweezers", {0, 0})->Add<TweezerLogic>();
    tweezers->tweezerItemImage = Element("Tip", {0, 60}, tweezers->node())->Add<eng::ui::Image>();
    Frames();
    EXPECT_EQ(tweezers->tweezerItemImage->color.a, 0);
    eng::Node* pea = Element("Pea", {100, 0});
    pea->SetLocalAngles({0, 0, 45});
    auto* peaImage = pea->Add<eng::ui::Image>();
    peaImage->sprite = Picture();
    tweezers->AddItem(peaImage, 2.0f);
    EXPECT_EQ(tweezers->tweezerItemImage->sprite, peaImage->sprite);
    EXPECT_EQ(tweezers->tweezerItemImage->color, eng::Color::White());
    EXPECT_EQ(tweezers->tweezerItemImage->node()->sizeOffset(), vec2(40, 20));
    Seconds(0.6f);
    EXPECT_NEAR(tweezers->tweezerItemImage->node()->localAngles().z, 30, 0.01f);
    EXPECT_NEAR(tweezers->tweezerItemImage->node()->localScale().x, 2, 0.01f);
    tweezers->ClearItem();
    EXPECT_FALSE(tweezers->tweezerItemImage->sprite);
}

TEST_F(ToolsTest, TheTrayFillsItsFreeSlotsInOrderAndSlidesInAndOut) {
    UseSounds({"UI/tray_in", "UI/tray_out"});
    eng::Node* trayNode = Element("Tray", {300, 0});
    auto* own = trayNode->Add<eng::ui::Image>();  // the tray's own image is a slot too
    for (const char* name : {"Slot1", "Slot2"}) Element(name, {0, 0}, trayNode)->Add<eng::ui::Image>();
    auto* tray = trayNode->Add<TweezerPlate>();
    Frames();
    EXPECT_FALSE(trayNode->activeItself());
    int shown = 0;
    tray->Show([&] { ++shown; });
    tray->Hide();
    tray->Show([&] { ++shown; });  // a show during the hide slides in again from where it is
    Seconds(0.6f);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(trayNode->activeItself());
    EXPECT_NEAR(trayNode->anchorOffset().x, -180, 0.01f);
    for (int i = 0; i < 4; ++i) tray->AddSpriteToPlate({1, 1, 0}, Picture());
    EXPECT_TRUE(own->sprite);
    EXPECT_TRUE(trayNode->child(1)->Get<eng::ui::Image>()->sprite);  // three slots, four pictures
    Seconds(0.6f);
    vec2 rest = trayNode->child(0)->anchorOffset();
    EXPECT_TRUE(rest.x >= -30 && rest.x < 30 && rest.y >= -10 && rest.y < 20);
    tray->ClearAllSprite();
    EXPECT_FALSE(own->sprite);
    EXPECT_EQ(own->color.a, 0);
    tray->Hide([&] { log.push_back("hidden"); });
    Seconds(0.6f);
    EXPECT_FALSE(trayNode->activeItself());
    EXPECT_NEAR(trayNode->anchorOffset().x, 190, 0.01f);
    EXPECT_EQ(log, (Log{"sound:UI/tray_in", "sound:UI/tray_out", "sound:UI/tray_in", "sound:UI/tray_out", "hidden"}));
}

}  // namespace gameplaytest
