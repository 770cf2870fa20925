#pragma once
// Pixels on the CPU side, and the renderer's handle of their copy on the GPU. Pixels are
// RGBA8, straight alpha, rows from the top.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Clamp, Repeat };

class Texture {
public:
    static std::shared_ptr<Texture> FromPixels(int width, int height, std::vector<uint8_t> rgba, std::string name = {});
    virtual ~Texture();

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Read at upload: set them before the first draw (or set gpuDirty after changing them).
    FilterMode filter = FilterMode::Bilinear;
    WrapMode wrap = WrapMode::Clamp;
    // Kept after upload only while readable; otherwise freed once the GPU has a copy.
    bool readable = true;

    const std::vector<uint8_t>& pixels() const { return pixels_; }
    // Replaces a block of pixels (glyph atlases, painted canvases read back).
    void SetPixels(int x, int y, int w, int h, const uint8_t* rgba);
    void Resize(int width, int height);

    // Frees the CPU copy (after upload, for pictures nobody reads back).
    void DropPixels();

    // GPU side, managed by the renderer's GpuResources (gpuOwner names which one).
    // Mutable: uploading does not change the picture.
    mutable uint32_t gpuHandle = 0;
    mutable bool gpuDirty = true;
    mutable uint32_t gpuOwner = 0;
    mutable int gpuWidth = 0, gpuHeight = 0;
    virtual bool isRenderTarget() const { return false; }

    // Called when a texture with a GPU copy dies: (owner, texture, framebuffer).
    using GpuRelease = void (*)(uint32_t owner, uint32_t texture, uint32_t framebuffer);
    static void SetGpuRelease(GpuRelease release);

protected:
    Texture(int width, int height, std::vector<uint8_t> rgba, std::string name);
    std::string name_;
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
};

// A texture the renderer draws into. Its pixels live on the GPU only (premultiplied); read
// them back into a plain Texture through the immediate drawing interface.
class RenderTexture : public Texture {
public:
    static std::shared_ptr<RenderTexture> Create(int width, int height, std::string name = {});
    ~RenderTexture() override;
    bool isRenderTarget() const override { return true; }
    mutable uint32_t gpuFramebuffer = 0;

protected:
    RenderTexture(int width, int height, std::string name);
};

}  // namespace eng
