/*
 * Turns the top-level groups of an SVG drawing into separate pictures and writes them out. CutSvg
 * fills a Drawing: it checks the XML with pugixml, recolours it if asked, then has librsvg draw
 * each group onto its own cairo surface and copies the pixels out. EqualCells can then bring the
 * pictures to one size, and three writers store the result as packed sheets with a text index, as
 * single files, or as one image with an XML atlas. The writers send their files through Outputs,
 * so targets are replaced only once all of them have been written.
 */
#include "pictures.h"

#include <cairo.h>
#include <gio/gio.h>
#include <librsvg/rsvg.h>

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <pugixml.hpp>
#include <set>
#include <sstream>

#include "colours.h"
#include "outline.h"
#include "output.h"
#include "packer.h"

namespace bake {

namespace fs = std::filesystem;

namespace {

// The surplus costs nothing in the result, as Trim cuts it off again after drawing.
constexpr int kMargin = 4;   // room around the reported bounds, which can be wrong
constexpr int kPadding = 2;  // between pictures on a sheet, filled by extruding the edges

std::string Lower(std::string s) {
    // The inner cast matters: tolower is undefined for negative values, which a plain char above
    // 127 can be.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The ids of the top-level groups, in the document's order.
bool TopLevelGroups(const pugi::xml_document& doc, std::vector<std::string>& ids, std::string& error) {
    std::map<std::string, std::string> seen;  // folded -> as written
    for (auto node : doc.document_element().children()) {
        // Only direct children of the root count; groups nested deeper are drawn as part of their
        // parent, and groups without an id are passed over.
        if (std::string(node.name()) != "g") continue;
        std::string id = node.attribute("id").as_string();
        if (id.empty()) continue;
        // emplace keeps the first entry when the key is taken, so it->second is the earlier
        // group's own spelling for the message. Ids that differ only by case would name one and
        // the same file on a case-insensitive file system, since WritePictureFiles builds file
        // names from them.
        auto [it, fresh] = seen.emplace(Lower(id), id);
        if (!fresh) {
            error = it->second == id ? "two groups have the id '" + id + "'"
                                     : "the groups '" + it->second + "' and '" + id + "' differ only by case";
            return false;
        }
        ids.push_back(id);
    }
    if (ids.empty()) error = "no top-level group with an id";
    return !ids.empty();
}

// Shrinks a picture to the pixels that are not fully transparent.
void Trim(Picture& p) {
    // The box starts inside out, so the first drawn pixel sets all four sides, and x1 still at -1
    // means there was none.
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
    // The origin moves with the crop, so every pixel keeps its place in the drawing: with left at
    // -4 and the first drawn column at 4, left becomes 0.
    p.left += x0;
    p.top += y0;
    p.width = w;
    p.height = h;
    p.pixels = std::move(out);
}

// Clearing sets the caller's pointer back to null, which GLib requires before the same GError is
// passed to another call. The fallback serves when a call failed without giving a reason.
std::string TakeError(GError*& gerr, const char* fallback) {
    std::string message = gerr ? gerr->message : fallback;
    if (gerr) g_clear_error(&gerr);
    return message;
}

// The drawing as librsvg reads it: the file itself, or the recoloured document with the
// file's folder as the base for what it links to.
RsvgHandle* OpenSvg(const std::string& path, const std::string* text, std::string& error) {
    GError* gerr = nullptr;
    RsvgHandle* handle = nullptr;
    if (!text) {
        handle = rsvg_handle_new_from_file(path.c_str(), &gerr);
    } else {
        // The stream borrows the text without copying it, as no destroy function is given. The
        // load is synchronous, so the text has to outlive only this call. The caller owns the
        // handle that comes back.
        GInputStream* stream =
            g_memory_input_stream_new_from_data(text->data(), static_cast<gssize>(text->size()), nullptr);
        GFile* base = g_file_new_for_path(path.c_str());
        handle = rsvg_handle_new_from_stream_sync(stream, base, RSVG_HANDLE_FLAGS_NONE, nullptr, &gerr);
        g_object_unref(base);
        g_object_unref(stream);
    }
    if (!handle) error = TakeError(gerr, "cannot open");
    return handle;
}

// Gives a fully transparent surface that the caller must destroy.
cairo_surface_t* Surface(int width, int height) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    unsigned char* data = cairo_image_surface_get_data(surface);
    std::fill(data, data + static_cast<size_t>(cairo_image_surface_get_stride(surface)) * height, 0);
    return surface;
}

// The stride is in bytes, so it is added before the cast to 32-bit pixels. Each pixel is
// premultiplied ARGB with alpha in the top byte.
uint32_t* Row(cairo_surface_t* surface, int y) {
    return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface) +
                                       static_cast<size_t>(y) * cairo_image_surface_get_stride(surface));
}

// Packs the pictures (with room to extrude their edges) and draws each page.
bool PackPages(const Drawing& drawing, int maxSize, std::vector<PackItem>& items, std::vector<cairo_surface_t*>& pages,
               std::string& error) {
    // Items and pictures share their index from here on, and the writers rely on it. A 10x6
    // picture asks for 14x10, with two spare pixels on each side.
    for (auto& p : drawing.pictures) items.push_back({p.width + 2 * kPadding, p.height + 2 * kPadding});
    int count = Pack(items, maxSize);
    // Tested before any surface exists, so a failure leaves the caller no pages to free.
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].sheet < 0) {
            error = "picture '" + drawing.pictures[i].id + "' is larger than a sheet";
            return false;
        }
    for (int s = 0; s < count; ++s) {
        // A page is only as large as its items reach, not maxSize square.
        int w = 1, h = 1;
        for (auto& it : items)
            if (it.sheet == s) {
                w = std::max(w, it.x + it.width);
                h = std::max(h, it.y + it.height);
            }
        cairo_surface_t* surface = Surface(w, h);
        for (size_t i = 0; i < items.size(); ++i) {
            if (items[i].sheet != s) continue;
            const Picture& p = drawing.pictures[i];
            // Copy with the edge pixels repeated into the padding.
            for (int y = -kPadding; y < p.height + kPadding; ++y) {
                // Clamping picks the nearest real row: for a height of 6, rows -2 and -1 take row
                // 0, and rows 6 and 7 take row 5. Filtering at a picture's edge then blends with
                // its own colour and not with a neighbour's.
                int sy = std::clamp(y, 0, p.height - 1);
                uint32_t* row = Row(surface, items[i].y + kPadding + y);
                for (int x = -kPadding; x < p.width + kPadding; ++x) {
                    int sx = std::clamp(x, 0, p.width - 1);
                    row[items[i].x + kPadding + x] = p.pixels[static_cast<size_t>(sy) * p.width + sx];
                }
            }
        }
        // The pixels were written directly, so cairo must be told before it uses the surface
        // again.
        cairo_surface_mark_dirty(surface);
        pages.push_back(surface);
    }
    return true;
}

void FreePages(std::vector<cairo_surface_t*>& pages) {
    for (auto* p : pages) cairo_surface_destroy(p);
    pages.clear();
}

}  // namespace

bool CutSvg(const std::string& path, const CutOptions& options, Drawing& out, std::string& error) {
    pugi::xml_document doc;
    // pugixml drops whitespace-only text by default. It is kept here because the recoloured
    // document is saved and drawn, and spaces between text spans would otherwise vanish.
    auto parsed = doc.load_file(path.c_str(), pugi::parse_default | pugi::parse_ws_pcdata);
    if (!parsed) {
        error = std::string("not readable XML: ") + parsed.description();
        return false;
    }
    pugi::xml_node root = doc.document_element();
    double scale = options.scale;
    // A drawing may ask for a smaller scale (large backdrops): data-bake-scale="1".
    if (auto attr = root.attribute("data-bake-scale")) scale = attr.as_double(scale);
    // Put as a negated range so that NaN is refused too. An attribute that is not a number reads
    // as 0 and also ends here.
    if (!(scale > 0 && scale <= 8)) {
        error = "data-bake-scale must lie between 0 and 8";
        return false;
    }
    bool trim = std::string(root.attribute("data-bake-trim").as_string("yes")) != "no";
    std::vector<std::string> ids;
    if (!TopLevelGroups(doc, ids, error)) return false;
    // A requested id that is not in the drawing fails the whole cut, so no picture goes missing
    // silently.
    for (auto& wanted : options.only)
        if (std::find(ids.begin(), ids.end(), wanted) == ids.end()) {
            error = "no top-level group '" + wanted + "'";
            return false;
        }
    std::string recoloured;
    if (options.colours) {
        // The counts line up with the colour entries by index. An entry that matched nothing is an
        // error.
        auto counts = Recolour(doc, *options.colours);
        for (size_t k = 0; k < counts.size(); ++k)
            if (counts[k] == 0) {
                auto& e = options.colours->entries[k];
                error = fmt::format("the colour '{}' ({}) that {}:{} names does not occur in the drawing", e.name,
                                    e.from, options.colours->table, e.line);
                return false;
            }
        std::ostringstream text;
        // The raw format adds no indentation, which could show up as extra spaces inside text.
        doc.save(text, "", pugi::format_raw);
        recoloured = text.str();
    }
    RsvgHandle* handle = OpenSvg(path, options.colours ? &recoloured : nullptr, error);
    if (!handle) return false;
    gdouble w = 0, h = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h)) {
        error = "the drawing has no size (width and height)";
        g_object_unref(handle);
        return false;
    }
    // Failures above leave out as it was; a failure below can leave it with the pictures finished
    // so far.
    out = {};
    out.scale = scale;
    out.width = w * scale;
    out.height = h * scale;
    // Drawing into a viewport of the scaled size is what applies the scale. The bounds are asked
    // for in the unscaled size and multiplied afterwards.
    RsvgRectangle viewport{0, 0, w * scale, h * scale};
    GError* gerr = nullptr;
    bool ok = true;
    // Pictures come out in document order, whatever the order of options.only.
    for (const std::string& id : ids) {
        if (!options.only.empty() && std::find(options.only.begin(), options.only.end(), id) == options.only.end())
            continue;
        std::string ref = "#" + id;
        Picture p;
        p.id = id;
        if (trim) {
            RsvgRectangle ink{}, logical{};
            RsvgRectangle docViewport{0, 0, w, h};
            if (!rsvg_handle_get_geometry_for_layer(handle, ref.c_str(), &docViewport, &ink, &logical, &gerr)) {
                error = "group '" + id + "': " + TakeError(gerr, "no geometry");
                ok = false;
                break;
            }
            // Rounding the left edge down can leave the rounded-up width one pixel short, hence
            // the extra 1. Ink from 20.6 to 31.4 gives left 20 - 4 = 16 and width 11 + 8 + 1 = 20,
            // which covers 16 to 36.
            p.left = static_cast<int>(std::floor(ink.x * scale)) - kMargin;
            p.top = static_cast<int>(std::floor(ink.y * scale)) - kMargin;
            p.width = static_cast<int>(std::ceil(ink.width * scale)) + 2 * kMargin + 1;
            p.height = static_cast<int>(std::ceil(ink.height * scale)) + 2 * kMargin + 1;
        } else {
            // Untrimmed groups all take the size of the whole page, so they line up when laid over
            // each other.
            p.width = static_cast<int>(std::lround(w * scale));
            p.height = static_cast<int>(std::lround(h * scale));
        }
        // Tested before the surface is allocated; at the limit on both sides it already takes 1
        // GiB (16384 x 16384 x 4 bytes).
        if (p.width > 16384 || p.height > 16384) {
            error = "group '" + id + "' is too large to draw";
            ok = false;
            break;
        }
        cairo_surface_t* surface = Surface(p.width, p.height);
        cairo_t* cr = cairo_create(surface);
        // Moves the picture's corner to the surface's origin: with left at 16, page column 20
        // lands in column 4.
        cairo_translate(cr, -p.left, -p.top);
        gboolean drawn = rsvg_handle_render_layer(handle, cr, ref.c_str(), &viewport, &gerr);
        cairo_destroy(cr);
        // Pending drawing must reach memory before the pixels are read directly.
        cairo_surface_flush(surface);
        if (!drawn) {
            error = "group '" + id + "': " + TakeError(gerr, "cannot draw");
            cairo_surface_destroy(surface);
            ok = false;
            break;
        }
        p.pixels.resize(static_cast<size_t>(p.width) * p.height);
        for (int y = 0; y < p.height; ++y)
            std::copy_n(Row(surface, y), p.width, &p.pixels[static_cast<size_t>(y) * p.width]);
        cairo_surface_destroy(surface);
        // Trimming comes before the outline, whose corners are counted from the picture's final
        // top left.
        if (trim) Trim(p);
        if (options.outlines)
            for (auto& point : Outline(p.pixels, p.width, p.height)) p.outline.emplace_back(point.x, point.y);
        out.pictures.push_back(std::move(p));
    }
    g_object_unref(handle);
    return ok;
}

// Gives every picture the largest width and the largest height found, with its content centred.
void EqualCells(Drawing& drawing) {
    int w = 1, h = 1;
    for (auto& p : drawing.pictures) {
        w = std::max(w, p.width);
        h = std::max(h, p.height);
    }
    for (auto& p : drawing.pictures) {
        // An odd difference leaves the spare pixel on the right or bottom: 6 wide in a cell of 11
        // gives dx = 5 / 2 = 2, with 3 columns after it.
        int dx = (w - p.width) / 2, dy = (h - p.height) / 2;
        std::vector<uint32_t> cell(static_cast<size_t>(w) * h, 0);
        for (int y = 0; y < p.height; ++y)
            std::copy_n(&p.pixels[static_cast<size_t>(y) * p.width], p.width,
                        &cell[static_cast<size_t>(y + dy) * w + dx]);
        p.pixels = std::move(cell);
        // The outline and the origin shift by the same amount in opposite directions, so the
        // content stays where it was in the drawing.
        for (auto& [x, y] : p.outline) x += dx, y += dy;
        p.left -= dx;
        p.top -= dy;
        // The size changes last, because the copy above still needs the old row length.
        p.width = w;
        p.height = h;
    }
}

bool WriteSheets(const Drawing& drawing, const std::string& outBase, int maxSize, std::string& error) {
    std::vector<PackItem> items;
    std::vector<cairo_surface_t*> pages;
    if (!PackPages(drawing, maxSize, items, pages, error)) return false;
    Outputs outputs;
    std::string stem = fs::path(outBase).filename().string();
    std::string index =
        fmt::format("size {} {} scale {}\n", std::lround(drawing.width), std::lround(drawing.height), drawing.scale);
    bool ok = true;
    for (size_t s = 0; s < pages.size() && ok; ++s) {
        // The first sheet has no number: a stem of icons gives icons.png, then icons-1.png.
        std::string name = stem + (s == 0 ? "" : "-" + std::to_string(s)) + ".png";
        ok = outputs.Png((fs::path(outBase).parent_path() / name).string(), pages[s], error);
        index += fmt::format("sheet {} {} {}\n", name, cairo_image_surface_get_width(pages[s]),
                             cairo_image_surface_get_height(pages[s]));
    }
    // Freed on success and failure alike; the index below needs only the items.
    FreePages(pages);
    if (!ok) return false;
    // The document's order, whatever the packer did: icon bars and preloaders read it.
    for (size_t i = 0; i < items.size(); ++i) {
        const Picture& p = drawing.pictures[i];
        // The position skips the padding, so it points at the picture's first real pixel. Outline
        // corners follow on the same line, counted from there.
        index += fmt::format("picture {} {} {} {} {} {} {} {}", p.id, items[i].sheet, items[i].x + kPadding,
                             items[i].y + kPadding, p.width, p.height, p.left, p.top);
        for (auto& [x, y] : p.outline) index += fmt::format(" {:.1f},{:.1f}", x, y);
        index += "\n";
    }
    // The index is added last and so renamed last, after the images it names are in place.
    return outputs.Text(outBase + ".sheet", index, error) && outputs.Commit(error);
}

bool WritePictureFiles(const Drawing& drawing, const std::string& folder, const std::string& listFile,
                       std::string& error) {
    Outputs outputs;
    std::string list;
    std::set<std::string> written;
    for (auto& p : drawing.pictures) {
        cairo_surface_t* surface = Surface(p.width, p.height);
        for (int y = 0; y < p.height; ++y)
            std::copy_n(&p.pixels[static_cast<size_t>(y) * p.width], p.width, Row(surface, y));
        cairo_surface_mark_dirty(surface);
        std::string file = (fs::path(folder) / (p.id + ".png")).string();
        bool ok = outputs.Png(file, surface, error);
        // Destroyed before the result is looked at, so the early return leaks nothing.
        cairo_surface_destroy(surface);
        if (!ok) return false;
        list += file + "\n";
        written.insert(file);
    }
    // The list of the previous run has to be read before Commit replaces it. If there is none, no
    // lines come and nothing is stale.
    std::ifstream old(listFile);
    std::vector<std::string> stale;
    for (std::string line; std::getline(old, line);)
        if (!line.empty() && !written.count(line)) stale.push_back(line);
    if (!outputs.Text(listFile, list, error) || !outputs.Commit(error)) return false;
    std::error_code ec;
    // Old pictures go only after the new ones and their list are in place, so a failed run deletes
    // none of them.
    for (auto& file : stale) fs::remove(file, ec);
    return true;
}

bool WriteXmlAtlas(const Drawing& drawing, const std::string& outBase, int maxSize, std::string& error) {
    std::vector<PackItem> items;
    std::vector<cairo_surface_t*> pages;
    if (!PackPages(drawing, maxSize, items, pages, error)) return false;
    // The atlas has a single imagePath, so exactly one page will do.
    if (pages.size() != 1) {
        FreePages(pages);
        error = fmt::format("the pictures do not fit on one image of {} x {}", maxSize, maxSize);
        return false;
    }
    Outputs outputs;
    bool ok = outputs.Png(outBase + ".png", pages[0], error);
    FreePages(pages);
    if (!ok) return false;
    pugi::xml_document doc;
    auto decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    auto atlas = doc.append_child("TextureAtlas");
    atlas.append_attribute("imagePath") = (fs::path(outBase).filename().string() + ".png").c_str();
    // Unlike the sheet index, this format carries neither the origin in the drawing nor the
    // outline.
    for (size_t i = 0; i < items.size(); ++i) {
        const Picture& p = drawing.pictures[i];
        auto sprite = atlas.append_child("sprite");
        sprite.append_attribute("name") = p.id.c_str();
        sprite.append_attribute("x") = items[i].x + kPadding;
        sprite.append_attribute("y") = items[i].y + kPadding;
        sprite.append_attribute("width") = p.width;
        sprite.append_attribute("height") = p.height;
    }
    std::ostringstream text;
    doc.save(text, "  ");
    return outputs.Text(outBase + ".xml", text.str(), error) && outputs.Commit(error);
}

}  // namespace bake
