#pragma once
// Immediate drawing for the painting code and captures: draws at once, in call order, into the
// active render target (a RenderTexture or the screen). Positions go through the current
// matrix, which starts as clip space (-1..1) and is usually set with LoadPixelMatrix.
//
//   Immediate& im = Immediate::Current();
//   im.PushMatrix();
//   im.LoadPixelMatrix(0, canvas->width(), canvas->height(), 0);  // y down from the top
//   im.SetRenderTarget(canvas.get());
//   im.DrawTexture({x, y, w, h}, pen.get(), penMaterial.get());
//   im.SetRenderTarget(nullptr);
//   im.PopMatrix();
#include <optional>
#include <span>
#include <vector>

#include "engine/base/math.h"
#include "engine/render/draw.h"
#include "engine/render/gpu.h"

namespace eng {

class Material;
class Renderer;
class RenderTexture;
class Texture;

enum class Primitive { Triangles, TriangleStrip, Quads };

class Immediate {
public:
    explicit Immediate(Renderer& renderer);

    // The current renderer's, or one that draws nothing when there is no renderer.
    static Immediate& Current();

    // Matrices
    void PushMatrix();
    void PopMatrix();
    void LoadPixelMatrix(float left, float right, float bottom, float top);
    void LoadMatrix(const mat4& m) { matrix_ = m; }
    const mat4& matrix() const { return matrix_; }

    // The active render target; null is the screen.
    void SetRenderTarget(const RenderTexture* target);
    const RenderTexture* renderTarget() const { return target_; }
    int targetWidth() const;
    int targetHeight() const;
    // Clears the whole active target to colour (straight alpha).
    void Clear(Color colour);

    // The texture in a rectangle of matrix space, upright on the target; material null draws
    // it as a plain premultiplied sprite. The texture stands for the material's "_MainTex"; the
    // vertex colour is colour, or else the material's "_Color" (white without one).
    void DrawTexture(const Rect& rect, const Texture* texture, const Material* material,
                     std::optional<Color> colour = std::nullopt);
    // Geometry with vertex colours and uvs, in matrix space. Quads take four vertices each.
    void Draw(Primitive primitive, std::span<const Vertex> vertices, const Material* material,
              const Texture* texture = nullptr);
    // The same, one vertex at a time.
    void Begin(Primitive primitive, const Material* material, const Texture* texture = nullptr);
    void SetColor(Color c) { colour_ = c; }
    void TexCoord(vec2 uv) { uv_ = uv; }
    void AddVertex(vec3 p) { pending_.push_back({p, uv_, colour_}); }
    void End();

    // Copies source into dest, replacing what is there (or through material, with its blending).
    // The active target and matrix are left as they were.
    void Blit(const Texture* source, const RenderTexture& dest, const Material* material = nullptr);
    // Reads a rectangle of the active target (pixels, origin top left) into a texture at
    // (destX, destY), straight alpha. Parts outside the target are left alone; false when
    // nothing was read.
    bool ReadPixels(const PixelRect& area, Texture& into, int destX = 0, int destY = 0);

private:
    void Bind();
    void Submit(std::span<const Vertex> vertices, std::span<const uint16_t> indices, const Material* material,
                const Texture* texture);

    Renderer& renderer_;
    mat4 matrix_{1};
    std::vector<mat4> stack_;
    const RenderTexture* target_ = nullptr;
    Primitive primitive_ = Primitive::Triangles;
    const Material* material_ = nullptr;
    const Texture* texture_ = nullptr;
    Color colour_ = Color::White();
    vec2 uv_{0};
    std::vector<Vertex> pending_;
    std::vector<uint16_t> indices_;
    std::vector<uint8_t> readback_;
};

}  // namespace eng
