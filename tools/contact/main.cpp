// build/contact-sheet: baked pictures and rigs on one PNG, to look at.
//   contact-sheet pictures SET OUT.png [--size PX]
//       every picture of a set ("kit/buttons"), or of every set and loose picture of a folder
//       ("kit", "streaming/decorate"), one to a cell, labelled with its name and design size
//   contact-sheet rig RIG OUT.png [--frames N] [--size PX]
//       each animation of a rig ("tessa", "rigs/tessa.yaml" or a rig source file) as a row of
//       N poses across its length, labelled with the animation and the time
//   contact-sheet shots OUT.png FILE... [--size PX]
//       screenshots (a walkthrough's), each scaled down to fit its cell, labelled with its name
// It reads the data folder next to the executable, as the game does, and draws offscreen
// with the engine's own renderer, so what it shows is what the game draws.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <pugixml.hpp>
#include <sstream>

#include "contact/sheet.h"
#include "engine/base/log.h"
#include "engine/render/camera.h"
#include "engine/render/immediate.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprite_sheet.h"
#include "engine/render/texture.h"
#include "engine/resources/image_codec.h"
#include "engine/rig/armature.h"
#include "engine/scene/node.h"
#include "engine/ui/font.h"
#include "host/game_host.h"

namespace fs = std::filesystem;

namespace {

int errors = 0;

// Draws what the world holds into one square cell and reads it back.
class CellCamera {
public:
    CellCamera(eng::Renderer& renderer, eng::World& world, int size) : renderer_(renderer), world_(world) {
        node_ = eng::Node::Create("ContactCamera");
        camera_ = node_->Add<eng::Camera>();
        camera_->fitView = false;
        camera_->backgroundColor = eng::Color::Clear();
        target_ = eng::RenderTexture::Create(size, size, "contact cell");
        camera_->target = target_;
    }

    // The world box of everything drawn now; nothing when nothing is.
    std::optional<eng::Rect> Measure() {
        eng::DrawList list;
        eng::Renderer::Collect(world_, camera_, list);
        if (list.vertices.empty()) return std::nullopt;
        eng::vec2 lo(1e30f), hi(-1e30f);
        for (auto& v : list.vertices) {
            lo = glm::min(lo, eng::vec2(v.position));
            hi = glm::max(hi, eng::vec2(v.position));
        }
        return eng::Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }

    // The cell's picture, centred on centre, halfExtent world units from the middle to an edge.
    std::vector<uint8_t> Shoot(eng::vec2 centre, float halfExtent) {
        node_->SetPosition({centre.x, centre.y, 0});
        camera_->orthographicSize = halfExtent;
        renderer_.RenderInto(world_, *camera_, target_.get());
        auto out = eng::Texture::FromPixels(target_->width(), target_->height(), {});
        eng::Immediate& im = renderer_.immediate();
        im.SetRenderTarget(target_.get());
        im.ReadPixels({0, 0, target_->width(), target_->height()}, *out);
        im.SetRenderTarget(nullptr);
        return out->pixels();
    }

private:
    eng::Renderer& renderer_;
    eng::World& world_;
    eng::Node* node_ = nullptr;
    eng::Camera* camera_ = nullptr;
    std::shared_ptr<eng::RenderTexture> target_;
};

// Room around what is drawn, so an edge never touches the cell's border.
float HalfExtent(const eng::Rect& box, int size, float pixelsPerUnit) {
    float half = std::max(box.width, box.height) * 0.5f * 1.06f;
    // Never larger than the baked pixels: a small picture shows at its own resolution.
    return std::max(half, size * 0.5f / pixelsPerUnit);
}

std::string Fixed(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
    return buf;
}

struct Entry {
    std::string label;
    std::shared_ptr<eng::Sprite> sprite;
};

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

void AddSet(eng::ResourceStore& store, const std::string& path, const std::string& prefix, std::vector<Entry>& out) {
    auto sheet = store.Load<eng::SpriteSheet>(path);
    if (!sheet) {
        std::fprintf(stderr, "%s: cannot be read\n", path.c_str());
        ++errors;
        return;
    }
    for (auto& s : sheet->sprites) {
        eng::vec2 design = s->size() * (100 / s->pixelsPerUnit);
        out.push_back({prefix + s->name + "  " + std::to_string(static_cast<int>(std::lround(design.x))) + "x" +
                           std::to_string(static_cast<int>(std::lround(design.y))),
                       s});
    }
}

// The pictures of an XML atlas of the streaming folder, as the game cuts them.
void AddAtlas(eng::ResourceStore& store, const std::string& xml, const std::string& prefix, std::vector<Entry>& out) {
    std::vector<uint8_t> bytes;
    pugi::xml_document doc;
    std::string png = xml.substr(0, xml.size() - 4) + ".png";
    auto texture = store.Load<eng::Texture>(png);
    if (!store.ReadFile(xml, bytes) || !doc.load_buffer(bytes.data(), bytes.size()) || !texture) {
        std::fprintf(stderr, "%s: cannot be read with %s\n", xml.c_str(), png.c_str());
        ++errors;
        return;
    }
    for (auto child : doc.child("TextureAtlas").children()) {
        auto s = std::make_shared<eng::Sprite>();
        s->name = child.attribute("name").as_string();
        s->texture = texture;
        float x = child.attribute("x").as_float(), y = child.attribute("y").as_float();
        float w = child.attribute("width").as_float(), h = child.attribute("height").as_float();
        s->rect = {x, texture->height() - y - h, w, h};
        out.push_back(
            {prefix + s->name + "  " + std::to_string(static_cast<int>(w)) + "x" + std::to_string(static_cast<int>(h)),
             s});
    }
}

// A set by name, or every set and loose picture under a folder of the data.
std::vector<Entry> FindPictures(eng::ResourceStore& store, const std::string& set) {
    std::vector<Entry> out;
    for (const std::string& path : {"pictures/" + set, set})
        if (store.Find(path, {".sheet"})) {
            AddSet(store, path, "", out);
            return out;
        }
    for (const std::string& rel : {"pictures/" + set, set}) {
        fs::path folder = (store.folder() / rel).lexically_normal();
        std::error_code ec;
        if (rel.empty() || !fs::is_directory(folder, ec)) continue;
        std::vector<std::string> files;
        for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec))
            if (it->is_regular_file())
                files.push_back(it->path().lexically_relative(store.folder().lexically_normal()).generic_string());
        std::sort(files.begin(), files.end());
        // Labels name what lies inside the folder asked for.
        std::string asked = fs::path(rel).lexically_normal().generic_string();
        while (!asked.empty() && (asked.back() == '/' || asked.back() == '.')) asked.pop_back();
        size_t shown = asked.empty() ? 0 : asked.size() + 1;
        for (auto& file : files) {
            std::string ext = Lower(fs::path(file).extension().string());
            std::string stem = file.substr(0, file.size() - ext.size());
            std::string name = stem.size() > shown ? stem.substr(shown) : stem;
            if (ext == ".sheet") {
                AddSet(store, stem, name + "#", out);
            } else if (ext == ".xml" && store.Find(stem + ".png")) {
                AddAtlas(store, file, name + "#", out);
            } else if (ext == ".png" || ext == ".jpg") {
                // The pages of a sheet or an atlas are no pictures of their own.
                std::string base = stem;
                if (auto dash = base.rfind('-');
                    dash != std::string::npos && base.find_first_not_of("0123456789", dash + 1) == std::string::npos)
                    base = base.substr(0, dash);
                if (store.Find(base + ".sheet") || store.Find(stem + ".xml")) continue;
                if (auto s = store.Load<eng::Sprite>(file)) out.push_back({name + ext, s});
            }
        }
        return out;
    }
    std::fprintf(stderr, "no picture set or folder '%s' in %s\n", set.c_str(), store.folder().c_str());
    ++errors;
    return out;
}

int PicturesSheet(eng::Runtime& runtime, const std::string& set, const fs::path& out, int size) {
    std::vector<Entry> entries = FindPictures(runtime.store(), set);
    if (entries.empty()) {
        if (!errors) std::fprintf(stderr, "'%s' holds no pictures\n", set.c_str());
        return 1;
    }
    contact::Layout layout;
    layout.size = size;
    layout.columns = std::min(static_cast<int>(entries.size()),
                              std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(entries.size()))))));
    layout.rows = static_cast<int>((entries.size() + layout.columns - 1) / layout.columns);
    contact::SheetImage sheet(layout);
    CellCamera camera(*runtime.renderer(), runtime.world(), size);
    auto font = eng::ui::Font::Default();
    for (size_t i = 0; i < entries.size(); ++i) {
        eng::Node* node = eng::Node::Create("Picture");
        node->Add<eng::SpriteView>()->sprite = entries[i].sprite;
        std::vector<uint8_t> pixels;
        if (auto box = camera.Measure())
            pixels = camera.Shoot(box->center(), HalfExtent(*box, size, entries[i].sprite->pixelsPerUnit));
        eng::DestroyNow(node);
        sheet.PutCell(static_cast<int>(i) % layout.columns, static_cast<int>(i) / layout.columns, pixels,
                      entries[i].label, font.get());
    }
    std::string error;
    if (!sheet.Save(out, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return errors ? 1 : 0;
}

std::shared_ptr<eng::RigData> FindRig(eng::ResourceStore& store, const std::string& rig) {
    std::error_code ec;
    if (fs::is_regular_file(rig, ec)) {
        std::ifstream in(rig, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        auto read = [&store](const std::string& path) { return store.ReadText(path); };
        return eng::RigData::Parse(
            text.str(), rig, [](const std::string& name) { return eng::AssetResolver::Resolve<eng::Sprite>(name); },
            nullptr, read);
    }
    for (const std::string& path : {"rigs/" + rig, rig})
        if (auto found = store.Find(path, {".yaml"})) return eng::AssetResolver::Resolve<eng::RigData>(*found);
    std::fprintf(stderr, "no rig '%s' in %s\n", rig.c_str(), store.folder().c_str());
    return nullptr;
}

int RigSheet(eng::Runtime& runtime, const std::string& rigName, const fs::path& out, int frames, int size) {
    auto rig = FindRig(runtime.store(), rigName);
    if (!rig) return 1;
    if (rig->animations.empty()) {
        std::fprintf(stderr, "%s: the rig has no animations\n", rigName.c_str());
        return 1;
    }
    contact::Layout layout;
    layout.size = size;
    layout.columns = frames;
    layout.rows = static_cast<int>(rig->animations.size());
    auto timeOf = [&](const eng::AnimationData& a, int column) {
        if (frames == 1) return 0.0f;
        // A loop's end is its start: show the poses in between instead.
        return a.duration * column / static_cast<float>(a.loop == 0 ? frames : frames - 1);
    };
    CellCamera camera(*runtime.renderer(), runtime.world(), size);
    auto pose = [&](eng::Armature* armature, const eng::AnimationData& a, int column) {
        armature->Play(a.name);
        armature->Step(timeOf(a, column));
    };
    // One scale and one centre for every pose, so that what moves is seen to move.
    std::optional<eng::Rect> all;
    float pixelsPerUnit = 100;
    for (auto& a : rig->animations) {
        eng::Node* node = eng::Node::Create("Rig");
        auto* armature = node->Add<eng::Armature>();
        armature->SetRig(rig);
        for (int c = 0; c < frames; ++c) {
            pose(armature, a, c);
            if (auto box = camera.Measure()) {
                eng::vec2 lo(box->xMin(), box->yMin()), hi(box->xMax(), box->yMax());
                if (all) {
                    lo = glm::min(lo, eng::vec2(all->xMin(), all->yMin()));
                    hi = glm::max(hi, eng::vec2(all->xMax(), all->yMax()));
                }
                all = eng::Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
            }
        }
        eng::DestroyNow(node);
    }
    for (auto& slot : rig->slots)
        for (auto& d : slot.displays)
            if (d.sprite) pixelsPerUnit = std::max(pixelsPerUnit, d.sprite->pixelsPerUnit);
    contact::SheetImage sheet(layout);
    auto font = eng::ui::Font::Default();
    for (size_t r = 0; r < rig->animations.size(); ++r) {
        const auto& a = rig->animations[r];
        eng::Node* node = eng::Node::Create("Rig");
        auto* armature = node->Add<eng::Armature>();
        armature->SetRig(rig);
        for (int c = 0; c < frames; ++c) {
            pose(armature, a, c);
            std::vector<uint8_t> pixels;
            if (all) pixels = camera.Shoot(all->center(), HalfExtent(*all, size, pixelsPerUnit));
            sheet.PutCell(c, static_cast<int>(r), pixels, a.name + "  " + Fixed(timeOf(a, c)) + " s", font.get());
        }
        eng::DestroyNow(node);
    }
    std::string error;
    if (!sheet.Save(out, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return errors ? 1 : 0;
}

// A picture scaled down to fit a square cell of size pixels, in its middle, its aspect kept.
std::vector<uint8_t> FitInto(const eng::Image& image, int size) {
    std::vector<uint8_t> cell(static_cast<size_t>(size) * size * 4, 0);
    const float step = std::max(image.width, image.height) / static_cast<float>(size);
    const int w = static_cast<int>(image.width / step), h = static_cast<int>(image.height / step);
    const int left = (size - w) / 2, top = (size - h) / 2;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // A box filter: every source pixel under the cell pixel counts alike.
            const int x0 = static_cast<int>(x * step), x1 = std::max(x0 + 1, static_cast<int>((x + 1) * step));
            const int y0 = static_cast<int>(y * step), y1 = std::max(y0 + 1, static_cast<int>((y + 1) * step));
            unsigned sum[4] = {0, 0, 0, 0}, n = 0;
            for (int sy = y0; sy < std::min(y1, image.height); ++sy)
                for (int sx = x0; sx < std::min(x1, image.width); ++sx, ++n)
                    for (int k = 0; k < 4; ++k)
                        sum[k] += image.rgba[(static_cast<size_t>(sy) * image.width + sx) * 4 + k];
            uint8_t* dst = &cell[(static_cast<size_t>(top + y) * size + left + x) * 4];
            for (int k = 0; k < 4; ++k) dst[k] = static_cast<uint8_t>(n ? sum[k] / n : 0);
        }
    return cell;
}

int ShotsSheet(const std::vector<fs::path>& files, const fs::path& out, int size) {
    contact::Layout layout;
    layout.size = size;
    layout.columns = std::min(static_cast<int>(files.size()), 6);
    layout.rows = static_cast<int>((files.size() + layout.columns - 1) / layout.columns);
    contact::SheetImage sheet(layout);
    auto font = eng::ui::Font::Default();
    for (size_t i = 0; i < files.size(); ++i) {
        std::ifstream in(files[i], std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        eng::Image image;
        std::string error;
        std::vector<uint8_t> pixels;
        if (eng::ImageCodec::Get() && eng::ImageCodec::Get()->Decode(bytes, image, error) && image.width > 0) {
            pixels = FitInto(image, size);
        } else {
            std::fprintf(stderr, "%s: cannot be read: %s\n", files[i].c_str(), error.c_str());
            ++errors;
        }
        sheet.PutCell(static_cast<int>(i) % layout.columns, static_cast<int>(i) / layout.columns, pixels,
                      files[i].filename().string(), font.get());
    }
    std::string error;
    if (!sheet.Save(out, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return errors ? 1 : 0;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: contact-sheet pictures SET OUT.png [--size PX]\n"
                 "       contact-sheet rig RIG OUT.png [--frames N] [--size PX]\n"
                 "       contact-sheet shots OUT.png FILE... [--size PX]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) return Usage();
    const std::string verb = argv[1];
    const bool shots = verb == "shots";
    // A sheet of shots names its output first, then the files; the others a set or rig first.
    std::string what = shots ? "" : argv[2];
    fs::path out = argv[shots ? 2 : 3];
    std::vector<fs::path> files;
    int frames = 8, size = verb == "rig" ? 200 : 256;
    bool framesGiven = false;
    for (int i = shots ? 3 : 4; i < argc; ++i) {
        std::string arg = argv[i];
        if ((arg == "--frames" || arg == "--size") && i + 1 < argc) {
            int v = std::atoi(argv[++i]);
            if (v < 1 || v > 4096) return Usage();
            (arg == "--frames" ? frames : size) = v;
            framesGiven |= arg == "--frames";
        } else if (shots) {
            files.push_back(arg);
        } else {
            return Usage();
        }
    }
    if ((verb != "pictures" && verb != "rig" && !shots) || (verb != "rig" && framesGiven) || (shots && files.empty()))
        return Usage();

    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    eng::SetLogSink([](eng::LogLevel level, std::string_view text) {
        if (level == eng::LogLevel::Error) ++errors;
        if (level != eng::LogLevel::Info) std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
    });
    host::HostOptions options;
    options.data = host::ExecutableFolder() / "data";
    options.save = fs::temp_directory_path();
    options.visible = false;
    options.vsync = false;
    std::string error;
    auto game = host::GameHost::Create(options, error);
    if (!game || !game->runtime().renderer()) {
        std::fprintf(stderr, "contact-sheet: %s\n", error.c_str());
        return 1;
    }
    game->runtime().SetDrawing(false);
    if (shots) return ShotsSheet(files, out, size);
    return verb == "pictures" ? PicturesSheet(game->runtime(), what, out, size)
                              : RigSheet(game->runtime(), what, out, frames, size);
}
