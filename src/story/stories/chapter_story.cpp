#include "story/stories/chapter_story.h"

#include "framework/audio/audio_manager.h"

namespace story {

void ChapterStory::StopSounds() {
    if (framework::AudioManager::IsInited()) framework::AudioManager::Instance()->StopAll(false);
}

void ChapterStory::StartStory() {
    LevelStoryBase::StartStory();
    StartRoutine(DelayCall(0.2f, [this] { StartAnimation(); }));
}

void ChapterStory::SkipAll() {
    StopSounds();
    LevelStoryBase::SkipAll();
}

void ChapterStory::OnStoryFinish() {
    if (finished()) return;
    StopSounds();
    LevelStoryBase::OnStoryFinish();
    if (destroyAtEnd) eng::Destroy(node());
}

bool ChapterStory::FinishedWhenNoneLeft() {
    StopAllRoutines();
    if (finished()) return true;
    if (!SoundDatas().empty()) return false;
    OnStoryFinish();
    return true;
}

}  // namespace story
