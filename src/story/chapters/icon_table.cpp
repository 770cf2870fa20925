/*
 * Keeps the pictures in one flat list, fifteen to a sheet, addressed by position alone. Resize
 * sets the length, Fill copies the cache in its iteration order, and ShowOn puts a range onto a
 * page of icons. Resize must come before Fill, which does not grow the list.
 */
#include "story/chapters/icon_table.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/ui/image.h"

namespace story {

void IconTable::Resize(int sheets) { entries_.assign(static_cast<size_t>(std::max(sheets, 0) * kSheetIcons), nullptr); }

std::vector<framework::BasePageManager::Asset> IconTable::Preloads(const std::vector<std::string>& sheets) {
    std::vector<framework::BasePageManager::Asset> records;
    for (const std::string& sheet : sheets) {
        framework::BasePageManager::Asset record;
        record.path = sheet;
        record.folder = framework::BasePageManager::AssetPath::Resources;
        record.type = framework::BasePageManager::AssetType::Sprites;
        record.cache = true;
        records.push_back(std::move(record));
    }
    return records;
}

void IconTable::Fill(const framework::SpriteTable& cache) {
    std::fill(entries_.begin(), entries_.end(), nullptr);
    int i = 0;
    for (const auto& [key, sprite] : cache) {
        // With 45 entries, 45 pictures pass without a message; the 46th logs and stops the copy.
        if (i == size()) {
            eng::LogError("icon table: the cache holds {} pictures, the table {}; '{}' and those after it are left out",
                          cache.size(), size(), key);
            return;
        }
        entries_[static_cast<size_t>(i++)] = sprite;
    }
}

int IconTable::ShowOn(eng::Node* icons, int first, eng::vec2 iconSize, std::optional<float> scale,
                      eng::Ref<eng::Node>* last) const {
    if (!icons) return 0;
    int shown = 0;
    for (int k = 0; k < kSheetIcons && k < icons->childCount(); ++k) {
        // Skips rather than stops, because a negative first can come into range: with first at -2,
        // child 2 shows entry 0.
        if (first + k < 0 || first + k >= size()) continue;
        eng::Node* icon = icons->child(k)->Find("Icon");
        auto* image = icon ? icon->Get<eng::ui::Image>() : nullptr;
        if (!image) continue;
        // With both anchors on one point, the size offset is the icon's whole size and no longer
        // depends on its parent's.
        icon->SetAnchors(icon->rect().anchorMin, icon->rect().anchorMin);
        icon->SetSizeOffset(iconSize);
        if (scale) icon->SetLocalScale(eng::vec3(*scale));
        // An empty entry clears the picture and still counts as shown.
        image->sprite = entries_[static_cast<size_t>(first + k)];
        if (last) *last = icon;
        ++shown;
    }
    return shown;
}

}  // namespace story
