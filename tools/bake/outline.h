#pragma once
// A tight convex outline around what a picture draws, so sprites are drawn as polygons that
// skip most of their transparent corners (fill rate is the budget in software rendering).
#include <cstdint>
#include <vector>

namespace bake {

struct OutlinePoint {
    double x, y;  // picture pixels, from the top left
};

// A convex polygon of at most maxPoints corners inside the picture that encloses every pixel
// whose alpha is above threshold; empty for small pictures and where it would save too little.
std::vector<OutlinePoint> Outline(const std::vector<uint32_t>& argb, int width, int height, int maxPoints = 8,
                                  uint8_t threshold = 2);

}  // namespace bake
