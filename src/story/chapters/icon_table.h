#pragma once
// A chapter's icon table, in the chapters whose option bars and mini-games show pages of fifteen
// icons (3 to 5). The chapter names its icon sheets in order (`iconSheets` of its view, scene
// data); its page caches them, sheet after sheet, ahead of anything else it preloads; once the
// view has preloaded, the table copies the cache's pictures in the order the cache got them, so
// sheet k is entries 15k .. 15k + 14. Bars and mini-games read it by those ranges.
//
//   GameView:
//     Level3.GameViewController:
//       iconSheets: [level3/class-paper, level3/doors, level3/frames, ...]
//
// The table holds fifteen entries a sheet and no more: a cache that holds more pictures than
// that is an authoring fault, logged, and the extra pictures are left out rather than shifting
// or overrunning anything. An entry past the table, or one that stayed empty, reads as none.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/draw.h"
#include "engine/scene/node.h"
#include "engine/scene/ref.h"
#include "framework/pages/base_page_manager.h"

namespace story {

class IconTable {
public:
    static constexpr int kSheetIcons = 15;

    IconTable() = default;
    explicit IconTable(int sheets) { Resize(sheets); }
    // Room for that many sheets, every entry empty.
    void Resize(int sheets);

    // The page's preload records for the sheets, in order: each a set of the resource store,
    // kept in the shared cache.
    static std::vector<framework::BasePageManager::Asset> Preloads(const std::vector<std::string>& sheets);

    // Entry i from the i-th picture the cache got, from entry 0, up to the table's size; what
    // does not fit is logged and left out. Entries beyond the cache stay empty.
    void Fill(const framework::SpriteTable& cache);

    int size() const { return static_cast<int>(entries_.size()); }
    const std::vector<std::shared_ptr<eng::Sprite>>& entries() const { return entries_; }
    // Entry i, or none outside the table.
    std::shared_ptr<eng::Sprite> operator[](int i) const {
        return i >= 0 && i < size() ? entries_[static_cast<size_t>(i)] : nullptr;
    }

    // Fifteen entries from `first` onto a page of icons: child k of `icons` (k < 15) shows entry
    // first + k on the image of its child "Icon", sized `size` (anchors collapsed), and scaled
    // when a scale is given. Children without an "Icon" image and entries outside the table are
    // skipped. Returns how many icons it set; `last`, when given, gets the icon set last.
    int ShowOn(eng::Node* icons, int first, eng::vec2 size = {88, 88}, std::optional<float> scale = {},
               eng::Ref<eng::Node>* last = nullptr) const;

private:
    std::vector<std::shared_ptr<eng::Sprite>> entries_;
};

}  // namespace story
