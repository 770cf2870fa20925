#pragma once
// What the image loaders share: fetching a file of the streaming folder by its address,
// decoding it (its bytes may be stored back to front) and cutting sprites from the result.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/render/draw.h"
#include "engine/resources/store.h"
#include "engine/scene/routine.h"

namespace framework {

// address is the streaming folder's path followed by a url inside it, as the loaders build it
// (ResManager::streamingAssetPath() + url). Anything else, or no store, gives a fetch that
// has already failed.
std::shared_ptr<eng::StreamFetch> FetchStreamingFile(const std::string& address);

// A picture of the streaming folder (url inside it) as an upload-only, clamped texture named
// after its url, into `out`; nothing (and the reason in the log) when it cannot be fetched or
// decoded. Await it in a routine.
eng::Routine FetchStreamingTexture(std::string url, std::shared_ptr<eng::Texture>& out);

// The texture of PNG or JPEG bytes, read back to front when reversed; nullptr and the reason
// when they are no image. A texture that is not readable frees its pixels once drawn.
std::shared_ptr<eng::Texture> DecodeImage(std::span<const uint8_t> bytes, bool reversed, bool readable,
                                          std::string name, std::string& error);

// A sprite over rect of texture (pixels, y from the bottom), pivot in the middle, 100 pixels
// to the unit; with tight, its outline hugs what the texture draws there.
std::shared_ptr<eng::Sprite> CutSprite(std::shared_ptr<eng::Texture> texture, eng::Rect rect, std::string name,
                                       bool tight = false);
// The same over the whole texture.
std::shared_ptr<eng::Sprite> WholeSprite(std::shared_ptr<eng::Texture> texture, std::string name = {},
                                         bool tight = false);

// The text after the last "/".
std::string LastPathPart(const std::string& url);

}  // namespace framework
