#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/rig/rig_data.h"

namespace eng {

// Registers the rig components (Armature, Skeleton, RigSlot, RigPicture) by name.
void RegisterRigTypes();

// Lets `rig:` fields in files load rigs: read gives a file's text by path (nothing when it is
// missing), for the rigs they use too; pictures finds a picture by name. Rigs are shared while
// anything holds them.
using RigFileReader = RigTextReader;
void RegisterRigAssets(RigFileReader read, PictureResolver pictures);

}  // namespace eng
