#pragma once
// Turns image files into pixels and back. The host gives one on SDL_image; the engine only
// knows this interface.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace eng {

class Texture;

// RGBA8, straight alpha, rows from the top.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

class ImageCodec {
public:
    virtual ~ImageCodec() = default;
    // PNG or JPEG bytes; false with a reason when they are not an image.
    virtual bool Decode(std::span<const uint8_t> bytes, Image& out, std::string& error) = 0;
    // quality 1..100
    virtual bool EncodeJpeg(const Image& image, int quality, std::vector<uint8_t>& out, std::string& error) = 0;
    virtual bool EncodePng(const Image& image, std::vector<uint8_t>& out, std::string& error) = 0;

    // The codec in use; nullptr until the host sets one.
    static void Set(ImageCodec* codec);
    static ImageCodec* Get();
};

// Decodes with the codec in use; nullptr (and the reason) when there is none or it fails.
std::shared_ptr<Texture> DecodeTexture(std::span<const uint8_t> bytes, std::string name, std::string* error = nullptr);

}  // namespace eng
