#pragma once
// A TrueType font drawn with FreeType into one glyph atlas per font (all sizes share it, so a
// text with several sizes still draws in one batch). Glyphs are drawn at twice their size,
// as pictures are, and sit in the atlas as white with coverage in alpha.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/render/texture.h"

namespace eng {
class ResourceStore;
}

namespace eng::ui {

// The font file a Text uses when it names none; the project points it at its own copy.
const std::string& DefaultFontPath();
void SetDefaultFontPath(std::string path);

class Font {
public:
    struct Glyph {
        bool valid = false;
        vec2 size{0};     // quad size in units of the requested pixel size
        vec2 bearing{0};  // from the pen on the baseline to the quad's upper left corner
        float advance = 0;
        int px = 0, py = 0, pw = 0, ph = 0;  // atlas pixels, rows from the top
    };

    // Cached by path; none (and an error in the log) when the file cannot be read.
    static std::shared_ptr<Font> Load(const std::string& path);
    // A font from the bytes of a TTF or OTF file (an asset of the data folder).
    static std::shared_ptr<Font> FromBytes(std::vector<uint8_t> bytes, const std::string& name);
    // The font at DefaultFontPath().
    static std::shared_ptr<Font> Default();
    ~Font();

    const Glyph& GetGlyph(uint32_t codepoint, int pixelSize);
    float LineHeight(int pixelSize);
    float Ascender(int pixelSize);
    const std::shared_ptr<Texture>& atlas() const { return atlas_; }
    // The atlas rectangle of a glyph as texture coordinates (v from the bottom).
    Rect GlyphUV(const Glyph& g) const;
    const std::string& path() const { return path_; }
    // Distinct for every font made, so a cache never takes a new font for a freed one.
    uint64_t id() const { return id_; }

    static constexpr int kOversample = 2;

private:
    Font() = default;
    static std::shared_ptr<Font> Open(const std::string& name, const std::string& path, std::vector<uint8_t> bytes);
    bool SetSize(int pixelSize);
    bool Place(int w, int h, int& x, int& y);

    std::string path_;
    uint64_t id_ = 0;
    std::vector<uint8_t> bytes_;  // the file, for a font made from bytes (FreeType reads it)
    void* face_ = nullptr;        // FT_Face, kept out of the header
    int currentSize_ = -1;
    std::map<std::pair<uint32_t, int>, Glyph> glyphs_;
    std::map<int, std::pair<float, float>> metrics_;  // size -> (line height, ascender)
    std::shared_ptr<Texture> atlas_;
    int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
};

// Lets scene files and code load fonts from the data folder by path (".ttf", ".otf").
void AddFontLoader(ResourceStore& store);

}  // namespace eng::ui
