/*
 * Loads images by request and keeps the finished records in a table under path and url. A request
 * is answered from the table, joins a fetch already listed for its key, or starts a routine that
 * waits for a free slot and then loads from the streaming folder or the resource store. Such a
 * load lists a flight while its file is fetched, then registers the record or fails, and marks the
 * flight over; joined requests poll the table and that flag. The tables are static while the slot
 * count belongs to the manager, so stopping the routines has to reset both together.
 */
#include "framework/resources/res_manager.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>

#include "engine/base/log.h"
#include "engine/render/sprite_sheet.h"
#include "engine/resources/store.h"
#include "engine/scene/world.h"
#include "framework/resources/images.h"

namespace framework {

namespace {

// A number of a sheet: always "." for the point, whatever the device's language.
bool ReadNumber(const pugi::xml_node& element, const char* attribute, float& out) {
    // The whole text must be a number: "12" is read, while "12px", an empty value or a missing
    // attribute is refused.
    pugi::xml_attribute a = element.attribute(attribute);
    if (!a) return false;
    std::string_view text = a.value();
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

using SpriteTable = std::map<std::string, std::shared_ptr<eng::Sprite>>;

// The sprites of a "TextureAtlas" over texture, y counted from the top in the file.
bool ReadAtlas(const std::string& config, const std::shared_ptr<eng::Texture>& texture, bool tight, SpriteTable& out,
               std::string& error) {
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(config.data(), config.size());
    if (!parsed) {
        error = fmt::format("not XML ({} at byte {})", parsed.description(), parsed.offset);
        return false;
    }
    pugi::xml_node root = doc.document_element();
    if (std::string_view(root.name()) != "TextureAtlas") {
        error = fmt::format("the root is '{}', not 'TextureAtlas'", root.name());
        return false;
    }
    float height = static_cast<float>(texture->height());
    for (pugi::xml_node element : root.children()) {
        // Comments and text between the sprites are passed over.
        if (element.type() != pugi::node_element) continue;
        std::string name = element.attribute("name").value();
        float x = 0, y = 0, w = 0, h = 0;
        if (!ReadNumber(element, "x", x) || !ReadNumber(element, "y", y) || !ReadNumber(element, "width", w) ||
            !ReadNumber(element, "height", h)) {
            error = fmt::format("the sprite '{}' has no x, y, width and height in pixels", name);
            // One bad sprite refuses the whole sheet. The sprites read before it are still in out,
            // and the caller drops them.
            return false;
        }
        // Sprites are looked up by the changed name: "shell/big" in the file is found as
        // "shell_big". Of two sprites with the same name the later one stays.
        std::replace(name.begin(), name.end(), '/', '_');
        // Sprite rectangles count y from the bottom: in a texture 256 high, a sprite at y 10 with
        // height 40 starts at 256 - 40 - 10 = 206.
        out[name] = CutSprite(texture, {x, height - h - y, w, h}, name, tight);
    }
    return true;
}

}  // namespace

// One fetched file and which of its two variants it came from; reversed tells the decoder to turn
// the bytes round.
struct ResManager::Fetched {
    std::shared_ptr<eng::StreamFetch> fetch;
    bool reversed = false;
};

void ResManager::Asset::Dispose() {
    if (ResManager* manager = ResManager::Instance()) manager->DisposeAsset(*this);
}

void ResManager::Describe(eng::Type<ResManager>& type) {
    type.Field("disposeAssetsOnSceneLoad", &ResManager::disposeAssetsOnSceneLoad)
        .Field("priorityLoadEncrypted", &ResManager::priorityLoadEncrypted)
        .Field("maxLoadingCount", &ResManager::maxLoadingCount)
        .Field("debug", &ResManager::debug);
}

const std::string& ResManager::streamingAssetPath() {
    // Fixed at the first call, whatever store is current later. FetchStreamingFile compares
    // addresses with this same string.
    static const std::string path = [] {
        eng::ResourceStore* store = eng::ResourceStore::Current();
        return (store ? store->streamingFolder() : std::string("streaming")) + "/";
    }();
    return path;
}

void ResManager::OnWake() {
    if (!WakeAsService("[ResManager]")) return;
    // The listener is kept by the world, so it tests whether the manager is still there before
    // using it.
    eng::Ref<ResManager> self(this);
    world().AddSceneLoadedListener([self](eng::Scene&) {
        if (self && self->disposeAssetsOnSceneLoad) self->DisposeAll(false);
    });
}

void ResManager::OnDestroyed() {
    // The tables are the live manager's: its loads have stopped with it.
    if (m_instance.get() != this) return;
    m_LoadedKV.clear();
    m_LoadingAssets.clear();
    m_Flights.clear();
}

void ResManager::LoadAsset(AssetPtr asset, OnLoaded onLoaded) {
    if (!asset) return CallBack(onLoaded, nullptr);
    // The type is not part of the key: the same url asked for as a sprite and as a plain texture
    // shares one record, made the way the first load wanted it.
    std::string key = asset->key();
    if (auto it = m_LoadedKV.find(key); it != m_LoadedKV.end()) return CallBack(onLoaded, it->second);
    if (m_LoadingAssets.count(key)) {
        // The two loading tables are filled and emptied together, so a key listed in one has its
        // flight in the other.
        StartRoutine(WaitLoad(std::move(asset), std::move(onLoaded), m_Flights[key]));
        return;
    }
    StartRoutine(LoadingAsset(std::move(asset), std::move(onLoaded)));
}

void ResManager::LoadGroup(Group assetGroup, std::function<void(const Group&)> onLoaded,
                           std::function<void(const Group&, float)> onProgress) {
    struct State {
        Group group;
        size_t left;
        std::function<void(const Group&)> onLoaded;
        std::function<void(const Group&, float)> onProgress;
    };
    auto state = std::make_shared<State>(State{std::move(assetGroup), 0, std::move(onLoaded), std::move(onProgress)});
    // Has to be the full count before the first request: assets already loaded call back inside
    // the loop below, and a count built up on the way would reach 0 too early.
    state->left = state->group.size();
    if (state->group.empty()) {
        // Nothing to wait for is done at once.
        if (state->onProgress) state->onProgress(state->group, 1);
        if (state->onLoaded) state->onLoaded(state->group);
        return;
    }
    Group requests = state->group;
    for (auto& asset : requests)
        LoadAsset(asset, [state](AssetPtr) {
            // Failed and null assets count as well, so the group always gets to its end unless the
            // loads are stopped. With four assets progress goes 0.25, 0.5, 0.75, 1. The record
            // passed in is ignored: the group keeps the requests, whose images may sit in another
            // record of the same key, to be found with GetAsset.
            --state->left;
            float done = 1 - static_cast<float>(state->left) / static_cast<float>(state->group.size());
            if (state->onProgress) state->onProgress(state->group, done);
            if (state->left == 0 && state->onLoaded) state->onLoaded(state->group);
        });
}

ResManager::AssetPtr ResManager::GetAsset(const std::string& url, AssetPath path) const {
    // An empty record serves to build the key exactly as a real one does.
    Asset probe;
    probe.url = url;
    probe.path = path;
    auto it = m_LoadedKV.find(probe.key());
    return it == m_LoadedKV.end() ? nullptr : it->second;
}

void ResManager::DisposeAsset(const std::string& url, AssetPath path) {
    // The local pointer keeps the record alive while its entry is erased from the table.
    if (AssetPtr asset = GetAsset(url, path)) DisposeAsset(*asset);
}

void ResManager::DisposeAsset(Asset& asset) {
    // Only this record's hold on its images goes: what the manager made from a file is freed
    // once nothing shows it, and the resource store's shared pictures stay whole for their
    // other users.
    asset.sprite.reset();
    asset.sprites.reset();
    asset.texture.reset();
    // The key is forgotten only if it still leads to this very record; a newer one registered
    // under the same key stays. The erase may drop the last hold on the asset, so nothing may
    // touch it afterwards.
    if (auto it = m_LoadedKV.find(asset.key()); it != m_LoadedKV.end() && it->second.get() == &asset)
        m_LoadedKV.erase(it);
}

void ResManager::DisposeAll(bool containCache) {
    StopAllRoutines();
    // A stopped load never reaches the line that gives its slot back, so the count is reset by
    // hand.
    m_CurrentCount = 0;
    // Collected first because DisposeAsset erases from the table, which must not happen while it
    // is being walked. The list also keeps each record alive during its own disposal.
    std::vector<AssetPtr> doomed;
    for (auto& [key, asset] : m_LoadedKV)
        if (containCache || !asset->cached) doomed.push_back(asset);
    for (auto& asset : doomed) DisposeAsset(*asset);
    // Cached records lose their key here too but keep their images, for whoever still holds the
    // record.
    m_LoadedKV.clear();
    m_LoadingAssets.clear();
    m_Flights.clear();
}

std::vector<uint8_t> ResManager::ReverseBytes(std::span<const uint8_t> bytes) {
    return std::vector<uint8_t>(bytes.rbegin(), bytes.rend());
}

eng::Routine ResManager::LoadingAsset(AssetPtr asset, OnLoaded onLoaded) {
    while (m_CurrentCount >= maxLoadingCount) co_await eng::NextFrame();
    // Nothing suspends between the test above and this line, so the count can't pass
    // maxLoadingCount. That limit must be above 0, or no load ever starts.
    ++m_CurrentCount;
    if (asset->path == AssetPath::StreamingAssets)
        co_await LoadingStreamed(asset, onLoaded);
    else
        co_await LoadingStored(asset, onLoaded);
    --m_CurrentCount;
}

// With priorityLoadEncrypted set, "a.png" is tried as "a.png.txt" and then as "a.png"; otherwise
// the other way round. If both fail, out holds the error of the second. out must outlive the
// routine, which holds when the caller awaits it with a local of its own.
eng::Routine ResManager::FetchEither(std::string url, Fetched& out) {
    out.reversed = priorityLoadEncrypted;
    out.fetch = FetchStreamingFile(streamingAssetPath() + url + (out.reversed ? ".txt" : ""));
    co_await eng::WaitFor(out.fetch->completion);
    if (out.fetch->error.empty()) co_return;
    // Flipped together with the name, so the flag always fits the file that was fetched last.
    out.reversed = !out.reversed;
    out.fetch = FetchStreamingFile(streamingAssetPath() + url + (out.reversed ? ".txt" : ""));
    co_await eng::WaitFor(out.fetch->completion);
}

eng::Routine ResManager::LoadingStreamed(AssetPtr asset, OnLoaded onLoaded) {
    // Listed before the first wait, so requests that come during the fetch find this flight and
    // join it.
    FlightPtr flight = Depart(asset);
    Fetched got;
    co_await FetchEither(asset->url, got);
    Unlist(flight, asset->key());
    if (!got.fetch->error.empty()) {
        Fail(fmt::format("ResManager>>>>> Load error : {}: {}", asset->url, got.fetch->error), onLoaded);
    } else if (asset->type == AssetType::Sprites) {
        if (asset->url.find(".xml") != std::string::npos) {
            // The sheet's image comes next; its waiters wait on.
            StartRoutine(LoadingSpritesByXML(got.fetch->text(), asset, onLoaded, flight));
            // Leaves without marking the flight over, which the started routine does at its end.
            // The slot goes back now, so the sheet's image is fetched without one.
            co_return;
        }
        Fail(fmt::format("ResManager>>>>> Load error : {}: a sheet is an .xml file", asset->url), onLoaded);
    } else {
        std::string error;
        auto texture =
            DecodeImage(got.fetch->bytes, got.reversed, !asset->textureReadonly, LastPathPart(asset->url), error);
        if (!texture) {
            Fail(fmt::format("ResManager>>>>> Load error : {}: {}", asset->url, error), onLoaded);
        } else {
            asset->texture = texture;
            if (asset->type == AssetType::Sprite) {
                // A sprite is clamped whatever the request says; warpMode counts for plain
                // textures.
                texture->wrap = eng::WrapMode::Clamp;
                // A tight outline needs the pixels, so it is made right after decoding: a texture
                // that isn't readable loses them once drawn.
                asset->sprite = WholeSprite(texture, texture->name(), asset->meshType == SpriteMeshType::Tight);
            } else {
                texture->wrap = asset->warpMode;
            }
            Register(asset, onLoaded);
        }
    }
    flight->over = true;
}

eng::Routine ResManager::LoadingSpritesByXML(std::string config, AssetPtr asset, OnLoaded onLoaded, FlightPtr flight) {
    // "decorate/stickers.xml" gives "decorate/stickers.png"; anything after the last ".xml" is
    // dropped. The caller has made sure that ".xml" is there.
    std::string image = asset->url.substr(0, asset->url.rfind(".xml")) + ".png";
    Fetched got;
    co_await FetchEither(image, got);
    std::string error = got.fetch->error;
    std::shared_ptr<eng::Texture> texture;
    SpriteTable sprites;
    if (error.empty()) texture = DecodeImage(got.fetch->bytes, got.reversed, !asset->textureReadonly, {}, error);
    // The texture is tested first because ReadAtlas uses its height unchecked. The record is
    // filled only after both steps succeed, so a bad sheet leaves it without images.
    if (texture && ReadAtlas(config, texture, asset->meshType == SpriteMeshType::Tight, sprites, error)) {
        asset->texture = texture;
        asset->sprites = std::move(sprites);
        Register(asset, onLoaded);
    } else {
        Fail(fmt::format("ResManager>>>>> Load error : {}: {}", asset->url, error), onLoaded);
    }
    flight->over = true;
}

eng::Routine ResManager::LoadingStored(AssetPtr asset, OnLoaded onLoaded) {
    eng::ResourceStore* store = eng::ResourceStore::Current();
    if (!store) {
        Fail("ResManager>>>>> Load error : " + asset->url + ": no resource store", onLoaded);
        co_return;
    }
    // Sheets of the store are loaded without a wait in between, so no other request can come in
    // the middle and no flight is listed.
    if (asset->type == AssetType::Sprites) {
        auto all = eng::LoadAllSprites(*store, asset->url);
        if (all.empty()) {
            Fail("ResManager>>>>> Load error :" + asset->url, onLoaded);
            co_return;
        }
        asset->sprites.emplace();
        for (auto& sprite : all) (*asset->sprites)[sprite->name] = sprite;
        Register(asset, onLoaded);
        co_return;
    }
    FlightPtr flight = Depart(asset);
    if (asset->type == AssetType::Sprite) {
        auto load = store->LoadLater<eng::Sprite>(asset->url);
        co_await eng::WaitFor(load->completion);
        Unlist(flight, asset->key());
        // A whole image, or else a picture of a baked set ("set#name", "HeadIcon/Tessa").
        auto sprite = load->asset ? load->asset : eng::FindSprite(*store, asset->url);
        if (sprite) {
            asset->sprite = sprite;
            // The texture is the one the sprite already uses, shared with the store's other users.
            asset->texture = sprite->texture;
            Register(asset, onLoaded);
        } else {
            Fail("ResManager>>>>> Load error : no picture " + asset->url, onLoaded);
        }
    } else {
        auto load = store->LoadLater<eng::Texture>(asset->url);
        co_await eng::WaitFor(load->completion);
        Unlist(flight, asset->key());
        // Registered even when missing, as a record without a texture.
        if (!load->asset && debug) eng::LogError("ResManager>>>>> Load error : no texture {}", asset->url);
        asset->texture = load->asset;
        Register(asset, onLoaded);
    }
    flight->over = true;
}

eng::Routine ResManager::WaitLoad(AssetPtr asset, OnLoaded onLoaded, FlightPtr flight) {
    std::string key = asset->key();
    for (;;) {
        // Waits before the first look, so a joined request is answered on a later fixed step,
        // never inside LoadAsset.
        co_await eng::FixedStep();
        // The table is looked at before the flight: a load that succeeded is over as well, and the
        // other order would report it as failed.
        if (auto it = m_LoadedKV.find(key); it != m_LoadedKV.end()) {
            CallBack(onLoaded, it->second);
            co_return;
        }
        if (!flight || flight->over) {
            CallBack(onLoaded, nullptr);
            co_return;
        }
    }
}

ResManager::FlightPtr ResManager::Depart(const AssetPtr& asset) {
    auto flight = std::make_shared<Flight>();
    // Takes over the key if another load of the same file is listed, which is why Unlist compares
    // flights.
    m_LoadingAssets[asset->key()] = asset;
    m_Flights[asset->key()] = flight;
    return flight;
}

// Removes the entries only while they belong to this flight, so a load that finishes late doesn't
// unlist a newer one of the same key.
void ResManager::Unlist(const FlightPtr& flight, const std::string& key) {
    // The file is in; later requests load it again unless it was registered.
    if (auto it = m_Flights.find(key); it != m_Flights.end() && it->second == flight) {
        m_Flights.erase(it);
        m_LoadingAssets.erase(key);
    }
}

void ResManager::Register(const AssetPtr& asset, const OnLoaded& onLoaded) {
    // Entered before the callback runs, so code called from it finds the record with GetAsset, as
    // DynamicAsset::Init does.
    m_LoadedKV[asset->key()] = asset;
    CallBack(onLoaded, asset);
}

// debug decides only about the log; the callback comes with nullptr either way, so groups and
// waiting code go on.
void ResManager::Fail(const std::string& why, const OnLoaded& onLoaded) {
    if (debug) eng::LogError("{}", why);
    CallBack(onLoaded, nullptr);
}

void ResManager::CallBack(const OnLoaded& onLoaded, AssetPtr asset) {
    if (onLoaded) eng::RunHook("a resource callback", this, [&] { onLoaded(asset); });
}

}  // namespace framework
