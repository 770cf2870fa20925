/*
 * Reads packed picture sheets and resolves picture names to sprites. AddSpriteLoaders connects the
 * parts: the store parses sheets with ParseSpriteSheet, loading their page images through itself,
 * and the resolver passes sprite names to FindSprite. LoadSprite depends on that resolver, so the
 * loaders have to be added first. Sprites cut from one page share its texture.
 */
#include "engine/render/sprite_sheet.h"

#include <cstdio>
#include <sstream>

#include "engine/base/log.h"
#include "engine/render/texture.h"
#include "engine/resources/image_codec.h"
#include "engine/resources/paths.h"
#include "engine/resources/store.h"

namespace eng {

// Scans in drawing order, so of two ids that differ only in case the first one wins.
std::shared_ptr<Sprite> SpriteSheet::Find(std::string_view id) const {
    std::string key = FoldCase(id);
    for (auto& s : sprites)
        if (FoldCase(s->name) == key) return s;
    return nullptr;
}

std::shared_ptr<SpriteSheet> ParseSpriteSheet(
    const std::string& text, const std::string& file,
    const std::function<std::shared_ptr<Texture>(const std::string&)>& loadPage, std::vector<std::string>& errors) {
    auto sheet = std::make_shared<SpriteSheet>();
    std::istringstream lines(text);
    lines.imbue(std::locale::classic());
    std::string line;
    int number = 0;
    // Records the problem and lets parsing go on, so one run reports the faults of many lines; any
    // of them voids the sheet at the end.
    auto fail = [&](const std::string& message) {
        errors.push_back(file + ":" + std::to_string(number) + ": " + message);
    };
    while (std::getline(lines, line)) {
        ++number;
        if (line.empty()) continue;
        std::istringstream in(line);
        // Numbers use a dot for the decimals whatever the program's locale is.
        in.imbue(std::locale::classic());
        std::string kind;
        in >> kind;
        if (kind == "size") {
            std::string word;
            in >> sheet->drawingSize.x >> sheet->drawingSize.y >> word >> sheet->scale;
            if (!in || word != "scale" || sheet->scale <= 0) fail("expected: size W H scale S");
        } else if (kind == "sheet") {
            std::string name;
            int w = 0, h = 0;
            in >> name >> w >> h;
            if (!in) {
                fail("expected: sheet NAME W H");
                continue;
            }
            auto page = loadPage(name);
            if (!page) fail("no sheet image '" + name + "'");
            // A missing page is added as null to keep its place, so the sheet numbers in later
            // picture lines still point to the right pages.
            sheet->pages.push_back(page);
        } else if (kind == "picture") {
            std::string id;
            int page = 0;
            float x = 0, y = 0, w = 0, h = 0, left = 0, top = 0;
            in >> id >> page >> x >> y >> w >> h >> left >> top;
            // SHEET counts from 0 and refers to sheet lines already read, so those must come
            // before the pictures that use them.
            if (!in || page < 0 || page >= static_cast<int>(sheet->pages.size())) {
                fail("expected: picture ID SHEET X Y W H LEFT TOP");
                continue;
            }
            auto sprite = std::make_shared<Sprite>();
            sprite->name = id;
            sprite->texture = sheet->pages[page];
            // With a null page the picture's own height stands in, only so that the remaining
            // lines can still be checked.
            float pageHeight = sprite->texture ? static_cast<float>(sprite->texture->height()) : h;
            // The file measures y from the top, the rectangle from the bottom: on a page 256 high,
            // y 10 and height 40 give 206.
            sprite->rect = {x, pageHeight - (y + h), w, h};
            // A scale of 2 gives 200 pixels per unit, so a larger bake keeps its size in the
            // world. The size line has to come before the pictures, or they are built with scale
            // 1.
            sprite->pixelsPerUnit = 100 * sheet->scale;
            sprite->drawingOffset = {left, top};
            // The outline, "x,y" in picture pixels from the top left, becomes 0..1 with y up.
            for (std::string point; in >> point;) {
                float px = 0, py = 0;
                // The size test keeps the divisions below from dividing by zero.
                if (std::sscanf(point.c_str(), "%f,%f", &px, &py) != 2 || w <= 0 || h <= 0) {
                    fail("bad outline point '" + point + "'");
                    break;
                }
                // In a picture 50 by 40, the point 25,10 becomes 0.5, 0.75.
                sprite->outline.push_back({px / w, 1 - py / h});
            }
            sheet->sprites.push_back(sprite);
        } else {
            fail("unknown line '" + kind + "'");
        }
    }
    // Messages already in errors on entry count too, so callers pass an empty vector.
    if (!errors.empty()) return nullptr;
    return sheet;
}

void AddSpriteLoaders(ResourceStore& store) {
    store.AddLoader<SpriteSheet>({".sheet"}, [](const AssetFile& f) -> std::shared_ptr<SpriteSheet> {
        std::vector<uint8_t> bytes;
        if (!f.ReadBytes(bytes)) return nullptr;
        // Keeps the trailing slash, as page names are relative to the sheet. Without a slash in
        // the path, rfind gives npos, adding 1 wraps to 0 and the folder is empty.
        std::string folder = f.path.substr(0, f.path.rfind('/') + 1);
        std::vector<std::string> errors;
        auto sheet = ParseSpriteSheet(
            std::string(bytes.begin(), bytes.end()), f.path,
            [&](const std::string& page) {
                return f.store ? const_cast<ResourceStore*>(f.store)->Load<Texture>(folder + page) : nullptr;
            },
            errors);
        for (auto& e : errors) LogError("{}", e);
        return sheet;
    });
    store.AddLoader<Sprite>({".png", ".jpg"}, [](const AssetFile& f) -> std::shared_ptr<Sprite> {
        auto texture = f.store ? const_cast<ResourceStore*>(f.store)->Load<Texture>(f.path) : nullptr;
        if (!texture) return nullptr;
        auto sprite = std::make_shared<Sprite>();
        sprite->name = f.asked;
        sprite->texture = texture;
        sprite->rect = {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
        return sprite;
    });
    // "set#id" is no file: pictures come from their set's sheet.
    AssetResolver::Register<Sprite>([](const std::string& path) -> std::shared_ptr<Sprite> {
        // Looked up at each call, so names resolve in whichever store is current then, not
        // necessarily the one given above.
        ResourceStore* s = ResourceStore::Current();
        return s ? FindSprite(*s, path) : nullptr;
    });
}

std::shared_ptr<SpriteSheet> LoadSpriteSheet(ResourceStore& store, std::string_view set) {
    if (set.empty()) return nullptr;
    // The pictures folder comes first, so a set there hides a sheet of the same name elsewhere.
    if (auto sheet = store.Load<SpriteSheet>("pictures/" + std::string(set))) return sheet;
    return store.Load<SpriteSheet>(set);
}

std::shared_ptr<Sprite> FindSprite(ResourceStore& store, std::string_view path) {
    size_t cut = path.find('#');
    if (cut == std::string_view::npos) {
        if (auto whole = store.Load<Sprite>(path)) return whole;
        // Both separators are one character, so the split below serves either: "a/b/c" becomes set
        // "a/b" and picture "c".
        cut = path.rfind('/');
        if (cut == std::string_view::npos) return nullptr;
    }
    auto sheet = LoadSpriteSheet(store, path.substr(0, cut));
    return sheet ? sheet->Find(path.substr(cut + 1)) : nullptr;
}

std::vector<std::shared_ptr<Sprite>> LoadAllSprites(ResourceStore& store, std::string_view path) {
    // A sheet is tried before a whole image, the reverse of FindSprite. The returned list is a
    // copy, but its sprites are the sheet's own, so a change to one shows wherever it is used.
    if (auto sheet = LoadSpriteSheet(store, path)) return sheet->sprites;
    if (auto whole = store.Load<Sprite>(path)) return {whole};
    return {};
}

// A missing picture still comes back as nullptr after the log line, so callers have to check.
std::shared_ptr<Sprite> LoadSprite(const std::string& name) {
    auto sprite = AssetResolver::Resolve<Sprite>(name);
    if (!sprite) LogError("no picture '{}'", name);
    return sprite;
}

std::vector<std::shared_ptr<Sprite>> LoadAllSprites(std::string_view path) {
    ResourceStore* s = ResourceStore::Current();
    // Without a current store the result is empty and nothing is logged.
    return s ? LoadAllSprites(*s, path) : std::vector<std::shared_ptr<Sprite>>{};
}

}  // namespace eng
