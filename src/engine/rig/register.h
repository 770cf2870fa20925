#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/rig/rig_data.h"

namespace eng {

// Registers the rig components (Armature, Skeleton, RigSlot, RigPicture) by name.
void RegisterRigTypes();

// Lets `rig:` fields in files load rigs: read gives a file's text by path (nothing when it is
// missing), pictures finds a picture by name. Rigs are shared while anything holds them.
using RigFileReader = std::function<std::optional<std::string>(const std::string& path)>;
void RegisterRigAssets(RigFileReader read, PictureResolver pictures);

}  // namespace eng
