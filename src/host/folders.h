#pragma once
// Where the game keeps what it saves, from this process's environment.
#include <filesystem>

namespace host {

// $XDG_DATA_HOME/moonpearl or ~/.local/share/moonpearl; empty when neither is set.
std::filesystem::path PersistentDataFolder();

// The user's pictures folder as the desktop's settings name it ($XDG_CONFIG_HOME/user-dirs.dirs),
// else ~/Pictures; empty when the folder does not exist.
std::filesystem::path UserPicturesFolder();

}  // namespace host
