#pragma once
// What chapter 2's mini-games ask of their chapter, read at the moment they ask: its view and
// its UI layer, and the magic chime that rings at their steps.
#include "story/chapter2/level2_view.h"

namespace minigames {

inline story::Level2::GameViewController* Chapter2() {
    return story::RunningChapterView<story::Level2::LevelPageManager>();
}

inline story::Level2::GameUIController* Chapter2UI() {
    auto& page = story::Level2::LevelPageManager::Instance;
    return page ? page->uiController.get() : nullptr;
}

// The chapter's next chime, one to ten and round again.
inline void Chapter2Chime() {
    if (auto* chapter = Chapter2()) chapter->PlayMagicLoop();
}

}  // namespace minigames
