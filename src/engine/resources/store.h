#pragma once
// The assets of the data folder, by path. The folder is indexed once: lookups fold case, and
// only files of the index can be read, so no path leaves the folder. Loaders are registered
// per asset type; what they make is cached until unloaded. Asynchronous loads and streaming
// fetches take at least one frame and finish in the order asked.
//
//   auto load = store.LoadLater<Texture>("Pictures/Sea");
//   co_await load->completion;
//   if (load->asset) ...
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/scene/fields.h"
#include "engine/scene/routine.h"

namespace eng {

class ResourceStore;
class World;

// What a loader is handed: one file of the index.
struct AssetFile {
    std::string asked;           // the path as the code gave it
    std::string path;            // relative to the data folder, as on disk
    std::filesystem::path file;  // where it is
    const ResourceStore* store = nullptr;
    bool ReadBytes(std::vector<uint8_t>& out) const;
};

// Set done once, in a later frame than it was asked in; the completion then fires.
struct LoadRequest {
    std::string path;
    bool landed = false;
    CompletionPtr completion = std::make_shared<Completion>();
    virtual ~LoadRequest() = default;
};

template <class T>
struct AssetLoad : LoadRequest {
    std::shared_ptr<T> asset;  // nullptr when there is no such asset or it failed to load
};

// A file of the streaming folder: its bytes, or an error.
struct StreamFetch : LoadRequest {
    std::vector<uint8_t> bytes;
    std::string error;  // empty on success
    std::string text() const { return std::string(bytes.begin(), bytes.end()); }
};

class ResourceStore {
public:
    // streaming: the subfolder that FetchFile reads.
    explicit ResourceStore(std::filesystem::path folder, std::string streaming = "streaming");
    ~ResourceStore();
    ResourceStore(const ResourceStore&) = delete;
    ResourceStore& operator=(const ResourceStore&) = delete;

    const std::filesystem::path& folder() const { return folder_; }
    // Faults found while indexing (files that differ only by case, links out of the folder).
    const std::vector<std::string>& errors() const { return errors_; }

    // The file that path means, as on disk: the path itself, or the path with one of the
    // extensions, in that order of preference. Nothing when it is unsafe or missing.
    std::optional<std::string> Find(std::string_view path, const std::vector<std::string>& extensions = {}) const;
    bool ReadFile(const std::string& diskPath, std::vector<uint8_t>& out) const;
    // The whole text of the file that path means; nothing when there is none.
    std::optional<std::string> ReadText(std::string_view path) const;

    // Loaders. Registering one also lets scene files name assets of that type by path.
    template <class T>
    void AddLoader(std::vector<std::string> extensions, std::function<std::shared_ptr<T>(const AssetFile&)> load);
    bool HasLoader(std::type_index type) const { return loaders_.count(type) != 0; }

    // nullptr when there is no such asset; an unsafe path is logged as an error.
    template <class T>
    std::shared_ptr<T> Load(std::string_view path) {
        return std::static_pointer_cast<T>(LoadErased(typeid(T), path));
    }
    template <class T>
    std::shared_ptr<AssetLoad<T>> LoadLater(std::string_view path);
    std::shared_ptr<void> LoadErased(std::type_index type, std::string_view path);

    // Forgets the cached assets of that file, of any type; holders keep theirs.
    bool Unload(std::string_view path);
    // Forgets every cached asset that nobody else holds; returns how many.
    size_t UnloadUnused();
    size_t cachedCount() const { return cache_.size(); }

    // url relative to the streaming folder, with its extension.
    std::shared_ptr<StreamFetch> FetchFile(std::string_view url);
    const std::string& streamingFolder() const { return streaming_; }

    // Finishes pending requests in the first phase of each of the world's frames.
    void Attach(World& world);
    // Finishes, in order, the requests asked before that frame, at most loadsPerFrame of them.
    void FinishPending(uint64_t frame);
    size_t pendingCount() const { return pending_.size(); }
    // Decoding is slow (a long sound takes a whole frame), so a frame finishes only a few.
    int loadsPerFrame = 4;

    // The store that scene files and AssetResolver load from.
    static ResourceStore* Current();
    void MakeCurrent();

private:
    struct Loader {
        std::vector<std::string> extensions;
        std::function<std::shared_ptr<void>(const AssetFile&)> load;
    };
    struct Pending {
        uint64_t frame;
        std::shared_ptr<LoadRequest> request;
        std::function<void()> finish;
    };
    void Index();
    void Enqueue(std::shared_ptr<LoadRequest> request, std::function<void()> finish);
    static uint64_t CurrentFrame();

    std::filesystem::path folder_;
    std::string streaming_;
    std::map<std::string, std::string> files_;  // lower case -> as on disk
    std::map<std::string, std::string> dirs_;
    std::vector<std::string> errors_;
    std::map<std::type_index, Loader> loaders_;
    std::map<std::pair<std::string, std::type_index>, std::shared_ptr<void>> cache_;
    std::vector<Pending> pending_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

template <class T>
void ResourceStore::AddLoader(std::vector<std::string> extensions,
                              std::function<std::shared_ptr<T>(const AssetFile&)> load) {
    loaders_[typeid(T)] = {std::move(extensions),
                           [load](const AssetFile& f) { return std::static_pointer_cast<void>(load(f)); }};
    // Scene files resolve through whichever store is current. A resolver of the type's own,
    // one that gives each new store its loader when first asked, is kept.
    if (AssetResolver::Has(typeid(T))) return;
    AssetResolver::Register<T>([](const std::string& path) -> std::shared_ptr<T> {
        ResourceStore* store = Current();
        return store ? store->Load<T>(path) : nullptr;
    });
}

template <class T>
std::shared_ptr<AssetLoad<T>> ResourceStore::LoadLater(std::string_view path) {
    auto request = std::make_shared<AssetLoad<T>>();
    request->path = std::string(path);
    AssetLoad<T>* raw = request.get();
    Enqueue(request, [this, raw] { raw->asset = Load<T>(raw->path); });
    return request;
}

}  // namespace eng
