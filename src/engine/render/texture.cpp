/*
 * Keeps a picture's CPU pixels and hands its GPU copy back through one shared release callback
 * when the object dies. SetPixels and Resize set gpuDirty to mark the GPU copy as stale;
 * DropPixels leaves it alone, since the picture itself has not changed.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <cstring>

namespace eng {

Texture::Texture(int width, int height, std::vector<uint8_t> rgba, std::string name)
    : name_(std::move(name)), width_(width), height_(height), pixels_(std::move(rgba)) {
    // Fits the buffer to the size: short data is padded with zeros, extra bytes are cut. 2 x 2
    // takes 16 bytes.
    pixels_.resize(static_cast<size_t>(width_) * height_ * 4);
}

namespace {
Texture::GpuRelease gRelease = nullptr;
}

void Texture::SetGpuRelease(GpuRelease release) { gRelease = release; }

Texture::~Texture() {
    if (gpuHandle && gRelease) gRelease(gpuOwner, gpuHandle, 0);
}

RenderTexture::~RenderTexture() {
    if ((gpuHandle || gpuFramebuffer) && gRelease) gRelease(gpuOwner, gpuHandle, gpuFramebuffer);
    // Zeroed because the base destructor runs next and would release the same handle again.
    gpuHandle = 0;
}

void Texture::DropPixels() {
    pixels_.clear();
    pixels_.shrink_to_fit();
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::vector<uint8_t> rgba, std::string name) {
    return std::shared_ptr<Texture>(new Texture(width, height, std::move(rgba), std::move(name)));
}

void Texture::SetPixels(int x, int y, int w, int h, const uint8_t* rgba) {
    for (int row = 0; row < h; ++row) {
        int ty = y + row;
        if (ty < 0 || ty >= height_) continue;
        // Clips the row to the texture: with width 10, x = -2 and w = 5, x0 is 0 and x1 is 3, so
        // the copy skips two source pixels and takes three.
        int x0 = std::max(0, x), x1 = std::min(width_, x + w);
        if (x1 <= x0) continue;
        std::memcpy(&pixels_[(static_cast<size_t>(ty) * width_ + x0) * 4],
                    rgba + (static_cast<size_t>(row) * w + (x0 - x)) * 4, static_cast<size_t>(x1 - x0) * 4);
    }
    gpuDirty = true;
}

void Texture::Resize(int width, int height) {
    width_ = width;
    height_ = height;
    // The old picture is not kept: a plain texture becomes all zeros, and a render target has no
    // CPU pixels to size.
    if (!isRenderTarget()) pixels_.assign(static_cast<size_t>(width) * height * 4, 0);
    gpuDirty = true;
}

RenderTexture::RenderTexture(int width, int height, std::string name) : Texture(width, height, {}, std::move(name)) {
    DropPixels();
}

std::shared_ptr<RenderTexture> RenderTexture::Create(int width, int height, std::string name) {
    return std::shared_ptr<RenderTexture>(new RenderTexture(width, height, std::move(name)));
}

}  // namespace eng
