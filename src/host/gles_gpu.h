/*
 * Declares the engine's GPU on OpenGL ES 2, which gives out GL's own object names as its handles.
 * The object itself frees only its two stream buffers; textures, render targets and programs last
 * until the caller passes them to the matching delete method.
 */
#pragma once
// The Gpu interface over OpenGL ES 2. Needs a current context (see GlContext).
#include <map>
#include <string>

#include "engine/render/gpu.h"

namespace host {

// Has to be constructed after the context is current and destroyed before the context goes, since
// both steps call GL.
class GlesGpu final : public eng::Gpu {
public:
    GlesGpu();
    ~GlesGpu() override;

    // Pixels are 8-bit RGBA without row padding, or null to reserve storage only.
    uint32_t CreateTexture(int width, int height, const uint8_t* pixels, eng::FilterMode filter,
                           eng::WrapMode wrap) override;
    void UpdateTexture(uint32_t texture, int x, int y, int width, int height, const uint8_t* pixels) override;
    void SetSampling(uint32_t texture, eng::FilterMode filter, eng::WrapMode wrap) override;
    void DeleteTexture(uint32_t texture) override;
    // Returns the framebuffer and sets colourTexture; DeleteRenderTarget needs both.
    uint32_t CreateRenderTarget(int width, int height, eng::FilterMode filter, eng::WrapMode wrap,
                                uint32_t& colourTexture) override;
    void DeleteRenderTarget(uint32_t target, uint32_t colourTexture) override;
    void BindRenderTarget(uint32_t target) override;
    void SetViewport(const eng::PixelRect& rect) override;
    void SetScissor(const std::optional<eng::PixelRect>& rect) override;
    void Clear(eng::vec4 rgba) override;
    // Returns 0 with the driver's log in error when compiling or linking fails.
    uint32_t CreateProgram(std::string_view vertexSource, std::string_view fragmentSource, std::string& error) override;
    void DeleteProgram(uint32_t program) override;
    void UseProgram(uint32_t program) override;
    // A name that the program in use does not have is silently ignored.
    void SetUniform(std::string_view name, float value) override;
    void SetUniform(std::string_view name, eng::vec4 value) override;
    void SetUniform(std::string_view name, const eng::mat4& value) override;
    void SetTexture(std::string_view name, int unit, uint32_t texture) override;
    void SetBlend(const eng::BlendState& blend) override;
    void ReadPixels(const eng::PixelRect& rect, uint8_t* out) override;
    void Finish() override;

    // "GL_VENDOR GL_RENDERER GL_VERSION", for logs.
    static std::string Describe();

protected:
    void DoDrawTriangles(std::span<const eng::Vertex> vertices, std::span<const uint16_t> indices) override;

private:
    int Location(std::string_view name);
    // Mirrors GL's current program, 0 for none, so programs have to be switched through
    // UseProgram.
    uint32_t program_ = 0;
    uint32_t vertexBuffer_ = 0, indexBuffer_ = 0;
    // Uniform locations per program, by name.
    std::map<uint32_t, std::map<std::string, int, std::less<>>> locations_;
};

}  // namespace host
