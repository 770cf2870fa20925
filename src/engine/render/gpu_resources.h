#pragma once
// The GPU copies of textures, render targets and shader programs, made on first use. Pictures
// are straight alpha on the CPU side and are premultiplied (and turned bottom row first) on
// upload, so everything on the GPU is premultiplied.
#include <map>
#include <set>
#include <string>

#include "engine/render/gpu.h"
#include "engine/render/material.h"
#include "engine/render/shaders.h"
#include "engine/render/texture.h"

namespace eng {

class GpuResources {
public:
    explicit GpuResources(Gpu& gpu);
    ~GpuResources();
    GpuResources(const GpuResources&) = delete;
    GpuResources& operator=(const GpuResources&) = delete;

    Gpu& gpu() { return gpu_; }
    // The texture's GPU handle, uploading it when it is new or changed; null gives plain white.
    uint32_t TextureHandle(const Texture* texture);
    // The framebuffer of a render texture, made (or remade after a resize) when needed. Making
    // one leaves the bound target as BindTarget last set it.
    uint32_t TargetHandle(const RenderTexture& target);
    // Binds a render target (0: the screen); keep to this rather than the Gpu's own.
    void BindTarget(uint32_t framebuffer);

    struct Program {
        uint32_t handle = 0;
        const ShaderDef* def = nullptr;
    };
    // The material's shader (none: "Sprite"); an unknown or broken one logs once and draws as "Sprite".
    const Program& ProgramFor(const Material* material);
    // Uses the program and sets the matrix and every property the shader declares, from the
    // material or the shader's fallbacks; mainTexture, when given, stands for "_MainTex".
    void Apply(const Program& program, const Material* material, const Texture* mainTexture, const mat4& mvp);
    // Blending of a material: premultiplied over unless it sets "_BlendSrc"/"_BlendDst". A
    // source factor of SrcAlpha becomes One, as colours arrive already multiplied by alpha.
    static BlendState BlendFor(const Material* material);

private:
    static void Release(uint32_t owner, uint32_t texture, uint32_t framebuffer);
    void Upload(const Texture& texture);

    Gpu& gpu_;
    uint32_t id_;
    uint32_t white_ = 0;
    uint32_t bound_ = 0;
    std::map<std::string, Program, std::less<>> programs_;
    std::vector<uint8_t> scratch_;
};

}  // namespace eng
