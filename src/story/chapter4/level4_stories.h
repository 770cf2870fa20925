#pragma once
// Chapter 4's two stories. The opening is told in Ondine's grotto: the bubbles of its first line,
// then the fish, then Tessa come to life line by line (its skeletons wait at pace 0 until their
// line), and it goes when it ends. The finish, at Noor's party on the beach, stays until the
// chapter goes back to the map.
#include "engine/particles/particle_system.h"
#include "engine/rig/armature.h"
#include "story/stories/level_story_base.h"

namespace story::Level4 {

class LevelStartStory final : public LevelStoryBase {
public:
    static void Describe(eng::Type<LevelStartStory>& type);
    eng::Ref<eng::Particles> paopao;  // the bubbles of the first line

    void StartStory() override;
    // The next line, with the cues of the lines still to come.
    void Skip() override;
    void SkipAll() override;

protected:
    void OnStoryFinish() override;

private:
    void WakeSkeleton(size_t index);
};

class LevelFinishStory final : public LevelStoryBase {
public:
    static void Describe(eng::Type<LevelFinishStory>& type);

    eng::Ref<eng::Armature> looksFrom;  // the scene's Ondine, dressed by the tools
    eng::Ref<eng::Armature> ondine;     // the story's own Ondine

    void StartStory() override;
};

}  // namespace story::Level4
