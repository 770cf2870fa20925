// Step 7 of the tool wiring: the completions of the drawing and foam tools ("On" + base +
// "Complete"), added with those tools.
#include "gameplay/views/game_ui.h"

namespace gameplay {

void BaseGameUIController::WireCompletions(KGUIDrag*, const std::string&) {}

}  // namespace gameplay
