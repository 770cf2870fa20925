#pragma once
// Colour variants of one drawing, from a table:
//
//   colours:                  # the drawing's own colours, by name
//     cloth: "#3f8ee8"
//     trim: "#1d5fb0"
//   variants:                 # one a line, two spaces in (the build reads the names from it)
//     green: {cloth: "#4caf50", trim: "#2e7d32"}
//     red: {cloth: "#e53935"}  # what a variant leaves out keeps the drawing's colour
//
// Each colour of the drawing that a variant names is replaced wherever it stands: fill,
// stroke, stop-color and the other colour attributes, style attributes and style sheets.
#include <string>
#include <vector>

namespace pugi {
class xml_document;
}

namespace bake {

struct ColourMap {
    struct Entry {
        std::string name;
        std::string from, to;  // "#rrggbb", lower case; to == from when the variant keeps it
        int line = 0;          // where the table names the colour
    };
    std::string table;  // the table's file, for messages
    std::vector<Entry> entries;
};

// "#rgb" or "#rrggbb" (any case) as "#rrggbb"; empty when it is no such colour.
std::string NormalColour(const std::string& text);

// The colours of one variant of a table; false with "file:line: reason".
bool ReadVariant(const std::string& tablePath, const std::string& variant, ColourMap& out, std::string& error);

// Replaces the map's colours throughout the document; counts, per entry, how often its colour
// of the drawing was met.
std::vector<int> Recolour(pugi::xml_document& doc, const ColourMap& map);

}  // namespace bake
