/*
 * Turns a drawn picture into the points a drawing task checks. The recipe is read and its fields
 * checked first; the picture's pixels are then sampled on a fine grid, thinned to the wanted
 * spacing and converted to picture units; last, the result is worded as YAML. The functions share
 * no state: what one step needs from another comes in as an argument.
 */
#include "trace.h"

#include <yaml-cpp/yaml.h>

#include <fmt/format.h>
#include <algorithm>
#include <cmath>

#include "pictures.h"

namespace bake {

namespace {

constexpr uint32_t kInked = 128;    // alpha from which a pixel counts as drawn
// A cell of 10 by 10 pixels needs 10 drawn ones, so a line that only clips its corner gives no
// point.
constexpr double kCellShare = 0.1;  // of a candidate cell that must be drawn
constexpr double kNearest = 0.8;    // of the spacing, the least distance between two points

}  // namespace

bool ReadTraceRecipe(const std::string& path, TraceRecipe& out, std::string& error) {
    YAML::Node root;
    try {
        root = YAML::LoadFile(path);
    } catch (const YAML::BadFile&) {
        error = path + ": cannot be read";
        return false;
    } catch (const YAML::Exception& e) {
        error = path + ":" + std::to_string(e.mark.line + 1) + ": " + e.msg;
        return false;
    }
    YAML::Node picture = root["picture"];
    std::string name = picture && picture.IsScalar() ? picture.Scalar() : "";
    size_t hash = name.find('#');
    if (hash == std::string::npos || hash == 0 || hash + 1 == name.size()) {
        error = path + ":" + std::to_string(picture ? picture.Mark().line + 1 : 1) +
                ": expected 'picture: SET#GROUP', the picture to trace";
        return false;
    }
    out.set = name.substr(0, hash);
    out.group = name.substr(hash + 1);
    out.pictureLine = picture.Mark().line + 1;
    if (YAML::Node spacing = root["spacing"]) {
        try {
            out.spacing = spacing.as<double>();
        } catch (const YAML::Exception&) {
            // 0 lies outside the range below, so text that is no number gets the same message.
            out.spacing = 0;
        }
        // Written as a negation so that NaN, which fails both comparisons, is refused as well.
        if (!(out.spacing >= 2 && out.spacing <= 500)) {
            error = path + ":" + std::to_string(spacing.Mark().line + 1) +
                    ": spacing must be a number of design pixels from 2 to 500";
            return false;
        }
    }
    return true;
}

CheckPoints TracePicture(const Picture& picture, double scale, double spacing) {
    CheckPoints out;
    out.gridSize = spacing;
    const int w = picture.width, h = picture.height;
    auto inked = [&](int x, int y) { return (picture.pixels[static_cast<size_t>(y) * w + x] >> 24) >= kInked; };
    // Candidates on a grid of half the spacing, one cell centred on the picture's centre, so a
    // straight line through the middle runs along one row of cells.
    const double cell = std::max(1.0, spacing * scale / 2);
    // Starts before the picture's edge so that the border is covered. With spacing 20, scale 1 and
    // width 100 the cell is 10 and x0 is -5; the cell from 45 to 55 then has the centre, 50, in
    // its middle.
    const double x0 = std::fmod(w / 2.0 - cell / 2, cell) - cell, y0 = std::fmod(h / 2.0 - cell / 2, cell) - cell;
    std::vector<std::pair<double, double>> candidates;
    for (double cy = y0; cy < h; cy += cell)
        for (double cx = x0; cx < w; cx += cell) {
            int xa = std::max(0, static_cast<int>(std::ceil(cx))),
                xb = std::min(w, static_cast<int>(std::ceil(cx + cell)));
            int ya = std::max(0, static_cast<int>(std::ceil(cy))),
                yb = std::min(h, static_cast<int>(std::ceil(cy + cell)));
            double sx = 0, sy = 0;
            int count = 0;
            for (int y = ya; y < yb; ++y)
                for (int x = xa; x < xb; ++x)
                    if (inked(x, y)) sx += x, sy += y, ++count;
            if (count == 0 || count < kCellShare * cell * cell) continue;
            // The drawn pixel nearest the middle of what is drawn: on a curve the mean can
            // fall beside the line.
            double mx = sx / count, my = sy / count, best = 1e30, bx = mx, by = my;
            for (int y = ya; y < yb; ++y)
                for (int x = xa; x < xb; ++x)
                    if (inked(x, y)) {
                        double d = (x - mx) * (x - mx) + (y - my) * (y - my);
                        if (d < best) best = d, bx = x, by = y;
                    }
            candidates.emplace_back(bx + 0.5, by + 0.5);
        }
    // Thinned to about one a spacing.
    const double least = kNearest * spacing * scale;
    std::vector<std::pair<double, double>> kept;
    // The first candidate in row order wins. At spacing 20 and scale 1, least is 16: a neighbour
    // 10 pixels on is dropped, one 20 pixels on stays.
    for (auto& c : candidates) {
        bool near = std::any_of(kept.begin(), kept.end(), [&](auto& k) {
            return (k.first - c.first) * (k.first - c.first) + (k.second - c.second) * (k.second - c.second) <
                   least * least;
        });
        if (!near) kept.push_back(c);
    }
    // At scale 2 in a picture 200 wide, x = 150 becomes (150 - 100) / 2 / 100 = 0.25 units; y is
    // subtracted the other way round because pixel rows run down.
    for (auto& [x, y] : kept) out.points.emplace_back((x - w / 2.0) / scale / 100, (h / 2.0 - y) / scale / 100);
    return out;
}

std::string CheckPointsText(const CheckPoints& points, const std::string& pictureName) {
    std::string text = fmt::format(
        "# Check points of {}: gridSize in design pixels, the points in the picture's own units\n"
        "# (100 design pixels to the unit, y up, from its centre).\n"
        "gridSize: [{}, {}]\ncheckPoints:\n",
        pictureName, points.gridSize, points.gridSize);
    // Rounded first, so that no "-0.000" is written.
    auto round = [](double v) { return std::round(v * 1000) / 1000 + 0.0; };
    for (auto& [x, y] : points.points) text += fmt::format("  - [{:.3f}, {:.3f}]\n", round(x), round(y));
    // Without an item the key would hold null; this makes it an empty list.
    if (points.points.empty()) text += "  []\n";
    return text;
}

}  // namespace bake
