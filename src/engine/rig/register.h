#pragma once

namespace eng {

// Registers the rig components (Armature, Skeleton, RigSlot, RigPicture) by name.
void RegisterRigTypes();

}  // namespace eng
