#pragma once
// One image at a time, without a cache: from the resource store at once, or from the streaming
// folder in a later frame, onto a sprite view, a UI image or a callback. The routines run on
// whichever component the caller starts them on.
//
//   StartRoutine(SpriteLoader::LoadTexture(SpriteLoader::ResourceType::StreamingAssets,
//                                          "story/page1.png", pageImage, [] { ... }));
//
// A picture that is missing or no image is logged; the target keeps what it showed and the
// no-argument forms still call back, the sprite form calls back with nullptr and the texture
// form does not call back.
#include <functional>
#include <memory>
#include <string>

#include "engine/render/draw.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"
#include "engine/scene/routine.h"
#include "engine/ui/image.h"

namespace framework {

class SpriteLoader {
public:
    enum class ResourceType {
        Resources = 0,        // a picture of the resource store, path without extension, at once
        StreamingAssets = 1,  // a file of the streaming folder, url with its extension, later
    };

    // A picture of the resource store over its whole image (or a picture of a baked set),
    // pivot in the middle; nullptr when there is none.
    static std::shared_ptr<eng::Sprite> LoadSprite(const std::string& url);

    // Onto the object's sprite view, then calls back.
    static eng::Routine LoadTexture(ResourceType type, std::string url, eng::Node* object,
                                    std::function<void()> callBack);
    // Onto the UI image, then calls back.
    static eng::Routine LoadTexture(ResourceType type, std::string url, eng::ui::Image* iamge,
                                    std::function<void()> callBack);
    static eng::Routine LoadTexture(ResourceType type, std::string url,
                                    std::function<void(std::shared_ptr<eng::Sprite>)> callBack);
    static eng::Routine LoadTexture(ResourceType type, std::string url,
                                    std::function<void(std::shared_ptr<eng::Texture>)> callBack);
};

}  // namespace framework
