#pragma once
// Chapter 3's two stories. Each starts its first line 0.2 s after it is started and, when a
// line is skipped, plays the chapter's cues for the next one by how many lines are left: the
// opening the magic, the footsteps and the music of the walk to school and the classroom door;
// the finish Ondine's wand. The opening goes when it ends; the finish stays on screen until the
// chapter goes back to the map. Both stop every sound but the music when they end.
#include "story/stories/level_story_base.h"

namespace story::Level3 {

class LevelStartStory final : public LevelStoryBase {
public:
    static void Describe(eng::Type<LevelStartStory>& type) { type.Base<LevelStoryBase>(); }

    void StartStory() override;
    void Skip() override;
    void SkipAll() override { LevelStoryBase::SkipAll(); }

protected:
    void OnStoryFinish() override;

private:
    void StartAnimation();
    void ShowArmature();
};

class LevelFinishStory final : public LevelStoryBase {
public:
    static void Describe(eng::Type<LevelFinishStory>& type) { type.Base<LevelStoryBase>(); }

    void StartStory() override;
    void Skip() override;
    void SkipAll() override { LevelStoryBase::SkipAll(); }

protected:
    void OnStoryFinish() override;

private:
    void StartAnimation();
    void ShowArmature();
    eng::Routine WandFlash();
};

}  // namespace story::Level3
