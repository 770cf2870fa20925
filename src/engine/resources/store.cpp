/*
 * Indexes the data folder at construction, then answers lookups, loads and delayed requests from
 * that index. Find turns a loosely spelled path into the on-disk one; LoadErased uses that as its
 * cache key and runs the loader registered for the type. LoadLater and FetchFile queue their work
 * through Enqueue, and FinishPending runs it in a later frame, either through the system that
 * Attach adds or by a direct call. Files added to the folder after construction are not found.
 */
#include "engine/resources/store.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "engine/base/log.h"
#include "engine/resources/paths.h"
#include "engine/scene/component.h"
#include "engine/scene/world.h"

namespace fs = std::filesystem;

namespace eng {

namespace {
ResourceStore*& CurrentSlot() {
    static ResourceStore* current = nullptr;
    return current;
}

bool ReadWhole(const fs::path& file, std::vector<uint8_t>& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    if (size < 0) return false;
    in.seekg(0, std::ios::beg);
    out.resize(static_cast<size_t>(size));
    if (size > 0) in.read(reinterpret_cast<char*>(out.data()), size);
    return static_cast<bool>(in) || in.eof();
}

// Whether a lies inside b (both canonical).
bool Inside(const fs::path& a, const fs::path& b) {
    // Compares whole path components, so "/database/x" is not inside "/data", as a plain text
    // prefix test would claim. All of b must match the start of a.
    auto [end, _] = std::mismatch(b.begin(), b.end(), a.begin(), a.end());
    return end == b.end();
}
}  // namespace

bool AssetFile::ReadBytes(std::vector<uint8_t>& out) const { return store && store->ReadFile(path, out); }

ResourceStore::ResourceStore(fs::path folder, std::string streaming)
    : folder_(std::move(folder)), streaming_(std::move(streaming)) {
    Index();
}

ResourceStore::~ResourceStore() {
    *alive_ = false;
    // Whoever waits for a load goes on, empty-handed, rather than wait for ever.
    for (auto& p : pending_) {
        // Only a StreamFetch carries an error text; an AssetLoad reports failure by its asset
        // staying null.
        if (auto* fetch = dynamic_cast<StreamFetch*>(p.request.get())) fetch->error = "the store was closed";
        p.request->landed = true;
        p.request->completion->Complete();
    }
    // Another store may have become current since, and must stay so.
    if (CurrentSlot() == this) CurrentSlot() = nullptr;
}

ResourceStore* ResourceStore::Current() { return CurrentSlot(); }
void ResourceStore::MakeCurrent() { CurrentSlot() = this; }

void ResourceStore::Index() {
    std::error_code ec;
    // The canonical root is what link targets are compared with. If it cannot be resolved, the
    // index stays empty and every Find gives nothing.
    fs::path root = fs::canonical(folder_, ec);
    if (ec) {
        errors_.push_back(fmt::format("data folder {} cannot be read", folder_.string()));
        LogError("{}", errors_.back());
        return;
    }
    struct Entry {
        std::string rel;
        bool dir;
    };
    std::vector<Entry> entries;
    // Links to folders are not followed, so the walk itself never leaves the folder.
    for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const fs::directory_entry& e = *it;
        // lexically: relative() would follow a link to its target
        std::string rel = e.path().lexically_relative(root).generic_string();
        // Tested before the folder and file checks, because those follow links and would take a
        // link for its target.
        if (e.is_symlink(ec)) {
            fs::path target = fs::canonical(e.path(), ec);
            if (ec || !Inside(target, root)) {
                errors_.push_back(fmt::format("'{}' links out of the data folder or to nothing", rel));
                LogError("{}", errors_.back());
                // A bad link is skipped, not fatal: the loop stops on a set ec, so it is cleared
                // first.
                ec.clear();
                continue;
            }
            if (!fs::is_regular_file(target, ec)) continue;
            entries.push_back({rel, false});
        } else if (e.is_directory(ec)) {
            entries.push_back({rel, true});
        } else if (e.is_regular_file(ec)) {
            entries.push_back({rel, false});
        }
    }
    if (ec) LogWarning("data folder {}: {}", folder_.string(), ec.message());
    // Folder iteration has no fixed order. Sorting makes the winner of a clash the same
    // everywhere: "Sea.png" sorts before "sea.png", so the first is kept and the second is
    // reported and cannot be found.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.rel < b.rel; });
    for (auto& e : entries) {
        auto& table = e.dir ? dirs_ : files_;
        auto [it, inserted] = table.emplace(FoldCase(e.rel), e.rel);
        if (!inserted) {
            errors_.push_back(fmt::format("'{}' and '{}' differ only by case", it->second, e.rel));
            LogError("{}", errors_.back());
        }
    }
    // A file and a folder of the same folded name are a clash too.
    for (auto& [key, rel] : files_)
        if (auto d = dirs_.find(key); d != dirs_.end() && d->second != rel) {
            errors_.push_back(fmt::format("'{}' and '{}' differ only by case", d->second, rel));
            LogError("{}", errors_.back());
        }
}

std::optional<std::string> ResourceStore::Find(std::string_view path,
                                               const std::vector<std::string>& extensions) const {
    auto safe = SafeRelativePath(path);
    if (!safe) return std::nullopt;
    std::string key = FoldCase(*safe);
    // An exact match wins over added extensions. With ".png" and ".jpg", "Pics/Sea" tries
    // "pics/sea", "pics/sea.png", then "pics/sea.jpg".
    if (auto it = files_.find(key); it != files_.end()) return it->second;
    for (auto& ext : extensions)
        if (auto it = files_.find(key + FoldCase(ext)); it != files_.end()) return it->second;
    return std::nullopt;
}

bool ResourceStore::ReadFile(const std::string& diskPath, std::vector<uint8_t>& out) const {
    // Only files of the index are read.
    auto it = files_.find(FoldCase(diskPath));
    // The spelling must be the on-disk one, as Find returns it; a path that differs only by case
    // is refused here.
    if (it == files_.end() || it->second != diskPath) return false;
    return ReadWhole(folder_ / diskPath, out);
}

std::optional<std::string> ResourceStore::ReadText(std::string_view path) const {
    auto found = Find(path);
    std::vector<uint8_t> bytes;
    if (!found || !ReadFile(*found, bytes)) return std::nullopt;
    return std::string(bytes.begin(), bytes.end());
}

std::shared_ptr<void> ResourceStore::LoadErased(std::type_index type, std::string_view path) {
    auto loader = loaders_.find(type);
    if (loader == loaders_.end()) {
        LogError("no loader for the asset '{}'", path);
        return nullptr;
    }
    // Find would also refuse an unsafe path, but silently; checking here lets it be logged apart
    // from a missing file, which gives nullptr without a log line.
    if (!SafeRelativePath(path)) {
        LogError("asset path '{}' is not a path inside the data folder", path);
        return nullptr;
    }
    auto disk = Find(path, loader->second.extensions);
    if (!disk) return nullptr;
    // Keyed by the on-disk path, so "pics/sea" and "Pics/Sea.png" share one asset if they mean the
    // same file. The type is part of the key, as two loaders may read one file.
    auto key = std::make_pair(*disk, type);
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    AssetFile file{std::string(path), *disk, folder_ / *disk, this};
    std::shared_ptr<void> asset = loader->second.load(file);
    // Failures are not kept, so a later call runs the loader again.
    if (asset) cache_[key] = asset;
    return asset;
}

bool ResourceStore::Unload(std::string_view path) {
    bool any = false;
    // Each type has its own extensions, so one path without an extension can mean a different file
    // for each loader.
    for (auto& [type, loader] : loaders_) {
        auto disk = Find(path, loader.extensions);
        if (disk) any |= cache_.erase({*disk, type}) > 0;
    }
    return any;
}

size_t ResourceStore::UnloadUnused() {
    size_t n = 0;
    for (auto it = cache_.begin(); it != cache_.end();) {
        // A count of 1 means the cache is the only holder. This is a single pass: an asset
        // released by a later entry's removal stays until the next call.
        if (it->second.use_count() == 1) {
            it = cache_.erase(it);
            ++n;
        } else {
            ++it;
        }
    }
    return n;
}

std::shared_ptr<StreamFetch> ResourceStore::FetchFile(std::string_view url) {
    auto request = std::make_shared<StreamFetch>();
    request->path = std::string(url);
    // A plain pointer is enough, since the queue entry holds the request while finish runs.
    // Capturing the shared pointer is not needed.
    StreamFetch* raw = request.get();
    Enqueue(request, [this, raw] {
        // Checked before the folder name is put in front, so that the url alone has to be a valid
        // relative path.
        auto safe = SafeRelativePath(raw->path);
        if (!safe) {
            raw->error = "'" + raw->path + "' is not a path inside the streaming folder";
            return;
        }
        auto disk = Find(streaming_ + "/" + *safe);
        if (!disk) {
            raw->error = "no file '" + raw->path + "' in the streaming folder";
        } else if (!ReadFile(*disk, raw->bytes)) {
            raw->bytes.clear();
            raw->error = "'" + raw->path + "' cannot be read";
        }
    });
    return request;
}

// Without a world, requests count as asked in frame 0, so FinishPending needs a frame of at least
// 1 to finish them.
uint64_t ResourceStore::CurrentFrame() { return World::HasCurrent() ? World::Current().time().frameNumber : 0; }

void ResourceStore::Enqueue(std::shared_ptr<LoadRequest> request, std::function<void()> finish) {
    pending_.push_back({CurrentFrame(), std::move(request), std::move(finish)});
}

void ResourceStore::FinishPending(uint64_t frame) {
    // Zero or less means no practical limit. With a limit of 4, six requests asked in frame 7
    // finish as four in frame 8 and two in frame 9.
    int budget = loadsPerFrame > 0 ? loadsPerFrame : 1 << 30;
    size_t done = 0;
    // A finish may ask for more loads; those wait for a later frame.
    while (done < pending_.size() && budget > 0 && pending_[done].frame < frame) {
        // Moved out first, because finish may enqueue more and make the vector reallocate, which
        // would leave a reference into it dangling. The loop uses an index for the same reason.
        Pending p = std::move(pending_[done]);
        ++done;
        --budget;
        RunHook("a load", nullptr, p.finish);
        // Set before the completion fires, so that whoever it wakes finds the request landed and
        // its result in place.
        p.request->landed = true;
        p.request->completion->Complete();
    }
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<long>(done));
}

void ResourceStore::Attach(World& world) {
    // The world may outlive the store. The system therefore holds only a weak pointer to the flag
    // and does nothing once the store is gone or its destructor has begun.
    std::weak_ptr<bool> alive = alive_;
    world.AddSystem(Phase::FirstFrame, [this, alive] {
        if (auto a = alive.lock(); a && *a) FinishPending(World::Current().time().frameNumber);
    });
}

}  // namespace eng
