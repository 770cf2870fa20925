// The talk bubbles: who enters when, a speaker who goes on, the next button's one call, and
// every show taking the clicks again.
#include "story/talk/talk_ui_controller.h"

#include "../framework/popup_fixture.h"
#include "engine/ui/image.h"
#include "story/register.h"

namespace {

using story::TalkUIController;

// Builds the talk panel from bare nodes and drives it as a dialogue would: show a speaker, offer
// the next button, click, hide. The positions and scales are read right after a call, to see where
// a part enters from, and again once time has run, to see where it settles. The opening and
// closing sounds are counted to tell a real entrance from a speaker who merely goes on.
class TalkTest : public popuptest::PopupFixture {
protected:
    TalkTest() : PopupFixture({{"streaming/talk/crab.png", "40 30"}, {"streaming/talk/fish.png", "20 20"}}) {
        story::RegisterStoryTypes();
        eng::Node* root = eng::Node::Create("Talk", canvas);
        auto part = [&](const char* name, bool withPicture = false) {
            eng::Node* n = eng::Node::Create(name, root);
            n->SetSizeOffset({100, 100});
            // The picture has to be the first child of its bubble, as the tests reach it through
            // child(0).
            if (withPicture) eng::Node::Create("Picture", n)->Add<eng::ui::Image>();
            return n;
        };
        eng::Node *leftBg = part("LeftBg", true), *rightTxt = part("RightTxt"), *leftIcon = part("LeftIcon");
        eng::Node *rightBg = part("RightBg", true), *leftTxt = part("LeftTxt"), *rightIcon = part("RightIcon");
        eng::Node* next = part("Next");
        // A size other than 1 shows that the button comes back to the scale it was given: the
        // controller keeps 0.8 in m_btnNextSc when it wakes, and ShowNextBtn brings the button to
        // that.
        next->SetLocalScale(eng::vec3(0.8f));
        // Filled in before it wakes, as a template would.
        root->Activate(false);
        talk = root->Add<TalkUIController>();
        talk->leftBg = leftBg;
        talk->rightTxt = rightTxt;
        talk->leftIcon = leftIcon;
        talk->rightBg = rightBg;
        talk->leftTxt = leftTxt;
        talk->rightIcon = rightIcon;
        talk->btnNext = next;
        root->Activate(true);
    }
    TalkUIController* talk = nullptr;
};

TEST_F(TalkTest, ASpeakerWhoGoesOnKeepsTheBubbleAndOnlyANewOneEnters) {
    EXPECT_EQ(talk->m_btnNextSc, 0.8f);
    EXPECT_FALSE(talk->leftBg->activeItself());
    talk->ShowLeft("talk/crab.png", "", true);
    // Read before a frame has passed, these are the places the parts enter from; the text then
    // slides from 600 to 307 and the icon from -480 to -238.
    EXPECT_EQ(talk->rightTxt->anchorOffset().x, 600);
    EXPECT_EQ(talk->leftIcon->anchorOffset().x, -480);
    Seconds(1);
    EXPECT_EQ(talk->leftBg->localScale(), eng::vec3(1));
    EXPECT_EQ(talk->rightTxt->anchorOffset().x, 307);
    EXPECT_EQ(talk->leftIcon->anchorOffset().x, -238);
    EXPECT_EQ(talk->leftBg->child(0)->Get<eng::ui::Image>()->nativeSize(), eng::vec2(40, 30));
    talk->ShowLeft("talk/fish.png", "", true);
    EXPECT_EQ(talk->leftBg->localScale(), eng::vec3(1));  // no reset
    Seconds(1);
    // Two shows but one opening sound, because the second had the same speaker; just the picture
    // changed, from 40 by 30 to 20 by 20.
    EXPECT_EQ(Count("UI/pop_up_open"), 1);
    EXPECT_EQ(talk->leftBg->child(0)->Get<eng::ui::Image>()->nativeSize(), eng::vec2(20, 20));

    talk->ShowRight("talk/crab.png", "", false);
    EXPECT_FALSE(talk->leftBg->activeItself());  // the left speaker goes at once
    // The last argument decides whether the icon is shown; it was true for the left speaker and is
    // false here.
    EXPECT_FALSE(talk->rightIcon->activeItself());
    EXPECT_EQ(talk->leftTxt->anchorOffset().x, -600);
    Seconds(1);
    EXPECT_EQ(talk->rightBg->localScale(), eng::vec3(-1, 1, 1));  // mirrored
    EXPECT_EQ(talk->leftTxt->anchorOffset().x, -307);
    EXPECT_EQ(Count("UI/pop_up_open"), 2);
}

// After a next click the same speaker may go on; the button works again then.
TEST_F(TalkTest, TheNextButtonCallsOnceAndEveryShowTakesClicksAgain) {
    int calls = 0;
    talk->ShowLeft("talk/crab.png", "", false);
    talk->onNext = [&] { ++calls; };
    talk->ShowNextBtn();
    Seconds(0.6f);
    EXPECT_NEAR(talk->btnNext->localScale().x, 0.8f, 0.05f);
    talk->OnClickNext();
    // The first click has already switched the button off and used up the call, so a double tap
    // can't move the talk on twice.
    talk->OnClickNext();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(talk->btnNext->activeItself());
    talk->ShowLeft("talk/fish.png", "", false);
    talk->onNext = [&] { ++calls; };
    talk->ShowNextBtn();
    // No time passes between showing the button and this click, so the click has to count from the
    // first moment.
    talk->OnClickNext();
    EXPECT_EQ(calls, 2);
}

TEST_F(TalkTest, HideSlidesThePanelsAwayAndFoldsTheBubbles) {
    talk->ShowLeft("talk/crab.png", "", true);
    Seconds(1);
    talk->Hide();
    // The controller is disabled at once, yet the slide and the fold checked below still run to
    // their end, so they must not depend on its own updates.
    EXPECT_FALSE(talk->enabled());
    Seconds(0.6f);
    EXPECT_FALSE(talk->rightTxt->activeItself());
    EXPECT_FALSE(talk->leftIcon->activeItself());
    EXPECT_TRUE(talk->leftBg->activeItself());  // folded, but there
    EXPECT_EQ(talk->leftBg->localScale(), eng::vec3(0));
    EXPECT_EQ(Count("UI/pop_up_close"), 1);
    // With no current speaker left, the next show has nobody to go on from.
    EXPECT_EQ(talk->m_currPersion, TalkUIController::Person::None);
}

}  // namespace
