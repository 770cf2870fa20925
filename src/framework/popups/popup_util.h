#pragma once
// What the popups and the dialogs share: where their templates go, and their interface sounds.
#include <string>

#include "engine/scene/node.h"

namespace framework {

// Makes a popup or dialog template under a canvas, where its design pixels are screen pixels:
// the copy, at local scale 1 and position 0 under parent; nullptr (logged) when there is no such
// template or no parent to put it under.
eng::Node* OpenTemplate(const std::string& templateName, eng::Node* parent);

// An interface sound ("UI/pop_up_open") at full volume through the audio service.
void PlayUiSound(const std::string& path, float delay = 0);

}  // namespace framework
