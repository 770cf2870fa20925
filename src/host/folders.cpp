#include "host/folders.h"

#include <cstdlib>

#include "engine/resources/prefs.h"

namespace host {

std::filesystem::path PersistentDataFolder() {
    return eng::PersistentFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

}  // namespace host
