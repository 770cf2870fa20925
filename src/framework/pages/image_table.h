#pragma once
// Images by path, in the order they were added: the chapters' icon tables copy a table's
// pictures in that order. An entry may be empty (a preloaded picture that was not found).
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/draw.h"
#include "engine/render/texture.h"

namespace framework {

template <class T>
class ImageTable {
public:
    using Entry = std::pair<std::string, std::shared_ptr<T>>;

    bool Contains(const std::string& key) const { return index_.count(key) != 0; }
    // The image under key; nullptr when there is none or the entry is empty.
    std::shared_ptr<T> Get(const std::string& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : entries_[it->second].second;
    }
    // A new key goes last; a known one keeps its place.
    void Set(const std::string& key, std::shared_ptr<T> value) {
        auto it = index_.find(key);
        if (it != index_.end()) {
            entries_[it->second].second = std::move(value);
            return;
        }
        index_.emplace(key, entries_.size());
        entries_.emplace_back(key, std::move(value));
    }
    bool Remove(const std::string& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return false;
        entries_.erase(entries_.begin() + static_cast<long>(it->second));
        index_.clear();
        for (size_t i = 0; i < entries_.size(); ++i) index_.emplace(entries_[i].first, i);
        return true;
    }
    void Clear() {
        entries_.clear();
        index_.clear();
    }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
    std::map<std::string, size_t, std::less<>> index_;
};

using SpriteTable = ImageTable<eng::Sprite>;
using TextureTable = ImageTable<eng::Texture>;

}  // namespace framework
