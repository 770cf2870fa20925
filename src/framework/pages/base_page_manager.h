#pragma once
// The base of every scene's page manager. Before the page starts it preloads its list of
// images, from the resource store or from the streaming folder, and its dynamic assets; then
// it starts the page's music. Preloaded pictures go into tables shared by all pages and keyed
// by path, where tools, icon bars and chapters look them up: the page's own, released when the
// page goes, and the cached ones, kept from page to page. sharedData hands values from one page
// to the next.
//
//   preLoadTextures:
//     - {path: level3/icons, folder: Resources, type: Sprites, cache: true}
//     - {path: story/page1.png}                  # a file of the streaming folder
#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/clip.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/ref.h"
#include "engine/scene/type.h"
#include "framework/pages/image_table.h"

namespace framework {

class DynamicAsset;

class BasePageManager : public eng::Component {
public:
    enum class AssetPath { StreamingAssets = 0, Resources = 1 };
    enum class AssetType {
        Sprite = 0,     // a sprite over the whole image
        Texture2D = 1,  // the texture alone
        Sprites = 2,    // every picture of a set, each under path + "/" + its name
    };
    enum class Wrap { Clamp = 0, Repeat = 1 };

    // One image to preload; the path is also its key in the tables.
    struct Asset {
        std::string path;  // a resource path, or a file of the streaming folder with its extension
        AssetPath folder = AssetPath::StreamingAssets;
        AssetType type = AssetType::Sprite;
        int meshType = 0;  // 0 the whole rectangle, 1 an outline that hugs the picture
        eng::vec2 pivot{0.5f, 0.5f};
        bool readable = false;  // keep the pixels after upload
        bool cache = false;     // into the cached tables, kept across pages
        Wrap warpMode = Wrap::Clamp;
        static void Describe(eng::Struct<Asset>& s);
    };

    static void Describe(eng::Type<BasePageManager>& type);

    // Loads one record into the given tables; pages, views and popups share it. Pictures of a
    // set are stored before the first wait, so in the order of the list.
    static eng::Routine LoadInto(Asset record, SpriteTable& sprites, TextureTable& textures);

    bool preLoaded() const { return m_preLoaded; }
    virtual void StartPreLoad();
    eng::Routine LoadAsset(Asset record);
    virtual void TexturePreloadComplete();
    virtual void DynamicAssetPreloadComplete();
    virtual void PreLoadComplete();
    virtual void displayPreLoadTextures() {}
    // The given records, then the page's own, become the page's list.
    void AddPreloadAssets(std::vector<Asset> assets);
    // Releases the page's tables: what the page made itself goes with them, what the resource
    // store shares stays the store's.
    static void DestroyLoaded();
    static void DestroyCached();
    void OnDestroyed() override;

    std::shared_ptr<eng::SoundClip> bgMusic;
    std::vector<Asset> preLoadTextures;
    int m_loadIndex = 0;
    int m_loadTotal = 0;
    bool m_preLoaded = false;
    std::vector<eng::Ref<DynamicAsset>> dynamicAssets;
    bool m_TexturePreloadComplete = false;
    bool m_DynamicAssetPreloadComplete = false;

    static inline SpriteTable loadedSprite;
    static inline TextureTable loadedTexture2D;
    static inline SpriteTable cachedSprite;
    static inline TextureTable cachedTexture2D;
    // The only key in use: "UnlockedMap" (an int), from a completed chapter to the map.
    static inline std::map<std::string, std::any> sharedData;
};

}  // namespace framework

namespace eng {
template <>
struct EnumNames<framework::BasePageManager::AssetPath> {
    static constexpr std::pair<const char*, int> values[] = {{"StreamingAssets", 0}, {"Resources", 1}};
};
template <>
struct EnumNames<framework::BasePageManager::AssetType> {
    static constexpr std::pair<const char*, int> values[] = {{"Sprite", 0}, {"Texture2D", 1}, {"Sprites", 2}};
};
template <>
struct EnumNames<framework::BasePageManager::Wrap> {
    static constexpr std::pair<const char*, int> values[] = {{"Clamp", 0}, {"Repeat", 1}};
};
}  // namespace eng
