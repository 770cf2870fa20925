/*
 * Places rectangles by first fit: each goes on the earliest sheet with room, on an existing shelf
 * or a new one below the others, and a new sheet opens when none has room. Items are visited
 * through a sorted list of indices, so the vector keeps its order and callers can match items to
 * their own data by position.
 */
#include "packer.h"

#include <algorithm>
#include <numeric>

namespace bake {

int Pack(std::vector<PackItem>& items, int maxSize) {
    std::vector<size_t> order(items.size());
    std::iota(order.begin(), order.end(), 0);
    // Tallest first, then widest, then by index, so the result never depends on sort stability.
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (items[a].height != items[b].height) return items[a].height > items[b].height;
        if (items[a].width != items[b].width) return items[a].width > items[b].width;
        return a < b;
    });
    struct Shelf {
        int y, height, x;
    };
    struct Sheet {
        std::vector<Shelf> shelves;
        int top = 0;
    };
    std::vector<Sheet> sheets;
    // With maxSize 100, a 60x50 item opens a shelf at y 0; 50x40 does not fit beside it (60 + 50 >
    // 100) and opens one at y 50; 30x30 goes back to the first shelf at x 60.
    for (size_t i : order) {
        PackItem& it = items[i];
        if (it.width > maxSize || it.height > maxSize) continue;
        bool placed = false;
        for (size_t s = 0; s < sheets.size() && !placed; ++s) {
            for (auto& shelf : sheets[s].shelves) {
                if (it.height <= shelf.height && shelf.x + it.width <= maxSize) {
                    it.sheet = static_cast<int>(s);
                    it.x = shelf.x;
                    it.y = shelf.y;
                    shelf.x += it.width;
                    placed = true;
                    break;
                }
            }
            if (!placed && sheets[s].top + it.height <= maxSize) {
                sheets[s].shelves.push_back({sheets[s].top, it.height, it.width});
                it.sheet = static_cast<int>(s);
                it.x = 0;
                it.y = sheets[s].top;
                sheets[s].top += it.height;
                placed = true;
            }
        }
        if (!placed) {
            sheets.push_back({});
            sheets.back().shelves.push_back({0, it.height, it.width});
            sheets.back().top = it.height;
            it.sheet = static_cast<int>(sheets.size() - 1);
            it.x = 0;
            it.y = 0;
        }
    }
    return static_cast<int>(sheets.size());
}

}  // namespace bake
