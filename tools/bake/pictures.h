#pragma once
// Cuts an SVG into pictures, one per top-level group with an id (back to front), trimmed to
// what is drawn, and packs them into sheets. A group that stretches (a panel, a bar) names the
// parts that must not stretch with data-slice="N" or "LEFT TOP RIGHT BOTTOM": insets in
// drawing units from the edges of what it draws.
#include <cstdint>
#include <string>
#include <vector>

namespace bake {

struct Picture {
    std::string id;
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;  // premultiplied ARGB, rows from the top
    // Top left of the picture in the document, in baked pixels.
    int left = 0, top = 0;
    // A tight convex outline, picture pixels from the top left; empty: the whole rectangle.
    std::vector<std::pair<double, double>> outline;
    // Nine-slice insets from the trimmed edges in baked pixels (left, top, right, bottom), from
    // the group's data-slice; all 0 when it has none.
    int slice[4] = {0, 0, 0, 0};
};

struct Drawing {
    double width = 0, height = 0;  // document size in baked pixels
    std::vector<Picture> pictures;
};

// false with a reason when the file cannot be read or a group cannot be drawn. The drawing
// may lower the scale with the root attribute data-bake-scale; scale is updated then.
bool CutSvg(const std::string& path, double& scale, Drawing& out, std::string& error);

// Writes <outBase>.png (more sheets as <outBase>-1.png ...) and <outBase>.sheet, through
// temporary files renamed at the end, so a failure leaves no half-written output.
bool WriteSheets(const Drawing& drawing, const std::string& outBase, double scale, int maxSize, std::string& error);

}  // namespace bake
