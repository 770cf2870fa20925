/*
 * Opens fonts through FreeType and renders glyphs on demand into a texture atlas that each font
 * owns. GetGlyph selects the size, renders the character, asks Place for room and uploads the
 * pixels; later requests come from the glyph map. Glyphs are rendered kOversample times larger,
 * and their metrics are divided back to the requested size. The face holds one size at a time, so
 * SetSize has to come before any read of metrics or glyphs.
 */
#include "engine/ui/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <vector>

#include "engine/base/log.h"
#include "engine/resources/store.h"

namespace eng::ui {

namespace {

std::string& DefaultPath() {
    static std::string path = "/usr/share/fonts/truetype/andika/Andika-Regular.ttf";
    return path;
}

// FreeType is started once, on first use; a failed start is not retried.
FT_Library Library() {
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) LogError("FreeType could not start");
        return l;
    }();
    return lib;
}

constexpr int kAtlasWidth = 1024;

}  // namespace

const std::string& DefaultFontPath() { return DefaultPath(); }
void SetDefaultFontPath(std::string path) { DefaultPath() = std::move(path); }

std::shared_ptr<Font> Font::Open(const std::string& name, const std::string& path, std::vector<uint8_t> bytes) {
    FT_Library lib = Library();
    if (!lib) return nullptr;
    static uint64_t nextId = 1;
    std::shared_ptr<Font> font(new Font());
    font->id_ = nextId++;
    font->path_ = name;
    // The bytes move into the font before the face is opened because FreeType reads from this
    // buffer without copying it. They must stay unchanged for as long as the face lives.
    font->bytes_ = std::move(bytes);
    FT_Face face = nullptr;
    FT_Error err = font->bytes_.empty() ? FT_New_Face(lib, path.c_str(), 0, &face)
                                        : FT_New_Memory_Face(lib, font->bytes_.data(),
                                                             static_cast<FT_Long>(font->bytes_.size()), 0, &face);
    if (err != 0) {
        LogError("Font '{}' could not be read", name);
        return nullptr;
    }
    font->face_ = face;
    font->atlas_ = Texture::FromPixels(kAtlasWidth, 256, {}, "font:" + name);
    font->atlas_->filter = FilterMode::Bilinear;
    return font;
}

// The cache holds weak pointers, so a font is freed with its last user and the next Load opens it
// again. Failures are not cached and are tried anew.
std::shared_ptr<Font> Font::Load(const std::string& path) {
    static std::map<std::string, std::weak_ptr<Font>> cache;
    if (auto it = cache.find(path); it != cache.end())
        if (auto f = it->second.lock()) return f;
    auto font = Open(path, path, {});
    if (font) cache[path] = font;
    return font;
}

std::shared_ptr<Font> Font::FromBytes(std::vector<uint8_t> bytes, const std::string& name) {
    // Refused here because Open takes an empty buffer to mean "read from the path".
    if (bytes.empty()) {
        LogError("Font '{}' is empty", name);
        return nullptr;
    }
    return Open(name, {}, std::move(bytes));
}

std::shared_ptr<Font> Font::Default() { return Load(DefaultFontPath()); }

void AddFontLoader(ResourceStore& store) {
    store.AddLoader<Font>({".ttf", ".otf"}, [](const AssetFile& f) -> std::shared_ptr<Font> {
        std::vector<uint8_t> bytes;
        if (!f.ReadBytes(bytes)) return nullptr;
        return Font::FromBytes(std::move(bytes), f.path);
    });
}

// The face is closed in the destructor's body, while bytes_ still exists; members are destroyed
// only afterwards.
Font::~Font() {
    if (face_) FT_Done_Face(static_cast<FT_Face>(face_));
}

bool Font::SetSize(int pixelSize) {
    if (pixelSize == currentSize_) return true;
    if (FT_Set_Pixel_Sizes(static_cast<FT_Face>(face_), 0, static_cast<FT_UInt>(pixelSize * kOversample)) != 0)
        return false;
    // Recorded only on success, so a failed size is tried again next time.
    currentSize_ = pixelSize;
    return true;
}

float Font::LineHeight(int pixelSize) {
    auto it = metrics_.find(pixelSize);
    if (it == metrics_.end()) {
        if (!SetSize(pixelSize)) return static_cast<float>(pixelSize);
        auto& m = static_cast<FT_Face>(face_)->size->metrics;
        // FreeType gives these metrics in 1/64 pixel at the enlarged size, hence both divisors.
        float scale = 1.0f / (64.0f * kOversample);
        it = metrics_.emplace(pixelSize, std::make_pair(m.height * scale, m.ascender * scale)).first;
    }
    return it->second.first;
}

float Font::Ascender(int pixelSize) {
    // Called for its side effect: it fills metrics_ for this size. If that fails, the pixel size
    // itself stands in.
    LineHeight(pixelSize);
    auto it = metrics_.find(pixelSize);
    return it == metrics_.end() ? static_cast<float>(pixelSize) : it->second.second;
}

// Packs glyphs left to right on shelves, one pixel apart. At width 1024 with shelfX_ at 1000, a
// glyph 30 wide would need 1031, so a new shelf starts at x = 1 below the tallest glyph of the
// last one. Fails only for a glyph too wide for any shelf.
bool Font::Place(int w, int h, int& x, int& y) {
    if (w + 2 > atlas_->width()) return false;
    if (shelfX_ + w + 1 > atlas_->width()) {
        shelfY_ += shelfHeight_ + 1;
        shelfX_ = 1;
        shelfHeight_ = 0;
    }
    while (shelfY_ + h + 1 > atlas_->height()) {
        // Grow downwards and keep what is there; glyph places are in pixels, so they hold.
        std::vector<uint8_t> old = atlas_->pixels();
        int oldHeight = atlas_->height();
        atlas_->Resize(atlas_->width(), oldHeight * 2);
        atlas_->SetPixels(0, 0, atlas_->width(), oldHeight, old.data());
    }
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + 1;
    shelfHeight_ = std::max(shelfHeight_, h);
    return true;
}

const Font::Glyph& Font::GetGlyph(uint32_t codepoint, int pixelSize) {
    auto key = std::make_pair(codepoint, pixelSize);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    // The entry is made before rendering, so a failed load is remembered as well and returned
    // without another try.
    Glyph& g = glyphs_[key];
    FT_Face face = static_cast<FT_Face>(face_);
    if (!SetSize(pixelSize) || FT_Load_Char(face, codepoint, FT_LOAD_RENDER) != 0) return g;
    FT_GlyphSlot slot = face->glyph;
    const float inv = 1.0f / kOversample;
    g.valid = true;
    g.advance = slot->advance.x / 64.0f * inv;
    g.bearing = vec2(slot->bitmap_left, slot->bitmap_top) * inv;
    int w = static_cast<int>(slot->bitmap.width), h = static_cast<int>(slot->bitmap.rows);
    g.size = vec2(w, h) * inv;
    // Blank characters such as a space end here, with an advance but no atlas pixels.
    if (w == 0 || h == 0) return g;
    int x = 0, y = 0;
    if (!Place(w, h, x, y)) return g;
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col) {
            // Rows are stepped by pitch, as FreeType may pad them beyond the glyph's width.
            uint8_t a = slot->bitmap.buffer[row * slot->bitmap.pitch + col];
            uint8_t* p = &rgba[(static_cast<size_t>(row) * w + col) * 4];
            // White everywhere, with the glyph's coverage in alpha.
            p[0] = p[1] = p[2] = 255;
            p[3] = a;
        }
    atlas_->SetPixels(x, y, w, h, rgba.data());
    g.px = x, g.py = y, g.pw = w, g.ph = h;
    return g;
}

// Computed on each call because the atlas height can double, which changes v while the pixel place
// stays. Pixel rows count down and v counts up: with H = 256, py = 1 and ph = 20, v starts at 1 -
// 21/256, about 0.918.
Rect Font::GlyphUV(const Glyph& g) const {
    float W = static_cast<float>(atlas_->width()), H = static_cast<float>(atlas_->height());
    return {g.px / W, 1 - (g.py + g.ph) / H, g.pw / W, g.ph / H};
}

}  // namespace eng::ui
