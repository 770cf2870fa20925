#pragma once
// A contact sheet: a grid of cells, each a square picture area over a checker (so what is
// transparent shows) with a label strip below it, on a dark ground.
//
//   width  = columns * (size + gap) + gap
//   height = rows * (size + label + gap) + gap
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace eng::ui {
class Font;
}

namespace contact {

struct Layout {
    int columns = 1, rows = 1;
    int size = 256;  // the picture area of a cell, square
    static constexpr int kGap = 4, kLabel = 18;
    int width() const { return columns * (size + kGap) + kGap; }
    int height() const { return rows * (size + kLabel + kGap) + kGap; }
    // The top left of the picture area of cell (column, row).
    int CellX(int column) const { return kGap + column * (size + kGap); }
    int CellY(int row) const { return kGap + row * (size + kLabel + kGap); }
};

class SheetImage {
public:
    explicit SheetImage(const Layout& layout);
    const Layout& layout() const { return layout_; }

    // Lays a picture of size x size pixels (RGBA, straight alpha, rows from the top) over the
    // checker of a cell, and writes the label under it, cut to the cell's width.
    void PutCell(int column, int row, const std::vector<uint8_t>& rgba, const std::string& label, eng::ui::Font* font);
    // Written whole or not at all.
    bool Save(const std::filesystem::path& file, std::string& error) const;

private:
    void Label(int x, int y, int maxWidth, const std::string& text, eng::ui::Font& font);
    uint8_t* At(int x, int y) { return &rgba_[(static_cast<size_t>(y) * layout_.width() + x) * 4]; }

    Layout layout_;
    std::vector<uint8_t> rgba_;
};

}  // namespace contact
