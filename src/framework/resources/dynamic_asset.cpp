/*
 * Shows an image of the streaming folder on its object, or puts it as a texture into a material,
 * and takes it away again. A load begins with the group loader, the first frame or a new url, and
 * looks in the ResManager's table before it asks for the file. Either way the same last step keeps
 * the record, shows it and fires the event. Showing and removing pick their target in one order:
 * the material if its texture is to be replaced, else the UI image found on waking, else the
 * sprite view. Components with the same url can share one record, so marking or disposing it
 * reaches the others.
 */
#include "framework/resources/dynamic_asset.h"

#include "engine/app/application.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"

namespace framework {

void DynamicAsset::Describe(eng::Type<DynamicAsset>& type) {
    type.Field("autoLoad", &DynamicAsset::autoLoad)
        .Field("url", &DynamicAsset::_url)
        .Field("frameName", &DynamicAsset::_frameName)
        .Field("replaceMatTexture", &DynamicAsset::replaceMatTexture)
        .Field("material", &DynamicAsset::material)
        .Field("nameId", &DynamicAsset::nameId)
        .Field("restoreOnDisable", &DynamicAsset::restoreOnDisable)
        .Field("prevTex", &DynamicAsset::prevTex)
        .Field("onInited", &DynamicAsset::onInited)
        .Field("cacheAsset", &DynamicAsset::cacheAsset)
        .Field("autoDisposeAsset", &DynamicAsset::autoDisposeAsset);
}

// Works in two passes: the distinct files are fetched as one group, then each component takes its
// record from the manager's table. Urls a.png, a.png and b.png make two requests, so progress
// reports 0.5 and then 1.
void DynamicAsset::Init(const std::vector<DynamicAsset*>& dynamicAssets, std::function<void()> onInited,
                        std::function<void(float)> onProgress) {
    ResManager* manager = ResManager::Instance();
    if (!manager) return;
    ResManager::Group requests;
    std::vector<eng::Ref<DynamicAsset>> components;
    for (DynamicAsset* each : dynamicAssets) {
        if (!each) continue;
        // Kept as a reference that is tested again later, because the component may be gone by the
        // time the files are in.
        components.emplace_back(each);
        const std::string& url = each->_url;
        // An empty url asks for nothing; it only clears its image below.
        if (url.empty()) continue;
        bool asked = false;
        for (auto& r : requests) asked = asked || r->url == url;
        if (!asked) requests.push_back(CreateAsset(url));
    }
    auto progress = [onProgress](const ResManager::Group&, float done) {
        if (onProgress) onProgress(done);
    };
    auto loaded = [components, onInited](const ResManager::Group&) {
        ResManager* manager = ResManager::Instance();
        for (auto& c : components) {
            if (!c) continue;
            // A file that has just failed is not asked for again.
            if (!c->_url.empty() && !manager->GetAsset(c->_url, ResManager::AssetPath::StreamingAssets))
                c->Take(nullptr);
            else
                c->LoadSprite();
        }
        if (onInited) onInited();
    };
    // When no component has a url the group is empty and completes inside this call, before Init
    // returns.
    manager->LoadGroup(std::move(requests), loaded, progress);
}

ResManager::AssetPtr DynamicAsset::CreateAsset(const std::string& url) {
    auto asset = std::make_shared<ResManager::Asset>();
    asset->url = url;
    size_t xml = url.rfind(".xml");
    // "decorate/stickers.xml" has ".xml" at 17 and is a sheet; a url that begins with its only
    // ".xml" has it at 0 and is taken as a single sprite.
    asset->type = xml != std::string::npos && xml > 0 ? ResManager::AssetType::Sprites : ResManager::AssetType::Sprite;
    asset->path = ResManager::AssetPath::StreamingAssets;
    asset->meshType = ResManager::SpriteMeshType::FullRect;
    asset->warpMode = eng::WrapMode::Clamp;
    asset->textureReadonly = true;
    asset->cached = false;
    return asset;
}

const std::shared_ptr<eng::Sprite>& DynamicAsset::transparentSprite() {
    static const std::shared_ptr<eng::Sprite> clear = [] {
        std::vector<uint8_t> white(2 * 2 * 4, 255);
        // The fourth byte of each pixel is its alpha: bytes 3, 7, 11 and 15 become 0 and the
        // colour stays white.
        for (size_t i = 3; i < white.size(); i += 4) white[i] = 0;
        auto sprite = std::make_shared<eng::Sprite>();
        sprite->name = "transparent";
        sprite->texture = eng::Texture::FromPixels(2, 2, std::move(white), "transparent");
        sprite->rect = {0, 0, 2, 2};
        sprite->pivot = {0, 0};
        sprite->pixelsPerUnit = 100;
        return sprite;
    }();
    return clear;
}

void DynamicAsset::SetUrl(const std::string& value) {
    // Setting the same url again does nothing, so it can't be used to retry a failed file;
    // LoadSprite can.
    if (value == _url) return;
    _url = value;
    if (_url.empty())
        RemoveSprite(false);
    else
        LoadSprite();
}

void DynamicAsset::SetFrameName(const std::string& value) {
    if (value == _frameName) return;
    // The name is kept even while no file has come; ShowSprite then does nothing and reads the
    // name once the load is in.
    _frameName = value;
    if (_frameName.empty())
        RemoveSprite(false);
    else
        ShowSprite();
}

void DynamicAsset::OnWake() {
    m_Image = Get<eng::ui::Image>();
    // No white box before the image has come.
    if (m_Image && !m_Image->sprite) m_Image->sprite = transparentSprite();
}

void DynamicAsset::OnFirstFrame() {
    if (autoLoad) LoadSprite();
}

void DynamicAsset::OnDisabled() {
    if (replaceMatTexture && restoreOnDisable && material) PutBackTexture();
}

void DynamicAsset::LoadSprite() {
    if (_url.empty()) {
        RemoveSprite(false);
        return;
    }
    if (eng::App().inAuthoringTool) return;
    ResManager* manager = ResManager::Instance();
    if (!manager) return;
    if (auto found = manager->GetAsset(_url, ResManager::AssetPath::StreamingAssets)) {
        Take(found);
        return;
    }
    eng::Ref<DynamicAsset> self(this);
    manager->LoadAsset(CreateAsset(_url), [self](ResManager::AssetPtr loaded) {
        if (self) self->Take(loaded);
    });
}

void DynamicAsset::Take(const ResManager::AssetPtr& loaded) {
    // A failed file leaves the image as it was; whoever waits for the load still hears of it.
    if (loaded) {
        // Must be set before ShowSprite, which draws from _asset and returns when it is null.
        _asset = loaded;
        if (cacheAsset) loaded->cached = true;
        ShowSprite();
    }
    onInited.Invoke();
}

void DynamicAsset::ShowSprite() {
    if (!_asset) return;
    if (replaceMatTexture) {
        if (material && _asset->texture) material->SetTexture(nameId, _asset->texture);
        return;
    }
    std::shared_ptr<eng::Sprite> sprite = _asset->sprite;
    // A name the sheet lacks falls back to the record's single sprite. A sheet read from XML has
    // none, so the UI image turns transparent.
    if (_asset->sprites && !_frameName.empty())
        if (auto it = _asset->sprites->find(_frameName); it != _asset->sprites->end()) sprite = it->second;
    if (m_Image)
        m_Image->sprite = sprite ? sprite : transparentSprite();
    else if (auto* view = Get<eng::SpriteView>())
        view->sprite = sprite;
}

void DynamicAsset::RemoveSprite(bool dispose) {
    if (replaceMatTexture) {
        if (material && restoreOnDisable) PutBackTexture();
    } else if (m_Image) {
        m_Image->sprite = transparentSprite();
    } else if (auto* view = Get<eng::SpriteView>()) {
        view->sprite = nullptr;
    }
    // Comes after the target was cleared. DisposeAsset empties the shared record itself, so
    // another component holding it has nothing left to show at its next ShowSprite.
    if (dispose && _asset && ResManager::IsInited()) {
        ResManager::Instance()->DisposeAsset(*_asset);
        _asset = nullptr;
    }
}

void DynamicAsset::OnDestroyed() {
    if (eng::App().inAuthoringTool) return;
    if (!cacheAsset && autoDisposeAsset) RemoveSprite(true);
}

// Callers test material first. prevTex is not captured when the texture is replaced: it is
// whatever was put into that field.
void DynamicAsset::PutBackTexture() { material->SetTexture(nameId, prevTex); }

}  // namespace framework
