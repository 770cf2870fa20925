#pragma once
// Small things every chapter's view and stories do the same way: a sound at volume 1, a bar tool
// made touchable or not, a particle system played, the chapter's magic chimes in turn, and the
// stories' silence when they are skipped or end.
#include <string>

#include "engine/rig/armature.h"
#include "engine/scene/node.h"
#include "gameplay/drag/ui_drag.h"

namespace story {

void PlayEffect(const std::string& path, float delay = 0, float volume = 1);
// The tool's completion check says whether a touch starts it.
void SetTouchable(gameplay::KGUIDrag* tool, bool on);
// The first particle system at or below the node; none, nothing.
void PlayParticles(eng::Node* node);
void StopParticles(eng::Node* node, bool clear = false);
// "Magic/magic1" .. "Magic/magic10" and round again; index is the next chime less one.
void PlayNextChime(int& index);
// Plays an animation; what a step awaits is done when the animation ends by itself (one
// replaced or stopped first never is, as a callback of the play would never run). A missing rig
// is a fault of the scene: it is raised, and ends the step that asked.
eng::CompletionPtr PlayToEnd(eng::Armature* rig, const std::string& name);
eng::CompletionPtr PlayToEnd(eng::Armature* rig, int index);
// Every keyed and one-shot sound; the music plays on.
void StopStorySounds();

}  // namespace story
