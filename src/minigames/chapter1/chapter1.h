#pragma once
// What chapter 1's mini-games ask of their chapter, read at the moment they ask: its view, and
// the magic chime that rings at their steps.
#include "story/chapter1/level1_view.h"

namespace minigames {

inline story::Level1::GameViewController* Chapter1() {
    auto& page = story::Level1::LevelPageManager::Instance;
    return page ? page->gameViewController.get() : nullptr;
}

// The chapter's next chime, one to ten and round again.
inline void PlayMagicLoop() {
    if (auto* chapter = Chapter1()) chapter->PlayMagicLoop();
}

}  // namespace minigames
