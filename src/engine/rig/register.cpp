#include "engine/rig/register.h"

#include "engine/rig/armature.h"
#include "engine/rig/skeleton.h"

namespace eng {

void RegisterRigTypes() {
    auto& types = TypeRegistry::Instance();
    if (types.Find("Armature")) return;
    types.Add<Armature>("Armature");
    types.Add<Skeleton>("Skeleton");
    types.Add<RigSlot>("RigSlot");
    types.Add<RigPicture>("RigPicture");
}

}  // namespace eng
