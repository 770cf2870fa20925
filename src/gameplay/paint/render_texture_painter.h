#pragma once
// The drawing surface: a canvas (a render texture) shown on a quad of the painter's own node,
// painted from screen points with pen stamps or with vector strokes. The tools paint and erase
// with it, the completion checker reads its pen, and the decoration game draws coloured lines.
//
// Canvas pixels run right from the left edge and down from the top edge; the quad is
// width x height canvas pixels at 100 to the local unit, centred on the node. Screen points are
// window pixels from the top left, as the camera maps them.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/render/draw.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/type.h"

namespace eng {
class Camera;
class MeshShape;
class MeshView;
}  // namespace eng

namespace gameplay {

class RenderTexturePainter final : public eng::Component {
public:
    enum class PaintType { Scribble = 0, DrawLine = 1, DrawColorfulLine = 2, None = 100 };

    static void Describe(eng::Type<RenderTexturePainter>& type);

    // Settings, written directly by the tools.
    bool useSourceTexSize = true;
    PaintType paintType = PaintType::Scribble;
    bool useVectorGraphic = true;
    std::shared_ptr<eng::Texture> penTex;
    float brushScale = 1;
    float drawLerpDamp = 0.02f;
    std::vector<eng::Color> paintColorful;
    float colorChangeRate = 1;
    bool isAutoInit = false;
    bool isAutoDestroy = true;
    bool isShowSource = false;

    // Properties over the private fields.
    const std::string& sortingLayerName() const { return m_SortingLayerName; }
    void SetSortingLayerName(const std::string& name);
    int sortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int order);
    int canvasWidth() const { return m_canvasWidth; }
    void SetCanvasWidth(int width);
    int canvasHeight() const { return m_canvasHeight; }
    void SetCanvasHeight(int height);
    eng::Color canvasColor() const { return m_canvasColor; }
    void SetCanvasColor(eng::Color colour);
    float canvasAlpha() const { return m_canvasColor.a; }
    void SetCanvasAlpha(float alpha);
    const std::shared_ptr<eng::Texture>& sourceTexture() const { return m_sourceTex; }
    void SetSourceTexture(std::shared_ptr<eng::Texture> texture);
    const std::shared_ptr<eng::Texture>& maskTexture() const { return m_maskTex; }
    void SetMaskTexture(std::shared_ptr<eng::Texture> texture);
    const std::string& paintShader() const { return m_paintShader; }
    void SetPaintShader(std::string shader) { m_paintShader = std::move(shader); }
    const std::string& scribbleShader() const { return m_scribbleShader; }
    void SetScribbleShader(std::string shader) { m_scribbleShader = std::move(shader); }
    eng::Color penColor() const { return m_penColor; }
    void SetPenColor(eng::Color colour) { m_penColor = colour; }
    bool isErase() const { return m_isEraser; }
    void SetIsErase(bool erase);
    const std::shared_ptr<eng::RenderTexture>& renderTexture() const { return m_rt; }
    bool isInited() const { return m_inited; }
    const std::shared_ptr<eng::Material>& penMat() const { return m_penMat; }
    const std::shared_ptr<eng::Material>& canvasMat() const { return m_canvasMat; }

    void Init();
    // A stroke from the previous point to screenPos; the first call of a stroke only starts it.
    void Drawing(eng::vec3 screenPos, const eng::Camera* camera = nullptr, bool drawOutside = false);
    void EndDraw() { m_isDrawing = false; }
    // One stamp of pen (penTex by default) at a screen point, penScale times its size.
    void ClickDraw(eng::vec3 screenPos, const eng::Camera* camera = nullptr, const eng::Texture* pen = nullptr,
                   float penScale = 1, const eng::Material* drawMat = nullptr, const eng::RenderTexture* rt = nullptr);
    void ResetCanvas();
    void ClearCanvas();
    void FillCanvas();
    void ShowScribbleComplete();
    static std::shared_ptr<eng::Material> CreateMat(const std::string& shader, eng::Color c, float src, float dst,
                                                    float alpha, float cutoff);
    void Dispose();

    void OnFirstFrame() override;
    void OnDestroyed() override;

    // The built-in shaders used when a template names none.
    static constexpr const char* kPenShader = "Paint/Pen";
    static constexpr const char* kScribbleShader = "Paint/Scribble";

private:
    eng::vec2 SpriteHitPoint2UV(eng::vec3 hitPoint) const;
    std::optional<eng::vec3> ScreenToCanvas(eng::vec3 screenPos, const eng::Camera* camera, eng::vec2* uv) const;
    static bool Intersect(const eng::Rect& a, const eng::Rect& b) { return a.Overlaps(b); }
    void CreateQuad(std::shared_ptr<eng::Material> mat);
    void VectorGraphicDraw(eng::vec3 current, eng::vec3 prev, bool drawOutside);
    void LerpDraw(eng::vec3 current, eng::vec3 prev, bool drawOutside);
    void ClearTo(eng::Color colour);
    void BeginPixels(const eng::RenderTexture* target);
    void EndPixels();

    std::string m_SortingLayerName = "Default";
    int m_SortingOrder = 0;
    int m_canvasWidth = 512;
    int m_canvasHeight = 512;
    eng::Color m_canvasColor{1, 1, 1, 0};
    std::shared_ptr<eng::Texture> m_sourceTex;
    std::shared_ptr<eng::Texture> m_maskTex;
    std::string m_paintShader = kPenShader;
    std::string m_scribbleShader = kScribbleShader;
    eng::Color m_penColor{1, 0, 0, 1};
    bool m_isEraser = false;

    std::shared_ptr<eng::RenderTexture> m_rt;
    bool m_inited = false;
    bool m_isDrawing = false;
    eng::vec3 m_prevMousePosition{0};
    std::shared_ptr<eng::Material> m_penMat;
    std::shared_ptr<eng::Material> m_canvasMat;
    eng::Rect m_uv{0, 0, 1, 1};
    int m_colorfulIndex = 1;
    float m_colorfulTime = 0;
    std::vector<eng::Vertex> m_strip;  // reused by every vector stroke point
};

}  // namespace gameplay

template <>
struct eng::EnumNames<gameplay::RenderTexturePainter::PaintType> {
    static constexpr std::pair<const char*, int> values[] = {
        {"Scribble", 0}, {"DrawLine", 1}, {"DrawColorfulLine", 2}, {"None", 100}};
};
