#pragma once

namespace minigames {

// Makes every mini-game known to templates by its name.
void RegisterMinigameTypes();

}  // namespace minigames
