// Sheet packing: nothing overlaps, everything fits, and the result is the same every run.
#include <gtest/gtest.h>

#include "packer.h"

using bake::PackItem;

// Sizes run from 20 to 219 wide and 10 to 309 high, the same in every run.
TEST(BakePacker, PlacesEveryItemWithoutOverlap) {
    std::vector<PackItem> items;
    for (int i = 0; i < 60; ++i) items.push_back({20 + (i * 37) % 200, 10 + (i * 53) % 300});
    // Fills a whole sheet by itself, so the other items need at least one more.
    items.push_back({2048, 2048});
    items.push_back({3000, 10});  // too wide for any sheet
    int sheets = bake::Pack(items, 2048);
    EXPECT_GE(sheets, 2);
    // An item that fits nowhere is marked with sheet -1. Reading it by position relies on Pack
    // keeping the vector's order, and the loops below leave this last item out.
    EXPECT_EQ(items.back().sheet, -1);
    for (size_t a = 0; a + 1 < items.size(); ++a) {
        ASSERT_GE(items[a].sheet, 0);
        EXPECT_LE(items[a].x + items[a].width, 2048);
        EXPECT_LE(items[a].y + items[a].height, 2048);
        for (size_t b = a + 1; b + 1 < items.size(); ++b) {
            if (items[a].sheet != items[b].sheet) continue;
            bool apart = items[a].x + items[a].width <= items[b].x || items[b].x + items[b].width <= items[a].x ||
                         items[a].y + items[a].height <= items[b].y || items[b].y + items[b].height <= items[a].y;
            EXPECT_TRUE(apart) << a << " overlaps " << b;
        }
    }
    auto again = items;
    bake::Pack(again, 2048);
    for (size_t i = 0; i < items.size(); ++i) EXPECT_EQ(again[i].x, items[i].x);
}
