#include "outline.h"

#include <algorithm>
#include <cmath>

namespace bake {

namespace {

constexpr int kMinPixels = 256 * 256;

double Cross(const OutlinePoint& o, const OutlinePoint& a, const OutlinePoint& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Andrew's monotone chain; returns the hull without repeating the first point.
std::vector<OutlinePoint> Hull(std::vector<OutlinePoint> pts) {
    std::sort(pts.begin(), pts.end(), [](auto& a, auto& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    pts.erase(std::unique(pts.begin(), pts.end(), [](auto& a, auto& b) { return a.x == b.x && a.y == b.y; }),
              pts.end());
    if (pts.size() < 3) return pts;
    std::vector<OutlinePoint> h(2 * pts.size());
    size_t k = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && Cross(h[k - 2], h[k - 1], pts[i]) <= 0) --k;
        h[k++] = pts[i];
    }
    for (size_t i = pts.size() - 1, t = k + 1; i-- > 0;) {
        while (k >= t && Cross(h[k - 2], h[k - 1], pts[i]) <= 0) --k;
        h[k++] = pts[i];
    }
    h.resize(k - 1);
    return h;
}

double Area(const std::vector<OutlinePoint>& p) {
    double a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const auto& u = p[i];
        const auto& v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return std::abs(a) * 0.5;
}

// Where the lines through (a0, a1) and (b0, b1) meet; false when they do not meet ahead.
bool Meet(const OutlinePoint& a0, const OutlinePoint& a1, const OutlinePoint& b0, const OutlinePoint& b1,
          OutlinePoint& out) {
    double dx1 = a1.x - a0.x, dy1 = a1.y - a0.y, dx2 = b1.x - b0.x, dy2 = b1.y - b0.y;
    double d = dx1 * dy2 - dy1 * dx2;
    if (std::abs(d) < 1e-12) return false;
    double t = ((b0.x - a0.x) * dy2 - (b0.y - a0.y) * dx2) / d;
    if (t < 1) return false;  // must lie beyond a1, going on from a0
    out = {a0.x + dx1 * t, a0.y + dy1 * t};
    return true;
}

}  // namespace

std::vector<OutlinePoint> Outline(const std::vector<uint32_t>& argb, int width, int height, int maxPoints,
                                  uint8_t threshold) {
    if (width * height < kMinPixels) return {};
    // The corners of the first and last drawn pixel of every row bound everything drawn.
    std::vector<OutlinePoint> pts;
    for (int y = 0; y < height; ++y) {
        int first = -1, last = -1;
        for (int x = 0; x < width; ++x)
            if ((argb[static_cast<size_t>(y) * width + x] >> 24) > threshold) {
                if (first < 0) first = x;
                last = x;
            }
        if (first < 0) continue;
        pts.push_back({static_cast<double>(first), static_cast<double>(y)});
        pts.push_back({static_cast<double>(first), static_cast<double>(y + 1)});
        pts.push_back({static_cast<double>(last + 1), static_cast<double>(y)});
        pts.push_back({static_cast<double>(last + 1), static_cast<double>(y + 1)});
    }
    auto hull = Hull(std::move(pts));
    if (hull.size() < 3) return {};
    // Drop edges by extending their neighbours until they meet, choosing each time the one
    // that adds the least area; the polygon only ever grows, so it still holds every pixel.
    while (static_cast<int>(hull.size()) > maxPoints) {
        size_t n = hull.size(), best = n;
        double bestAdded = 1e300;
        OutlinePoint bestPoint{};
        for (size_t i = 0; i < n; ++i) {
            const auto& prev = hull[(i + n - 1) % n];
            const auto& a = hull[i];
            const auto& b = hull[(i + 1) % n];
            const auto& next = hull[(i + 2) % n];
            OutlinePoint p;
            if (!Meet(prev, a, next, b, p)) continue;
            if (p.x < 0 || p.y < 0 || p.x > width || p.y > height) continue;  // stays inside the picture
            double added = std::abs(Cross(a, p, b)) * 0.5;
            if (added < bestAdded) {
                bestAdded = added;
                best = i;
                bestPoint = p;
            }
        }
        if (best == n) break;
        hull[best] = bestPoint;
        hull.erase(hull.begin() + static_cast<long>((best + 1) % n));
    }
    // Triangles cost too: a software rasteriser drew 64-pixel stars faster as plain quads, so an
    // outline is kept only for large pictures where it saves a quarter of the pixels or more.
    if (static_cast<int>(hull.size()) > maxPoints || Area(hull) > 0.75 * width * height) return {};
    return hull;
}

}  // namespace bake
