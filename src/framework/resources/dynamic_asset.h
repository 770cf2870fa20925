#pragma once
// An image fetched at run time from the streaming folder through ResManager, shown on the UI
// image or the sprite view of its object: the whole image, or one named sprite of an XML
// sheet; or put as a texture into a material (rig skins). A page loads all of its dynamic
// assets as one group before it starts (Init); a component may also load on its first frame,
// and loads again whenever its url or frame name is set.
//
//   DynamicAsset: {url: decorate/stickers.xml, frameName: shell, autoLoad: true}
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/material.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/type.h"
#include "engine/ui/image.h"
#include "framework/resources/res_manager.h"

namespace framework {

class DynamicAsset : public eng::Component {
public:
    static void Describe(eng::Type<DynamicAsset>& type);

    // Loads the distinct urls of the components as one group, then shows every component's
    // image and calls onInited; a file that failed leaves its components as they were.
    static void Init(const std::vector<DynamicAsset*>& dynamicAssets, std::function<void()> onInited,
                     std::function<void(float)> onProgress = {});
    // The request for a file of the streaming folder: a sheet when ".xml" stands in the url
    // after its first letter, else one sprite.
    static ResManager::AssetPtr CreateAsset(const std::string& url);
    // Clear, 2 x 2, shared: what an image shows while it has nothing to show.
    static const std::shared_ptr<eng::Sprite>& transparentSprite();

    const std::string& url() const { return _url; }
    // A new url loads; an empty one takes the image away.
    void SetUrl(const std::string& value);
    const std::string& frameName() const { return _frameName; }
    // A new name shows that sprite of the sheet; an empty one takes the image away.
    void SetFrameName(const std::string& value);
    const ResManager::AssetPtr& asset() const { return _asset; }

    void OnFirstFrame() override;
    void OnDisabled() override;
    // From the cache, else through ResManager; shown when it has come.
    virtual void LoadSprite();
    virtual void ShowSprite();
    // With dispose, the asset is released through ResManager, for every component showing it.
    virtual void RemoveSprite(bool dispose);
    void OnDestroyed() override;
    void OnWake() override;

    bool autoLoad = false;
    bool replaceMatTexture = false;
    std::shared_ptr<eng::Material> material;
    std::string nameId = "_MainTex";
    bool restoreOnDisable = false;
    std::shared_ptr<eng::Texture> prevTex;
    // After each load, once the image is shown (or, when the file failed, kept as it was).
    eng::Event<> onInited;
    bool cacheAsset = false;
    bool autoDisposeAsset = false;

private:
    void Take(const ResManager::AssetPtr& loaded);
    void PutBackTexture();

    std::string _url;
    std::string _frameName;
    eng::Ref<eng::ui::Image> m_Image;
    ResManager::AssetPtr _asset;
};

}  // namespace framework
