// The story board: its background from the streaming folder, its sound as a keyed sound, and
// its own close when the sound has had its time, or earlier by hand.
#include "story/pages/story_board_popup.h"

#include <gtest/gtest.h>

#include "../framework/popup_fixture.h"
#include "framework/audio/audio_manager.h"
#include "story/register.h"

using story::StoryBoardPopup;

namespace {

// Shows a story board over a small set of made-up files and follows it by its sounds: the board's
// own sound marks when it is up, and the closing sound counts how often it closed. The sound index
// gives Vo/board five seconds, longer than the times handed to ShowStoyBoard, so a sound that
// stops earlier was stopped by the close. The boards are held through eng::Ref, which turns empty
// once the popup is gone.
class StoryBoardTest : public popuptest::PopupFixture {
protected:
    StoryBoardTest()
        : PopupFixture({{"StoryBoardPopup", R"(
name: StoryBoardPopup
StoryBoardPopup: {bg: Content/Picture, txtInfo: Content/Words, container: Content}
children:
  - name: Content
    children:
      - {name: Picture, RawImage: {}}
      - {name: Words, RawImage: {}}
)"},
                        {"BlockLayer2", "name: BlockLayer2\nBlockLayer: {}\n"},
                        {"streaming/story/board.png", "4 2"},
                        {"streaming/story/words.png", "2 1"},
                        {"Vo/board.wav", "RIFF"},
                        {"./sound.index",
                         "UI/pop_up_open.wav\t0.3\nUI/pop_up_close.wav\t0.3\nUI/button_common.wav\t0.3\n"
                         "Vo/board.wav\t5\n"}}) {
        story::RegisterStoryTypes();
    }
    bool Sounding() const { return framework::AudioManager::Instance()->GetMusicByPath("Vo/board") != nullptr; }
};

TEST_F(StoryBoardTest, ShowsItsPictureAndClosesWhenItsSoundHasHadItsTime) {
    eng::Ref<StoryBoardPopup> board =
        StoryBoardPopup::ShowStoyBoard("story/board.png", "story/words.png", "Vo/board", 2);
    ASSERT_TRUE(board);
    Until([&] { return At("Vo/board") >= 0; });
    double shown = At("Vo/board");
    ASSERT_GE(shown, 0);
    ASSERT_TRUE(board->bg->texture);
    EXPECT_EQ(board->bg->texture->width(), 4);
    EXPECT_TRUE(Sounding());
    // With a time of 2 and a sound of 5 seconds, an end about 2 seconds after the start can't be
    // the sound running out.
    double closed = Now() + Until([&] { return !Sounding(); });  // Close stops the sound
    EXPECT_NEAR(closed - shown, 2, 0.05);
    Seconds(2.5f);
    EXPECT_EQ(Count("UI/pop_up_close"), 1);
    EXPECT_FALSE(board);
}

TEST_F(StoryBoardTest, ClosingEarlyDropsTheTimedCloseAndStopsTheSound) {
    eng::Ref<StoryBoardPopup> board =
        StoryBoardPopup::ShowStoyBoard("story/board.png", "story/words.png", "Vo/board", 3);
    Until([&] { return At("Vo/board") >= 0; });
    Seconds(0.5f);
    board->Close();
    // Close has to drop the timed call itself, in the same step, before a frame has passed.
    EXPECT_FALSE(board->IsCallPending("Close"));
    Seconds(0.1f);
    EXPECT_FALSE(Sounding());
    Seconds(1);
    EXPECT_EQ(Count("UI/pop_up_close"), 1);
    // About 5.6 seconds have gone by after this, well past the 3 at which the timed close was due;
    // a call left over would have had its chance to sound a second time.
    Seconds(4);
    EXPECT_EQ(Count("UI/pop_up_close"), 1);
}

}  // namespace
