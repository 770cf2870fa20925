#pragma once
// What chapter 4's mini-games ask of their chapter, read at the moment they ask: its view (the
// icon table, Ondine, the looks handed back) and the chime and praise that ring at their steps.
#include "story/chapter4/level4_view.h"

namespace minigames::chapter4 {

using View = story::Level4::GameViewController;

inline View* Chapter() { return story::RunningChapterView<story::Level4::LevelPageManager>(); }

// The chapter's next chime, one to ten and round again.
inline void PlayMagicLoop() {
    if (auto* chapter = Chapter()) chapter->PlayMagicLoop();
}

// Ondine's praise on every second pick, and on the first.
inline void OnGoodffMusic() {
    if (auto* chapter = Chapter()) chapter->OnGoodffMusic();
}

inline void OnGoodfMusic() {
    if (auto* chapter = Chapter()) chapter->OnGoodfMusic();
}

// The close-up's Ondine wears what the chapter's wears so far.
inline void DressAsInScene(eng::Armature* rig) {
    if (auto* chapter = Chapter()) story::Level4::CopyLooks(chapter->animOndine.get(), rig);
}

// The chapter's icon table, none while no chapter 4 runs.
inline const story::IconTable* Icons() {
    auto* chapter = Chapter();
    return chapter ? &chapter->sprites : nullptr;
}

}  // namespace minigames::chapter4
