/*
 * Begins its dialogue 0.2 s after the base story starts and removes its own node when the story
 * first finishes.
 */
#include "story/pages/story_page_story.h"

namespace story::StoryPage1 {

void LevelStartStory::StartStory() {
    LevelStoryBase::StartStory();
    StartRoutine(DelayCall(0.2f, [this] { StartAnimation(); }));
}

void LevelStartStory::StartAnimation() { StartRoutine(StartDialogue()); }

void LevelStartStory::ShowArmature() { StartRoutine(StartDialogue()); }

void LevelStartStory::OnStoryFinish() {
    // Read before the base call, which may change it, so a repeated finish destroys nothing.
    bool ending = !finished();
    LevelStoryBase::OnStoryFinish();
    if (ending) eng::Destroy(node());
}

}  // namespace story::StoryPage1
