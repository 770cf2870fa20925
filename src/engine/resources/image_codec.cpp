/*
 * Holds the one codec pointer that the whole program shares and uses it to turn encoded bytes into
 * a Texture.
 */
#include "engine/resources/image_codec.h"

#include "engine/render/texture.h"

namespace eng {

namespace {
// The pointer is not owned: nothing here deletes the codec, so it must outlive its use or be
// replaced through Set.
ImageCodec*& Slot() {
    static ImageCodec* codec = nullptr;
    return codec;
}
}  // namespace

void ImageCodec::Set(ImageCodec* codec) { Slot() = codec; }
ImageCodec* ImageCodec::Get() { return Slot(); }

std::shared_ptr<Texture> DecodeTexture(std::span<const uint8_t> bytes, std::string name, std::string* error) {
    std::string why;
    ImageCodec* codec = ImageCodec::Get();
    Image image;
    if (!codec) {
        why = "no image codec";
    } else if (codec->Decode(bytes, image, why)) {
        return Texture::FromPixels(image.width, image.height, std::move(image.rgba), std::move(name));
    }
    if (error) *error = why;
    return nullptr;
}

}  // namespace eng
