#pragma once

namespace framework {

// Makes every component of this folder known to scenes and templates by its name.
void RegisterFrameworkTypes();

}  // namespace framework
