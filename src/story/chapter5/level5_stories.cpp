#include "story/chapter5/level5_stories.h"

#include "framework/audio/audio_manager.h"
#include "story/chapters/chapter_parts.h"

namespace story::Level5 {

namespace {

void Cue(const char* path, float delay) { framework::AudioManager::Instance()->PlaySoundEffect(path, 1, delay); }

}  // namespace

void LevelStartStory::Skip() {
    if (!NextLineStarts()) return;
    // The second line: the sea wind bursts in and something smashes.
    if (SoundDatas().size() == 5) Cue("Sounds/lv1/smash", 2.2f);
    StartRoutine(StartDialogue());
}

void LevelFinishStory::Skip() {
    StopStorySounds();
    if (!NextLineStarts()) return;
    const size_t left = SoundDatas().size();
    if (left == 1) {
        // The last line: a cracker pops, the friends come in and sit down.
        Cue("Sounds/Lv1/break", 0);
        Cue("Sounds/LV2/walk", 1.3f);
        Cue("Sounds/Lv1/chair", 2.5f);
        Cue("Sounds/Lv1/chair", 3.7f);
        Cue("Sounds/LV2/walk", 4.5f);
        Cue("Sounds/LV2/walk", 6.5f);
    } else if (left == 2) {
        Cue("Sounds/Lv1/break", 5);
    }
    StartRoutine(StartDialogue());
}

}  // namespace story::Level5
