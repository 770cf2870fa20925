/*
 * Makes the rig components known by name and lets assets of type RigData load by path.
 */
#include "engine/rig/register.h"

#include <map>
#include <memory>

#include "engine/base/log.h"
#include "engine/rig/armature.h"
#include "engine/rig/skeleton.h"

namespace eng {

void RegisterRigTypes() {
    auto& types = TypeRegistry::Instance();
    // A second call finds Armature and adds nothing.
    if (types.Find("Armature")) return;
    types.Add<Armature>("Armature");
    types.Add<Skeleton>("Skeleton");
    types.Add<RigSlot>("RigSlot");
    types.Add<RigPicture>("RigPicture");
}

void RegisterRigAssets(RigFileReader read, PictureResolver pictures) {
    // The resolver holds the cache, and the cache holds rigs only weakly: a rig goes with its last
    // user and is parsed anew on the next request. Failed loads are not remembered, so they are
    // tried again.
    auto cache = std::make_shared<std::map<std::string, std::weak_ptr<RigData>>>();
    AssetResolver::Register<RigData>([read, pictures, cache](const std::string& path) -> std::shared_ptr<RigData> {
        if (auto held = (*cache)[path].lock()) return held;
        auto text = read(path);
        if (!text) {
            LogError("no rig '{}'", path);
            return nullptr;
        }
        auto rig = RigData::Parse(*text, path, pictures, nullptr, read);
        if (rig) (*cache)[path] = rig;
        return rig;
    });
}

}  // namespace eng
