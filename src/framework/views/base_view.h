#pragma once
// The base of the scene views that carry a chapter's play area. A view preloads a list of
// images of its own, with the pages' loader, into tables of its own, tells its listeners once
// it is done, and lets its images go when it is destroyed. DelayCallBack and the two streaming
// loaders run on the view, so they end with it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/type.h"
#include "framework/pages/base_page_manager.h"

namespace framework {

class BaseView : public eng::Component {
public:
    static void Describe(eng::Type<BaseView>& type);

    // With no records the view is preloaded before this returns.
    virtual void StartPreLoad();
    // Every record lands in the view's own tables, whatever its cache flag says.
    eng::Routine LoadAsset(BasePageManager::Asset record);
    virtual void PreLoadComplete();
    bool isPreloaded() const { return m_IsPreLoaded; }

    // Waits, then runs the callback when there is one.
    eng::Routine DelayCallBack(float delay, std::function<void()> callBack);
    // A file of the streaming folder in place of the renderer's picture; the callback gets the
    // texture, or nothing when the fetch failed (the renderer is then left without a picture).
    eng::Routine LoadSpriteAndReplace(std::string url, eng::SpriteView* renderer,
                                      std::function<void(std::shared_ptr<eng::Texture>)> callBack);
    eng::Routine LoadTexture(std::string url, std::function<void(std::shared_ptr<eng::Texture>)> callBack);

    // The view holds only references: what it made itself goes with them, what the resource
    // store shares stays the store's.
    void OnDestroyed() override;

    SpriteTable loadedSprite;
    TextureTable loadedTexture2D;
    std::vector<BasePageManager::Asset> preLoadTextures;
    int m_loadIndex = 0;
    int m_loadTotal = 0;
    eng::Event<> OnPreloaded;
    bool m_IsPreLoaded = false;

private:
    // The texture of a streaming file, upload-only and clamped, named after its url.
    static eng::Routine Fetch(std::string url, std::shared_ptr<eng::Texture>& out);
};

}  // namespace framework
