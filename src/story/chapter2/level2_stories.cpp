#include "story/chapter2/level2_stories.h"

#include "engine/rig/skeleton.h"
#include "story/chapter2/level2_view.h"
#include "story/chapters/chapter_parts.h"

namespace story::Level2 {

namespace {

GameViewController* View() {
    return LevelPageManager::Instance ? LevelPageManager::Instance->gameViewController.get() : nullptr;
}

struct Cue {
    const char* path;
    float delay;
    float volume = 1;
};

void PlayCues(std::initializer_list<Cue> cues) {
    for (const Cue& cue : cues) PlayEffect(cue.path, cue.delay, cue.volume);
}

}  // namespace

// ---- the opening

void LevelStartStory::StartStory() {
    LevelStoryBase::StartStory();
    StartRoutine(StartDialogue());
}

// The cues go by the lines still to come, the one about to start counted: the trick and the
// thunder, the storm and the falling rocks, the spell that goes dark.
void LevelStartStory::Skip() {
    const auto left = NextLineStarts();
    if (!left) return;
    if (*left == 5)
        PlayCues({{"Sounds/LV1/Ondine_trick", 2},
                  {"Sounds/LV1/m8", 2.5f},
                  {"Sounds/LV3/wand7", 4.2f},
                  {"Sounds/LV4/thunder", 6.4f}});
    else if (*left == 4)
        PlayCues({{"Sounds/LV3/wand1", 0},
                  {"Sounds/LV4/thunder", 3.9f},
                  {"Sounds/LV1/stone_fall", 6.4f},
                  {"Sounds/LV1/stone_fall", 6.5f, 0.8f},
                  {"Sounds/LV1/stone_fall", 7.2f, 0.5f}});
    else if (*left == 3)
        PlayCues({{"Sounds/LV1/dark_magic", 3}});
    StartRoutine(StartDialogue());
}

// ---- the middle

void LevelMidStory::StartStory() {
    LevelStoryBase::StartStory();
    StartRoutine(StartDialogue());
}

void LevelMidStory::Skip() {
    const auto left = NextLineStarts();
    if (!left) return;
    // Ondine glows up behind her seal.
    if (*left == 4) PlayEffect("Sounds/LV2/magic1");
    if (*left != 1) {
        StartRoutine(StartDialogue());
        return;
    }
    // The last line waits for the potion.
    node()->SetLocalScale(eng::vec3(0));
    if (GameViewController* view = View()) view->EndOfTalks();
}

void LevelMidStory::StartText() {
    StartRoutine(StartDialogue());
    StartRoutine(DelayCall(0.1f, [this] { node()->SetLocalScale(eng::vec3(1)); }));
}

// ---- the finish

void LevelFinishStory::StartStory() {
    LevelStoryBase::StartStory();
    StartRoutine(DelayCall(0.2f, [this] {
        // The first skeleton of the story runs at its own pace again.
        if (auto* skeleton = node()->FindBelow<eng::Skeleton>()) skeleton->pace = 1;
        StartRoutine(StartDialogue());
    }));
}

void LevelFinishStory::Skip() {
    const auto left = NextLineStarts();
    if (!left) return;
    // Tessa and Ondine swim away together: a stroke now and then.
    if (*left == 1)
        PlayCues({{"Sounds/lv4/swim", 0},
                  {"Sounds/lv4/swim", 3.5f},
                  {"Sounds/lv4/swim", 6.5f},
                  {"Sounds/lv4/swim", 10},
                  {"Sounds/lv4/swim", 12}});
    StartRoutine(StartDialogue());
}

}  // namespace story::Level2
