#include "rig_check.h"

#include "engine/base/log.h"
#include "engine/render/sprite_sheet.h"
#include "engine/render/texture.h"
#include "engine/resources/store.h"
#include "engine/rig/rig_data.h"

namespace bake {

bool CheckRig(const std::string& text, const std::string& source, const std::filesystem::path& data,
              std::vector<std::string>& errors) {
    // The messages come back in errors; the log would only say them twice.
    eng::LogSink old = eng::SetLogSink([](eng::LogLevel, std::string_view) {});
    {
        eng::ResourceStore store(data);
        eng::AddSpriteLoaders(store);
        // Which pictures exist is all that counts here: sheets need no pages, images no pixels.
        store.AddLoader<eng::SpriteSheet>({".sheet"}, [](const eng::AssetFile& f) -> std::shared_ptr<eng::SpriteSheet> {
            std::vector<uint8_t> bytes;
            if (!f.ReadBytes(bytes)) return nullptr;
            std::vector<std::string> ignored;
            return eng::ParseSpriteSheet(
                std::string(bytes.begin(), bytes.end()), f.path,
                [](const std::string& page) { return eng::Texture::FromPixels(1, 1, {}, page); }, ignored);
        });
        store.AddLoader<eng::Sprite>({".png", ".jpg"}, [](const eng::AssetFile& f) {
            auto sprite = std::make_shared<eng::Sprite>();
            sprite->name = f.asked;
            return sprite;
        });
        // The rigs it uses are read as checked and baked before it.
        auto read = [&store](const std::string& path) { return store.ReadText(path); };
        eng::RigData::Parse(
            text, source, [&](const std::string& name) { return eng::FindSprite(store, name); }, &errors, read);
    }
    eng::SetLogSink(std::move(old));
    return errors.empty();
}

}  // namespace bake
