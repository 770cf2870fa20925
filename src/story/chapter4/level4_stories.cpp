/*
 * Runs the chapter's two stories; each starts its dialogue a moment after the base has started. In
 * the opening, Skip silences the current line, sets the cues that fit the size of SoundDatas() and
 * starts the dialogue again, while SkipAll leaves the rest to the base. The opening destroys its
 * node when it finishes.
 */
#include "story/chapter4/level4_stories.h"

#include "engine/rig/skeleton.h"
#include "framework/audio/audio_manager.h"
#include "story/chapter4/level4_view.h"
#include "story/chapters/level_page_manager.h"

namespace story::Level4 {

namespace {

// Every keyed and one-shot sound, the music left playing.
void StopSounds() {
    if (framework::AudioManager::IsInited()) framework::AudioManager::Instance()->StopAll(false);
}

}  // namespace

// ---- the opening

void LevelStartStory::Describe(eng::Type<LevelStartStory>& type) {
    type.Base<LevelStoryBase>().Field("paopao", &LevelStartStory::paopao);
}

void LevelStartStory::StartStory() {
    LevelStoryBase::StartStory();
    StartRoutine(DelayCall(0.2f, [this] { StartRoutine(StartDialogue()); }));
}

// A skeleton of the story runs at its own pace from now on.
void LevelStartStory::WakeSkeleton(size_t index) {
    StartRoutine(DelayCall(0.1f, [this, index] {
        // The index is tested when the delay ends, so a story with fewer skeletons just skips the
        // wake-up.
        if (index < _skAnimations.size() && _skAnimations[index]) _skAnimations[index]->pace = 1;
    }));
}

void LevelStartStory::Skip() {
    StopSounds();
    if (!StopForNextLine()) return;
    // The size is read after StopForNextLine has agreed; with 5 entries, for instance, the new
    // music starts and two splashes are set at 2.2 and 4.5.
    switch (SoundDatas().size()) {
        case 6:
            if (paopao) {
                paopao->Stop();
                paopao->Clear();
            }
            for (float at : {0.0f, 3.5f, 5.2f}) PlayEffect("Sounds/Lv1/fish_in", at);
            WakeSkeleton(1);
            break;
        case 5:
            framework::AudioManager::Instance()->PlayBgMusic("BGM/bgm_lv4_3", true);
            for (float at : {2.2f, 4.5f}) PlayEffect("Sounds/Lv1/fish_in", at);
            break;
        case 4:
            WakeSkeleton(2);
            break;
        case 1:
            PlayEffect("Sounds/Lv1/ondine", 1);
            PlayEffect("Sounds/Lv5/light", 2.5f);
            break;
        default:
            break;
    }
    StartRoutine(StartDialogue());
}

void LevelStartStory::SkipAll() {
    StopSounds();
    LevelStoryBase::SkipAll();
}

void LevelStartStory::OnStoryFinish() {
    // A story already finished returns here, so neither the base's work nor the destroying is
    // repeated.
    if (finished()) return;
    LevelStoryBase::OnStoryFinish();
    eng::Destroy(node());
}

// ---- the finish

void LevelFinishStory::Describe(eng::Type<LevelFinishStory>& type) {
    type.Base<LevelStoryBase>()
        .Field("looksFrom", &LevelFinishStory::looksFrom)
        .Field("ondine", &LevelFinishStory::ondine);
}

void LevelFinishStory::StartStory() {
    // Done before the base starts, so the story opens with the chosen looks on.
    CopyLooks(looksFrom.get(), ondine.get());
    LevelStoryBase::StartStory();
    StartRoutine(DelayCall(0.2f, [this] { StartRoutine(StartDialogue()); }));
}

}  // namespace story::Level4
