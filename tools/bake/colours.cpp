/*
 * Reads one variant of a colour table into a ColourMap and applies it to an SVG tree. ReadVariant
 * checks the table and gives each of the drawing's colours an entry; Recolour then walks the
 * elements and rewrites the hex colours it finds in attributes and style sheets. Both sides pass
 * through NormalColour, so "#ABC" in the drawing matches "#aabbcc" in the table. The counts run
 * parallel to the map's entries, so the two must keep the same order and size.
 */
#include "colours.h"

#include <yaml-cpp/yaml.h>

#include <cctype>
#include <pugixml.hpp>

namespace bake {

namespace {

// The cast matters here and in the other character tests: these functions are undefined for a
// negative char, such as a byte of UTF-8 text may be.
bool IsHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }
bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_'; }

// Replaces the hex colours of text that the map names; "url(#id)" is a reference, not a colour.
void ReplaceColours(std::string& text, const ColourMap& map, std::vector<int>& counts) {
    // The search goes on after each replacement, so new text is not looked at again. A variant can
    // therefore swap two colours without the second change undoing the first.
    for (size_t i = 0; (i = text.find('#', i)) != std::string::npos;) {
        // Steps back over blanks, so that "url( #id)" is seen as a reference too.
        size_t before = i;
        while (before > 0 && std::isspace(static_cast<unsigned char>(text[before - 1]))) --before;
        size_t end = i + 1;
        while (end < text.size() && IsHex(text[end])) ++end;
        bool reference = before > 0 && text[before - 1] == '(';
        // "#" with three or six hex digits, and no word going on after it: in "#add-on" the digits
        // "add" are followed by "-", so it is left alone.
        bool token = (end - i == 4 || end - i == 7) && (end == text.size() || !IsWordChar(text[end]));
        if (reference || !token) {
            i = end;
            continue;
        }
        std::string colour = NormalColour(text.substr(i, end - i));
        for (size_t k = 0; k < map.entries.size(); ++k)
            if (map.entries[k].from == colour) {
                // Counted even when the variant keeps the colour, so 0 means that the drawing does
                // not use it.
                ++counts[k];
                text.replace(i, end - i, map.entries[k].to);
                // The new text may be longer than the old, as when "#abc" becomes "#4caf50", so
                // the end is worked out afresh.
                end = i + map.entries[k].to.size();
                break;
            }
        i = end;
    }
}

bool IsColourAttribute(const char* name) {
    static const char* const names[] = {"fill",           "stroke", "stop-color",  "flood-color",
                                        "lighting-color", "color",  "solid-color", "style"};
    for (const char* n : names)
        if (std::string(n) == name) return true;
    return false;
}

// Goes down through all child elements. Text is changed only directly inside a style element,
// where a sheet may be plain text or CDATA; a "#" in other text stays as it is.
void RecolourNode(pugi::xml_node node, const ColourMap& map, std::vector<int>& counts) {
    for (pugi::xml_attribute a : node.attributes())
        if (IsColourAttribute(a.name())) {
            std::string value = a.value();
            ReplaceColours(value, map, counts);
            a.set_value(value.c_str());
        }
    bool sheet = std::string(node.name()) == "style";
    for (pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_element) {
            RecolourNode(child, map, counts);
        } else if (sheet && (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)) {
            std::string value = child.value();
            ReplaceColours(value, map, counts);
            child.set_value(value.c_str());
        }
    }
}

// yaml-cpp counts lines from 0, messages from 1.
std::string At(const std::string& file, const YAML::Node& node) {
    return file + ":" + std::to_string(node.Mark().line + 1) + ": ";
}

}  // namespace

std::string NormalColour(const std::string& text) {
    if (text.empty() || text[0] != '#') return {};
    std::string hex = text.substr(1);
    for (char c : hex)
        if (!IsHex(c)) return {};
    // Each digit is doubled: "#3fe" becomes "#33ffee".
    if (hex.size() == 3) hex = {hex[0], hex[0], hex[1], hex[1], hex[2], hex[2]};
    if (hex.size() != 6) return {};
    for (char& c : hex) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return "#" + hex;
}

bool ReadVariant(const std::string& tablePath, const std::string& variant, ColourMap& out, std::string& error) {
    out = {};
    out.table = tablePath;
    YAML::Node root;
    try {
        root = YAML::LoadFile(tablePath);
    } catch (const YAML::BadFile&) {
        error = tablePath + ": cannot be read";
        return false;
    } catch (const YAML::Exception& e) {
        error = tablePath + ":" + std::to_string(e.mark.line + 1) + ": " + e.msg;
        return false;
    }
    YAML::Node colours = root["colours"], variants = root["variants"];
    if (!colours || !colours.IsMap() || colours.size() == 0) {
        error = tablePath + ": expected a map 'colours' of the drawing's colours by name";
        return false;
    }
    if (!variants || !variants.IsMap() || variants.size() == 0) {
        error = tablePath + ": expected a map 'variants' of colours by variant name";
        return false;
    }
    std::string names;
    for (auto it : colours) {
        std::string name = it.first.as<std::string>(), value = it.second.IsScalar() ? it.second.Scalar() : "";
        std::string colour = NormalColour(value);
        if (colour.empty()) {
            error = At(tablePath, it.second) + "'" + value + "' is no colour (write #rrggbb)";
            return false;
        }
        // Two names for one colour are refused because ReplaceColours stops at the first entry
        // that matches, and the second name would have no effect.
        for (auto& e : out.entries)
            if (e.from == colour) {
                error = At(tablePath, it.second) + "'" + name + "' is the same colour as '" + e.name + "'";
                return false;
            }
        // The target starts as the colour itself, so a name that the variant leaves out stays
        // unchanged. With "red" giving only cloth, trim maps to itself.
        out.entries.push_back({name, colour, colour, it.first.Mark().line + 1});
        names += (names.empty() ? "" : ", ") + name;
    }
    YAML::Node chosen;
    bool found = false;
    for (auto it : variants)
        if (it.first.as<std::string>() == variant) {
            chosen = it.second;
            found = true;
        }
    if (!found) {
        error = tablePath + ": no variant '" + variant + "'";
        return false;
    }
    if (!chosen.IsMap()) {
        error = At(tablePath, chosen) + "variant '" + variant + "': expected a map of colours by name";
        return false;
    }
    // Every name must already have an entry, so a misspelt one is an error instead of a silent
    // no-op.
    for (auto it : chosen) {
        std::string name = it.first.as<std::string>(), value = it.second.IsScalar() ? it.second.Scalar() : "";
        ColourMap::Entry* entry = nullptr;
        for (auto& e : out.entries)
            if (e.name == name) entry = &e;
        if (!entry) {
            error = At(tablePath, it.first) + "variant '" + variant + "' names the colour '" + name +
                    "', which the table's colours lack (" + names + ")";
            return false;
        }
        entry->to = NormalColour(value);
        if (entry->to.empty()) {
            error = At(tablePath, it.second) + "'" + value + "' is no colour (write #rrggbb)";
            return false;
        }
    }
    return true;
}

std::vector<int> Recolour(pugi::xml_document& doc, const ColourMap& map) {
    std::vector<int> counts(map.entries.size(), 0);
    RecolourNode(doc.document_element(), map, counts);
    return counts;
}

}  // namespace bake
