/*
 * Registers the loaders that turn indexed files into textures, text assets and sound clips. The
 * store picks one by asset type, and each loader reads by the on-disk path but names its asset by
 * the path the code asked for. A nullptr from a loader is not cached by the store, so the next
 * Load tries the file again.
 */
#include "engine/resources/loaders.h"

#include <memory>

#include "engine/audio/clip.h"
#include "engine/base/log.h"
#include "engine/render/texture.h"
#include "engine/resources/image_codec.h"
#include "engine/resources/paths.h"
#include "engine/resources/store.h"
#include "engine/resources/text_asset.h"

namespace eng {

void AddStandardLoaders(ResourceStore& store) {
    // The order of extensions is the order of preference: asked for "sea", the store takes
    // "sea.png" before "sea.jpg".
    store.AddLoader<Texture>({".png", ".jpg", ".jpeg"}, [](const AssetFile& f) -> std::shared_ptr<Texture> {
        std::vector<uint8_t> bytes;
        if (!f.ReadBytes(bytes)) {
            LogError("picture '{}' cannot be read", f.path);
            return nullptr;
        }
        std::string error;
        auto texture = DecodeTexture(bytes, f.asked, &error);
        if (!texture) LogError("picture '{}': {}", f.path, error);
        return texture;
    });

    store.AddLoader<TextAsset>({".txt", ".xml", ".yaml", ".json", ".csv", ".bytes"},
                               [](const AssetFile& f) -> std::shared_ptr<TextAsset> {
                                   std::vector<uint8_t> bytes;
                                   if (!f.ReadBytes(bytes)) {
                                       LogError("file '{}' cannot be read", f.path);
                                       return nullptr;
                                   }
                                   return std::make_shared<TextAsset>(f.asked, std::move(bytes));
                               });

    // Read once, at registration, and shared by the loader through its capture, so later changes
    // to the index file are not seen by this store.
    auto index = std::make_shared<SoundIndex>(SoundIndex::Read((store.folder() / "sound.index").string()));
    store.AddLoader<SoundClip>({".opus", ".ogg", ".wav"}, [index](const AssetFile& f) -> std::shared_ptr<SoundClip> {
        // Looked up by the on-disk spelling, not the asked one. A negative length means there is
        // no entry; the clip is still made, with length 0, so a missing entry is logged but does
        // not fail the load.
        double length = index->Length(f.path);
        if (length < 0) {
            LogError("sound '{}' is not in the sound index", f.path);
            length = 0;
        }
        // A mixer that cannot decode (no device) still gives a clip that keeps time.
        auto data = audio::GetMixer().Load(f.file.string());
        return std::make_shared<SoundClip>(f.asked, length, std::move(data));
    });
}

}  // namespace eng
