/*
 * Turns files of the streaming folder into textures and sprites. An address is checked against the
 * folder and handed to the resource store, the bytes that land are decoded, turned round first if
 * they were stored reversed, and a sprite is cut over a rectangle of the result. A tight sprite
 * also gets an outline, computed from the alpha of the texture's pixels, so it has to be cut while
 * they are still in memory.
 */
#include "framework/resources/images.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/base/log.h"
#include "engine/render/texture.h"
#include "engine/resources/image_codec.h"
#include "framework/resources/res_manager.h"

namespace framework {

// out is a reference held across the wait, so the caller's variable must live until the routine
// ends; url is a copy for the same reason.
eng::Routine FetchStreamingTexture(std::string url, std::shared_ptr<eng::Texture>& out) {
    auto fetch = FetchStreamingFile(ResManager::streamingAssetPath() + url);
    co_await eng::WaitFor(fetch->completion);
    std::string error = fetch->error;
    if (error.empty()) out = DecodeImage(fetch->bytes, false, false, url, error);
    if (!out) eng::LogError("{}: {}", url, error);
}

std::shared_ptr<eng::StreamFetch> FetchStreamingFile(const std::string& address) {
    const std::string& folder = ResManager::streamingAssetPath();
    eng::ResourceStore* store = eng::ResourceStore::Current();
    // The store wants the path inside the folder: with the folder "streaming/", "streaming/a.png"
    // is fetched as "a.png".
    if (store && address.compare(0, folder.size(), folder) == 0) return store->FetchFile(address.substr(folder.size()));
    auto failed = std::make_shared<eng::StreamFetch>();
    failed->path = address;
    failed->error = store ? "'" + address + "' is not in the streaming folder" : "no resource store";
    failed->landed = true;
    // Completed at once, so a routine that waits on this fetch goes on and reads the error.
    failed->completion->Complete();
    return failed;
}

std::shared_ptr<eng::Texture> DecodeImage(std::span<const uint8_t> bytes, bool reversed, bool readable,
                                          std::string name, std::string& error) {
    // Declared outside the branch because bytes is pointed at it and is still read by the decoder
    // below.
    std::vector<uint8_t> turned;
    if (reversed) {
        turned = ResManager::ReverseBytes(bytes);
        bytes = turned;
    }
    auto texture = eng::DecodeTexture(bytes, std::move(name), &error);
    if (texture) texture->readable = readable;
    return texture;
}

namespace {

// The octagon of the extremes of what is drawn (left, right, bottom, top and the four
// diagonals), in pixels from the rectangle's lower left; it holds every drawn pixel and cuts
// away the empty corners. Empty when nothing is drawn.
std::vector<eng::vec2> DrawnOctagon(const eng::Texture& texture, const eng::Rect& rect) {
    const auto& px = texture.pixels();
    int w = texture.width(), h = texture.height();
    // Without four bytes for every pixel in memory there is nothing to measure, and the sprite
    // goes without an outline.
    if (px.size() < static_cast<size_t>(w) * h * 4) return {};
    int x0 = std::max(0, static_cast<int>(std::floor(rect.x)));
    int y0 = std::max(0, static_cast<int>(std::floor(rect.y)));
    int x1 = std::min(w, static_cast<int>(std::ceil(rect.xMax())));
    int y1 = std::min(h, static_cast<int>(std::ceil(rect.yMax())));
    int minX = INT_MAX, maxX = INT_MIN, minY = INT_MAX, maxY = INT_MIN;
    int minS = INT_MAX, maxS = INT_MIN, minD = INT_MAX, maxD = INT_MIN;
    for (int y = y0; y < y1; ++y) {
        int row = h - 1 - y;  // pixels are stored from the top
        for (int x = x0; x < x1; ++x) {
            // Alpha of 2 or less, out of 255, counts as not drawn.
            if (px[(static_cast<size_t>(row) * w + x) * 4 + 3] <= 2) continue;
            int u = x - x0, v = y - y0;
            minX = std::min(minX, u), maxX = std::max(maxX, u + 1);
            minY = std::min(minY, v), maxY = std::max(maxY, v + 1);
            // S is x + y and D is x - y. The extremes are taken over the corners of the pixel's
            // square, not its origin: pixel (0, 0) gives S from 0 to 2 and D from -1 to 1.
            minS = std::min(minS, u + v), maxS = std::max(maxS, u + v + 2);
            minD = std::min(minD, u - v - 1), maxD = std::max(maxD, u + 1 - v);
        }
    }
    if (minX == INT_MAX) return {};
    // Each corner is where two neighbouring edges of the octagon meet, counterclockwise from the
    // bottom edge. For the single pixel (0, 0) the eight collapse in pairs to (0, 0), (1, 0), (1,
    // 1) and (0, 1), which is why equal neighbours are dropped below.
    int corners[8][2] = {{minS - minY, minY}, {maxD + minY, minY}, {maxX, maxX - maxD}, {maxX, maxS - maxX},
                         {maxS - maxY, maxY}, {minD + maxY, maxY}, {minX, minX - minD}, {minX, minS - minX}};
    std::vector<eng::vec2> out;
    for (auto& c : corners) {
        // Moves from the whole pixel the scan began at to the rectangle's own corner: with rect.x
        // 2.5 the scan begins at 2 and x shifts by -0.5. CutSprite clamps what falls outside.
        eng::vec2 p{static_cast<float>(c[0]) + (x0 - rect.x), static_cast<float>(c[1]) + (y0 - rect.y)};
        if (out.empty() || out.back() != p) out.push_back(p);
    }
    if (out.size() > 1 && out.front() == out.back()) out.pop_back();
    return out;
}

}  // namespace

std::shared_ptr<eng::Sprite> CutSprite(std::shared_ptr<eng::Texture> texture, eng::Rect rect, std::string name,
                                       bool tight) {
    auto sprite = std::make_shared<eng::Sprite>();
    sprite->name = std::move(name);
    sprite->rect = rect;
    sprite->pivot = {0.5f, 0.5f};
    sprite->pixelsPerUnit = 100;
    // The size tests also keep the divisions below from dividing by zero.
    if (tight && texture && rect.width > 0 && rect.height > 0 && texture->width() > 0 && texture->height() > 0) {
        for (eng::vec2 p : DrawnOctagon(*texture, rect))
            sprite->outline.push_back(
                {std::clamp(p.x / rect.width, 0.0f, 1.0f), std::clamp(p.y / rect.height, 0.0f, 1.0f)});
        if (sprite->outline.size() < 3) sprite->outline.clear();
    }
    // Moved last, since the outline above still reads the texture.
    sprite->texture = std::move(texture);
    return sprite;
}

std::shared_ptr<eng::Sprite> WholeSprite(std::shared_ptr<eng::Texture> texture, std::string name, bool tight) {
    if (!texture) return nullptr;
    // The size is read before the texture is moved away in the next call.
    eng::Rect whole{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    return CutSprite(std::move(texture), whole, std::move(name), tight);
}

std::string LastPathPart(const std::string& url) {
    size_t slash = url.rfind('/');
    return slash == std::string::npos ? url : url.substr(slash + 1);
}

}  // namespace framework
