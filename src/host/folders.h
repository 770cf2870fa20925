#pragma once
// Where the game keeps what it saves, from this process's environment.
#include <filesystem>

namespace host {

// $XDG_DATA_HOME/moonpearl or ~/.local/share/moonpearl; empty when neither is set.
std::filesystem::path PersistentDataFolder();

}  // namespace host
