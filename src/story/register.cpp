// The components of the story layer, by the names scenes and templates use. One line a type.
#include "story/register.h"

#include "engine/scene/type.h"
#include "story/chapter1/level1_stories.h"
#include "story/chapter1/level1_view.h"
#include "story/chapter2/level2_stories.h"
#include "story/chapter2/level2_view.h"
#include "story/chapter3/level3_seats.h"
#include "story/chapter3/level3_stories.h"
#include "story/chapter3/level3_view.h"
#include "story/chapters/level_page_manager.h"
#include "story/pages/story_board_popup.h"
#include "story/pages/story_page.h"
#include "story/pages/story_page_story.h"
#include "story/script/sound_timeline_player.h"
#include "story/stories/level_story_base.h"
#include "story/subtitle/bottom_text.h"
#include "story/summary/summary_display_ui.h"
#include "story/talk/talk_ui_controller.h"

namespace story {

// The strings are what scene and template data refer to, not the C++ names. A class can be renamed
// freely here, while a changed string cuts off the data that uses the old one.
void RegisterStoryTypes() {
    auto& types = eng::TypeRegistry::Instance();
    // The first name stands for the whole list: once it is known, a further call adds nothing. Its
    // type therefore has to stay in this list.
    if (types.Find("SoundTimeLinePlayer")) return;
    types.Add<SoundTimeLinePlayer>("SoundTimeLinePlayer");
    types.Add<BottomText>("BottomText");
    types.Add<SummaryDisplayUI>("SummaryDisplayUI");
    types.Add<TalkUIController>("TalkUIController");
    types.Add<StoryPageManager>("StoryPageManager");
    types.Add<StoryUIController>("StoryUIController");
    types.Add<StoryBoardPopup>("StoryBoardPopup");
    // LevelStartStory exists in several namespaces, so the prefix keeps this one apart from those
    // of the chapters.
    types.Add<StoryPage1::LevelStartStory>("StoryPage1.LevelStartStory");
    // From here on the chapters reuse the same class names, such as LevelPageManager and
    // GameUIController. The chapter in front of the dot makes each entry distinct, and the string
    // must name the same chapter as the type beside it.
    types.Add<Level1::LevelPageManager>("Level1.LevelPageManager");
    types.Add<Level1::GameUIController>("Level1.GameUIController");
    types.Add<Level1::GameViewController>("Level1.GameViewController");
    types.Add<Level1::LevelStartStory>("Level1.LevelStartStory");
    types.Add<Level1::LevelMidStory>("Level1.LevelMidStory");
    types.Add<Level1::LevelFinishStory>("Level1.LevelFinishStory");
    types.Add<Level2::LevelPageManager>("Level2.LevelPageManager");
    types.Add<Level2::GameUIController>("Level2.GameUIController");
    types.Add<Level2::GameViewController>("Level2.GameViewController");
    types.Add<Level2::LevelStartStory>("Level2.LevelStartStory");
    types.Add<Level2::LevelMidStory>("Level2.LevelMidStory");
    types.Add<Level2::LevelFinishStory>("Level2.LevelFinishStory");
    types.Add<Level3::LevelPageManager>("Level3.LevelPageManager");
    types.Add<Level3::GameUIController>("Level3.GameUIController");
    types.Add<Level3::GameViewController>("Level3.GameViewController");
    types.Add<Level3::LevelStartStory>("Level3.LevelStartStory");
    types.Add<Level3::LevelFinishStory>("Level3.LevelFinishStory");
    // These four live in the Level3 namespace but are registered without a prefix, so no other
    // type may take the bare names.
    types.Add<Level3::MoveToSeat>("MoveToSeat");
    types.Add<Level3::BlockInfo>("BlockInfo");
    types.Add<Level3::FindSeat>("FindSeat");
    types.Add<Level3::RoadInfo>("RoadInfo");
    // Chapters 4 and 5 enter only a page manager and a UI controller here; they have no view or
    // story entries in this list.
    types.Add<Level4::LevelPageManager>("Level4.LevelPageManager");
    types.Add<Level4::GameUIController>("Level4.GameUIController");
    types.Add<Level5::LevelPageManager>("Level5.LevelPageManager");
    types.Add<Level5::GameUIController>("Level5.GameUIController");
}

}  // namespace story
