/*
 * Turns a string with simple tags into coloured glyph quads. Parse strips the tags and gives each
 * character its colour and size, Layout breaks the characters into measured lines, and BuildGlyphs
 * places the lines in the rectangle. PopulateMesh runs that chain when something in its key has
 * changed and otherwise copies the cached mesh. Measuring calls go through Layout too, so sizes
 * agree with what is drawn.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cstdlib>

#include "engine/scene/type.h"

namespace eng::ui {

namespace {

std::vector<uint32_t> DecodeUtf8(std::string_view s) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The high bits of the first byte tell how many bytes follow; -1 marks a byte that cannot
        // start a character.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + extra >= s.size()) {
            out.push_back(0xFFFD);  // a broken byte shows as a replacement mark
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the first byte. For C3 A9, extra is 1, C3 gives 3,
        // and 3 shifted by 6 with 29 added in hex gives E9, an e with an acute accent.
        uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            unsigned char n = static_cast<unsigned char>(s[i + k]);
            if ((n & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (n & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Skips just the first byte, so a good character right after a broken one is still
            // read.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

// Six digits leave alpha at 1, eight set it too. A pair counts only if strtol reads both
// characters; 80 becomes 128 / 255, about 0.5.
bool ParseHexColor(std::string_view hex, Color& out) {
    if (hex.size() != 6 && hex.size() != 8) return false;
    float v[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < hex.size() / 2; ++i) {
        char buf[3] = {hex[i * 2], hex[i * 2 + 1], 0};
        char* end = nullptr;
        long n = std::strtol(buf, &end, 16);
        if (end != buf + 2) return false;
        v[i] = n / 255.0f;
    }
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

bool NamedColor(std::string_view name, Color& out) {
    static const std::pair<const char*, Color> names[] = {
        {"white", {1, 1, 1, 1}},      {"black", {0, 0, 0, 1}},        {"red", {1, 0, 0, 1}},
        {"green", {0, 0.5f, 0, 1}},   {"blue", {0, 0, 1, 1}},         {"yellow", {1, 0.92f, 0.016f, 1}},
        {"orange", {1, 0.65f, 0, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}}};
    for (auto& [n, c] : names)
        if (name == n) {
            out = c;
            return true;
        }
    return false;
}

// Breaks happen at these two, so a no-break space holds its words together.
bool IsSpace(uint32_t c) { return c == ' ' || c == '\t'; }

}  // namespace

void Text::Describe(Type<Text>& type) {
    type.Base<Graphic>()
        .Field("text", &Text::text)
        .Field("font", &Text::font)
        .Field("fontSize", &Text::fontSize)
        .Field("lineSpacing", &Text::lineSpacing)
        .Field("alignment", &Text::alignment)
        .Field("richText", &Text::richText)
        .Field("wrap", &Text::wrap)
        .Field("keepInside", &Text::keepInside);
}

// The default font is looked up on first need and then kept. Callers still test the result for
// null.
Font* Text::GetFont() const {
    if (font) return font.get();
    if (!default_) default_ = Font::Default();
    return default_.get();
}

const Texture* Text::mainTexture() const {
    Font* f = GetFont();
    return f ? f->atlas().get() : nullptr;
}

std::vector<Text::Char> Text::Parse() const {
    std::vector<Char> out;
    std::vector<Color> colors{color * tint};
    std::vector<int> sizes{fontSize};
    std::string_view s = text;
    size_t plainStart = 0;
    // Emits the plain text gathered so far in the style on top of the stacks. It has to run before
    // a push or pop, or that text would take the new style.
    auto flush = [&](size_t end) {
        for (uint32_t cp : DecodeUtf8(s.substr(plainStart, end - plainStart)))
            out.push_back({cp, colors.back(), sizes.back()});
    };
    // Without richText the loop does not run, and the last flush emits the whole string as it is.
    for (size_t i = 0; richText && i < s.size(); ++i) {
        if (s[i] != '<') continue;
        size_t close = s.find('>', i);
        if (close == std::string_view::npos) break;
        std::string_view tag = s.substr(i + 1, close - i - 1);
        bool known = true;
        Color c;
        if (tag.rfind("color=", 0) == 0) {
            std::string_view v = tag.substr(6);
            if (!v.empty() && v.front() == '"' && v.back() == '"' && v.size() >= 2) v = v.substr(1, v.size() - 2);
            if ((v.size() > 1 && v.front() == '#' && ParseHexColor(v.substr(1), c)) || NamedColor(v, c)) {
                flush(i);
                // The tag's colour replaces the text's own but still takes the tint, so a
                // control's fade reaches coloured words too.
                Color tinted = c * tint;
                colors.push_back(tinted);
            } else {
                known = false;
            }
        } else if (tag.rfind("size=", 0) == 0) {
            // Text that is not a number gives 0, and the tag is then shown as written.
            int n = std::atoi(std::string(tag.substr(5)).c_str());
            if (n > 0) {
                flush(i);
                sizes.push_back(n);
            } else {
                known = false;
            }
        } else if (tag == "/color" && colors.size() > 1) {
            flush(i);
            colors.pop_back();
        } else if (tag == "/size" && sizes.size() > 1) {
            flush(i);
            sizes.pop_back();
        } else if (tag == "b" || tag == "/b" || tag == "i" || tag == "/i") {
            // These tags are removed from the text but change no style.
            flush(i);
        } else {
            known = false;
        }
        // An unknown tag stays as text, and the scan goes on at the next character, not past the
        // bracket. In "a < b <color=red>" the first bracket fails this way, and the real tag is
        // still found.
        if (!known) continue;
        i = close;
        plainStart = close + 1;
    }
    flush(s.size());
    return out;
}

// A negative width means no wrapping. Spaces join the line even past its edge, and the break comes
// before the word that does not fit: at width 100, a line of 70 and a word of 40 start a new line.
std::vector<Text::Line> Text::Layout(float width) const {
    std::vector<Line> lines;
    Font* f = GetFont();
    if (!f) return lines;
    auto chars = Parse();
    auto advance = [&](const Char& c) { return f->GetGlyph(c.codepoint, c.size).advance; };
    auto finish = [&](Line& line) {
        // An empty line takes its height from fontSize; any other from its largest character.
        int maxSize = fontSize;
        if (!line.chars.empty()) {
            maxSize = 0;
            for (auto& c : line.chars) maxSize = std::max(maxSize, c.size);
        }
        line.height = f->LineHeight(maxSize) * lineSpacing;
        line.ascender = f->Ascender(maxSize);
        // Trailing spaces take no room at a break.
        float w = 0, trimmed = 0;
        for (auto& c : line.chars) {
            w += advance(c);
            if (!IsSpace(c.codepoint)) trimmed = w;
        }
        line.width = trimmed;
        lines.push_back(std::move(line));
        line = Line{};
    };
    bool wrapping = width >= 0 && wrap;
    Line line;
    float lineWidth = 0;
    size_t i = 0;
    while (i < chars.size()) {
        if (chars[i].codepoint == '\n') {
            finish(line);
            lineWidth = 0;
            ++i;
            continue;
        }
        if (IsSpace(chars[i].codepoint)) {
            lineWidth += advance(chars[i]);
            line.chars.push_back(chars[i++]);
            continue;
        }
        // A word: up to the next space or line break.
        size_t end = i;
        float wordWidth = 0;
        while (end < chars.size() && !IsSpace(chars[end].codepoint) && chars[end].codepoint != '\n')
            wordWidth += advance(chars[end++]);
        // The small tolerance keeps rounding from breaking a line whose rectangle is exactly as
        // wide as the text.
        if (wrapping && lineWidth + wordWidth > width + 1e-3f && !line.chars.empty()) {
            // Leading spaces of the next line are dropped with the break.
            finish(line);
            lineWidth = 0;
        }
        for (; i < end; ++i) {
            float a = advance(chars[i]);
            // A word longer than the line breaks where it must.
            if (wrapping && lineWidth + a > width + 1e-3f && !line.chars.empty()) {
                // The test for an empty line above puts at least one character on each line, so
                // even a width of 0 moves forward.
                finish(line);
                lineWidth = 0;
            }
            lineWidth += a;
            line.chars.push_back(chars[i]);
        }
    }
    // An empty string still gives one line, and a line break at the end opens another: "a"
    // followed by a break counts as two.
    if (!line.chars.empty() || lines.empty() || (!chars.empty() && chars.back().codepoint == '\n')) finish(line);
    return lines;
}

int Text::lineCount() const {
    if (text.empty()) return 0;
    return static_cast<int>(Layout(rect().width).size());
}

vec2 Text::preferredSize() const {
    if (text.empty()) return {0, 0};
    // The width is that of the unwrapped text, but the height below comes from wrapping at the
    // present width, so the height is right once the width has been set.
    auto wide = Layout(-1);
    float w = 0;
    for (auto& l : wide) w = std::max(w, l.width);
    float h = 0;
    for (auto& l : Layout(node()->hasRect() ? rect().width : -1)) h += l.height;
    return {w, h};
}

void Text::PopulateMesh(VertexHelper& mesh) {
    Font* f = GetFont();
    if (!f || text.empty()) return;
    // The atlas height is part of the key because texture coordinates depend on it: when another
    // text makes the atlas grow, this mesh is rebuilt.
    MeshKey key{text, f->id(),    fontSize, f->atlas()->height(), lineSpacing, alignment, richText,
                wrap, keepInside, rect(),   color * tint};
    if (cachedKey_ != key) {
        cachedMesh_.Clear();
        BuildGlyphs(f, cachedMesh_);
        // Storing the old height would make the next call rebuild for nothing.
        key.atlasHeight = f->atlas()->height();  // it may have grown for these glyphs
        cachedKey_ = key;
    }
    int base = mesh.vertexCount();
    mesh.vertices.insert(mesh.vertices.end(), cachedMesh_.vertices.begin(), cachedMesh_.vertices.end());
    // Cached indices count from 0, so they are moved up past the vertices already in the mesh.
    for (uint16_t i : cachedMesh_.indices) mesh.indices.push_back(static_cast<uint16_t>(base + i));
}

void Text::BuildGlyphs(Font* f, VertexHelper& mesh) const {
    Rect r = rect();
    auto lines = Layout(r.width);
    // Fetch every glyph first: the atlas may grow, and texture coordinates follow its size.
    for (auto& line : lines)
        for (auto& c : line.chars) f->GetGlyph(c.codepoint, c.size);
    float total = 0;
    for (auto& l : lines) total += l.height;
    // Drops whole lines from the bottom: lines of 20 in a height of 50 leave two, and total
    // becomes 40 for the alignment.
    if (keepInside) {
        float h = 0;
        size_t keep = 0;
        while (keep < lines.size() && h + lines[keep].height <= r.height + 1e-3f) h += lines[keep++].height;
        lines.resize(keep);
        total = h;
    }
    vec2 align = AnchorFraction(alignment);
    // The fraction counts down from the top: with a height of 100, a total of 40 and align.y 0.5,
    // the text starts 30 below the top.
    float top = r.yMax() - (r.height - total) * align.y;
    for (auto& line : lines) {
        // Half of the room added by lineSpacing goes above the line. A font height of 20 at
        // spacing 1.5 gives 30, so the baseline drops by 5 more.
        float baseline = top - line.ascender - (line.height - line.height / lineSpacing) * 0.5f;
        float pen = r.xMin() + (r.width - line.width) * align.x;
        for (auto& c : line.chars) {
            const Font::Glyph& g = f->GetGlyph(c.codepoint, c.size);
            if (g.valid && g.pw > 0) {
                // The quad is given by its lower left corner, while bearing.y reaches from the
                // baseline up to the glyph's top, so the height is taken off.
                Rect q{pen + g.bearing.x, baseline + g.bearing.y - g.size.y, g.size.x, g.size.y};
                mesh.AddRect(q, f->GlyphUV(g), c.color);
            }
            // A glyph that draws nothing, such as a space, still moves the pen.
            pen += g.advance;
        }
        top -= line.height;
    }
}

}  // namespace eng::ui
