#pragma once
// The narrow interface the renderer draws through. The host implements it over OpenGL ES 2;
// NullGpu stands in for logic tests and for runs without a screen.
//
// Conventions: textures are RGBA8, premultiplied, rows from the bottom (so uv (0, 0) is the
// lower left corner of a picture and of a render target); pixel rectangles have their origin
// in the lower left corner. Handle 0 means "none" (for render targets: the screen).
#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/render/draw.h"
#include "engine/render/texture.h"

namespace eng {

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// The usual blend factor numbering, as materials write it in "_BlendSrc" and "_BlendDst".
enum class BlendFactor : int {
    Zero = 0,
    One = 1,
    DstColor = 2,
    SrcColor = 3,
    OneMinusDstColor = 4,
    SrcAlpha = 5,
    OneMinusSrcColor = 6,
    DstAlpha = 7,
    OneMinusDstAlpha = 8,
    SrcAlphaSaturate = 9,
    OneMinusSrcAlpha = 10,
};

struct BlendState {
    BlendFactor srcColor = BlendFactor::One, dstColor = BlendFactor::OneMinusSrcAlpha;
    BlendFactor srcAlpha = BlendFactor::One, dstAlpha = BlendFactor::OneMinusSrcAlpha;
    static BlendState Premultiplied() { return {}; }
    static BlendState Replace() { return {BlendFactor::One, BlendFactor::Zero, BlendFactor::One, BlendFactor::Zero}; }
    friend bool operator==(const BlendState&, const BlendState&) = default;
};

class Gpu {
public:
    virtual ~Gpu() = default;

    // Textures. pixels may be null (contents undefined until drawn or updated).
    virtual uint32_t CreateTexture(int width, int height, const uint8_t* pixels, FilterMode filter, WrapMode wrap) = 0;
    virtual void UpdateTexture(uint32_t texture, int x, int y, int width, int height, const uint8_t* pixels) = 0;
    virtual void SetSampling(uint32_t texture, FilterMode filter, WrapMode wrap) = 0;
    virtual void DeleteTexture(uint32_t texture) = 0;

    // Render targets: a framebuffer with one colour texture (returned in colourTexture).
    virtual uint32_t CreateRenderTarget(int width, int height, FilterMode filter, WrapMode wrap,
                                        uint32_t& colourTexture) = 0;
    // Deletes the framebuffer and its colour texture.
    virtual void DeleteRenderTarget(uint32_t target, uint32_t colourTexture) = 0;
    virtual void BindRenderTarget(uint32_t target) = 0;
    virtual void SetViewport(const PixelRect& rect) = 0;
    virtual void SetScissor(const std::optional<PixelRect>& rect) = 0;
    // Clears the bound target (within the scissor, when one is set) to these raw values.
    virtual void Clear(vec4 rgba) = 0;

    // Programs from GLSL ES 1.00 source; attributes a_position, a_uv, a_color. 0 on failure.
    virtual uint32_t CreateProgram(std::string_view vertexSource, std::string_view fragmentSource,
                                   std::string& error) = 0;
    virtual void DeleteProgram(uint32_t program) = 0;
    virtual void UseProgram(uint32_t program) = 0;
    // Uniforms of the program in use; unknown names are ignored.
    virtual void SetUniform(std::string_view name, float value) = 0;
    virtual void SetUniform(std::string_view name, vec4 value) = 0;
    virtual void SetUniform(std::string_view name, const mat4& value) = 0;
    virtual void SetTexture(std::string_view name, int unit, uint32_t texture) = 0;
    virtual void SetBlend(const BlendState& blend) = 0;

    // Indexed triangles with the program in use. Vertex colours are straight alpha.
    void DrawTriangles(std::span<const Vertex> vertices, std::span<const uint16_t> indices) {
        if (indices.empty()) return;
        ++drawCalls_;
        DoDrawTriangles(vertices, indices);
    }
    // RGBA8 of the bound target, rows from the bottom, width * height * 4 bytes.
    virtual void ReadPixels(const PixelRect& rect, uint8_t* out) = 0;
    // Waits until every command sent has been carried out (for timing).
    virtual void Finish() {}

    int drawCalls() const { return drawCalls_; }
    void ResetDrawCalls() { drawCalls_ = 0; }

protected:
    virtual void DoDrawTriangles(std::span<const Vertex> vertices, std::span<const uint16_t> indices) = 0;

private:
    int drawCalls_ = 0;
};

// Counts and remembers, draws nothing; handles are plain counters.
class NullGpu final : public Gpu {
public:
    uint32_t CreateTexture(int, int, const uint8_t*, FilterMode, WrapMode) override { return Next(++textures); }
    void UpdateTexture(uint32_t, int, int, int, int, const uint8_t*) override { ++updates; }
    void SetSampling(uint32_t, FilterMode, WrapMode) override {}
    void DeleteTexture(uint32_t) override { --textures; }
    uint32_t CreateRenderTarget(int, int, FilterMode, WrapMode, uint32_t& colourTexture) override {
        colourTexture = Next(++textures);
        ++targets;
        return Next(0);
    }
    void DeleteRenderTarget(uint32_t, uint32_t) override {
        --targets;
        --textures;
    }
    void BindRenderTarget(uint32_t target) override { boundTarget = target; }
    void SetViewport(const PixelRect& rect) override { viewport = rect; }
    void SetScissor(const std::optional<PixelRect>& rect) override { scissor = rect; }
    void Clear(vec4) override { ++clears; }
    uint32_t CreateProgram(std::string_view, std::string_view, std::string&) override { return Next(++programs); }
    void DeleteProgram(uint32_t) override { --programs; }
    void UseProgram(uint32_t) override {}
    void SetUniform(std::string_view, float) override {}
    void SetUniform(std::string_view, vec4) override {}
    void SetUniform(std::string_view, const mat4&) override {}
    void SetTexture(std::string_view, int, uint32_t) override {}
    void SetBlend(const BlendState& b) override { blend = b; }
    void ReadPixels(const PixelRect& rect, uint8_t* out) override {
        std::fill(out, out + static_cast<size_t>(rect.width) * rect.height * 4, uint8_t(0));
    }

    // What the tests look at.
    int textures = 0, targets = 0, programs = 0, updates = 0, clears = 0;
    uint32_t boundTarget = 0;
    PixelRect viewport;
    std::optional<PixelRect> scissor;
    BlendState blend;
    struct Call {
        uint32_t target = 0;
        size_t vertices = 0, indices = 0;
        std::optional<PixelRect> scissor;
        BlendState blend;
    };
    std::vector<Call> calls;

protected:
    void DoDrawTriangles(std::span<const Vertex> v, std::span<const uint16_t> i) override {
        calls.push_back({boundTarget, v.size(), i.size(), scissor, blend});
    }

private:
    uint32_t Next(int) { return ++next_; }
    uint32_t next_ = 0;
};

}  // namespace eng
