/*
 * Fills the shared picture tables from a page's list and reports once both the images and the
 * dynamic assets are in. StartPreLoad starts one routine per record; each goes through LoadAsset
 * into LoadInto, and the last to finish reports the images. The dynamic assets report on their
 * own, in either order. Two flags hold the state of the halves, and whichever half ends second
 * calls PreLoadComplete.
 */
#include "framework/pages/base_page_manager.h"

#include "engine/base/log.h"
#include "engine/render/sprite_sheet.h"
#include "engine/resources/store.h"
#include "framework/audio/audio_manager.h"
#include "framework/resources/dynamic_asset.h"
#include "framework/resources/images.h"
#include "framework/resources/res_manager.h"

namespace framework {

void BasePageManager::Asset::Describe(eng::Struct<Asset>& s) {
    s.Field("path", &Asset::path)
        .Field("folder", &Asset::folder)
        .Field("type", &Asset::type)
        .Field("meshType", &Asset::meshType)
        .Field("pivot", &Asset::pivot)
        .Field("readable", &Asset::readable)
        .Field("cache", &Asset::cache)
        .Field("warpMode", &Asset::warpMode);
}

void BasePageManager::Describe(eng::Type<BasePageManager>& type) {
    type.Field("bgMusic", &BasePageManager::bgMusic)
        .Field("preLoadTextures", &BasePageManager::preLoadTextures)
        .Field("dynamicAssets", &BasePageManager::dynamicAssets);
}

// The record is taken by value because the routine outlives the call, and `path` refers into that
// copy. The tables are held by reference, so they must outlive the routine. A failed load logs and
// returns normally, which lets the caller count it like any other.
eng::Routine BasePageManager::LoadInto(Asset record, SpriteTable& sprites, TextureTable& textures) {
    eng::ResourceStore* store = eng::ResourceStore::Current();
    if (!store) co_return;
    const std::string& path = record.path;
    if (record.folder == AssetPath::Resources) {
        switch (record.type) {
            case AssetType::Sprite:
                if (sprites.Contains(path)) co_return;
                co_await eng::NextFrame();  // a load takes a frame
                sprites.Set(path, eng::FindSprite(*store, path));
                if (!sprites.Get(path)) eng::LogWarning("preload: no picture '{}'", path);
                break;
            case AssetType::Texture2D: {
                if (textures.Contains(path)) co_return;
                auto load = store->LoadLater<eng::Texture>(path);
                co_await eng::WaitFor(load->completion);
                textures.Set(path, load->asset);
                if (!load->asset) eng::LogWarning("preload: no texture '{}'", path);
                break;
            }
            case AssetType::Sprites: {
                if (textures.Contains(path)) co_return;
                auto all = eng::LoadAllSprites(*store, path);
                for (auto& sprite : all) sprites.Set(path + "/" + sprite->name, sprite);
                // The texture under the bare path marks the set as loaded, which is what the check
                // at the top of this case looks for. An empty set leaves no mark and is tried
                // again next time.
                if (!all.empty()) textures.Set(path, all.front()->texture);
                break;
            }
        }
        co_return;
    }
    if (record.type == AssetType::Sprite && sprites.Contains(path)) co_return;
    if (record.type == AssetType::Texture2D && textures.Contains(path)) co_return;
    auto fetch = FetchStreamingFile(ResManager::streamingAssetPath() + path);
    co_await eng::WaitFor(fetch->completion);
    if (!fetch->error.empty()) {
        eng::LogError("{}", fetch->error);
        co_return;
    }
    if (record.type == AssetType::Sprites) co_return;  // sheets come only from the resource store
    std::string error;
    auto texture = DecodeImage(fetch->bytes, false, record.readable, path, error);
    if (!texture) {
        eng::LogError("{}: {}", path, error);
        co_return;
    }
    texture->wrap = record.warpMode == Wrap::Repeat ? eng::WrapMode::Repeat : eng::WrapMode::Clamp;
    texture->filter = eng::FilterMode::Bilinear;
    // A Sprite record from the streaming folder fills both tables under the same path, the texture
    // here and the sprite below.
    textures.Set(path, texture);
    if (record.type == AssetType::Sprite) {
        auto sprite = WholeSprite(texture, path, record.meshType == 1);
        sprite->pivot = record.pivot;
        sprites.Set(path, sprite);
    }
}

// With both lists empty, everything completes inside this call, and PreLoadComplete runs from the
// second report.
void BasePageManager::StartPreLoad() {
    if (!preLoadTextures.empty()) {
        // Set before any routine starts, since each one compares its count with this total.
        m_loadTotal = static_cast<int>(preLoadTextures.size());
        for (const Asset& record : preLoadTextures) StartRoutine(LoadAsset(record));
    } else {
        TexturePreloadComplete();
    }
    // The first entry decides for the whole list: if it is empty or its node is switched off, no
    // dynamic asset is initialised and this half counts as done.
    if (!dynamicAssets.empty() && dynamicAssets.front() && dynamicAssets.front()->node()->activeItself()) {
        std::vector<DynamicAsset*> assets;
        for (auto& each : dynamicAssets) assets.push_back(each.get());
        // The callback may come after the page has gone, so it holds a Ref and tests it instead of
        // keeping a bare pointer.
        eng::Ref<BasePageManager> self(this);
        DynamicAsset::Init(
            assets,
            [self] {
                if (self) self->DynamicAssetPreloadComplete();
            },
            [](float) {});
    } else {
        DynamicAssetPreloadComplete();
    }
}

eng::Routine BasePageManager::LoadAsset(Asset record) {
    SpriteTable& sprites = record.cache ? cachedSprite : loadedSprite;
    TextureTable& textures = record.cache ? cachedTexture2D : loadedTexture2D;
    co_await LoadInto(record, sprites, textures);
    // Counts finished records, failed ones included, whatever their order in the list. With three
    // records, the routine that brings the count to 3 waits 0.1 s and reports; the other two just
    // end.
    if (++m_loadIndex == m_loadTotal) {
        co_await eng::Wait(0.1f);
        TexturePreloadComplete();
    } else {
        co_await eng::NextFrame();
    }
}

void BasePageManager::TexturePreloadComplete() {
    m_TexturePreloadComplete = true;
    if (m_DynamicAssetPreloadComplete) PreLoadComplete();
}

void BasePageManager::DynamicAssetPreloadComplete() {
    m_DynamicAssetPreloadComplete = true;
    if (m_TexturePreloadComplete) PreLoadComplete();
}

void BasePageManager::PreLoadComplete() {
    m_preLoaded = true;
    if (bgMusic) AudioManager::Instance()->PlayBgMusic(bgMusic, true);
}

// The given records go in front: {a} added to a page with {b} gives {a, b}. Call it before
// StartPreLoad, which reads the list once.
void BasePageManager::AddPreloadAssets(std::vector<Asset> assets) {
    assets.insert(assets.end(), preLoadTextures.begin(), preLoadTextures.end());
    preLoadTextures = std::move(assets);
}

void BasePageManager::DestroyLoaded() {
    loadedSprite.Clear();
    loadedTexture2D.Clear();
}

void BasePageManager::DestroyCached() {
    cachedSprite.Clear();
    cachedTexture2D.Clear();
}

// Only the page's own tables are emptied; the cached ones stay until DestroyCached is called.
void BasePageManager::OnDestroyed() { DestroyLoaded(); }

}  // namespace framework
