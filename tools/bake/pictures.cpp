#include "pictures.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <pugixml.hpp>

#include "outline.h"
#include "packer.h"

namespace bake {

namespace {

constexpr int kMargin = 4;   // room around the reported bounds, which can be wrong
constexpr int kPadding = 2;  // between pictures on a sheet, filled by extruding the edges

struct Group {
    std::string id;
    std::string slice;  // data-slice as written
};

std::vector<Group> TopLevelGroups(const std::string& path, double& scale, std::string& error) {
    pugi::xml_document doc;
    auto result = doc.load_file(path.c_str());
    if (!result) {
        error = std::string("not readable XML: ") + result.description();
        return {};
    }
    // A drawing may ask for a smaller scale (large backdrops): data-bake-scale="1".
    if (auto attr = doc.document_element().attribute("data-bake-scale")) scale = attr.as_double(scale);
    std::vector<Group> groups;
    for (auto node : doc.document_element().children()) {
        if (std::string(node.name()) != "g") continue;
        std::string id = node.attribute("id").as_string();
        if (!id.empty()) groups.push_back({id, node.attribute("data-slice").as_string()});
    }
    if (groups.empty()) error = "no top-level group with an id";
    // A picture drawn by id would find the other element of the same id and come out empty.
    std::map<std::string, int> uses;
    struct Count : pugi::xml_tree_walker {
        std::map<std::string, int>* uses;
        bool for_each(pugi::xml_node& node) override {
            if (auto id = node.attribute("id")) ++(*uses)[id.as_string()];
            return true;
        }
    } count;
    count.uses = &uses;
    doc.traverse(count);
    for (auto& g : groups)
        if (uses[g.id] > 1) {
            error = "the id '" + g.id + "' of a group is used twice in the drawing";
            return {};
        }
    return groups;
}

// data-slice: one inset for all four sides, or left, top, right and bottom, in drawing units.
bool ReadSlice(const std::string& text, double scale, Picture& p, std::string& error) {
    if (text.empty()) return true;
    std::vector<double> values;
    const char* at = text.c_str();
    for (;;) {
        while (*at == ' ' || *at == ',') ++at;
        if (!*at) break;
        char* end = nullptr;
        double v = std::strtod(at, &end);
        if (end == at || v < 0) {
            values.clear();
            break;
        }
        values.push_back(v);
        at = end;
    }
    if (values.size() == 1) values.assign(4, values[0]);
    if (values.size() != 4) {
        error = "group '" + p.id + "': data-slice needs one inset or four (left top right bottom), not '" + text + "'";
        return false;
    }
    for (int k = 0; k < 4; ++k) p.slice[k] = static_cast<int>(std::lround(values[k] * scale));
    if (p.slice[0] + p.slice[2] >= p.width || p.slice[1] + p.slice[3] >= p.height) {
        error = "group '" + p.id + "': data-slice leaves nothing to stretch in a picture of " +
                std::to_string(p.width) + " x " + std::to_string(p.height) + " pixels";
        return false;
    }
    return true;
}

// Shrinks a picture to the pixels that are not fully transparent.
void Trim(Picture& p) {
    int x0 = p.width, y0 = p.height, x1 = -1, y1 = -1;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (p.pixels[static_cast<size_t>(y) * p.width + x] >> 24) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    if (x1 < 0) {  // nothing drawn: keep one transparent pixel
        p.width = p.height = 1;
        p.pixels.assign(1, 0);
        return;
    }
    int w = x1 - x0 + 1, h = y1 - y0 + 1;
    std::vector<uint32_t> out(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        std::copy_n(&p.pixels[static_cast<size_t>(y + y0) * p.width + x0], w, &out[static_cast<size_t>(y) * w]);
    p.left += x0;
    p.top += y0;
    p.width = w;
    p.height = h;
    p.pixels = std::move(out);
}

}  // namespace

bool CutSvg(const std::string& path, double& scale, Drawing& out, std::string& error) {
    auto groups = TopLevelGroups(path, scale, error);
    if (groups.empty()) return false;
    GError* gerr = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(path.c_str(), &gerr);
    if (!handle) {
        error = gerr ? gerr->message : "cannot open";
        if (gerr) g_error_free(gerr);
        return false;
    }
    gdouble w = 0, h = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h)) {
        error = "the drawing has no size (width and height)";
        g_object_unref(handle);
        return false;
    }
    out.width = w * scale;
    out.height = h * scale;
    RsvgRectangle viewport{0, 0, w * scale, h * scale};
    bool ok = true;
    for (const Group& group : groups) {
        const std::string& id = group.id;
        std::string ref = "#" + id;
        RsvgRectangle ink{}, logical{};
        RsvgRectangle docViewport{0, 0, w, h};
        if (!rsvg_handle_get_geometry_for_layer(handle, ref.c_str(), &docViewport, &ink, &logical, &gerr)) {
            error = "group '" + id + "': " + (gerr ? gerr->message : "no geometry");
            if (gerr) g_clear_error(&gerr);
            ok = false;
            break;
        }
        Picture p;
        p.id = id;
        p.left = static_cast<int>(std::floor(ink.x * scale)) - kMargin;
        p.top = static_cast<int>(std::floor(ink.y * scale)) - kMargin;
        p.width = static_cast<int>(std::ceil(ink.width * scale)) + 2 * kMargin + 1;
        p.height = static_cast<int>(std::ceil(ink.height * scale)) + 2 * kMargin + 1;
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, p.width, p.height);
        cairo_t* cr = cairo_create(surface);
        cairo_translate(cr, -p.left, -p.top);
        gboolean drawn = rsvg_handle_render_layer(handle, cr, ref.c_str(), &viewport, &gerr);
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        if (!drawn) {
            error = "group '" + id + "': " + (gerr ? gerr->message : "cannot draw");
            if (gerr) g_clear_error(&gerr);
            cairo_surface_destroy(surface);
            ok = false;
            break;
        }
        int stride = cairo_image_surface_get_stride(surface);
        unsigned char* data = cairo_image_surface_get_data(surface);
        p.pixels.resize(static_cast<size_t>(p.width) * p.height);
        for (int y = 0; y < p.height; ++y)
            std::copy_n(reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride), p.width,
                        &p.pixels[static_cast<size_t>(y) * p.width]);
        cairo_surface_destroy(surface);
        Trim(p);
        if (!ReadSlice(group.slice, scale, p, error)) {
            ok = false;
            break;
        }
        for (auto& point : Outline(p.pixels, p.width, p.height)) p.outline.emplace_back(point.x, point.y);
        out.pictures.push_back(std::move(p));
    }
    g_object_unref(handle);
    return ok;
}

bool WriteSheets(const Drawing& drawing, const std::string& outBase, double scale, int maxSize, std::string& error) {
    std::vector<PackItem> items;
    for (auto& p : drawing.pictures) items.push_back({p.width + 2 * kPadding, p.height + 2 * kPadding});
    int sheets = Pack(items, maxSize);
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].sheet < 0) {
            error = "picture '" + drawing.pictures[i].id + "' is larger than a sheet";
            return false;
        }
    namespace fs = std::filesystem;
    std::string stem = fs::path(outBase).filename().string();
    std::vector<std::pair<std::string, std::string>> renames;
    std::string index = "size " + std::to_string(static_cast<int>(std::lround(drawing.width))) + " " +
                        std::to_string(static_cast<int>(std::lround(drawing.height))) + " scale " +
                        std::to_string(scale) + "\n";
    for (int s = 0; s < sheets; ++s) {
        int w = 1, h = 1;
        for (auto& it : items)
            if (it.sheet == s) {
                w = std::max(w, it.x + it.width);
                h = std::max(h, it.y + it.height);
            }
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        int stride = cairo_image_surface_get_stride(surface);
        unsigned char* data = cairo_image_surface_get_data(surface);
        std::fill(data, data + static_cast<size_t>(stride) * h, 0);
        for (size_t i = 0; i < items.size(); ++i) {
            if (items[i].sheet != s) continue;
            const Picture& p = drawing.pictures[i];
            // Copy with the edge pixels repeated into the padding.
            for (int y = -kPadding; y < p.height + kPadding; ++y) {
                int sy = std::clamp(y, 0, p.height - 1);
                auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(items[i].y + kPadding + y) * stride);
                for (int x = -kPadding; x < p.width + kPadding; ++x) {
                    int sx = std::clamp(x, 0, p.width - 1);
                    row[items[i].x + kPadding + x] = p.pixels[static_cast<size_t>(sy) * p.width + sx];
                }
            }
        }
        cairo_surface_mark_dirty(surface);
        std::string name = stem + (s == 0 ? "" : "-" + std::to_string(s)) + ".png";
        std::string final = (fs::path(outBase).parent_path() / name).string();
        std::string temp = final + ".tmp";
        cairo_status_t status = cairo_surface_write_to_png(surface, temp.c_str());
        cairo_surface_destroy(surface);
        if (status != CAIRO_STATUS_SUCCESS) {
            error = "cannot write " + final + ": " + cairo_status_to_string(status);
            for (auto& [t, f] : renames) fs::remove(t);
            fs::remove(temp);
            return false;
        }
        renames.emplace_back(temp, final);
        index += "sheet " + name + " " + std::to_string(w) + " " + std::to_string(h) + "\n";
    }
    for (size_t i = 0; i < items.size(); ++i) {
        const Picture& p = drawing.pictures[i];
        index += "picture " + p.id + " " + std::to_string(items[i].sheet) + " " +
                 std::to_string(items[i].x + kPadding) + " " + std::to_string(items[i].y + kPadding) + " " +
                 std::to_string(p.width) + " " + std::to_string(p.height) + " " + std::to_string(p.left) + " " +
                 std::to_string(p.top);
        for (auto& [x, y] : p.outline) index += fmt::format(" {:.1f},{:.1f}", x, y);
        index += "\n";
        // The engine keeps borders as left, bottom, right, top.
        if (p.slice[0] || p.slice[1] || p.slice[2] || p.slice[3])
            index += fmt::format("slice {} {} {} {} {}\n", p.id, p.slice[0], p.slice[3], p.slice[2], p.slice[1]);
    }
    std::string indexPath = outBase + ".sheet";
    {
        std::ofstream f(indexPath + ".tmp", std::ios::binary);
        f << index;
        if (!f) {
            error = "cannot write " + indexPath;
            for (auto& [t, final] : renames) fs::remove(t);
            return false;
        }
    }
    renames.emplace_back(indexPath + ".tmp", indexPath);
    for (auto& [t, final] : renames) fs::rename(t, final);
    return true;
}

}  // namespace bake
