/*
 * Works out per-user folders from environment variables. The save folder rule is left to
 * eng::PersistentFolder, while the pictures folder starts as ~/Pictures and is replaced by a
 * usable line of the desktop's settings.
 */
#include "host/folders.h"

#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/resources/prefs.h"

namespace host {

std::filesystem::path PersistentDataFolder() {
    return eng::PersistentFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

std::filesystem::path UserPicturesFolder() {
    const char* home = std::getenv("HOME");
    if (!home || !*home) return {};
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::filesystem::path settings =
        (config && *config ? std::filesystem::path(config) : std::filesystem::path(home) / ".config") /
        "user-dirs.dirs";
    std::filesystem::path pictures = std::filesystem::path(home) / "Pictures";
    // A line such as XDG_PICTURES_DIR="$HOME/Pictures".
    std::ifstream in(settings);
    std::string line;
    const std::string key = "XDG_PICTURES_DIR=\"";
    while (std::getline(in, line)) {
        if (line.rfind(key, 0) != 0 || line.back() != '"') continue;
        std::string value = line.substr(key.size(), line.size() - key.size() - 1);
        // The five characters of $HOME are swapped for its value: with HOME=/home/u, "$HOME/Pics"
        // becomes /home/u/Pics.
        if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
        // Only absolute paths count, and a later matching line wins over an earlier one.
        if (!value.empty() && value[0] == '/') pictures = value;
    }
    // With an error code, a failed lookup gives false instead of throwing.
    std::error_code ec;
    return std::filesystem::is_directory(pictures, ec) ? pictures : std::filesystem::path();
}

}  // namespace host
