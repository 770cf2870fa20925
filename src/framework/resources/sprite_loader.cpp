#include "framework/resources/sprite_loader.h"

#include "engine/base/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprite_sheet.h"
#include "engine/resources/store.h"
#include "framework/resources/images.h"
#include "framework/resources/res_manager.h"

namespace framework {

namespace {

using Source = SpriteLoader::ResourceType;

// The streaming file as a texture whose pixels go once it is drawn; nullptr, logged, when it
// cannot be fetched or is no image.
eng::Routine Streamed(std::string url, std::shared_ptr<eng::Texture>& out) {
    auto fetch = FetchStreamingFile(ResManager::streamingAssetPath() + url);
    co_await eng::WaitFor(fetch->completion);
    std::string error = fetch->error;
    if (error.empty()) out = DecodeImage(fetch->bytes, false, false, LastPathPart(url), error);
    if (!out) eng::LogError("SpriteLoader: no picture '{}' in the streaming folder: {}", url, error);
}

std::shared_ptr<eng::Texture> StoredTexture(const std::string& url) {
    eng::ResourceStore* store = eng::ResourceStore::Current();
    auto texture = store ? store->Load<eng::Texture>(url) : nullptr;
    if (!texture) eng::LogError("SpriteLoader: no texture '{}'", url);
    return texture;
}

void Call(const std::function<void()>& callBack) {
    if (callBack) callBack();
}

}  // namespace

std::shared_ptr<eng::Sprite> SpriteLoader::LoadSprite(const std::string& url) {
    eng::ResourceStore* store = eng::ResourceStore::Current();
    auto sprite = store ? eng::FindSprite(*store, url) : nullptr;
    if (!sprite) eng::LogError("SpriteLoader: no picture '{}'", url);
    return sprite;
}

eng::Routine SpriteLoader::LoadTexture(ResourceType type, std::string url, eng::Node* object,
                                       std::function<void()> callBack) {
    eng::Ref<eng::Node> target(object);
    if (!object || !object->Get<eng::SpriteView>()) co_await eng::NextFrame();
    // Looked for again: without one the image has nothing to show on, and only the call back comes.
    eng::Ref<eng::SpriteView> view(target ? target->Get<eng::SpriteView>() : nullptr);
    if (type == Source::Resources) {
        auto sprite = LoadSprite(url);
        if (sprite && view) view->sprite = sprite;
        Call(callBack);
    } else if (type == Source::StreamingAssets) {
        std::shared_ptr<eng::Texture> texture;
        co_await Streamed(url, texture);
        if (texture && view) view->sprite = WholeSprite(texture, texture->name());
        Call(callBack);
    }
}

eng::Routine SpriteLoader::LoadTexture(ResourceType type, std::string url, eng::ui::Image* iamge,
                                       std::function<void()> callBack) {
    eng::Ref<eng::ui::Image> image(iamge);
    if (type == Source::Resources) {
        auto sprite = LoadSprite(url);
        if (sprite && image) image->sprite = sprite;
        Call(callBack);
    } else if (type == Source::StreamingAssets) {
        std::shared_ptr<eng::Texture> texture;
        co_await Streamed(url, texture);
        // The image lets go of what it showed: a picture an earlier load made for it is freed
        // now, one the resource store shares stays whole for its other users.
        if (texture && image) image->sprite = WholeSprite(texture, texture->name());
        Call(callBack);
    }
}

eng::Routine SpriteLoader::LoadTexture(ResourceType type, std::string url,
                                       std::function<void(std::shared_ptr<eng::Sprite>)> callBack) {
    std::shared_ptr<eng::Sprite> sprite;
    if (type == Source::Resources) {
        sprite = LoadSprite(url);
    } else if (type == Source::StreamingAssets) {
        std::shared_ptr<eng::Texture> texture;
        co_await Streamed(url, texture);
        sprite = WholeSprite(texture, texture ? texture->name() : std::string());
    } else {
        co_return;
    }
    if (callBack) callBack(sprite);
}

eng::Routine SpriteLoader::LoadTexture(ResourceType type, std::string url,
                                       std::function<void(std::shared_ptr<eng::Texture>)> callBack) {
    std::shared_ptr<eng::Texture> texture;
    if (type == Source::Resources)
        texture = StoredTexture(url);
    else if (type == Source::StreamingAssets)
        co_await Streamed(url, texture);
    if (texture && callBack) callBack(texture);
}

}  // namespace framework
