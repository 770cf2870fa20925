#pragma once
// What the drawing pixel tests share: a pixel as four bytes, a texture of one colour, a
// texture's pixel, and what a render texture holds.
#include <memory>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/immediate.h"
#include "engine/render/texture.h"

namespace pixeltest {

struct Rgba {
    int r, g, b, a;
    friend bool operator==(const Rgba&, const Rgba&) = default;
};
inline std::ostream& operator<<(std::ostream& o, const Rgba& c) {
    return o << c.r << "," << c.g << "," << c.b << "," << c.a;
}

inline std::shared_ptr<eng::Texture> Solid(int w, int h, Rgba c) {
    std::vector<uint8_t> px;
    for (int i = 0; i < w * h; ++i)
        for (int v : {c.r, c.g, c.b, c.a}) px.push_back(static_cast<uint8_t>(v));
    return eng::Texture::FromPixels(w, h, std::move(px));
}

inline Rgba At(const eng::Texture& t, int x, int y) {
    const uint8_t* p = &t.pixels()[(static_cast<size_t>(y) * t.width() + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// What a render texture holds, read back.
inline std::shared_ptr<eng::Texture> ReadBack(const eng::RenderTexture& rt) {
    auto out = eng::Texture::FromPixels(rt.width(), rt.height(), {});
    eng::Immediate& im = eng::Immediate::Current();
    im.SetRenderTarget(&rt);
    EXPECT_TRUE(im.ReadPixels({0, 0, rt.width(), rt.height()}, *out));
    im.SetRenderTarget(nullptr);
    return out;
}

}  // namespace pixeltest
