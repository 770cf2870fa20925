#include "engine/tween/text.h"

#include <cmath>
#include <vector>

#include "engine/tween/property.h"

namespace eng::tween {

namespace {

constexpr std::string_view kTags[] = {"b", "i", "u", "s", "color", "size", "material"};

// Length in bytes of the UTF-8 character starting with byte c (1 for a stray byte).
size_t CharLength(unsigned char c) {
    if (c >= 0xF0 && c < 0xF8) return 4;
    if (c >= 0xE0) return c < 0xF0 ? 3 : 1;
    if (c >= 0xC0) return 2;
    return 1;
}

struct Tag {
    size_t length = 0;  // bytes, 0 when the text at this point is no tag
    std::string_view name;
    bool closing = false;
};

// A tag at text[i], if there is one.
Tag ReadTag(std::string_view text, size_t i) {
    if (text[i] != '<') return {};
    size_t end = text.find('>', i);
    if (end == std::string_view::npos) return {};
    std::string_view body = text.substr(i + 1, end - i - 1);
    bool closing = !body.empty() && body.front() == '/';
    if (closing) body.remove_prefix(1);
    size_t eq = body.find('=');
    std::string_view name = body.substr(0, eq);
    // A closing tag has no value; an opening colour or size needs one, a style tag has none.
    if (closing && eq != std::string_view::npos) return {};
    for (std::string_view known : kTags) {
        if (name != known) continue;
        bool needsValue = known == "color" || known == "size" || known == "material";
        if (!closing && needsValue != (eq != std::string_view::npos)) return {};
        if (!closing && needsValue && eq + 1 >= body.size()) return {};
        return {end - i + 1, known, closing};
    }
    return {};
}

}  // namespace

int VisibleLength(std::string_view text) {
    int count = 0;
    for (size_t i = 0; i < text.size();) {
        if (Tag tag = ReadTag(text, i); tag.length) {
            i += tag.length;
            continue;
        }
        i += std::min(CharLength(static_cast<unsigned char>(text[i])), text.size() - i);
        ++count;
    }
    return count;
}

std::string TypedPrefix(std::string_view text, int count) {
    std::string out;
    std::vector<std::string_view> open;
    int shown = 0;
    for (size_t i = 0; i < text.size() && shown < count;) {
        if (Tag tag = ReadTag(text, i); tag.length) {
            if (!tag.closing) {
                open.push_back(tag.name);
            } else {
                // Closes the innermost open tag of that name.
                for (size_t k = open.size(); k-- > 0;)
                    if (open[k] == tag.name) {
                        open.erase(open.begin() + static_cast<long>(k));
                        break;
                    }
            }
            out.append(text.substr(i, tag.length));
            i += tag.length;
            continue;
        }
        size_t n = std::min(CharLength(static_cast<unsigned char>(text[i])), text.size() - i);
        out.append(text.substr(i, n));
        i += n;
        ++shown;
    }
    // Closing tags right after the last character belong to it.
    for (size_t i = out.size(); i < text.size() && !open.empty();) {
        Tag tag = ReadTag(text, i);
        if (!tag.length || !tag.closing || open.back() != tag.name) break;
        out.append(text.substr(i, tag.length));
        open.pop_back();
        i += tag.length;
    }
    for (size_t k = open.size(); k-- > 0;) {
        out += "</";
        out += open[k];
        out += '>';
    }
    return out;
}

Tween Text(Object* target, std::string text, float duration, std::function<void(const std::string&)> set) {
    int total = VisibleLength(text);
    auto shown = std::make_shared<int>(-1);
    auto full = std::make_shared<std::string>(std::move(text));
    Tween t = Value(target, 0, static_cast<float>(total), duration, [shown, full, total, set](float v) {
        int n = std::clamp(static_cast<int>(std::floor(v + 1e-4f)), 0, total);
        if (n == *shown) return;
        *shown = n;
        if (set) set(TypedPrefix(*full, n));
    });
    t.Eased(Ease::Linear);
    return t;
}

}  // namespace eng::tween
