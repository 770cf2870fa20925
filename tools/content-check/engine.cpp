/*
 * Loads the baked data with the engine itself and turns the errors it logs into faults of the
 * files being read. The constructor hooks into the log, the image codec and the file reads;
 * CheckAll then loads sheets, rigs, services, scenes and templates, taking the collected errors
 * after each load so that they land on the right files. What it learns about scenes and rigs stays
 * in the object, as do the parsed scalars. box and Measure lay out subtitle text in a Text that
 * lives in the current scene and is made when first needed.
 */
#include <fmt/format.h>
#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "content-check/parts.h"
#include "engine/app/runtime.h"
#include "engine/base/log.h"
#include "engine/render/sprite_sheet.h"
#include "engine/rig/rig_body.h"
#include "engine/rig/rig_data.h"
#include "engine/scene/component.h"
#include "engine/ui/font.h"
#include "engine/ui/text.h"
#include "host/image_sdl.h"

namespace contentcheck {

namespace {

constexpr const char* kSubtitleBar = "kit/subtitle-bar";
constexpr const char* kServices = "Services";
// The subtitle page when the kit has no subtitle bar yet: Andika at 30 px, 3 lines of 500 px.
// A line of Andika at 30 px takes 48.6 px, so three need 146 px of height.
struct DefaultBox {
    static constexpr float kWidth = 500, kHeight = 150;
    static constexpr int kFontSize = 30, kLines = 3;
    static constexpr const char* kFont = "fonts/Andika-Regular.ttf";
};
// Templates are made inside a rectangle of the design's size, as if on the screen's canvas.
constexpr float kDesignWidth = 768, kDesignHeight = 1024;

// path must end in ".yaml", as five characters come off without a look: "kit/subtitle-bar.yaml"
// becomes "kit/subtitle-bar".
std::string WithoutYaml(const std::string& path) { return path.substr(0, path.size() - 5); }

void EachNode(eng::Node* node, const std::function<void(eng::Node*)>& fn) {
    fn(node);
    for (auto& child : node->children()) EachNode(child.get(), fn);
}

void CollectScalars(const YAML::Node& node, std::vector<Scalar>& out) {
    if (node.IsScalar()) {
        // yaml-cpp counts lines from 0, faults count from 1.
        out.push_back({node.Scalar(), node.Mark().line + 1});
    } else if (node.IsSequence()) {
        for (auto item : node) CollectScalars(item, out);
    } else if (node.IsMap()) {
        // Keys are left out: just the values are collected.
        for (auto it = node.begin(); it != node.end(); ++it) CollectScalars(it->second, out);
    }
}

}  // namespace

// The engine side of the check. holder and text are plain pointers into the world's current scene,
// so they hold only until the next scene is loaded.
struct EngineContent::Engine {
    host::SdlImageCodec codec;
    fs::path saveFolder;
    std::unique_ptr<eng::Runtime> runtime;
    std::unique_ptr<eng::SceneFiles> files;
    std::vector<std::string> read;    // data paths the scene files read since the last clear
    std::vector<std::string> errors;  // logged since they were last taken
    eng::LogSink previousSink;
    eng::Node* holder = nullptr;
    eng::ui::Text* text = nullptr;
    Box box;

    std::optional<std::string> ReadData(const std::string& path) {
        auto found = runtime->store().Find(path);
        if (!found) return std::nullopt;
        std::vector<uint8_t> bytes;
        if (!runtime->store().ReadFile(*found, bytes)) return std::nullopt;
        return std::string(bytes.begin(), bytes.end());
    }

    // Leaves an empty scene with one design-sized rectangle in it.
    void ClearScene() {
        runtime->world().LoadScene("");
        holder = eng::Node::Create("Screen");
        holder->rect().sizeOffset = {kDesignWidth, kDesignHeight};
        // The old Text went with its scene; null makes box() set one up anew.
        text = nullptr;
    }
};

EngineContent::EngineContent(const Options& options, Report& report) : report_(report), engine_(new Engine) {
    RegisterContentTypes();
    Engine& e = *engine_;
    // Set before the runtime exists, so that what it logs while starting is caught too. Errors
    // wait in a list until they can be matched to their files; warnings go straight to the notes.
    e.previousSink = eng::SetLogSink([this](eng::LogLevel level, std::string_view text) {
        if (level == eng::LogLevel::Error) engine_->errors.emplace_back(text);
        if (level == eng::LogLevel::Warning) report_.Note("engine warning: " + std::string(text));
    });
    eng::ImageCodec::Set(&e.codec);
    std::string pattern = (fs::temp_directory_path() / "content-check-XXXXXX").string();
    // mkdtemp fills in the X's in place, hence the mutable string. If it fails, saveFolder stays
    // empty and the destructor removes nothing.
    if (const char* made = mkdtemp(pattern.data())) e.saveFolder = made;
    eng::RuntimeOptions ro;
    ro.dataFolder = options.data;
    ro.saveFolder = e.saveFolder;
    e.runtime = std::make_unique<eng::Runtime>(ro);
    e.files = std::make_unique<eng::SceneFiles>([this](const std::string& path) {
        engine_->read.push_back(path);
        return engine_->ReadData(path);
    });
    e.runtime->world().SetSceneBuilder([this](const std::string& name, eng::Scene& scene) {
        // The empty name counts as built, with nothing in it; ClearScene relies on this.
        return name.empty() || engine_->files->BuildScene(name, scene);
    });
    for (auto& error : e.runtime->store().errors()) report_.AtFile(options.data, 0, error);
    e.ClearScene();
}

EngineContent::~EngineContent() {
    // The runtime goes first, while the codec and the log sink are still there for it. The sink
    // captures this, so the former one must be back before the object is gone.
    engine_->runtime.reset();
    eng::ImageCodec::Set(nullptr);
    eng::SetLogSink(engine_->previousSink);
    // With an error code, a failed removal is not thrown out of the destructor.
    std::error_code ec;
    if (!engine_->saveFolder.empty()) fs::remove_all(engine_->saveFolder, ec);
}

std::vector<std::string> EngineContent::TakeErrors() { return std::exchange(engine_->errors, {}); }

void EngineContent::CheckAll(const SoundList& sounds) {
    const fs::path& data = report_.options().data;
    for (auto& sheet : FilesUnder(data, {".sheet"})) {
        // The result is not needed: loading makes the engine log what is wrong with the sheet.
        engine_->runtime->store().Load<eng::SpriteSheet>(sheet);
        report_.EngineErrors(TakeErrors(), {sheet});
    }
    for (auto& rel : FilesUnder(data / "rigs", {".yaml"})) {
        std::string path = "rigs/" + rel;
        auto rig = eng::AssetResolver::Resolve<eng::RigData>(path);
        if (rig) rigs_.push_back(rig);
        report_.EngineErrors(TakeErrors(), {path});
    }
    // The start-up scene keeps the game's services across loads; the other scenes may reach them.
    if (engine_->files->HasTemplate(kServices)) {
        engine_->read.clear();
        if (eng::Node* services = engine_->files->Make(kServices)) engine_->runtime->world().KeepAcrossLoads(services);
        report_.EngineErrors(TakeErrors(), engine_->read);
    }
    for (auto& rel : FilesUnder(data / "scenes", {".yaml"})) {
        CheckScene(WithoutYaml(rel));
        // Comes after CheckScene, so that lines already at fault there can be passed over.
        CheckNamedSounds("scenes/" + rel, sounds);
    }
    for (auto& rel : FilesUnder(data / "templates", {".yaml"})) {
        CheckTemplate(WithoutYaml(rel));
        CheckNamedSounds("templates/" + rel, sounds);
    }
    report_.Note(fmt::format("{} scenes, {} templates, {} rigs loaded with the engine", scenes_.size(),
                             FilesUnder(data / "templates", {".yaml"}).size(), rigs_.size()));
}

void EngineContent::CheckScene(const std::string& name) {
    Engine& e = *engine_;
    // Without this, a file cached from an earlier scene might not pass through the reader and
    // would be missing from read.
    e.files->ClearCache();
    e.read.clear();
    e.runtime->world().LoadScene(name);
    SceneInfo info;
    info.name = name;
    info.file = "scenes/" + name + ".yaml";
    for (auto& path : e.read)
        if (std::find(info.files.begin(), info.files.end(), path) == info.files.end()) info.files.push_back(path);
    for (auto& root : e.runtime->world().activeScene().roots())
        EachNode(root.get(), [&](eng::Node* node) {
            info.nodeNames.insert(node->name());
            for (auto& c : node->components())
                if (auto* body = dynamic_cast<eng::RigBody*>(c.get()); body && body->rig)
                    info.rigs.push_back(body->rig);
        });
    // Names and rigs must be gathered by now, as this drops the scene's nodes. Errors logged
    // during the teardown still count for this scene.
    e.ClearScene();
    report_.EngineErrors(TakeErrors(), info.files);
    scenes_.push_back(std::move(info));
}

void EngineContent::CheckTemplate(const std::string& name) {
    Engine& e = *engine_;
    e.files->ClearCache();
    e.read.clear();
    eng::Node* made = e.files->Make(name, e.holder);
    if (made) e.runtime->world().DestroyNow(made);
    // A path from the running scene ("/Canvas") is the business of the scene the template is made in.
    auto errors = TakeErrors();
    // Drops messages such as "no node '/Canvas'"; one with a relative path, as in "no node
    // 'Title'", stays.
    std::erase_if(errors, [](const std::string& m) { return m.find("no node '/") != std::string::npos; });
    std::vector<std::string> files;
    for (auto& path : e.read)
        if (std::find(files.begin(), files.end(), path) == files.end()) files.push_back(path);
    report_.EngineErrors(errors, files);
}

const std::vector<Scalar>& EngineContent::ScalarsOf(const std::string& file) {
    auto it = scalars_.find(file);
    if (it != scalars_.end()) return it->second;
    // The entry is made before reading, so a file that is missing or does not parse is remembered
    // as an empty list and not tried again.
    std::vector<Scalar>& out = scalars_[file];
    if (auto text = engine_->ReadData(file)) {
        try {
            CollectScalars(YAML::Load(*text), out);
        } catch (const YAML::Exception&) {
            // The scene check has said what is wrong with it.
        }
    }
    return out;
}

void EngineContent::CheckNamedSounds(const std::string& file, const SoundList& sounds) {
    for (auto& scalar : ScalarsOf(file)) {
        if (!StartsWithSoundFolder(scalar.text) || report_.HasFaultAtData(file, scalar.line)) continue;
        // In a repeated node "UI/star{n}" is the start of the names it makes; a path that ends in
        // "-" or "_" ("Vo/2-") is the start of names the code numbers.
        size_t hole = scalar.text.find('{');
        if (hole == std::string::npos && (scalar.text.ends_with('-') || scalar.text.ends_with('_')))
            hole = scalar.text.size();
        // "UI/star{n}" has hole = 7 and looks for names that start with "UI/star"; "Vo/2-" gets
        // hole = 5, its full length; a path with no hole must be listed exactly.
        if (hole == std::string::npos ? !sounds.Has(scalar.text) : !sounds.HasStart(scalar.text.substr(0, hole)))
            report_.AtData(file, scalar.line, "no sound '" + scalar.text + "' in sound.index");
    }
}

bool EngineContent::HasPicture(const std::string& name) {
    // The list only grows during the lookup, so cutting it back to this size removes just the
    // lookup's own errors.
    size_t before = engine_->errors.size();
    bool found = eng::AssetResolver::Resolve<eng::Sprite>(name) != nullptr;
    engine_->errors.resize(before);  // the caller says what is missing, and where
    return found;
}

const EngineContent::Box& EngineContent::box() {
    Engine& e = *engine_;
    if (e.text) return e.box;
    size_t before = e.errors.size();
    if (e.files->HasTemplate(kSubtitleBar)) {
        // The widest text box of the bar is where the subtitle goes.
        if (eng::Node* bar = e.files->Make(kSubtitleBar, e.holder))
            EachNode(bar, [&](eng::Node* node) {
                auto* t = node->Get<eng::ui::Text>();
                // Boxes compare by area, and the first one wins a tie: 400 x 100 (40000) beats 500
                // x 60 (30000).
                if (t && (!e.text || node->localRect().width * node->localRect().height >
                                         e.text->node()->localRect().width * e.text->node()->localRect().height))
                    e.text = t;
            });
        if (e.text) {
            eng::Rect r = e.text->node()->localRect();
            // Size and font size come from the kit, the number of lines from the default.
            e.box = {r.width, r.height, e.text->fontSize, DefaultBox::kLines,
                     std::string("the text box of the template ") + kSubtitleBar};
        } else
            report_.AtData(std::string("templates/") + kSubtitleBar + ".yaml", 0, "has no Text for the subtitle");
    }
    // Reached when the kit has no bar, or when the bar gave no Text, so text is set from here on.
    if (!e.text) {
        eng::Node* node = eng::Node::Create("Subtitle", e.holder);
        node->rect().sizeOffset = {DefaultBox::kWidth, DefaultBox::kHeight};
        e.text = node->Add<eng::ui::Text>();
        e.text->fontSize = DefaultBox::kFontSize;
        e.text->font = e.runtime->store().Load<eng::ui::Font>(DefaultBox::kFont);
        e.box = {DefaultBox::kWidth, DefaultBox::kHeight, DefaultBox::kFontSize, DefaultBox::kLines,
                 "the default subtitle box"};
    }
    e.errors.resize(before);  // the template check reports its own faults
    return e.box;
}

EngineContent::Fit EngineContent::Measure(const std::string& text) {
    // Called for its effect: it makes sure the Text exists before the next line writes to it.
    box();
    engine_->text->text = text;
    Fit fit;
    // Wraps at the box's width and adds up the lines without judging them: three lines of 48.6 px
    // give 145.8, which the default box's 150 can hold.
    for (auto& line : engine_->text->Layout(engine_->box.width)) {
        ++fit.lines;
        fit.height += line.height;
    }
    return fit;
}

}  // namespace contentcheck
