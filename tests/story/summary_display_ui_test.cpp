// The voiced summary: the opening sound, the entries timed by their voices with the strip
// moving a page each, the skip button after five seconds, and one end event only.
#include "story/summary/summary_display_ui.h"

#include <gtest/gtest.h>

#include "../framework/clip_world.h"
#include "framework/audio/audio_manager.h"
#include "framework/register.h"
#include "framework/widgets/ui_touch_scale.h"
#include "story/register.h"

using story::SummaryDisplayUI;

namespace {

class SummaryTest : public ::testing::Test {
protected:
    SummaryTest() : clips({{"Vo/2-1", 2}, {"Vo/2-2", 3}, {"Vo/2-3", 1}, {"Home/open", 1}, {"UI/typing", 0.5f}}) {
        framework::RegisterFrameworkTypes();
        story::RegisterStoryTypes();
        eng::Node* root = eng::Node::Create("Summary");
        mask = eng::Node::Create("Mask", root);
        // The mask and the text box start switched off so that the tests can see the panel switch
        // them on.
        mask->Activate(false);
        box = eng::Node::Create("TextBG", root);
        box->Add<eng::ui::Image>();
        box->Activate(false);
        strip = eng::Node::Create("Display", box);
        strip->rect();
        text = eng::Node::Create("Words", box)->Add<eng::ui::Text>();
        skip = eng::Node::Create("SkipNextBtn", root);
        skip->Add<eng::ui::Image>();
        skip->Add<framework::UITouchScale>()->clickSound.clear();
        // The panel is handed no pointers to its parts and has to find them in the tree, so the
        // nodes stand before it is added and their names matter.
        panel = root->Add<SummaryDisplayUI>();
        panel->startSoundPath = "Home/open";
        panel->soundPath = "Vo/2-";
        panel->typeSoundPath = "UI/typing";
        panel->displayStrings = {"One.", "Two.", "Three."};
        panel->OnFinished.Add(nullptr, [this] { finished.push_back(clips.Now()); });
        panel->OnSkiped.Add(nullptr, [this] { skipped.push_back(clips.Now()); });
    }
    bool Typing() const { return framework::AudioManager::Instance()->GetMusicByPath("UI/typing") != nullptr; }

    frameworktest::ClipWorld clips;
    SummaryDisplayUI* panel = nullptr;
    eng::Node *mask = nullptr, *box = nullptr, *strip = nullptr, *skip = nullptr;
    eng::ui::Text* text = nullptr;
    std::vector<double> finished, skipped;
};

TEST_F(SummaryTest, EntriesFollowTheirVoicesAndTheStripMovesAPageEach) {
    double t0 = clips.Now();
    panel->Show();
    EXPECT_TRUE(mask->activeItself());
    // The button is hidden by a scale of 0 and not by switching its node off; after a skip it is
    // the node that goes off.
    EXPECT_EQ(skip->localScale().x, 0);
    clips.RunTo(t0 + 3.4);
    EXPECT_FALSE(box->activeItself());
    clips.RunTo(t0 + 4.2);
    EXPECT_TRUE(box->activeItself());
    EXPECT_TRUE(Typing());
    EXPECT_FLOAT_EQ(strip->anchorOffset().x, -768);
    EXPECT_EQ(skip->localScale().x, 0);  // not before five seconds
    clips.RunTo(t0 + 12);
    EXPECT_NEAR(clips.StartedAt("Home/open") - t0, 0.5, 0.02);
    double first = clips.StartedAt("Vo/2-1"), second = clips.StartedAt("Vo/2-2"), third = clips.StartedAt("Vo/2-3");
    EXPECT_NEAR(first - t0, 3.5, 0.02);
    // The first voice lasts 2 seconds, and 2 + 0.8 = 2.8; the second lasts 3 and gives 3.8, the
    // third lasts 1 and gives the 1.8 before the end.
    EXPECT_NEAR(second - first, 2.8, 0.02);
    EXPECT_NEAR(third - second, 3.8, 0.02);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_NEAR(finished[0] - third, 1.8, 0.02);
    EXPECT_TRUE(skipped.empty());
    EXPECT_FALSE(Typing());
    EXPECT_EQ(text->text, "Three.");
    // One step of 768 to the left for an entry, so three entries leave the strip at -2304.
    EXPECT_FLOAT_EQ(strip->anchorOffset().x, -3 * 768);
    EXPECT_FLOAT_EQ(skip->localScale().x, 1);
}

TEST_F(SummaryTest, ASkipDuringAnEntryEndsThePanelOnce) {
    double t0 = clips.Now();
    panel->Show();
    // The second entry starts at 3.5 + 2.8 = 6.3 seconds and its voice runs to 9.3.
    clips.RunTo(t0 + 6.5);  // the second entry plays
    skip->Get<framework::UITouchScale>()->onTouchClick.Invoke();
    EXPECT_FALSE(skip->activeItself());
    ASSERT_EQ(skipped.size(), 1u);
    clips.world.Frame();
    EXPECT_FALSE(Typing());
    // A playing voice is a child of the audio manager's node named by its path, so no child of
    // that name means it was stopped.
    for (auto& c : framework::AudioManager::Instance()->node()->children()) EXPECT_NE(c->name(), "Vo/2-2");
    clips.RunTo(t0 + 15);
    EXPECT_TRUE(finished.empty());
    // -1 stands for a clip that was not started; the third would have begun at 10.1 seconds, long
    // before 15.
    EXPECT_EQ(clips.StartedAt("Vo/2-3"), -1);
    EXPECT_EQ(text->text, "Two.");  // the words being typed still come out whole
}

TEST_F(SummaryTest, ASkipAfterTheEndRaisesNothingMore) {
    panel->Show();
    // The end comes at 11.9 seconds, so the skip below finds a panel that is done.
    clips.Run(13);
    ASSERT_EQ(finished.size(), 1u);
    panel->Skip();
    EXPECT_TRUE(skipped.empty());
}

TEST_F(SummaryTest, AMissingVoiceShowsItsWordsAtOnceAndMovesOn) {
    panel->displayStrings = {"One.", "Two.", "Three.", "Four."};  // no Vo/2-4
    panel->Show();
    clips.Run(12);  // the fourth entry began at 11.9 s
    EXPECT_EQ(text->text, "Four.");
    EXPECT_TRUE(finished.empty());
    // Without a voice the entry has just its 0.8 seconds: 11.9 + 0.8 = 12.7, which lies between
    // the checks at 12 and 12.75.
    clips.Run(0.75);
    EXPECT_EQ(finished.size(), 1u);
}

TEST_F(SummaryTest, NobodyListeningPlaysNoEntries) {
    // The skip listener stays, so it is the lack of an end listener alone that keeps the entries
    // from starting; the first would have been due at 3.5 seconds.
    panel->OnFinished.RemoveAllListeners();
    panel->Show();
    clips.Run(8);
    EXPECT_EQ(clips.StartedAt("Vo/2-1"), -1);
    EXPECT_FALSE(Typing());
}

}  // namespace
