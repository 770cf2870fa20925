#pragma once
// Cuts an SVG into pictures, one per top-level group with an id (back to front), trimmed to
// what is drawn, and writes them out: packed on sheets with a .sheet index, as separate PNG
// files, or as one PNG with an XML atlas.
#include <cstdint>
#include <string>
#include <vector>

namespace bake {

struct ColourMap;

struct Picture {
    std::string id;
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;  // premultiplied ARGB, rows from the top
    // Top left of the picture in the document, in baked pixels.
    int left = 0, top = 0;
    // A tight convex outline, picture pixels from the top left; empty: the whole rectangle.
    std::vector<std::pair<double, double>> outline;
};

struct Drawing {
    double width = 0, height = 0;   // document size in baked pixels
    double scale = 2;               // baked pixels per design pixel
    std::vector<Picture> pictures;  // in the document's order
};

struct CutOptions {
    double scale = 2;                    // the drawing may lower it with the root attribute data-bake-scale
    const ColourMap* colours = nullptr;  // colours replaced before drawing
    std::vector<std::string> only;       // cut only these groups (all when empty)
    bool outlines = true;
};

// false with a reason when the file cannot be read or a group cannot be drawn. Group ids must
// be unique, also without regard to case (the game finds pictures case-blind). A drawing
// whose root says data-bake-trim="no" keeps every picture at the document's full size.
bool CutSvg(const std::string& path, const CutOptions& options, Drawing& out, std::string& error);

// Puts every picture in a cell of one size (the largest width and height), centred where it
// was, so that a bar of icons lines up.
void EqualCells(Drawing& drawing);

// Writes <outBase>.png (more sheets as <outBase>-1.png ...) and <outBase>.sheet, listing the
// pictures in the document's order whatever the packer did.
bool WriteSheets(const Drawing& drawing, const std::string& outBase, int maxSize, std::string& error);

// Writes every picture as <folder>/<id>.png and the list of those files to listFile; files
// named in the old list that are no longer drawn are removed.
bool WritePictureFiles(const Drawing& drawing, const std::string& folder, const std::string& listFile,
                       std::string& error);

// Writes <outBase>.png and <outBase>.xml: a root "TextureAtlas" with one "sprite" element a
// picture (name, x, y, width, height in pixels, y from the top), in the document's order.
bool WriteXmlAtlas(const Drawing& drawing, const std::string& outBase, int maxSize, std::string& error);

// All these write through temporary files renamed at the end, so a failure leaves no
// half-written output.

}  // namespace bake
