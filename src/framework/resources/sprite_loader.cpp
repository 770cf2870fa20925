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

bool Known(Source type) { return type == Source::Resources || type == Source::StreamingAssets; }

// The picture over the whole image: from the store at once, from the streaming folder later.
eng::Routine Picture(Source type, std::string url, std::shared_ptr<eng::Sprite>& out) {
    if (type == Source::Resources) {
        out = SpriteLoader::LoadSprite(url);
        co_return;
    }
    std::shared_ptr<eng::Texture> texture;
    co_await Streamed(url, texture);
    out = WholeSprite(texture, texture ? texture->name() : std::string());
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
    if (!Known(type)) co_return;
    // Looked for again: without one the image has nothing to show on, and only the call back comes.
    eng::Ref<eng::SpriteView> view(target ? target->Get<eng::SpriteView>() : nullptr);
    std::shared_ptr<eng::Sprite> sprite;
    co_await Picture(type, url, sprite);
    if (sprite && view) view->sprite = sprite;
    Call(callBack);
}

eng::Routine SpriteLoader::LoadTexture(ResourceType type, std::string url, eng::ui::Image* iamge,
                                       std::function<void()> callBack) {
    if (!Known(type)) co_return;
    eng::Ref<eng::ui::Image> image(iamge);
    std::shared_ptr<eng::Sprite> sprite;
    co_await Picture(type, url, sprite);
    // The image lets go of what it showed: a picture an earlier load made for it is freed now,
    // one the resource store shares stays whole for its other users.
    if (sprite && image) image->sprite = sprite;
    Call(callBack);
}

eng::Routine SpriteLoader::LoadTexture(ResourceType type, std::string url,
                                       std::function<void(std::shared_ptr<eng::Sprite>)> callBack) {
    if (!Known(type)) co_return;
    std::shared_ptr<eng::Sprite> sprite;
    co_await Picture(type, url, sprite);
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
