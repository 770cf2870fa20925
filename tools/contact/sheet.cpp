/*
 * Builds a contact sheet in one RGBA buffer in memory and writes it out as a PNG. The constructor
 * paints the ground over the whole sheet, PutCell then blends a picture and its label into one
 * cell, and Save encodes whatever the buffer holds at that moment. Pixels stay opaque throughout,
 * as blending touches just the three colour bytes.
 */
#include "contact/sheet.h"

#include <algorithm>

#include "engine/render/texture.h"
#include "engine/resources/files.h"
#include "engine/resources/image_codec.h"
#include "engine/ui/font.h"

namespace contact {

namespace {

constexpr uint8_t kGround[3] = {48, 48, 52};
constexpr uint8_t kCheckLight[3] = {168, 168, 168}, kCheckDark[3] = {128, 128, 128};
constexpr uint8_t kInk[3] = {236, 236, 236};
constexpr int kCheck = 8;
// Glyphs come from the font's atlas, which holds them at twice the asked size.
constexpr int kFontSize = 6;

// The next code point of UTF-8 text; a broken byte reads as itself.
uint32_t NextCodepoint(const std::string& s, size_t& i) {
    auto c = static_cast<unsigned char>(s[i++]);
    // The lead byte tells how many bytes follow, and the mask drops its length bits. E2 80 A6
    // gives extra = 2 and 0xE2 & 0x0F = 2, then 0x80, then 0x2026. Text cut off in mid-sequence
    // ends the loop early.
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    uint32_t cp = extra ? c & (0x3F >> extra) : c;
    for (int k = 0; k < extra && i < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    return cp;
}

}  // namespace

SheetImage::SheetImage(const Layout& layout) : layout_(layout) {
    rgba_.resize(static_cast<size_t>(layout.width()) * layout.height() * 4);
    for (size_t i = 0; i < rgba_.size(); i += 4) {
        std::copy_n(kGround, 3, &rgba_[i]);
        rgba_[i + 3] = 255;
    }
}

void SheetImage::PutCell(int column, int row, const std::vector<uint8_t>& rgba, const std::string& label,
                         eng::ui::Font* font) {
    int size = layout_.size, x0 = layout_.CellX(column), y0 = layout_.CellY(row);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const uint8_t* back = ((x / kCheck + y / kCheck) % 2) ? kCheckDark : kCheckLight;
            // A buffer shorter than size * size * 4 bytes counts as no picture: src is null, alpha
            // is 0 and the bare checker shows.
            const uint8_t* src = rgba.size() >= static_cast<size_t>(size) * size * 4
                                     ? &rgba[(static_cast<size_t>(y) * size + x) * 4]
                                     : nullptr;
            uint8_t* dst = At(x0 + x, y0 + y);
            int a = src ? src[3] : 0;
            // With src 200, alpha 128 and a light square of 168 this gives 25600 / 255 = 100 plus
            // 21336 / 255 = 83, so 183.
            for (int k = 0; k < 3; ++k)
                dst[k] = static_cast<uint8_t>((src ? src[k] * a : 0) / 255 + back[k] * (255 - a) / 255);
        }
    if (font) Label(x0 + 2, y0 + size + 2, size - 4, label, *font);
}

void SheetImage::Label(int x, int y, int maxWidth, const std::string& label, eng::ui::Font& font) {
    const int ascent = static_cast<int>(font.Ascender(kFontSize) * eng::ui::Font::kOversample);
    const float k = eng::ui::Font::kOversample;
    std::vector<uint32_t> text;
    for (size_t i = 0; i < label.size();) text.push_back(NextCodepoint(label, i));
    auto width = [&](const std::vector<uint32_t>& codes) {
        float w = 0;
        for (uint32_t c : codes) w += font.GetGlyph(c, kFontSize).advance * k;
        return w;
    };
    // Too long: the start gives way, since names end in what tells pictures apart.
    if (width(text) > maxWidth) {
        // The ellipsis goes in first so that its own width counts; erasing at index 1 then eats
        // the name from its start until it fits or just the ellipsis is left.
        text.insert(text.begin(), 0x2026);
        while (text.size() > 1 && width(text) > maxWidth) text.erase(text.begin() + 1);
    }
    float pen = 0;
    for (uint32_t code : text) {
        const auto& g = font.GetGlyph(code, kFontSize);
        if (!g.valid) continue;
        // The baseline lies at y + ascent, and bearing.y counts upwards from it, so it is
        // subtracted.
        int gx = x + static_cast<int>(pen + g.bearing.x * k), gy = y + ascent - static_cast<int>(g.bearing.y * k);
        const auto& atlas = font.atlas()->pixels();
        int aw = font.atlas()->width();
        for (int r = 0; r < g.ph; ++r)
            for (int c = 0; c < g.pw; ++c) {
                int px = gx + c, py = gy + r;
                // At does no range check, so pixels off the sheet are dropped here. The limit is
                // the sheet, not the cell.
                if (px < 0 || py < 0 || px >= layout_.width() || py >= layout_.height()) continue;
                int a = atlas[(static_cast<size_t>(g.py + r) * aw + g.px + c) * 4 + 3];
                uint8_t* dst = At(px, py);
                for (int k3 = 0; k3 < 3; ++k3)
                    dst[k3] = static_cast<uint8_t>((kInk[k3] * a + dst[k3] * (255 - a)) / 255);
            }
        pen += g.advance * k;
    }
}

bool SheetImage::Save(const std::filesystem::path& file, std::string& error) const {
    eng::ImageCodec* codec = eng::ImageCodec::Get();
    if (!codec) {
        error = "no image codec";
        return false;
    }
    std::vector<uint8_t> png;
    if (!codec->EncodePng({layout_.width(), layout_.height(), rgba_}, png, error)) return false;
    // A bare file name has no parent folder to make.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    if (!eng::WriteFileAtomic(file, png)) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

}  // namespace contact
