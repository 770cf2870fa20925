// The subtitle bar: pages typed over their share of the time, the head sliding in from the
// line's side, the next button, and a second page left over by a hidden subtitle.
#include "story/subtitle/bottom_text.h"

#include <gtest/gtest.h>

#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "framework/bus/messenger.h"
#include "framework/register.h"
#include "story/register.h"

using story::BottomText;

namespace {

// A bar built by hand from bare nodes in its own world, with no scene or template. Tests call
// Mark, act on the bar, then step the world with At and read the text, positions and scales
// directly.
class BottomTextTest : public ::testing::Test {
protected:
    BottomTextTest() {
        framework::RegisterFrameworkTypes();
        story::RegisterStoryTypes();
        eng::tween::Install(world);
        eng::Node* root = eng::Node::Create("Bar");
        root->rect();
        bubble = eng::Node::Create("Bubble", root)->Add<eng::ui::Image>();
        head = eng::Node::Create("Head", root)->Add<eng::ui::Image>();
        text = eng::Node::Create("Text", root)->Add<eng::ui::Text>();
        eng::Node* nextNode = eng::Node::Create("Next", root);
        next = nextNode->Add<eng::ui::Image>();
        auto* touch = nextNode->Add<framework::UITouchScale>();
        touch->clickSound.clear();
        bar = root->Add<BottomText>();
        // The parts are wired after Add but before the first Frame, because
        // StartsHiddenBelowWithTheHeadOutAndTheNextButtonAtZero reads the places and the colour
        // they have after that frame.
        bar->bottomText = text;
        bar->bgImage = bubble;
        bar->headIcon = head;
        bar->btnNext = touch;
        world.Frame();  // the bar's first frame
        framework::Messenger::AddListener(BottomText::EVENT_SKIP_TEXT,
                                          framework::Listener<>(this, "skip", [this] { heard.push_back("skip"); }));
        bar->OnNextClick.Add(nullptr, [this] { heard.push_back("next"); });
    }
    // The messenger is static and outlives the fixture, while the listener above captures this;
    // without the cleanup a later test's event would call into a destroyed object.
    ~BottomTextTest() override { framework::Messenger::Cleanup(); }
    // Runs to that many seconds after the last Mark.
    void At(float seconds) {
        while (world.time().time < mark + seconds - 1e-6) world.Frame();
    }
    // Later At calls count from here and not from one another, so a time already passed runs no
    // frame. Call it right before the action being timed.
    void Mark() { mark = world.time().time; }
    static std::string Letters(int n, char c = 'a') { return std::string(static_cast<size_t>(n), c); }
    float HeadX() const { return head->node()->anchorOffset().x; }
    float BarY() const { return bar->node()->anchorOffset().y; }

    eng::World world;
    BottomText* bar = nullptr;
    eng::ui::Image* bubble = nullptr;
    eng::ui::Image* head = nullptr;
    eng::ui::Image* next = nullptr;
    eng::ui::Text* text = nullptr;
    // The bus event and the click event share one list so that a test can check their order as
    // well as their arrival.
    std::vector<std::string> heard;
    double mark = 0;
};

TEST_F(BottomTextTest, StartsHiddenBelowWithTheHeadOutAndTheNextButtonAtZero) {
    // The bar rests at -250 when hidden and at 50 when shown. The head waits at -470 and stops at
    // -150 on the right side; on the left the same two places are 470 and 150.
    EXPECT_EQ(BarY(), -250);
    EXPECT_EQ(HeadX(), -470);
    EXPECT_EQ(next->node()->localScale().x, 0);
    EXPECT_EQ(text->color, eng::Color(96 / 255.0f, 27 / 255.0f, 15 / 255.0f, 1));
}

TEST_F(BottomTextTest, OnePageIsTypedFromAFifthOfASecondOverItsTime) {
    std::string words = Letters(100);
    Mark();
    bar->ShowText(words, 3, true);
    At(0.19f);
    EXPECT_EQ(text->text, "");
    At(0.3f);
    EXPECT_EQ(BarY(), 50);
    // Typing runs from 0.2 s to 3.2 s, so 1.7 s is halfway and 50 of the 100 letters are due; the
    // margin of 2 allows for whole frames.
    At(1.7f);
    EXPECT_NEAR(static_cast<int>(text->text.size()), 50, 2);
    At(3.21f);
    EXPECT_EQ(text->text, words);
    EXPECT_EQ(HeadX(), -150);
    EXPECT_EQ(bubble->node()->localScale().x, 1);
}

TEST_F(BottomTextTest, ALongSubtitleTakesTwoPagesAtOnePace) {
    // A page holds 130 letters and the 4 s are shared by length: 4 * 130 / 200 = 2.6 s for the
    // first page and 1.4 s for the second. With 0.2 s before each, the first ends at 2.8 s and the
    // second at 4.4 s.
    std::string words = Letters(130, 'a') + Letters(70, 'b');
    Mark();
    bar->ShowText(words, 4, true);
    At(2.79f);
    EXPECT_LT(text->text.size(), 130u);
    At(2.81f);
    EXPECT_EQ(text->text, "");  // the second page starts from nothing
    EXPECT_EQ(HeadX(), -470);   // and the head comes in again
    At(2.81f + 0.2f + 0.7f);
    EXPECT_NEAR(static_cast<int>(text->text.size()), 35, 2);
    EXPECT_EQ(text->text[0], 'b');
    At(4.42f);
    EXPECT_EQ(text->text, Letters(70, 'b'));
}

TEST_F(BottomTextTest, BeyondTwoPagesNothingShows) {
    Mark();
    bar->ShowText(Letters(130, 'a') + Letters(130, 'b') + "cut", 5.2f, true);
    // The 5.2 s and two starts of 0.2 s are over by 5.6 s, so a third page would have replaced the
    // b's by now.
    At(6);
    EXPECT_EQ(text->text, Letters(130, 'b'));
}

TEST_F(BottomTextTest, TheLeftSideMirrorsTheBubbleAndKeepsToItsSide) {
    Mark();
    bar->ShowText("Hello there", 1, false);
    // Checked before any frame has run: ShowText mirrors the bubble and moves the head across at
    // once, and only the slide inwards takes time.
    EXPECT_EQ(bubble->node()->localScale().x, -1);
    EXPECT_EQ(HeadX(), 470);
    At(1.2f);
    EXPECT_EQ(HeadX(), 150);
    bar->HideText();
    Mark();
    At(0.3f);
    EXPECT_EQ(HeadX(), 470);
    EXPECT_EQ(BarY(), -250);
    EXPECT_EQ(text->text, "");
    // The event carries words and seconds but no side, so the bar has to keep the left side from
    // the last ShowText.
    framework::Messenger::DispatchEvent(BottomText::EVENT_SHOW_TIMELINE_TEXT, std::string("By the bus"), 1.0f);
    EXPECT_EQ(bubble->node()->localScale().x, -1);
    EXPECT_EQ(HeadX(), 470);
}

TEST_F(BottomTextTest, NextWhileTypingStopsTheWordsHidesTheBarThenSkipsThenTellsTheStories) {
    Mark();
    bar->ShowText(Letters(100), 3, true);
    bar->ShowNext();
    EXPECT_TRUE(next->takesTouches);
    At(1);
    std::string typed = text->text;
    // Some letters must be out already, or the empty text checked at the end would not show that
    // the press cleared it.
    ASSERT_FALSE(typed.empty());
    bar->btnNext->onTouchClick.Invoke();
    EXPECT_FALSE(next->takesTouches);
    // No frame has run since the press, so the button vanishes at once, while the bar needs time
    // to slide down.
    EXPECT_EQ(next->node()->localScale().x, 0);
    EXPECT_EQ(heard, (std::vector<std::string>{"skip", "next"}));
    Mark();
    At(0.25f);
    EXPECT_EQ(BarY(), -250);
    EXPECT_EQ(text->text, "");
}

TEST_F(BottomTextTest, AutoShowNextMakesTheButtonClickableBeforeItPopsIn) {
    bar->autoShowNext = true;
    Mark();
    bar->ShowText("Short", 1, true);
    At(1.25f);
    EXPECT_TRUE(next->takesTouches);
    EXPECT_EQ(next->node()->localScale().x, 0);
    // Typing ends at 1.2 s, the button waits another 0.5 s at zero, and 0.75 s into its growth it
    // is at half size.
    At(1.2f + 0.5f + 0.75f);
    EXPECT_FLOAT_EQ(next->node()->localScale().x, 0.5f);
}

// A subtitle hidden during its first page leaves its second page waiting; the next subtitle
// that comes by the bus must not be followed by it.
TEST_F(BottomTextTest, ASubtitleByTheBusDropsAStaleSecondPage) {
    Mark();
    // At this pace the first page would be typed until 2.8 s, so hiding at 1 s leaves the last 70
    // letters unshown.
    bar->ShowText(Letters(200, 's'), 4, true);
    At(1);
    bar->HideText();
    Mark();
    framework::Messenger::DispatchEvent(BottomText::EVENT_SHOW_TIMELINE_TEXT, std::string("Fresh words"), 1.0f);
    // The fresh words are complete at 1.2 s; waiting until 3 s gives a leftover page ample time to
    // replace them.
    At(3);
    EXPECT_EQ(text->text, "Fresh words");
}

}  // namespace
