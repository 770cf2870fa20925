#pragma once
// What chapter 3's mini-games ask of their chapter, read at the moment they ask: its view while
// chapter 3 runs (a call to it otherwise does nothing), and the magic chime of their steps.
#include "story/chapter3/level3_view.h"

namespace minigames {

inline story::Level3::GameViewController* Chapter3() {
    return story::RunningChapterView<story::Level3::LevelPageManager>();
}

inline void PlayMagicLoop3() {
    if (auto* chapter = Chapter3()) chapter->PlayMagicLoop();
}

}  // namespace minigames
