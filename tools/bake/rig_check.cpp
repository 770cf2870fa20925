/*
 * Parses rigs with the engine's own reader against a resource store over the data folder, so names
 * resolve through the engine's lookups. CheckRig and LoadRig share Parse, and PictureSize asks the
 * same store. The log sink is replaced for as long as a BakedData lives, which affects the whole
 * process.
 */
#include "rig_check.h"

#include "engine/render/sprite_sheet.h"
#include "engine/render/texture.h"
#include "engine/resources/store.h"

namespace bake {

BakedData::BakedData(const std::filesystem::path& data)
    // The messages come back to the caller; the log would only say them twice.
    : old_(eng::SetLogSink([](eng::LogLevel, std::string_view) {})) {
    // Made in the body, not the initialiser list: store_ is declared before old_, so it would
    // otherwise be built before the log is silenced.
    store_ = std::make_unique<eng::ResourceStore>(data);
    eng::AddSpriteLoaders(*store_);
    // Which pictures exist is all that counts here: sheets need no pages, images no pixels.
    store_->AddLoader<eng::SpriteSheet>({".sheet"}, [](const eng::AssetFile& f) -> std::shared_ptr<eng::SpriteSheet> {
        std::vector<uint8_t> bytes;
        if (!f.ReadBytes(bytes)) return nullptr;
        std::vector<std::string> ignored;
        return eng::ParseSpriteSheet(
            std::string(bytes.begin(), bytes.end()), f.path,
            [](const std::string& page) { return eng::Texture::FromPixels(1, 1, {}, page); }, ignored);
    });
    store_->AddLoader<eng::Sprite>({".png", ".jpg"}, [](const eng::AssetFile& f) {
        auto sprite = std::make_shared<eng::Sprite>();
        sprite->name = f.asked;
        return sprite;
    });
}

BakedData::~BakedData() {
    // The store goes first, so anything it logs while closing still meets the silent sink.
    store_.reset();
    eng::SetLogSink(std::move(old_));
}

std::shared_ptr<eng::RigData> BakedData::Parse(const std::string& text, const std::string& source,
                                               std::vector<std::string>& errors) {
    // The rigs it uses are read as checked and baked before it.
    return eng::RigData::Parse(
        text, source, [this](const std::string& name) { return eng::FindSprite(*store_, name); }, &errors,
        [this](const std::string& path) { return store_->ReadText(path); });
}

bool BakedData::CheckRig(const std::string& text, const std::string& source, std::vector<std::string>& errors) {
    return Parse(text, source, errors) != nullptr;
}

std::shared_ptr<eng::RigData> BakedData::LoadRig(const std::string& name, std::string& error) {
    std::string path = eng::RigData::UsedPath(name);
    auto text = store_->ReadText(path);
    // A rig that is absent and one that fails to parse give different reasons; of several parse
    // errors only the first is passed on.
    if (!text) {
        error = "no rig " + path + " (baked before the stage?)";
        return nullptr;
    }
    std::vector<std::string> errors;
    auto rig = Parse(*text, path, errors);
    if (!rig) error = errors.empty() ? "it cannot be read" : errors.front();
    return rig;
}

std::optional<eng::vec2> BakedData::PictureSize(const std::string& name) {
    auto sprite = eng::FindSprite(*store_, name);
    if (!sprite) return std::nullopt;
    // Design pixels are 100 to a unit, and a value of zero or less counts as 100. A size of 300 at
    // 200 pixels per unit gives 150.
    float ppu = sprite->pixelsPerUnit > 0 ? sprite->pixelsPerUnit : 100;
    return sprite->size() * (100 / ppu);
}

bool CheckRig(const std::string& text, const std::string& source, const std::filesystem::path& data,
              std::vector<std::string>& errors) {
    // The temporary lives until the check has returned, then restores the log. Each call builds a
    // new store, so keep one BakedData for several rigs.
    return BakedData(data).CheckRig(text, source, errors);
}

}  // namespace bake
