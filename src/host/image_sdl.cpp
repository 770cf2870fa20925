/*
 * Converts between PNG or JPEG bytes and tightly packed RGBA images. Decoding goes through an SDL
 * surface in a fixed pixel format. Both encoders share Encode, which wraps the image's pixels in a
 * surface and lets SDL_image write into a vector through a small stream built from the Vec
 * functions.
 */
#include "host/image_sdl.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <climits>
#include <cstring>

namespace host {

namespace {
// SDL has no growable memory stream; this one appends what is written to a vector.
Sint64 VecSize(SDL_RWops* rw) {
    return static_cast<Sint64>(static_cast<std::vector<uint8_t>*>(rw->hidden.unknown.data1)->size());
}
Sint64 VecSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    // The data2 slot holds the write position itself as a number, not an address; data1 points to
    // the vector.
    auto pos = reinterpret_cast<Sint64*>(&rw->hidden.unknown.data2);
    Sint64 size = VecSize(rw);
    // With 100 bytes written, an offset of -10 from the end gives 90. A position past the end is
    // allowed, and the vector grows only at the next write.
    Sint64 to = whence == RW_SEEK_SET ? offset : whence == RW_SEEK_CUR ? *pos + offset : size + offset;
    if (to < 0) return -1;
    *pos = to;
    return to;
}
// The stream is for writing only, so a read reports zero items.
size_t VecRead(SDL_RWops*, void*, size_t, size_t) { return 0; }
size_t VecWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    auto* vec = static_cast<std::vector<uint8_t>*>(rw->hidden.unknown.data1);
    auto pos = reinterpret_cast<Sint64*>(&rw->hidden.unknown.data2);
    size_t n = size * count;
    size_t at = static_cast<size_t>(*pos);
    // Writing inside the existing bytes overwrites them; past the end, the gap is filled with
    // zeros. With 10 bytes, position 12 and 4 to write, the size becomes 16 and bytes 10 and 11
    // are zero.
    if (vec->size() < at + n) vec->resize(at + n);
    std::memcpy(vec->data() + at, data, n);
    *pos += static_cast<Sint64>(n);
    return count;
}
int VecClose(SDL_RWops* rw) {
    // Frees the stream alone; the vector belongs to the caller.
    SDL_FreeRW(rw);
    return 0;
}
SDL_RWops* VectorWriter(std::vector<uint8_t>& out) {
    // The position is kept in a pointer's storage, so pointers need at least 64 bits.
    static_assert(sizeof(void*) >= sizeof(Sint64));
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->size = VecSize;
    rw->seek = VecSeek;
    rw->read = VecRead;
    rw->write = VecWrite;
    rw->close = VecClose;
    rw->type = SDL_RWOPS_UNKNOWN;
    // The stream keeps only this address, so the vector has to outlive it.
    rw->hidden.unknown.data1 = &out;
    rw->hidden.unknown.data2 = nullptr;
    return rw;
}
}  // namespace

SdlImageCodec::SdlImageCodec() { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); }
SdlImageCodec::~SdlImageCodec() {
    // Unregisters itself only if it is still the current codec, so a codec set later stays in
    // place.
    if (Get() == this) Set(nullptr);
    IMG_Quit();
}

bool SdlImageCodec::Decode(std::span<const uint8_t> bytes, eng::Image& out, std::string& error) {
    // SDL takes the length as an int, so anything larger is turned away before the cast.
    if (bytes.empty() || bytes.size() > INT_MAX) {
        error = "no image data";
        return false;
    }
    // The final 1 makes SDL_image close the stream, also when loading fails.
    SDL_Surface* loaded = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (!loaded) {
        error = IMG_GetError();
        return false;
    }
    // RGBA32 means the bytes R, G, B, A in memory order on any machine, as eng::Image is filled
    // here.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        error = SDL_GetError();
        return false;
    }
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    // Surface rows may be padded, so they are copied one at a time. For a width of 3 and a pitch
    // of 16, row 1 is read at byte 16 and stored at byte 12.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(out.rgba.data() + static_cast<size_t>(y) * rgba->w * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

namespace {
// Hands the image to one of SDL_image's writers, collecting the bytes.
template <class Save>
bool Encode(const eng::Image& image, std::vector<uint8_t>& out, std::string& error, Save save) {
    // The surface made below trusts the dimensions, so the buffer has to match them exactly: 2 by
    // 3 pixels need 24 bytes.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) {
        error = "the image has no pixels or the wrong size";
        return false;
    }
    // The surface borrows the image's pixels without copying, so freeing it later leaves the image
    // intact.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width, image.height, 32,
                                           image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        error = SDL_GetError();
        return false;
    }
    out.clear();
    SDL_RWops* rw = VectorWriter(out);
    int rc = rw ? save(surface, rw) : -1;
    SDL_FreeSurface(surface);
    if (rc != 0) {
        error = IMG_GetError();
        // A partly written file is not handed back.
        out.clear();
        return false;
    }
    return true;
}
}  // namespace

bool SdlImageCodec::EncodeJpeg(const eng::Image& image, int quality, std::vector<uint8_t>& out, std::string& error) {
    return Encode(image, out, error, [quality](SDL_Surface* s, SDL_RWops* rw) {
        // The 1 has SDL_image close the stream, which ends in VecClose, so Encode does not close
        // it. Quality is held to 1 to 100, so 0 becomes 1 and 150 becomes 100.
        return IMG_SaveJPG_RW(s, rw, 1, std::clamp(quality, 1, 100));
    });
}

bool SdlImageCodec::EncodePng(const eng::Image& image, std::vector<uint8_t>& out, std::string& error) {
    return Encode(image, out, error, [](SDL_Surface* s, SDL_RWops* rw) { return IMG_SavePNG_RW(s, rw, 1); });
}

}  // namespace host
