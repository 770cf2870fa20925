/*
 * Turns immediate draw calls into indexed triangles and sends them to the GPU at once. DrawTexture
 * and Draw build vertices and indices and pass them to Submit, which finds the program, binds the
 * target, applies the properties and draws; Begin and End only collect vertices for Draw. The
 * current matrix and target are shared state that stays set between calls, and Bind applies the
 * target again before each clear, draw or read, so changes made elsewhere to the bound target,
 * viewport or scissor do not leak in.
 */
#include "engine/render/immediate.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/base/log.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace eng {

Immediate::Immediate(Renderer& renderer) : renderer_(renderer) {}

Immediate& Immediate::Current() {
    if (Renderer* r = Renderer::Current()) return r->immediate();
    // Never destroyed, so painting code may run during shutdown too.
    static auto* gpu = new NullGpu();
    static auto* headless = new Renderer(*gpu);
    return headless->immediate();
}

void Immediate::PushMatrix() { stack_.push_back(matrix_); }

void Immediate::PopMatrix() {
    if (stack_.empty()) return LogError("PopMatrix without PushMatrix");
    matrix_ = stack_.back();
    stack_.pop_back();
}

void Immediate::LoadPixelMatrix(float left, float right, float bottom, float top) {
    // Passing the height as bottom and 0 as top makes y run down: the point (0, 0) then lands at
    // clip (-1, 1), the top left corner.
    matrix_ = glm::ortho(left, right, bottom, top, -10000.0f, 10000.0f);
}

// Only the pointer is kept, so the target must stay alive while it is set.
void Immediate::SetRenderTarget(const RenderTexture* target) { target_ = target; }

int Immediate::targetWidth() const { return target_ ? target_->width() : Screen::width(); }
int Immediate::targetHeight() const { return target_ ? target_->height() : Screen::height(); }

void Immediate::Bind() {
    Gpu& gpu = renderer_.gpu();
    uint32_t framebuffer = target_ ? renderer_.resources().TargetHandle(*target_) : 0;
    renderer_.resources().BindTarget(framebuffer);
    gpu.SetViewport({0, 0, targetWidth(), targetHeight()});
    gpu.SetScissor(std::nullopt);
}

void Immediate::Clear(Color c) {
    Bind();
    // Targets hold premultiplied colour: red at alpha 0.5 clears to (0.5, 0, 0, 0.5).
    renderer_.gpu().Clear(vec4(c.r * c.a, c.g * c.a, c.b * c.a, c.a));
}

void Immediate::Submit(std::span<const Vertex> vertices, std::span<const uint16_t> indices, const Material* material,
                       const Texture* texture) {
    GpuResources& res = renderer_.resources();
    const GpuResources::Program& program = res.ProgramFor(material);
    // Recorded before Apply, which may have to create a render texture it samples; that binds the
    // new one briefly and then returns to the target set here.
    Bind();
    res.Apply(program, material, texture, matrix_);
    renderer_.gpu().SetBlend(GpuResources::BlendFor(material));
    renderer_.gpu().DrawTriangles(vertices, indices);
}

void Immediate::DrawTexture(const Rect& rect, const Texture* texture, const Material* material,
                            std::optional<Color> tint) {
    Color colour = tint ? *tint : material ? material->color() : Color::White();
    // Upright on the target whichever way the matrix turns the axes.
    vec4 a = matrix_ * vec4(rect.xMin(), rect.yMin(), 0, 1);
    vec4 b = matrix_ * vec4(rect.xMax(), rect.yMax(), 0, 1);
    // Compares where the two corners land to choose the uvs. With y running down, yMin lands
    // higher than yMax, so v0 is 1 and the yMin edge shows the top row, which is uploaded last.
    float u0 = a.x <= b.x ? 0.0f : 1.0f, v0 = a.y <= b.y ? 0.0f : 1.0f;
    const Vertex quad[4] = {
        {{rect.xMin(), rect.yMin(), 0}, {u0, v0}, colour},
        {{rect.xMin(), rect.yMax(), 0}, {u0, 1 - v0}, colour},
        {{rect.xMax(), rect.yMax(), 0}, {1 - u0, 1 - v0}, colour},
        {{rect.xMax(), rect.yMin(), 0}, {1 - u0, v0}, colour},
    };
    static constexpr uint16_t kIndices[6] = {0, 1, 2, 2, 3, 0};
    Submit(quad, kIndices, material, texture);
}

void Immediate::Draw(Primitive primitive, std::span<const Vertex> vertices, const Material* material,
                     const Texture* texture) {
    // Long strips go in pieces that share their joining vertices.
    const size_t kMax = 65535;
    // Indices are 16 bits, so long input is cut where no primitive is split: 65535 divides by 3
    // and 65532 by 4. A strip advances by 65533, two less than a full piece, so the second piece
    // starts with the last two vertices of the first and the triangle across the join is kept.
    size_t step = primitive == Primitive::TriangleStrip ? kMax - 2 : primitive == Primitive::Quads ? 65532 : 65535;
    for (size_t start = 0; start < vertices.size(); start += step) {
        size_t count = std::min(vertices.size() - start, primitive == Primitive::TriangleStrip ? kMax : step);
        indices_.clear();
        if (primitive == Primitive::Triangles) {
            // Leftover vertices that do not fill a triangle are dropped: five vertices give one.
            for (size_t i = 0; i + 2 < count; i += 3)
                for (size_t k = 0; k < 3; ++k) indices_.push_back(static_cast<uint16_t>(i + k));
        } else if (primitive == Primitive::TriangleStrip) {
            for (size_t i = 2; i < count; ++i) {
                indices_.push_back(static_cast<uint16_t>(i - 2));
                indices_.push_back(static_cast<uint16_t>(i - 1));
                indices_.push_back(static_cast<uint16_t>(i));
            }
        } else {
            for (size_t i = 0; i + 3 < count; i += 4)
                for (uint16_t k : {0, 1, 2, 2, 3, 0}) indices_.push_back(static_cast<uint16_t>(i + k));
        }
        Submit(vertices.subspan(start, count), indices_, material, texture);
        // The last piece of a strip ends the loop here; otherwise the shorter step would submit
        // its final two vertices again with no triangles.
        if (primitive == Primitive::TriangleStrip && start + count >= vertices.size()) break;
    }
}

// Discards vertices left from an unfinished batch. The material and texture are held as plain
// pointers and must live until End.
void Immediate::Begin(Primitive primitive, const Material* material, const Texture* texture) {
    primitive_ = primitive;
    material_ = material;
    texture_ = texture;
    pending_.clear();
}

void Immediate::End() {
    Draw(primitive_, pending_, material_, texture_);
    pending_.clear();
}

void Immediate::Blit(const Texture* source, const RenderTexture& dest, const Material* material) {
    const RenderTexture* savedTarget = target_;
    mat4 savedMatrix = matrix_;
    target_ = &dest;
    // Maps the unit square onto the whole target, so positions and uvs agree and the copy is not
    // flipped.
    matrix_ = glm::ortho(0.0f, 1.0f, 0.0f, 1.0f, -1.0f, 1.0f);
    const Vertex quad[4] = {
        {{0, 0, 0}, {0, 0}, Color::White()},
        {{0, 1, 0}, {0, 1}, Color::White()},
        {{1, 1, 0}, {1, 1}, Color::White()},
        {{1, 0, 0}, {1, 0}, Color::White()},
    };
    static constexpr uint16_t kIndices[6] = {0, 1, 2, 2, 3, 0};
    if (material) {
        Submit(quad, kIndices, material, source);
    } else {
        // A copy replaces; blending a plain sprite "over" would keep the old picture under holes.
        GpuResources& res = renderer_.resources();
        // Goes around Submit, which would take its blending from BlendFor.
        const GpuResources::Program& program = res.ProgramFor(nullptr);
        Bind();
        res.Apply(program, nullptr, source, matrix_);
        renderer_.gpu().SetBlend(BlendState::Replace());
        renderer_.gpu().DrawTriangles(quad, kIndices);
    }
    target_ = savedTarget;
    matrix_ = savedMatrix;
}

bool Immediate::ReadPixels(const PixelRect& area, Texture& into, int destX, int destY) {
    int w = targetWidth(), h = targetHeight();
    int x0 = std::max(area.x, 0), y0 = std::max(area.y, 0);
    int x1 = std::min(area.x + area.width, w), y1 = std::min(area.y + area.height, h);
    if (x1 <= x0 || y1 <= y0) return false;
    int rw = x1 - x0, rh = y1 - y0;
    // Shifts the destination by what was cut off: an area at x = -5 and 20 wide reads 15 pixels
    // from 0 and writes them 5 further right.
    destX += x0 - area.x;
    destY += y0 - area.y;
    Bind();
    readback_.resize(static_cast<size_t>(rw) * rh * 4);
    // The GPU counts rows from the bottom: rows 10 to 30 of a target 100 high start at 70.
    renderer_.gpu().ReadPixels({x0, h - y1, rw, rh}, readback_.data());
    // Bottom row first and premultiplied on the GPU; top row first and straight in a Texture.
    std::vector<uint8_t> rows(readback_.size());
    size_t rowBytes = static_cast<size_t>(rw) * 4;
    for (int y = 0; y < rh; ++y) {
        const uint8_t* in = &readback_[rowBytes * (rh - 1 - y)];
        uint8_t* out = &rows[rowBytes * y];
        for (int x = 0; x < rw; ++x, in += 4, out += 4) {
            // Divides alpha back out, rounding to nearest. A stored 100 at alpha 128 returns as
            // 199, so an upload of 200 can come back one lower. Alpha 0 gives black, avoiding a
            // division by zero, and the cap covers channels brighter than their alpha.
            unsigned a = in[3];
            for (int k = 0; k < 3; ++k)
                out[k] = a == 0 ? 0 : static_cast<uint8_t>(std::min(255u, (in[k] * 255u + a / 2) / a));
            out[3] = static_cast<uint8_t>(a);
        }
    }
    into.SetPixels(destX, destY, rw, rh, rows.data());
    return true;
}

}  // namespace eng
