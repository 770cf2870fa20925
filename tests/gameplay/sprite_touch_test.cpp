// Taps on one sprite, the swell of a held sprite, and the pointer-over-UI test they rely on.
#include "gameplay/input/sprite_touch.h"

#include "touch_fixture.h"

namespace gameplaytest {

using gameplay::InputUtil;
using gameplay::SpriteTouch;
using Log = std::vector<std::string>;

// The mask is opened to all layers here because a SpriteTouch starts with none and would answer
// nothing. The three listeners write to one log, which lets the tests check order as well as
// number.
class SpriteTouchTest : public TouchTest {
protected:
    SpriteTouchTest() {
        shell = Sprite("Shell", {0, 0});
        touch = shell->Add<SpriteTouch>();
        touch->layerMask = eng::LayerMask::All();
        touch->onDown().Add(nullptr, [this] { log.push_back("down"); });
        touch->onUp().Add(nullptr, [this] { log.push_back("up"); });
        touch->onClick().Add(nullptr, [this] { log.push_back("click"); });
        Frames();
    }
    eng::Node* shell = nullptr;
    SpriteTouch* touch = nullptr;
    Log log;
};

TEST_F(SpriteTouchTest, ATapIsAQuickReleaseOverTheSameCollider) {
    // The limit lies between this 0.4 s and the 0.6 s below. A small slide is allowed while the
    // finger stays on the shell, and the click comes before the up.
    Touch({0, 0}, {0.2f, 0}, 0.4f);
    EXPECT_EQ(log, (Log{"down", "click", "up"}));

    log.clear();
    Touch({0, 0}, {0, 0}, 0.6f);  // held too long
    EXPECT_EQ(log, (Log{"down", "up"}));

    log.clear();
    // The shell still gets its up when the finger leaves it; only the click is lost.
    Touch({0, 0}, {2, 0}, 0.1f);  // released off the shell
    EXPECT_EQ(log, (Log{"down", "up"}));

    log.clear();
    Sprite("Rock", {0.3f, 0})->SetPosition({0.3f, 0, -1});  // in front where they overlap
    Frames();
    Touch({0.4f, 0}, {0.4f, 0});
    // At 0.4 the rock takes the touch and the shell stays silent, so the single down, click and up
    // come from this one at -0.4.
    Touch({-0.4f, 0}, {-0.4f, 0});
    EXPECT_EQ(log, (Log{"down", "click", "up"}));
}

TEST_F(SpriteTouchTest, ItAnswersOnlyWhenItsColliderAndLayersLetIt) {
    touch->SetTouchEnable(false);
    EXPECT_FALSE(touch->touchEnable());
    Touch({0, 0}, {0, 0});
    touch->SetTouchEnable(true);
    touch->layerMask = eng::LayerMask::None();  // as it comes, until the scene names layers
    Touch({0, 0}, {0, 0});
    // The log was not cleared in between, so this covers both the disabled touch and the empty
    // mask.
    EXPECT_TRUE(log.empty());
    touch->layerMask = eng::LayerMask::Layer(0);
    Touch({0, 0}, {0, 0});
    EXPECT_EQ(log, (Log{"down", "click", "up"}));
}

TEST_F(SpriteTouchTest, TheUiAndASceneChangeComeFirstUnlessItIsToldOtherwise) {
    Button({0, 0});
    Touch({0, 0}, {0, 0});
    EXPECT_TRUE(log.empty());
    touch->checkOnKGUI = false;
    Touch({0, 0}, {0, 0});
    EXPECT_EQ(log, (Log{"down", "click", "up"}));

    log.clear();
    // With the button gone and the check on again, only isOnUI is left to stop the touch.
    canvas->Activate(false);
    touch->checkOnKGUI = true;
    InputUtil::isOnUI = true;
    Touch({0, 0}, {0, 0});
    EXPECT_TRUE(log.empty());
}

TEST_F(TouchTest, PointerOverUiAsksEveryFingerAndHonoursTheSceneChangeFlag) {
    EXPECT_FALSE(InputUtil::CheckMouseOnKGUI());  // no UI in this world at all
    InputUtil::isOnUI = true;
    EXPECT_TRUE(InputUtil::CheckMouseOnUI());
    // The flag is static and would make the next checks true wherever the fingers were, so it is
    // put back first.
    InputUtil::isOnUI = false;

    Button({200, 0});
    Down({-2, 0});
    Frames();
    EXPECT_FALSE(InputUtil::CheckMouseOnUI());
    Down({2, 0}, 1);  // a second finger, ignored by the pointer, on the button
    Frames();
    EXPECT_TRUE(InputUtil::CheckMouseOnKGUI());
    Up({2, 0}, 1);
    Frames();
    EXPECT_FALSE(InputUtil::CheckMouseOnKGUI());
    // Now the first finger itself goes onto the button, at canvas x 200 for world x 2.
    MoveTo({2, 0});
    Frames();
    EXPECT_TRUE(InputUtil::CheckMouseOnUI());
}

TEST_F(TouchTest, AHeldSpriteSwellsAndSettlesBack) {
    RouteToColliders();
    eng::Node* pearl = Sprite("Pearl", {0, 0});
    auto* swell = pearl->Add<gameplay::SpriteTouchScale>();
    swell->baseScale = vec3(2);
    Frames();
    Down({0, 0});
    Seconds(0.2f);
    // The swell is a tenth of baseScale, 2 * 1.1 = 2.2, and is complete within 0.2 s. Letting go
    // returns to baseScale.
    EXPECT_NEAR(pearl->localScale().x, 2.2f, 1e-4f);
    Up({0, 0});
    Seconds(0.2f);
    EXPECT_NEAR(pearl->localScale().y, 2.0f, 1e-4f);
}

}  // namespace gameplaytest
