#pragma once

namespace eng::ui {

// Registers the UI components with the type registry, for scene files and messages.
void RegisterUiTypes();

}  // namespace eng::ui
