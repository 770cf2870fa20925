/*
 * Plays the opening and the finish as a chain of lines: StartStory begins the first after a short
 * wait, and a Skip stops what is running, sets off the cues of the coming line and starts it. Both
 * stories choose cues by SoundDatas().size(); the first line, when StartStory's routine begins it,
 * does not pass through that switch. At zero, Skip hands over to OnStoryFinish, which does nothing
 * once the story is finished.
 */
#include "story/chapter3/level3_stories.h"

#include "framework/audio/audio_manager.h"
#include "story/chapter3/level3_view.h"

namespace story::Level3 {

namespace {

framework::AudioManager* Audio() { return framework::AudioManager::Instance(); }

// The delay goes to the audio manager and is not waited in a routine here, so a story's
// StopAllRoutines does not reach a sound already asked for.
void Effect(const std::string& path, float delay = 0) { Audio()->PlaySoundEffect(path, 1, delay); }

// Every keyed and one-shot sound, the music left playing.
void StopSounds() {
    if (framework::AudioManager::IsInited()) Audio()->StopAll(false);
}

}  // namespace

// ---- the opening

void LevelStartStory::StartStory() {
    LevelStoryBase::StartStory();
    // A routine of the story, so a Skip within these 0.2 s cancels it and no second dialogue
    // starts beside the one Skip begins.
    StartRoutine(DelayCall(0.2f, [this] { StartAnimation(); }));
}

void LevelStartStory::StartAnimation() { StartRoutine(StartDialogue()); }
void LevelStartStory::ShowArmature() { StartRoutine(StartDialogue()); }

// The cues belong to the line that comes next, told by the lines still to start.
void LevelStartStory::Skip() {
    StopAllRoutines();
    if (finished()) return;
    // Counts run from the end: one more line appended to the story would move the door sound of
    // case 1 onto that new line, and shift the other cues likewise.
    switch (SoundDatas().size()) {
        case 0:
            OnStoryFinish();
            return;
        case 12:  // Ondine's wand: the legs
            Effect("Magic/star3", 1.7f);
            Effect("Magic/magic_light");
            Effect("sounds/Lv2/walk", 6);
            break;
        case 11:  // the first steps on the sand
            Audio()->PlayBgMusic("BGM/lv3_2_bgm", true);
            Effect("sounds/Lv2/walk", 2);
            Effect("sounds/Lv2/walk", 4);
            break;
        case 8:
            Effect("sounds/Lv2/walk", 4);
            break;
        case 7:  // at the school
            Audio()->PlayBgMusic("BGM/lv3_1_bgm", true);
            Effect("sounds/Lv2/walk", 2);
            break;
        case 1:  // the classroom door
            Effect("Sounds/lv2/open", 5.5f);
            break;
        default:
            break;
    }
    StartRoutine(StartDialogue());
}

void LevelStartStory::OnStoryFinish() {
    if (finished()) return;
    // Before the base call, so that a sound started during that call is not cut off. The node is
    // destroyed last, as the base still works on it.
    StopSounds();
    LevelStoryBase::OnStoryFinish();
    eng::Destroy(node());
}

// ---- the finish

void LevelFinishStory::StartStory() {
    LevelStoryBase::StartStory();
    StartRoutine(DelayCall(0.2f, [this] { StartAnimation(); }));
}

void LevelFinishStory::StartAnimation() { StartRoutine(StartDialogue()); }
void LevelFinishStory::ShowArmature() { StartRoutine(StartDialogue()); }

// A routine of the story: the next skip, which stops them, cancels a flash still to come.
eng::Routine LevelFinishStory::WandFlash() {
    co_await eng::Wait(1.7f);
    // Looked up after the wait, so a page that went away in those 1.7 s is found null here.
    auto& page = LevelPageManager::Instance;
    if (GameViewController* view = page ? page->gameViewController.get() : nullptr)
        if (view->pars.size() > 3 && view->pars[3]) view->pars[3]->Play();
    Effect("Sounds/LV3/wand5");
}

void LevelFinishStory::Skip() {
    StopAllRoutines();
    if (finished()) return;
    switch (SoundDatas().size()) {
        case 0:
            OnStoryFinish();
            return;
        case 12:
            Effect("Sounds/LV3/wand", 3.8f);
            // Has to follow the StopAllRoutines above, which would otherwise cancel this flash
            // too.
            StartRoutine(WandFlash());
            break;
        case 11:
            Effect("Sounds/LV3/wand1", 5);
            Effect("Sounds/LV3/wand3", 9);
            Effect("Sounds/LV3/wand6", 10);
            break;
        case 10:
            for (float at : {0.f, 2.f, 4.f}) Effect("Sounds/LV3/wand7", at);
            break;
        case 9:
            Effect("Sounds/LV3/wand2", 2.8f);
            Effect("Sounds/LV3/wand3", 5.6f);
            break;
        default:
            break;
    }
    StartRoutine(StartDialogue());
}

void LevelFinishStory::OnStoryFinish() {
    if (finished()) return;
    StopSounds();
    LevelStoryBase::OnStoryFinish();
}

}  // namespace story::Level3
