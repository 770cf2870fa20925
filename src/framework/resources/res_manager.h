#pragma once
// The game's cache of images fetched at run time: single sprites, plain textures and XML
// sprite sheets, from the streaming folder or from the resource store, on the kept object
// "[ResManager]". Its tables are shared by the whole game. At most maxLoadingCount loads run at
// once; requests for a file that is being fetched wait for that fetch. Whenever a scene is
// loaded the assets not marked cached are released and every key is forgotten.
//
// A file U of the streaming folder may also be stored as U + ".txt": for an image its bytes
// back to front, for a sheet's XML the same text. The ".txt" file is asked for first.
//
// A request that fails (no file, no image, a bad sheet) is logged and calls back with nullptr,
// and so does every request that waited for it, so whoever waits goes on.
//
//   auto asset = DynamicAsset::CreateAsset("stickers/shell.png");
//   ResManager::Instance()->LoadAsset(asset, [](ResManager::AssetPtr loaded) { ... });
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/render/draw.h"
#include "engine/render/texture.h"
#include "engine/scene/routine.h"
#include "engine/scene/type.h"
#include "framework/services/service.h"

namespace framework {

class ResManager final : public Service<ResManager> {
public:
    enum class AssetType { Sprite = 0, Texture2D = 1, Sprites = 2 };
    enum class AssetPath { StreamingAssets = 0, Resources = 1 };
    // The mesh of the sprites made from a file: the whole rectangle, or an outline that hugs
    // what the picture draws (less to fill).
    enum class SpriteMeshType { FullRect = 0, Tight = 1 };

    // One cached asset, and at the same time the description of a request.
    class Asset {
    public:
        std::string url;
        AssetType type = AssetType::Sprite;
        AssetPath path = AssetPath::StreamingAssets;
        // The named sprites of a sheet; none for the other types.
        std::optional<std::map<std::string, std::shared_ptr<eng::Sprite>>> sprites;
        std::shared_ptr<eng::Sprite> sprite;
        std::shared_ptr<eng::Texture> texture;
        SpriteMeshType meshType = SpriteMeshType::FullRect;
        bool textureReadonly = true;
        eng::WrapMode warpMode = eng::WrapMode::Clamp;
        bool cached = false;

        std::string pathName() const { return path != AssetPath::StreamingAssets ? "Resources" : "StreamingAssets"; }
        // pathName followed by url, with nothing between.
        std::string key() const { return pathName() + url; }
        // Through the manager, made when there is none.
        void Dispose();
    };
    using AssetPtr = std::shared_ptr<Asset>;
    using Group = std::vector<AssetPtr>;
    using OnLoaded = std::function<void(AssetPtr)>;

    static void Describe(eng::Type<ResManager>& type);

    // The streaming folder's path followed by "/", made once; loaders fetch it + url.
    static const std::string& streamingAssetPath();

    // Calls back with the registered record of that file (at once when it is loaded already,
    // which may be another record than asset), or with nullptr when it cannot be loaded.
    void LoadAsset(AssetPtr asset, OnLoaded onLoaded = {});
    // Loads every asset of the group; progress after each one (done / count), then completion
    // with the group itself. An empty group completes at once.
    void LoadGroup(Group assetGroup, std::function<void(const Group&)> onLoaded,
                   std::function<void(const Group&, float)> onProgress = {});
    AssetPtr GetAsset(const std::string& url, AssetPath path) const;
    void DisposeAsset(const std::string& url, AssetPath path);
    // Releases the asset's images and forgets its key.
    void DisposeAsset(Asset& asset);
    // Stops every load (their callbacks never come) and releases the assets not marked cached,
    // or all with containCache; then forgets every key, cached ones included.
    void DisposeAll(bool containCache);
    static std::vector<uint8_t> ReverseBytes(std::span<const uint8_t> bytes);

    // Loads holding a slot now.
    int loadingCount() const { return m_CurrentCount; }

    void OnWake() override;
    void OnDestroyed() override;

    bool disposeAssetsOnSceneLoad = true;
    bool priorityLoadEncrypted = true;
    int maxLoadingCount = 5;
    bool debug = true;

private:
    // What requests for a file being fetched wait on: over once that load has registered its
    // asset or failed.
    struct Flight {
        bool over = false;
    };
    using FlightPtr = std::shared_ptr<Flight>;
    struct Fetched;

    eng::Routine LoadingAsset(AssetPtr asset, OnLoaded onLoaded);
    eng::Routine LoadingStreamed(AssetPtr asset, OnLoaded onLoaded);
    eng::Routine LoadingStored(AssetPtr asset, OnLoaded onLoaded);
    eng::Routine LoadingSpritesByXML(std::string config, AssetPtr asset, OnLoaded onLoaded, FlightPtr flight);
    eng::Routine WaitLoad(AssetPtr asset, OnLoaded onLoaded, FlightPtr flight);
    // The ".txt" variant first when priorityLoadEncrypted, then the other one.
    eng::Routine FetchEither(std::string url, Fetched& out);
    FlightPtr Depart(const AssetPtr& asset);
    void Unlist(const FlightPtr& flight, const std::string& key);
    void Register(const AssetPtr& asset, const OnLoaded& onLoaded);
    void Fail(const std::string& why, const OnLoaded& onLoaded);
    void CallBack(const OnLoaded& onLoaded, AssetPtr asset);

    static inline std::map<std::string, AssetPtr> m_LoadedKV;
    static inline std::map<std::string, AssetPtr> m_LoadingAssets;
    static inline std::map<std::string, FlightPtr> m_Flights;
    int m_CurrentCount = 0;
};

}  // namespace framework
