#pragma once
// What the chapters' stories share over the story base: they fall silent when they are skipped
// or end (every keyed and one-shot sound; the music plays on), the opening and middle stories go
// when they end, and their Skip asks how many lines are still to come before it plays that
// number's cues and the next line.
#include <optional>

#include "story/stories/level_story_base.h"

namespace story {

class ChapterStory : public LevelStoryBase {
public:
    static void Describe(eng::Type<ChapterStory>& type) { type.Base<LevelStoryBase>(); }

    void SkipAll() override;

protected:
    // Stops the line's routines; with no line to come the story finishes. The number of lines
    // still to come (the next one counted), or none when the story is over.
    std::optional<size_t> NextLineStarts();
    // The end of a story that goes with it: raised once, silent, and its object destroyed.
    void FinishAndGo();
    // The end of a story that stays on screen: raised once, and silent.
    void FinishAndStay();
    // The story's start, its first line a moment later, as the later chapters tell theirs.
    void StartStoryAfter(float seconds);
};

}  // namespace story
