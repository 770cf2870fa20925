/*
 * Wraps the base story's skip and finish so that sounds stop before OnStoryEnd is raised, leaving
 * alone whatever sound a listener starts then.
 */
#include "story/stories/chapter_story.h"

#include "story/chapters/chapter_parts.h"

namespace story {

void ChapterStory::SkipAll() {
    StopStorySounds();
    LevelStoryBase::SkipAll();
}

std::optional<size_t> ChapterStory::NextLineStarts() {
    StopAllRoutines();
    if (finished()) return std::nullopt;
    if (SoundDatas().empty()) {
        OnStoryFinish();
        return std::nullopt;
    }
    // Nothing is taken off the queue here: with three lines waiting it returns 3, and a later
    // StartDialogue takes the first.
    return SoundDatas().size();
}

void ChapterStory::FinishAndGo() {
    if (finished()) return;
    StopStorySounds();
    LevelStoryBase::OnStoryFinish();
    eng::Destroy(node());
}

void ChapterStory::FinishAndStay() {
    if (finished()) return;
    StopStorySounds();
    LevelStoryBase::OnStoryFinish();
}

void ChapterStory::StartStoryAfter(float seconds) {
    LevelStoryBase::StartStory();
    StartRoutine(DelayCall(seconds, [this] { StartRoutine(StartDialogue()); }));
}

}  // namespace story
