/*
 * Paints strokes and stamps into a render texture and shows it on a quad through a canvas
 * material. Init builds the target, both materials and the quad; before that the setters mostly
 * just store values for it, and Dispose drops what it built. A stroke goes from Drawing through
 * ScreenToCanvas, which turns a screen point into canvas pixels, to a vector or stamped segment
 * drawn between BeginPixels and EndPixels. Each Drawing call joins on to the point kept by the
 * last one, so EndDraw has to separate strokes. Whole-canvas operations clear the target or copy
 * the source texture over it.
 */
#include "gameplay/paint/render_texture_painter.h"

#include <cmath>

#include "engine/render/camera.h"
#include "engine/render/immediate.h"
#include "engine/render/mesh.h"
#include "engine/scene/world.h"

namespace gameplay {

using eng::Color;
using eng::vec2;
using eng::vec3;

void RenderTexturePainter::Describe(eng::Type<RenderTexturePainter>& type) {
    type.Field("m_SortingLayerName", &RenderTexturePainter::m_SortingLayerName)
        .Field("m_SortingOrder", &RenderTexturePainter::m_SortingOrder)
        .Field("useSourceTexSize", &RenderTexturePainter::useSourceTexSize)
        .Field("m_canvasWidth", &RenderTexturePainter::m_canvasWidth)
        .Field("m_canvasHeight", &RenderTexturePainter::m_canvasHeight)
        .Field("m_canvasColor", &RenderTexturePainter::m_canvasColor)
        .Field("paintType", &RenderTexturePainter::paintType)
        .Field("useVectorGraphic", &RenderTexturePainter::useVectorGraphic)
        .Field("penTex", &RenderTexturePainter::penTex)
        .Field("m_sourceTex", &RenderTexturePainter::m_sourceTex)
        .Field("m_maskTex", &RenderTexturePainter::m_maskTex)
        .Field("m_paintShader", &RenderTexturePainter::m_paintShader)
        .Field("m_scribbleShader", &RenderTexturePainter::m_scribbleShader)
        .Field("m_penColor", &RenderTexturePainter::m_penColor)
        .Field("brushScale", &RenderTexturePainter::brushScale)
        .Field("drawLerpDamp", &RenderTexturePainter::drawLerpDamp)
        .Field("m_isEraser", &RenderTexturePainter::m_isEraser)
        .Field("paintColorful", &RenderTexturePainter::paintColorful)
        .Field("colorChangeRate", &RenderTexturePainter::colorChangeRate)
        .Field("isAutoInit", &RenderTexturePainter::isAutoInit)
        .Field("isAutoDestroy", &RenderTexturePainter::isAutoDestroy)
        .Field("isShowSource", &RenderTexturePainter::isShowSource);
}

// Properties -----------------------------------------------------------------

void RenderTexturePainter::SetSortingLayerName(const std::string& name) {
    m_SortingLayerName = name;
    // Before Init there may be no view yet; CreateQuad applies the stored name then, so the setter
    // works at either time.
    if (auto view = Get<eng::MeshView>()) view->drawLayer = name;
}

void RenderTexturePainter::SetSortingOrder(int order) {
    m_SortingOrder = order;
    if (auto view = Get<eng::MeshView>()) view->drawOrder = order;
}

void RenderTexturePainter::SetCanvasWidth(int width) {
    // A size below 2 is ignored and the old one stays, in the field as well as in the target.
    if (width < 2) return;
    m_canvasWidth = width;
    if (m_rt) m_rt->Resize(width, m_rt->height());
}

void RenderTexturePainter::SetCanvasHeight(int height) {
    if (height < 2) return;
    m_canvasHeight = height;
    if (m_rt) m_rt->Resize(m_rt->width(), height);
}

void RenderTexturePainter::SetCanvasColor(Color colour) {
    // The stored colour matters beyond the material: ResetCanvas takes the colour it clears to
    // from it.
    m_canvasColor = colour;
    if (m_canvasMat) m_canvasMat->SetColor(colour);
}

void RenderTexturePainter::SetCanvasAlpha(float alpha) {
    m_canvasColor.a = alpha;
    if (m_canvasMat) m_canvasMat->SetFloat("_Alpha", alpha);
}

void RenderTexturePainter::SetSourceTexture(std::shared_ptr<eng::Texture> texture) {
    m_sourceTex = std::move(texture);
    if (m_canvasMat) m_canvasMat->SetTexture("_SourceTex", m_sourceTex);
}

void RenderTexturePainter::SetMaskTexture(std::shared_ptr<eng::Texture> texture) {
    m_maskTex = std::move(texture);
    if (m_canvasMat) m_canvasMat->SetTexture("_MaskTex", m_maskTex);
}

void RenderTexturePainter::SetIsErase(bool erase) {
    // The early return leaves the pen untouched when the mode does not change, so callers can set
    // the mode before each stroke at no cost.
    if (erase == m_isEraser) return;
    m_isEraser = erase;
    if (!m_inited || !m_penMat) return;  // Init builds the pen for the stored mode
    // Cutoff goes back to 0 first because the line types raise it to 1; without this a line pen
    // turned eraser would keep the line's cutoff. Going back to painting, the line case raises it
    // again.
    m_penMat->SetFloat("_Cutoff", 0);
    if (erase) {
        m_penMat->SetFloat("_BlendSrc", 0);
        m_penMat->SetFloat("_BlendDst", 10);
        return;
    }
    m_penMat->SetFloat("_BlendSrc", 5);
    // The destination factor depends on the paint type and matches what Init gives a painting pen:
    // 10 for lines, 5 or 10 for None depending on the path taken, 1 for Scribble.
    switch (paintType) {
        case PaintType::DrawLine:
        case PaintType::DrawColorfulLine:
            m_penMat->SetFloat("_Cutoff", 1);
            m_penMat->SetFloat("_BlendDst", 10);
            break;
        case PaintType::None:
            m_penMat->SetFloat("_BlendDst", 5);
            break;
        case PaintType::Scribble:
            m_penMat->SetFloat("_BlendDst", 1);
            break;
    }
}

// Set-up ---------------------------------------------------------------------

std::shared_ptr<eng::Material> RenderTexturePainter::CreateMat(const std::string& shader, Color c, float src, float dst,
                                                               float alpha, float cutoff) {
    auto mat = std::make_shared<eng::Material>(shader);
    mat->SetFloat("_BlendSrc", src);
    mat->SetFloat("_BlendDst", dst);
    mat->SetColor(c);
    mat->SetFloat("_Cutoff", cutoff);
    mat->SetFloat("_Alpha", alpha);
    return mat;
}

void RenderTexturePainter::Init() {
    // A second call does nothing until Dispose clears the flag, so tools may call Init without
    // knowing whether another has done so.
    if (m_inited) return;
    m_inited = true;
    // The size has to be settled first, since the target and the quad are both made from it. A 300
    // x 200 source replaces the default 512 x 512 and gives a quad 3 x 2 local units large.
    if (useSourceTexSize && m_sourceTex) {
        m_canvasWidth = m_sourceTex->width();
        m_canvasHeight = m_sourceTex->height();
    }
    m_rt = eng::RenderTexture::Create(m_canvasWidth, m_canvasHeight, node()->name() + " canvas");

    switch (paintType) {
        case PaintType::DrawLine:
        case PaintType::DrawColorfulLine:
            // Line types replace any configured canvas colour with white, so the drawn lines are
            // shown untinted by it.
            m_canvasColor = Color::White();
            m_canvasMat = CreateMat(m_paintShader, Color::White(), 1, 10, 1, 0);
            m_canvasMat->SetTexture("_MainTex", m_rt);
            break;
        case PaintType::Scribble:
            m_canvasMat = CreateMat(m_scribbleShader, m_canvasColor, 5, 10, 1, 0.02f);
            m_canvasMat->SetTexture("_SourceTex", m_sourceTex);
            m_canvasMat->SetTexture("_RenderTex", m_rt);
            break;
        case PaintType::None:
            m_canvasMat = CreateMat(m_paintShader, m_canvasColor, 5, 10, 1, 0.02f);
            m_canvasMat->SetTexture("_MainTex", m_rt);
            break;
    }
    CreateQuad(m_canvasMat);
    if (m_maskTex) m_canvasMat->SetTexture("_MaskTex", m_maskTex);

    // The eraser test comes before the paint type, so an eraser gets the same blend factors, 0 and
    // 10, whatever it is erasing.
    if (m_isEraser) {
        m_canvasColor.a = 1;
        m_penMat = CreateMat(m_paintShader, m_penColor, 0, 10, 1, 0.01f);
    } else if (paintType == PaintType::DrawLine || paintType == PaintType::DrawColorfulLine) {
        m_penMat = CreateMat(m_paintShader, m_penColor, 1, 10, m_penColor.a, 0.01f);
        m_penMat->SetFloat("_Cutoff", 1);
    } else if (paintType == PaintType::None) {
        m_penMat = CreateMat(m_paintShader, m_penColor, 5, 10, 1, 0.01f);
    } else {
        m_canvasColor.a = 0;
        m_penMat = CreateMat(m_paintShader, m_penColor, 5, 1, 1, 0.01f);
    }

    if (isShowSource) {
        // The engine starts every render target transparent, so without a source the new
        // canvas is empty rather than whatever the driver left in its memory.
        if (m_rt && m_sourceTex) eng::Immediate::Current().Blit(m_sourceTex.get(), *m_rt);
    } else {
        ResetCanvas();
    }
}

void RenderTexturePainter::CreateQuad(std::shared_ptr<eng::Material> mat) {
    float w = m_canvasWidth * 0.005f, h = m_canvasHeight * 0.005f;
    auto mesh = std::make_shared<eng::Mesh>();
    mesh->vertices = {{w, h, 0}, {w, -h, 0}, {-w, -h, 0}, {-w, h, 0}};
    // The uvs follow the vertex order: top right, bottom right, bottom left, top left. The two
    // triangles share the diagonal from vertex 0 to vertex 2.
    mesh->uvs = {{1, 1}, {1, 0}, {0, 0}, {0, 1}};
    mesh->triangles = {0, 1, 2, 2, 3, 0};
    auto shape = Get<eng::MeshShape>();
    // An existing shape or view is reused, so a node that already carries them does not get a
    // second pair.
    if (!shape) shape = node()->Add<eng::MeshShape>();
    auto view = Get<eng::MeshView>();
    if (!view) view = node()->Add<eng::MeshView>();
    shape->mesh = std::move(mesh);
    view->material = std::move(mat);
    view->drawLayer = m_SortingLayerName;
    view->drawOrder = m_SortingOrder;
}

void RenderTexturePainter::Dispose() {
    // Clearing the flag makes Drawing refuse further points and lets a later Init build everything
    // again. On a painter that was never set up, the null checks below make the rest harmless.
    m_inited = false;
    if (m_rt) {
        ResetCanvas();
        // The target is unbound before the painter lets go of it, so the immediate context is not
        // left drawing into a canvas that may be gone.
        eng::Immediate::Current().SetRenderTarget(nullptr);
        m_rt.reset();
    }
    // A node on its way out takes its quad with it.
    if (!node()->destroying()) {
        if (auto shape = Get<eng::MeshShape>()) eng::DestroyNow(shape);
        if (auto view = Get<eng::MeshView>()) eng::DestroyNow(view);
    }
    m_canvasMat.reset();
    m_penMat.reset();
}

void RenderTexturePainter::OnFirstFrame() {
    if (isAutoInit) Init();
}

void RenderTexturePainter::OnDestroyed() {
    if (isAutoDestroy) Dispose();
}

// Mapping --------------------------------------------------------------------

vec2 RenderTexturePainter::SpriteHitPoint2UV(vec3 hitPoint) const {
    // Local units become pixels counted from the centre, then shift by half the size to count from
    // the bottom left. On a 512 wide canvas, local x 1.28 is 128 pixels, and (128 + 256) / 512
    // gives 0.75. Nothing is clamped: points off the quad give values below 0 or above 1.
    vec3 local = node()->ToLocalPoint(hitPoint) * 100.0f;
    float w = static_cast<float>(m_canvasWidth), h = static_cast<float>(m_canvasHeight);
    return {(local.x + w / 2) / w, (local.y + h / 2) / h};
}

// An empty result means there is no camera, not that the point misses the canvas; callers must
// test for a miss themselves. The z of screenPos is dropped.
std::optional<vec3> RenderTexturePainter::ScreenToCanvas(vec3 screenPos, const eng::Camera* camera, vec2* uvOut) const {
    if (!camera) camera = eng::Camera::MainOf(world());
    if (!camera) return std::nullopt;
    vec2 uv = SpriteHitPoint2UV(camera->ScreenToWorld(vec2(screenPos)));
    if (uvOut) *uvOut = uv;
    float w = static_cast<float>(m_canvasWidth), h = static_cast<float>(m_canvasHeight);
    // uv counts up from the bottom but canvas pixels count down from the top, so y is turned over:
    // uv (0.75, 0.25) on 512 x 512 becomes (384, 384).
    return vec3(uv.x * w, h - uv.y * h, 0);
}

// Sets a projection in canvas pixels with y down, so points from ScreenToCanvas can be drawn
// unchanged. Each call needs its EndPixels, or the pushed matrix and the bound target leak into
// later drawing.
void RenderTexturePainter::BeginPixels(const eng::RenderTexture* target) {
    eng::Immediate& im = eng::Immediate::Current();
    im.PushMatrix();
    im.LoadPixelMatrix(0, static_cast<float>(m_canvasWidth), static_cast<float>(m_canvasHeight), 0);
    im.SetRenderTarget(target);
}

void RenderTexturePainter::EndPixels() {
    eng::Immediate& im = eng::Immediate::Current();
    im.SetRenderTarget(nullptr);
    im.PopMatrix();
}

// Strokes --------------------------------------------------------------------

void RenderTexturePainter::Drawing(vec3 screenPos, const eng::Camera* camera, bool drawOutside) {
    // A disposed canvas takes no paint.
    if (!m_inited || !m_rt || !m_penMat) return;
    auto point = ScreenToCanvas(screenPos, camera, nullptr);
    if (!point) return;
    vec3 current = *point;
    // The first call makes both ends of the segment the same point. Both draw methods return on a
    // zero length, so a tap without movement leaves no paint.
    if (!m_isDrawing) {
        m_isDrawing = true;
        m_prevMousePosition = current;
    }
    if (paintType == PaintType::DrawColorfulLine && paintColorful.size() >= 2) {
        // Fewer than two colours make no cycle: the pen keeps its colour.
        if (m_colorfulIndex < 0 || m_colorfulIndex >= static_cast<int>(paintColorful.size())) m_colorfulIndex = 0;
        float step = world().time().frameStep() * colorChangeRate;
        // The pen moves from its present colour towards the chosen entry, by a share that is
        // clamped so that a long frame cannot overshoot it.
        m_penColor = eng::Lerp(m_penColor, paintColorful[static_cast<size_t>(m_colorfulIndex)], eng::Clamp01(step));
        m_colorfulTime += step;
        // Time gathers only while a stroke is being drawn. With steps of 0.3 the fourth call
        // reaches 1.2, the next colour is chosen, wrapping after the last, and the extra 0.2 is
        // dropped.
        if (m_colorfulTime > 1) {
            m_colorfulIndex = (m_colorfulIndex + 1) % static_cast<int>(paintColorful.size());
            m_colorfulTime = 0;
        }
    }
    // SetPenColor only stores the colour, so line types hand it to the material here before
    // drawing. The other types keep the material's colour during a stroke.
    if (paintType == PaintType::DrawLine || paintType == PaintType::DrawColorfulLine) m_penMat->SetColor(m_penColor);

    BeginPixels(m_rt.get());
    if (useVectorGraphic)
        VectorGraphicDraw(current, m_prevMousePosition, drawOutside);
    else
        LerpDraw(current, m_prevMousePosition, drawOutside);
    EndPixels();
    // The point is kept even if the segment was skipped as off the canvas, so a stroke coming back
    // in continues from where it really was.
    m_prevMousePosition = current;
}

void RenderTexturePainter::VectorGraphicDraw(vec3 current, vec3 prev, bool drawOutside) {
    vec2 from(prev), to(current);
    // Written as a negated test so that a NaN distance is refused along with zero; the normalize
    // further down relies on a real length.
    if (!(glm::distance(from, to) > 0)) return;
    // With a pen texture the radius is half its scaled width, so 64 pixels at scale 0.5 give 16.
    // Without one, brushScale is itself the radius in pixels.
    float r = penTex ? brushScale * static_cast<float>(penTex->width()) * 0.5f : brushScale;
    m_uv.width = static_cast<float>(m_canvasWidth);
    m_uv.height = static_cast<float>(m_canvasHeight);
    if (!drawOutside && !Intersect({to.x - r, to.y - r, r, r}, m_uv)) return;

    // Round caps at both ends, a fan step at a time (33 steps round the circle) ...
    const vec2 uv{0.5f, 0.5f};
    m_strip.clear();
    auto add = [&](vec2 p) { m_strip.push_back({vec3(p, 0), uv, m_penColor}); };
    for (int i = 0; i < 33; ++i) {
        // Angles run from -0.2 to 6.4 radians, 6.6 in all against about 6.28 for a full turn, so
        // the last step overlaps the first and leaves no gap.
        float a = -0.2f + 0.2f * static_cast<float>(i), b = a + 0.2f;
        vec2 ra = r * vec2(std::sin(a), std::cos(a)), rb = r * vec2(std::sin(b), std::cos(b));
        // Both caps go into one strip, so some triangles link them. Their corners lie on or within
        // the two circles, which keeps them inside the outline of the stroke.
        add(from);
        add(from + ra);
        add(from + rb);
        add(to);
        add(to + ra);
        add(to + rb);
    }
    eng::Immediate& im = eng::Immediate::Current();
    im.Draw(eng::Primitive::TriangleStrip, m_strip, m_penMat.get());
    // ... and the band between them.
    vec2 n = glm::normalize(to - from);
    // The direction turned by a quarter and scaled to the radius: a stroke along (1, 0) with
    // radius 16 gives (0, 16), so the band is 32 wide and meets the caps at their full width.
    vec2 side = vec2(-n.y, n.x) * r;
    // The vector is shared with the caps, and the band would be added behind their 198 vertices if
    // it were not emptied.
    m_strip.clear();
    add(from + side);
    add(from - side);
    add(to - side);
    add(to + side);
    im.Draw(eng::Primitive::Quads, m_strip, m_penMat.get());
}

void RenderTexturePainter::LerpDraw(vec3 current, vec3 prev, bool drawOutside) {
    vec2 from(prev), to(current);
    float d = glm::distance(from, to);
    if (!(d > 0) || !penTex) return;  // stamping needs a pen
    float w = brushScale * static_cast<float>(penTex->width());
    float h = brushScale * static_cast<float>(penTex->height());
    // Spacing is a fraction of the shorter side, so a long narrow pen leaves no wider gaps when
    // moved across its short side.
    float step = std::min(w, h) * drawLerpDamp;
    // A pen of no size (or no spacing) would stamp the same spot for ever.
    if (!(step > 0)) return;
    m_uv.width = static_cast<float>(m_canvasWidth);
    m_uv.height = static_cast<float>(m_canvasHeight);
    eng::Immediate& im = eng::Immediate::Current();
    // Stamps fall at fixed distances from the start and stop short of the end, which the next
    // segment stamps as its own start. A 40 x 20 pen with damp 0.5 has step 10, so a 35 pixel
    // segment is stamped at 0, 10, 20 and 30.
    for (float s = 0; s < d; s += step) {
        vec2 centre = from + (s / d) * (to - from);
        // A rect starts at its top left corner, so half the pen size is taken off to centre the
        // stamp on the path.
        eng::Rect stamp{centre.x - w / 2, centre.y - h / 2, w, h};
        if (drawOutside || Intersect(stamp, m_uv)) im.DrawTexture(stamp, penTex.get(), m_penMat.get());
    }
}

void RenderTexturePainter::ClickDraw(vec3 screenPos, const eng::Camera* camera, const eng::Texture* pen, float penScale,
                                     const eng::Material* drawMat, const eng::RenderTexture* rt) {
    if (!pen) pen = penTex.get();
    if (!drawMat) drawMat = m_penMat.get();
    if (!rt) rt = m_rt.get();
    // After Dispose the pen material and the canvas are null, so a call relying on those defaults
    // ends here.
    if (!pen || !drawMat || !rt) return;
    vec2 uv;
    if (!ScreenToCanvas(screenPos, camera, &uv)) return;
    if (!m_uv.Contains(uv)) return;
    float w = static_cast<float>(m_canvasWidth), h = static_cast<float>(m_canvasHeight);
    vec2 p{uv.x * w, h - uv.y * h};
    // Size comes from penScale, not brushScale: a 64 x 32 pen at 0.5 makes a 32 x 16 stamp.
    float sw = penScale * static_cast<float>(pen->width()), sh = penScale * static_cast<float>(pen->height());
    eng::Rect stamp{p.x - sw / 2, p.y - sh / 2, sw, sh};
    m_uv.width = w;
    m_uv.height = h;
    if (!Intersect(stamp, m_uv)) return;
    // Unlike Drawing, this passes the stored pen colour on in any paint type. A different material
    // given by the caller is not recoloured.
    if (m_penMat) m_penMat->SetColor(m_penColor);
    BeginPixels(rt);
    eng::Immediate::Current().DrawTexture(stamp, pen, drawMat);
    EndPixels();
}

// Whole canvas ---------------------------------------------------------------

void RenderTexturePainter::ClearTo(Color colour) {
    eng::Immediate& im = eng::Immediate::Current();
    // Callers check m_rt first, because a null target is how this class leaves the canvas and the
    // clear would then land elsewhere. Unbinding afterwards keeps later drawing off the canvas.
    im.SetRenderTarget(m_rt.get());
    im.Clear(colour);
    im.SetRenderTarget(nullptr);
}

// Puts back the starting state for the mode. An eraser needs something to remove, so it starts
// from the canvas colour at alpha 1; lines start from clear, and the other types from the canvas
// colour at alpha 0.
void RenderTexturePainter::ResetCanvas() {
    if (!m_rt) return;
    bool line = paintType == PaintType::DrawLine || paintType == PaintType::DrawColorfulLine;
    if (m_isEraser)
        ClearTo(m_canvasColor.WithAlpha(1));
    else
        ClearTo(line ? Color::Clear() : m_canvasColor.WithAlpha(0));
}

// Empties the canvas whatever the mode, where ResetCanvas would give an eraser an opaque one.
void RenderTexturePainter::ClearCanvas() {
    if (m_rt) ClearTo(Color::Clear());
}

void RenderTexturePainter::FillCanvas() {
    if (m_rt && m_sourceTex) eng::Immediate::Current().Blit(m_sourceTex.get(), *m_rt);
}

// Jumps to the finished picture: an eraser ends with the canvas colour at alpha 0, a painter with
// the whole source. Line types have no such end state and are left alone, as is a painter without
// a source.
void RenderTexturePainter::ShowScribbleComplete() {
    if (!m_rt || (paintType != PaintType::Scribble && paintType != PaintType::None)) return;
    if (m_isEraser)
        ClearTo(m_canvasColor.WithAlpha(0));
    else if (m_sourceTex)
        eng::Immediate::Current().Blit(m_sourceTex.get(), *m_rt);
}

}  // namespace gameplay
