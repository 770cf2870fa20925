#pragma once
// What the stories of the chapters do alike, on the story base: the first line 0.2 s after the
// story starts, every keyed and one-shot sound stopped (the music plays on) when the story is
// skipped or ends, and an opening that goes when it has ended. A chapter's story adds only its
// own cues, in Skip.
#include "story/stories/level_story_base.h"

namespace story {

class ChapterStory : public LevelStoryBase {
public:
    static void Describe(eng::Type<ChapterStory>& type) { type.Base<LevelStoryBase>(); }

    void StartStory() override;
    void SkipAll() override;
    void StartAnimation() { StartRoutine(StartDialogue()); }
    void ShowArmature() { StartRoutine(StartDialogue()); }

    static void StopSounds();

protected:
    // Stops the sounds; the story's object goes too when `destroyAtEnd` says so.
    void OnStoryFinish() override;
    // The line's number from the end when the child moves on, for the cues a chapter plays then:
    // 0 ends the story (true is returned and nothing more is to be done).
    bool FinishedWhenNoneLeft();
    bool destroyAtEnd = true;
};

}  // namespace story
