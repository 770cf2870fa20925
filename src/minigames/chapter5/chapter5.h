#pragma once
// What chapter 5's mini-games ask of their chapter, read at the moment they ask: its view (the
// chime, the praise, the icon table and the hand-backs) and its UI layer (a hint left in the
// scene by a mini-game closed half-way).
#include "story/chapter5/level5_view.h"

namespace minigames {

inline story::Level5::GameViewController* Chapter5() {
    auto& page = story::Level5::LevelPageManager::Instance;
    return page ? page->gameViewController.get() : nullptr;
}

inline story::Level5::GameUIController* Chapter5UI() {
    auto& page = story::Level5::LevelPageManager::Instance;
    return page ? page->uiController.get() : nullptr;
}

// The chapter's next chime, one to ten and round again.
inline void Chapter5Chime() {
    if (auto* chapter = Chapter5()) chapter->PlayMagicLoop();
}

inline void Chapter5Praise() {
    if (auto* chapter = Chapter5()) chapter->OnGoodffMusic();
}

}  // namespace minigames
