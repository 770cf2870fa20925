/*
 * Loads a view's listed images in routines that run side by side and announces the end through
 * PreLoadComplete. The streaming loaders share Fetch, which logs a failure and leaves the texture
 * empty, so their callbacks run either way.
 */
#include "framework/views/base_view.h"

#include "engine/base/log.h"
#include "framework/resources/images.h"
#include "framework/resources/res_manager.h"

namespace framework {

void BaseView::Describe(eng::Type<BaseView>& type) {
    type.Field("preLoadTextures", &BaseView::preLoadTextures).Field("OnPreloaded", &BaseView::OnPreloaded);
}

void BaseView::StartPreLoad() {
    if (preLoadTextures.empty()) {
        PreLoadComplete();
        return;
    }
    // Set before the first routine starts, since each LoadAsset compares its count with it.
    m_loadTotal = static_cast<int>(preLoadTextures.size());
    for (const auto& record : preLoadTextures) StartRoutine(LoadAsset(record));
}

eng::Routine BaseView::LoadAsset(BasePageManager::Asset record) {
    co_await BasePageManager::LoadInto(record, loadedSprite, loadedTexture2D);
    // Only the routine that brings the count to the total goes on: with 3 records, the third to
    // finish, whichever that is.
    if (++m_loadIndex == m_loadTotal) {
        co_await eng::Wait(0.1f);
        PreLoadComplete();
    }
}

void BaseView::PreLoadComplete() {
    m_IsPreLoaded = true;
    OnPreloaded.Invoke();
}

eng::Routine BaseView::DelayCallBack(float delay, std::function<void()> callBack) {
    co_await eng::Wait(delay);
    if (callBack) callBack();
}

// The out reference points at a local of the awaiting routine, which has to stay alive until this
// ends.
eng::Routine BaseView::Fetch(std::string url, std::shared_ptr<eng::Texture>& out) {
    auto fetch = FetchStreamingFile(ResManager::streamingAssetPath() + url);
    co_await eng::WaitFor(fetch->completion);
    if (!fetch->error.empty()) {
        eng::LogError("{}", fetch->error);
        co_return;
    }
    std::string error;
    out = DecodeImage(fetch->bytes, false, false, url, error);
    if (!out) eng::LogError("{}: {}", url, error);
}

eng::Routine BaseView::LoadSpriteAndReplace(std::string url, eng::SpriteView* renderer,
                                            std::function<void(std::shared_ptr<eng::Texture>)> callBack) {
    // The renderer may be destroyed during the wait, so it is held by a reference that turns empty
    // and is tested again afterwards.
    eng::Ref<eng::SpriteView> target(renderer);
    std::shared_ptr<eng::Texture> texture;
    co_await Fetch(url, texture);
    // Only the renderer's reference goes: a picture the store shares stays whole for the others.
    if (target) target->sprite = nullptr;
    if (texture && target) target->sprite = WholeSprite(texture, url);
    if (callBack) callBack(texture);
}

eng::Routine BaseView::LoadTexture(std::string url, std::function<void(std::shared_ptr<eng::Texture>)> callBack) {
    std::shared_ptr<eng::Texture> texture;
    co_await Fetch(url, texture);
    if (callBack) callBack(texture);
}

void BaseView::OnDestroyed() {
    loadedSprite.Clear();
    loadedTexture2D.Clear();
}

}  // namespace framework
