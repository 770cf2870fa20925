#pragma once

namespace gameplay {

// Makes every component of this folder known to scenes and templates by its name.
void RegisterGameplayTypes();

}  // namespace gameplay
