#pragma once
// Check points for a drawing task, computed from the picture the child traces or paints:
//
//   picture: level3/board#star   # the set and group, as scenes name the picture
//   spacing: 20                  # design pixels between points (default 20)
//
// The points lie on what the group draws, about one a spacing along a line and a grid of that
// spacing over an area, in the picture's own units: 100 design pixels to the unit, y up, the
// origin at the picture's pivot (its centre), as the painted object sees them.
#include <string>
#include <utility>
#include <vector>

namespace bake {

struct Picture;

struct TraceRecipe {
    std::string set, group;
    double spacing = 20;
    int pictureLine = 0;  // where the recipe names the picture
};

// false with "file:line: reason".
bool ReadTraceRecipe(const std::string& path, TraceRecipe& out, std::string& error);

struct CheckPoints {
    double gridSize = 20;                           // design pixels
    std::vector<std::pair<double, double>> points;  // picture units
};

// scale: baked pixels per design pixel of the picture.
CheckPoints TracePicture(const Picture& picture, double scale, double spacing);

// The asset: gridSize and checkPoints, as YAML.
std::string CheckPointsText(const CheckPoints& points, const std::string& pictureName);

}  // namespace bake
