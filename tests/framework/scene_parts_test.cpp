// Small scene parts: the index that shows one child or one picture, the eye that follows the
// finger inside its box, and the logo that will not bounce twice at once.
#include "framework/widgets/scene_parts.h"

#include "../engine/ui_fixture.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "framework/register.h"
#include "sound_probe.h"

namespace {

using namespace framework;
using eng::vec3;

class ScenePartsTest : public uitest::UiTest {
protected:
    // The logo's bounce and other tweens advance with the world's frames, so the tween system is
    // installed in this test's own world.
    ScenePartsTest() {
        RegisterFrameworkTypes();
        eng::tween::Install(world);
    }
    // Reads each child's own flag in sibling order, whatever the state of its parents.
    std::vector<bool> Shown(eng::Node* n) const {
        std::vector<bool> out;
        for (auto& c : n->children()) out.push_back(c->activeItself());
        return out;
    }
};

TEST_F(ScenePartsTest, AnIndexShowsOneChildAndAnIndexBeyondThemHidesAll) {
    eng::Node* parts = eng::Node::Create("Doors");
    // All three start hidden and only the middle one is shown again before the component is added,
    // so the index 1 it reports must have been read from the children.
    for (const char* name : {"Door", "Door", "Window"}) eng::Node::Create(name, parts)->Activate(false);
    parts->child(1)->Activate(true);
    auto* display = parts->Add<DisplayGameObjects>();
    Frame();
    EXPECT_EQ(display->displayIndex, 1);  // the first active child
    display->displayIndex = 5;            // as an animation would write it
    Frame();
    EXPECT_EQ(Shown(parts), (std::vector<bool>{false, false, false}));
    display->displayIndex = 1;
    Frame();
    EXPECT_EQ(Shown(parts), (std::vector<bool>{false, true, false}));
    // The method acts at once, with no frame between call and check, whereas a value written to
    // displayIndex is applied by the next frame.
    display->ChangeDisplayWithIndex(2);
    EXPECT_EQ(Shown(parts), (std::vector<bool>{false, false, true}));
    // Same-named siblings share the first one's place.
    EXPECT_EQ(DisplayGameObjects::GetIndexInParent(parts->child(1)), 0);
    // The second Door answers 0, the place of the first, but Window still answers 2: places are
    // not renumbered for the repeated name. A node without a parent answers 0.
    EXPECT_EQ(DisplayGameObjects::GetIndexInParent(parts->child(2)), 2);
    EXPECT_EQ(DisplayGameObjects::GetIndexInParent(parts), 0);
}

TEST_F(ScenePartsTest, AFrameBeyondTheListClearsThePictureAndReadsMinusOne) {
    auto* image = MakeImage("Flag", {0, 0}, {50, 50});
    auto* frames = image->node()->Add<DisplaySpriteFrames>();
    // The sprites are empty because only their identity is compared.
    for (int i = 0; i < 3; ++i) frames->displaySpriteList.push_back(std::make_shared<eng::Sprite>());
    Frame();
    EXPECT_EQ(image->sprite, frames->displaySpriteList[0]);
    frames->displayIndex = 2;
    Frame();
    EXPECT_EQ(image->sprite, frames->displaySpriteList[2]);
    frames->changeDisplayWithIndex(7);
    EXPECT_EQ(image->sprite, nullptr);
    EXPECT_FALSE(image->enabled());  // no plain box in its place
    // The index asked for, 7, is not kept: both fields read -1. Writing a valid index afterwards
    // brings back the picture and enables the image again.
    EXPECT_EQ(frames->displayIndex, -1);
    EXPECT_EQ(frames->m_currentDisplayIndex, -1);
    frames->displayIndex = 1;
    Frame();
    EXPECT_EQ(image->sprite, frames->displaySpriteList[1]);
    EXPECT_TRUE(image->enabled());
}

TEST_F(ScenePartsTest, TheEyeStaysInItsBoxAndGoesHomeWhenTheFingerLifts) {
    eng::Node* camera = eng::Node::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->Add<eng::Camera>();
    camera->SetPosition({0, 0, -10});
    eng::Node* eye = eng::Node::Create("Eye");
    // The eye starts at (1, 1), and the limits checked below, 0 to 2 on both axes, lie one unit to
    // each side of it.
    eye->SetLocalPosition({1, 1, 0});
    auto* follow = eye->Add<EyeFollowMouse>();
    Frame();
    Down({380, 500});  // far up and right, in world units
    // The limits are checked on every frame, so a brief overshoot on the way fails too. The later
    // check for more than 1.5 proves that the eye really moved towards the finger.
    for (int i = 0; i < 240; ++i) {
        Frame();
        vec3 p = eye->localPosition();
        ASSERT_LE(p.x, 2 + 1e-4f);
        ASSERT_LE(p.y, 2 + 1e-4f);
        ASSERT_GE(p.x, 0 - 1e-4f);
        ASSERT_GE(p.y, 0 - 1e-4f);
    }
    EXPECT_GT(eye->localPosition().x, 1.5f);
    EXPECT_GT(eye->localPosition().y, 1.5f);
    Up({380, 500});
    Frame(120);
    EXPECT_NEAR(glm::length(eye->localPosition() - follow->m_Pos), 0, 1e-3f);
}

TEST_F(ScenePartsTest, TheLogoBouncesOnceAndASecondTapDuringItIsNotHeard) {
    frameworktest::SoundProbe sounds;
    auto* logo = MakeImage("Logo", {0, 0}, {300, 150});
    logo->node()->Add<LogoController>();
    Frame();
    Tap({0, 0});
    // Six frames in, the logo is still enlarged, so the next tap falls within the bounce. Thirty
    // more bring the scale back to exactly 1, and a tap counts again.
    Frame(6);
    EXPECT_GT(logo->node()->localScale().x, 1);
    Tap({0, 0});  // during the bounce
    Frame(30);
    EXPECT_EQ(logo->node()->localScale(), vec3(1));
    EXPECT_EQ(std::count(sounds.asked.begin(), sounds.asked.end(), "Home/logohit"), 1);
    Tap({0, 0});  // after it: heard again
    EXPECT_EQ(std::count(sounds.asked.begin(), sounds.asked.end(), "Home/logohit"), 2);
}

}  // namespace
