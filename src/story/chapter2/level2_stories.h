#pragma once
// Chapter 2's three stories. The opening tells, behind the caption "20 years ago", how young
// Ondine's trick raised a storm and her spell sealed her in; its cues play by the number of
// lines still to come, and it goes when it ends. The middle meets Ondine behind the seal; it
// hides before its last line and hands the bar back, and the end of the potion step plays that
// line. The finish lets Ondine out and sends her and Tessa off together.
#include "story/stories/chapter_story.h"

namespace story::Level2 {

class LevelStartStory final : public ChapterStory {
public:
    static void Describe(eng::Type<LevelStartStory>& type) { type.Base<ChapterStory>(); }

    void StartStory() override;
    void Skip() override;

protected:
    void OnStoryFinish() override { FinishAndGo(); }
};

class LevelMidStory final : public ChapterStory {
public:
    static void Describe(eng::Type<LevelMidStory>& type) { type.Base<ChapterStory>(); }

    void StartStory() override;
    void Skip() override;
    // The last line, at the end of the potion step: it shows again a moment after it starts.
    void StartText();

protected:
    void OnStoryFinish() override { FinishAndGo(); }
};

class LevelFinishStory final : public ChapterStory {
public:
    static void Describe(eng::Type<LevelFinishStory>& type) { type.Base<ChapterStory>(); }

    void StartStory() override;
    void Skip() override;
};

}  // namespace story::Level2
