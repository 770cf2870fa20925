#pragma once
// The story page's own scripted story: its first line 0.2 s after StartStory, and its object
// gone at its end. The page tells its summary instead; nothing starts this one yet.
#include "story/stories/level_story_base.h"

namespace story::StoryPage1 {

class LevelStartStory final : public LevelStoryBase {
public:
    static void Describe(eng::Type<LevelStartStory>& type) { type.Base<LevelStoryBase>(); }

    void StartStory() override;
    void StartAnimation();
    void ShowArmature();

protected:
    void OnStoryFinish() override;
};

}  // namespace story::StoryPage1
