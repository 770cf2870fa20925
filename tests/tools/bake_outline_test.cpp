// Tight outlines: they hold every drawn pixel, have few corners and save area where they can.
#include <gtest/gtest.h>

#include <cmath>

#include "outline.h"

using bake::OutlinePoint;

namespace {

using Shape = bool (*)(double x, double y);  // inside, for a point of the unit square

// Samples the shape at the centre of each pixel, so the first one of 300 is asked at 0.5 / 300.
// Pixels inside become opaque black and the rest stay fully transparent, row by row.
std::vector<uint32_t> Draw(Shape inside, int size) {
    std::vector<uint32_t> px(static_cast<size_t>(size) * size, 0);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (inside((x + 0.5) / size, (y + 0.5) / size)) px[static_cast<size_t>(y) * size + x] = 0xff000000u;
    return px;
}

// Walks the edges and asks on which side of each the point lies. The point is inside when the side
// never changes, so either winding works, but only for convex outlines. Points on an edge count as
// inside. An empty outline would hold every point, so callers must check for corners first.
bool Contains(const std::vector<OutlinePoint>& poly, double x, double y) {
    int sign = 0;
    for (size_t i = 0; i < poly.size(); ++i) {
        const auto& a = poly[i];
        const auto& b = poly[(i + 1) % poly.size()];
        double c = (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
        if (std::abs(c) < 1e-6) continue;
        int s = c > 0 ? 1 : -1;
        if (sign && s != sign) return false;
        sign = s;
    }
    return true;
}

// The shoelace sum, made positive so that the winding does not matter.
double Area(const std::vector<OutlinePoint>& p) {
    double a = 0;
    for (size_t i = 0; i < p.size(); ++i) a += p[i].x * p[(i + 1) % p.size()].y - p[(i + 1) % p.size()].x * p[i].y;
    return std::abs(a) / 2;
}

}  // namespace

TEST(BakeOutline, EnclosesEveryPixelWithFewCorners) {
    struct Case {
        const char* name;
        Shape shape;
        double maxAreaShare;  // of the whole picture; 0: no outline expected
    };
    // The disc covers about 0.75 of its square and must stay without an outline. The diamond
    // covers 0.5 and the triangle about 0.495, so a limit of 0.6 leaves some room for an outline
    // with few corners.
    const Case cases[] = {
        {"disc", [](double x, double y) { return (x - .5) * (x - .5) + (y - .5) * (y - .5) < .24; }, 0},
        {"diamond", [](double x, double y) { return std::abs(x - .5) + std::abs(y - .5) < .5; }, 0.6},
        {"triangle", [](double x, double y) { return y > 0.1 && std::abs(x - .5) < y * 0.5; }, 0.6},
        {"square", [](double, double) { return true; }, 0},
    };
    const int size = 300;
    // The same diamond that gets an outline at 300 pixels gets none at 64.
    EXPECT_TRUE(bake::Outline(Draw(cases[1].shape, 64), 64, 64).empty()) << "small pictures stay quads";
    for (const Case& c : cases) {
        auto px = Draw(c.shape, size);
        auto poly = bake::Outline(px, size, size);
        if (c.maxAreaShare == 0) {
            EXPECT_TRUE(poly.empty()) << c.name;
            continue;
        }
        ASSERT_GE(poly.size(), 3u) << c.name;
        EXPECT_LE(poly.size(), 8u) << c.name;
        EXPECT_LE(Area(poly), c.maxAreaShare * size * size) << c.name;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                if (!px[static_cast<size_t>(y) * size + x]) continue;
                // All four corners of the pixel are tested, since an outline through its centre
                // would cut part of it off.
                for (auto [dx, dy] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}}) {
                    ASSERT_TRUE(Contains(poly, x + dx, y + dy)) << c.name << " leaves out " << x << "," << y;
                }
            }
        }
    }
}
