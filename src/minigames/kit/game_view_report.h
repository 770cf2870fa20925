#pragma once
// How the free popups (the jigsaw, the decoration) tell the running page they are done: a
// message by name, with the popup, to the page's game view, which must have a receiver for it.
// Without a page or a view nobody hears it, and that is logged.
#include <string>

#include "engine/scene/object.h"

namespace minigames {

void ReportToGameView(const std::string& message, eng::Object* popup);

}  // namespace minigames
