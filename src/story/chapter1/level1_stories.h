#pragma once
// Chapter 1's three stories. The opening is told over Tessa's sickbed and goes when it ends;
// the middle is played one line per step of the chapter, hidden between its lines, and by the
// number of lines it has left tells the chapter what comes next; the finish stays on screen
// until the chapter goes back to the map.
#include "engine/particles/particle_system.h"
#include "story/stories/chapter_story.h"

namespace story::Level1 {

class LevelStartStory final : public ChapterStory {
public:
    static void Describe(eng::Type<LevelStartStory>& type);
    eng::Ref<eng::Particles> paopao;  // bubbles that rise while it is told

    void StartStory() override;
    void StartAnimation();
    void ShowArmature();

protected:
    void OnStoryFinish() override { FinishAndGo(); }
};

class LevelMidStory final : public ChapterStory {
public:
    static void Describe(eng::Type<LevelMidStory>& type) { type.Base<ChapterStory>(); }

    void StartStory() override;
    // Shows the story again and plays its next line.
    void StartText();
    // Next pressed on one of its lines: it hides and hands the step back to the chapter.
    void Skip() override;
    void StartAnimation();
    void ShowArmature();

protected:
    void OnStoryFinish() override { FinishAndGo(); }
};

class LevelFinishStory final : public ChapterStory {
public:
    static void Describe(eng::Type<LevelFinishStory>& type);
    eng::Ref<eng::Particles> paopao;

    void StartStory() override;
    void Skip() override;
    void StartAnimation();
    void ShowArmature();
};

}  // namespace story::Level1
