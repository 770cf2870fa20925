/*
 * Keeps the GPU side of textures, render targets and shader programs in step with their CPU
 * objects, making each on first use. A texture carries its own handle, owner id, size and dirty
 * flag, and TextureHandle and TargetHandle compare those with this instance before reusing or
 * remaking anything. A draw takes its program from ProgramFor, binds its target through BindTarget
 * and then calls Apply, which looks up the textures itself. Release finds the instance by owner
 * id, so a handle whose owner is gone is left alone.
 */
#include "engine/render/gpu_resources.h"

#include <cmath>

#include "engine/base/log.h"

namespace eng {

namespace {
// Never destroyed: textures may die during static destruction.
std::map<uint32_t, GpuResources*>& Owners() {
    static auto* owners = new std::map<uint32_t, GpuResources*>();
    return *owners;
}
// Ids count up instead of being handed out again, so a texture stamped by a destroyed instance
// does not match a later one.
uint32_t gNextOwner = 1;

BlendFactor FactorOf(float value, BlendFactor fallback) {
    // Rounds to the nearest whole number, so 4.6 selects factor 5, while 12 or -1 gives the
    // fallback.
    int n = static_cast<int>(std::lround(value));
    return n >= 0 && n <= 10 ? static_cast<BlendFactor>(n) : fallback;
}
}  // namespace

GpuResources::GpuResources(Gpu& gpu) : gpu_(gpu), id_(gNextOwner++) {
    Owners()[id_] = this;
    Texture::SetGpuRelease(&GpuResources::Release);
    const uint8_t white[4] = {255, 255, 255, 255};
    white_ = gpu_.CreateTexture(1, 1, white, FilterMode::Point, WrapMode::Repeat);
}

GpuResources::~GpuResources() {
    // Textures that outlive us keep stale handles; their owner id no longer matches anyone.
    Owners().erase(id_);
    for (auto& [name, program] : programs_)
        if (program.handle) gpu_.DeleteProgram(program.handle);
    gpu_.DeleteTexture(white_);
}

void GpuResources::Release(uint32_t owner, uint32_t texture, uint32_t framebuffer) {
    auto it = Owners().find(owner);
    if (it == Owners().end()) return;
    if (framebuffer)
        it->second->gpu_.DeleteRenderTarget(framebuffer, texture);
    else if (texture)
        it->second->gpu_.DeleteTexture(texture);
}

void GpuResources::Upload(const Texture& t) {
    const auto& src = t.pixels();
    const uint8_t* data = nullptr;
    size_t rowBytes = static_cast<size_t>(t.width()) * 4;
    // Pixels of the wrong size, or none, leave data null: a new texture is then created without
    // contents and an existing one keeps its picture.
    if (src.size() == rowBytes * t.height() && !src.empty()) {
        // Premultiply, bottom row first.
        scratch_.resize(src.size());
        for (int y = 0; y < t.height(); ++y) {
            const uint8_t* in = &src[rowBytes * (t.height() - 1 - y)];
            uint8_t* out = &scratch_[rowBytes * y];
            for (int x = 0; x < t.width(); ++x, in += 4, out += 4) {
                unsigned a = in[3];
                // Adding 127 rounds to nearest: 200 at alpha 128 gives 25727 / 255 = 100, and full
                // alpha leaves a value unchanged.
                out[0] = static_cast<uint8_t>((in[0] * a + 127) / 255);
                out[1] = static_cast<uint8_t>((in[1] * a + 127) / 255);
                out[2] = static_cast<uint8_t>((in[2] * a + 127) / 255);
                out[3] = static_cast<uint8_t>(a);
            }
        }
        data = scratch_.data();
    }
    bool fresh = t.gpuOwner != id_ || !t.gpuHandle;
    // UpdateTexture below rewrites the full picture in place, so a changed size needs a new
    // texture.
    if (!fresh && (t.gpuWidth != t.width() || t.gpuHeight != t.height())) {
        gpu_.DeleteTexture(t.gpuHandle);
        fresh = true;
    }
    if (fresh) {
        t.gpuHandle = gpu_.CreateTexture(t.width(), t.height(), data, t.filter, t.wrap);
    } else {
        if (data) gpu_.UpdateTexture(t.gpuHandle, 0, 0, t.width(), t.height(), data);
        gpu_.SetSampling(t.gpuHandle, t.filter, t.wrap);
    }
    t.gpuOwner = id_;
    t.gpuWidth = t.width();
    t.gpuHeight = t.height();
    t.gpuDirty = false;
    // Comes last because the upload above reads these pixels.
    if (!t.readable) const_cast<Texture&>(t).DropPixels();
}

uint32_t GpuResources::TextureHandle(const Texture* t) {
    if (!t) return white_;
    if (t->isRenderTarget()) {
        TargetHandle(static_cast<const RenderTexture&>(*t));
        return t->gpuHandle;
    }
    if (t->gpuDirty || t->gpuOwner != id_ || !t->gpuHandle) Upload(*t);
    return t->gpuHandle;
}

uint32_t GpuResources::TargetHandle(const RenderTexture& t) {
    bool mine = t.gpuOwner == id_ && t.gpuFramebuffer;
    if (mine && !t.gpuDirty && t.gpuWidth == t.width() && t.gpuHeight == t.height()) return t.gpuFramebuffer;
    if (mine) gpu_.DeleteRenderTarget(t.gpuFramebuffer, t.gpuHandle);
    uint32_t colour = 0;
    t.gpuFramebuffer =
        gpu_.CreateRenderTarget(std::max(1, t.width()), std::max(1, t.height()), t.filter, t.wrap, colour);
    t.gpuHandle = colour;
    t.gpuOwner = id_;
    // Stores the size asked for, not the clamped one: a 0 by 0 target is made as 1 by 1 but still
    // matches on the next call, so it is not remade each time.
    t.gpuWidth = t.width();
    t.gpuHeight = t.height();
    t.gpuDirty = false;
    // A new target starts transparent, not with whatever the driver left there.
    gpu_.BindRenderTarget(t.gpuFramebuffer);
    // The clear must reach the whole target, so the scissor goes first; unlike the bound target,
    // it is not put back afterwards.
    gpu_.SetScissor(std::nullopt);
    gpu_.Clear(vec4(0));
    gpu_.BindRenderTarget(bound_);
    return t.gpuFramebuffer;
}

void GpuResources::BindTarget(uint32_t framebuffer) {
    bound_ = framebuffer;
    gpu_.BindRenderTarget(framebuffer);
}

const GpuResources::Program& GpuResources::ProgramFor(const Material* material) {
    static const std::string kDefault = "Sprite";
    const std::string& name = material && !material->shader().empty() ? material->shader() : kDefault;
    auto it = programs_.find(name);  // no copy of the name on the way: stamps come by the hundred
    if (it != programs_.end()) return it->second;
    Program program;
    program.def = FindShader(name);
    if (!program.def) {
        LogError("unknown shader '{}', drawing it as Sprite", name);
    } else {
        std::string error;
        const std::string& vs = program.def->vertexSource.empty() ? CommonVertexShader() : program.def->vertexSource;
        program.handle = gpu_.CreateProgram(vs, FragmentPrelude() + program.def->fragmentSource, error);
        if (!program.handle) {
            LogError("shader '{}' does not compile, drawing it as Sprite: {}", name, error);
            program.def = nullptr;
        }
    }
    // The name test ends the recursion: if Sprite itself fails, handle 0 and a null def are
    // stored.
    if (!program.def && name != "Sprite") program = ProgramFor(nullptr);
    // A failed name is cached as well, which is why it is logged once. The returned reference
    // stays valid as more programs arrive, since std::map does not move its entries.
    return programs_[name] = program;
}

void GpuResources::Apply(const Program& program, const Material* m, const Texture* mainTexture, const mat4& mvp) {
    gpu_.UseProgram(program.handle);
    gpu_.SetUniform("u_mvp", mvp);
    if (!program.def) return;
    int unit = 0;
    for (const ShaderProperty& p : program.def->properties) {
        switch (p.kind) {
            case PropertyKind::Float:
                gpu_.SetUniform(p.name, m && m->HasFloat(p.name) ? m->GetFloat(p.name) : p.fallback.x);
                break;
            case PropertyKind::Vector: {
                vec4 v = p.fallback;
                // A colour wins over a vector of the same name.
                if (m && m->colors().count(p.name))
                    v = m->colors().at(p.name).ToVec4();
                else if (m && m->vectors().count(p.name))
                    v = m->vectors().at(p.name);
                gpu_.SetUniform(p.name, v);
                break;
            }
            case PropertyKind::Texture: {
                std::shared_ptr<Texture> held;
                const Texture* t = p.name == "_MainTex" ? mainTexture : nullptr;
                if (!t && m) {
                    held = m->GetTexture(p.name);
                    t = held.get();
                }
                // Units go up in declaration order. A missing texture binds plain white, and the 0
                // in setName lets the shader tell it from a real one.
                gpu_.SetTexture(p.name, unit++, TextureHandle(t));
                gpu_.SetUniform(p.setName, t ? 1.0f : 0.0f);
                break;
            }
        }
    }
}

BlendState GpuResources::BlendFor(const Material* m) {
    if (!m || (!m->HasFloat("_BlendSrc") && !m->HasFloat("_BlendDst"))) return BlendState::Premultiplied();
    // Setting one factor is enough: with only _BlendDst at 1, the source defaults to One and the
    // result is additive.
    BlendFactor src = FactorOf(m->GetFloat("_BlendSrc", 1), BlendFactor::One);
    BlendFactor dst = FactorOf(m->GetFloat("_BlendDst", 10), BlendFactor::OneMinusSrcAlpha);
    if (src == BlendFactor::SrcAlpha) src = BlendFactor::One;
    return {src, dst, src, dst};
}

}  // namespace eng
