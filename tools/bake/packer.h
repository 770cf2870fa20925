#pragma once
// Packs rectangles into as few square-ish sheets as it can, tallest first on shelves.
#include <vector>

namespace bake {

struct PackItem {
    int width = 0, height = 0;  // including padding
    int sheet = -1, x = 0, y = 0;
};

// Places every item; returns the number of sheets. Items larger than maxSize are an error
// the caller checks (sheet stays -1).
int Pack(std::vector<PackItem>& items, int maxSize);

}  // namespace bake
