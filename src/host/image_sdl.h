#pragma once
// The image codec on SDL_image: PNG and JPEG in, PNG and JPEG out.
#include "engine/resources/image_codec.h"

namespace host {

class SdlImageCodec final : public eng::ImageCodec {
public:
    SdlImageCodec();
    ~SdlImageCodec() override;
    bool Decode(std::span<const uint8_t> bytes, eng::Image& out, std::string& error) override;
    bool EncodeJpeg(const eng::Image& image, int quality, std::vector<uint8_t>& out, std::string& error) override;
    bool EncodePng(const eng::Image& image, std::vector<uint8_t>& out, std::string& error) override;
};

}  // namespace host
