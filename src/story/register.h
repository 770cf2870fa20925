#pragma once

namespace story {

// Makes every component of the story layer known to scenes and templates by its name.
void RegisterStoryTypes();

}  // namespace story
