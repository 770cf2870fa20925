#pragma once
// Chapter 5's two stories. The opening is told over the windswept house and goes when it ends;
// the finish, the dinner itself, stays on screen until the chapter goes back to the map. Each
// adds the sounds of its shots when the child moves on: the crash of the wind in the opening,
// the friends arriving and sitting down in the finish.
#include "story/stories/chapter_story.h"

namespace story::Level5 {

class LevelStartStory final : public ChapterStory {
public:
    static void Describe(eng::Type<LevelStartStory>& type) { type.Base<ChapterStory>(); }
    void StartStory() override { StartStoryAfter(0.2f); }
    void Skip() override;

protected:
    void OnStoryFinish() override { FinishAndGo(); }
};

class LevelFinishStory final : public ChapterStory {
public:
    static void Describe(eng::Type<LevelFinishStory>& type) { type.Base<ChapterStory>(); }
    void StartStory() override { StartStoryAfter(0.2f); }
    void Skip() override;

protected:
    void OnStoryFinish() override { FinishAndStay(); }
};

}  // namespace story::Level5
