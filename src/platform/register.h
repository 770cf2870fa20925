#pragma once

namespace platform {

// Makes every component of this folder known to scenes and templates by its name.
void RegisterPlatformTypes();

}  // namespace platform
