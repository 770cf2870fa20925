/*
 * Plays the spoken lines of the chapter's opening, middle and finish, mostly by starting the
 * StartDialogue routine from each entry point. The number of entries left in SoundDatas() steers
 * two Skip methods: the middle story picks the chapter's next step by it, the finish decides on a
 * sound. The chapter's view starts the stories, and the middle one calls back into it through
 * LevelPageManager.
 */
#include "story/chapter1/level1_stories.h"

#include "engine/rig/skeleton.h"
#include "framework/audio/audio_manager.h"
#include "story/chapter1/level1_view.h"

namespace story::Level1 {

namespace {

// Every keyed and one-shot sound, the music left playing.
void StopSounds() {
    // The false is what spares the music.
    if (framework::AudioManager::IsInited()) framework::AudioManager::Instance()->StopAll(false);
}

GameViewController* View() {
    // Null when there is no level page; callers test for it.
    return LevelPageManager::Instance ? LevelPageManager::Instance->gameViewController.get() : nullptr;
}

}  // namespace

// ---- the opening

void LevelStartStory::Describe(eng::Type<LevelStartStory>& type) {
    type.Base<LevelStoryBase>().Field("paopao", &LevelStartStory::paopao);
}

void LevelStartStory::StartStory() {
    LevelStoryBase::StartStory();
    if (paopao) paopao->node()->Activate(true);
    StartRoutine(StartDialogue());
}

void LevelStartStory::StartAnimation() { StartRoutine(StartDialogue()); }
void LevelStartStory::ShowArmature() { StartRoutine(StartDialogue()); }

void LevelStartStory::SkipAll() {
    StopSounds();
    LevelStoryBase::SkipAll();
}

void LevelStartStory::OnStoryFinish() {
    if (finished()) return;
    StopSounds();
    LevelStoryBase::OnStoryFinish();
    eng::Destroy(node());
}

// ---- the middle

void LevelMidStory::StartStory() {
    LevelStoryBase::StartStory();
    StartRoutine(StartDialogue());
}

void LevelMidStory::StartText() {
    node()->SetLocalScale(eng::vec3(1));
    StartRoutine(StartDialogue());
}

void LevelMidStory::StartAnimation() { StartRoutine(StartDialogue()); }
void LevelMidStory::ShowArmature() { StartRoutine(StartDialogue()); }

void LevelMidStory::Skip() {
    // Stops the line being told first, so it cannot run on while the story is hidden.
    StopAllRoutines();
    if (finished()) return;
    GameViewController* view = View();
    // Three or two lines left bring back the first bar, one left leads to the magic tool, and none
    // left leads to the acupuncture tool and ends the story.
    const size_t left = SoundDatas().size();
    if (left == 0) {
        // The chapter is told while the story still stands; finishing comes after.
        if (view) view->EndOfMomStory();
        OnStoryFinish();
        return;
    }
    // It never starts its next line by itself: the chapter asks for it with StartText.
    node()->SetLocalScale(eng::vec3(0));
    if (!view) return;
    if (left == 3 || left == 2)
        view->ShowFirstBar();
    else if (left == 1)
        view->EndOfMagicStory();
}

void LevelMidStory::SkipAll() {
    StopSounds();
    LevelStoryBase::SkipAll();
}

void LevelMidStory::OnStoryFinish() {
    if (finished()) return;
    StopSounds();
    LevelStoryBase::OnStoryFinish();
    eng::Destroy(node());
}

// ---- the finish

void LevelFinishStory::Describe(eng::Type<LevelFinishStory>& type) {
    type.Base<LevelStoryBase>().Field("paopao", &LevelFinishStory::paopao);
}

void LevelFinishStory::StartStory() {
    LevelStoryBase::StartStory();
    if (paopao) paopao->node()->Activate(true);
    StartRoutine(DelayCall(0.2f, [this] { StartAnimation(); }));
}

void LevelFinishStory::StartAnimation() { ShowArmature(); }

void LevelFinishStory::ShowArmature() {
    // The first skeleton of the story runs at its own pace again.
    for (eng::Skeleton* skeleton : node()->FindAllBelow<eng::Skeleton>())
        if (skeleton->node()->activeInTree()) {
            // Only the first active skeleton is set going; the break leaves any others at their
            // pace.
            skeleton->pace = 1;
            break;
        }
    StartRoutine(StartDialogue());
}

void LevelFinishStory::Skip() {
    // A false answer means there is no next line to start.
    if (!StopForNextLine()) return;
    // Corvin sighs before he tells where it all began.
    if (SoundDatas().size() == 1) framework::AudioManager::Instance()->PlaySoundEffect("Sounds/LV1/corvin_sigh", 1, 0);
    StartRoutine(StartDialogue());
}

void LevelFinishStory::SkipAll() {
    StopSounds();
    LevelStoryBase::SkipAll();
}

}  // namespace story::Level1
