/*
 * Runs one make-up stroke as three phases: begin prepares each target canvas and builds a
 * temporary one beside it, drag sends the same screen point to both, and end stamps the temporary
 * canvas into the target and destroys it. The target is in erase mode from begin until the stamp,
 * so the phases have to run in that order. The second canvas is optional and goes through the same
 * helpers, chosen by a flag. The temporary painters are held in member references that are null
 * between drags.
 */
#include "gameplay/paint/makeup_tool.h"

#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "framework/pages/base_page_manager.h"
#include "gameplay/paint/drag_hit.h"

namespace gameplay {

void MakeupTool::Describe(eng::Type<MakeupTool>& type) {
    type.Base<BaseTool>()
        .Field("painterCanvas", &MakeupTool::painterCanvas)
        .Field("penTex", &MakeupTool::penTex)
        .Field("sourceTex", &MakeupTool::sourceTex)
        .Field("penScale", &MakeupTool::penScale)
        .Field("sourceTexPath", &MakeupTool::sourceTexPath)
        .Field("painterCanvas2", &MakeupTool::painterCanvas2)
        .Field("sourceTex2", &MakeupTool::sourceTex2)
        .Field("sourceTexPath2", &MakeupTool::sourceTexPath2);
}

std::shared_ptr<eng::Texture> MakeupTool::Picture(bool second) const {
    // A texture set directly wins over the path. The path is looked up on each call, and with
    // neither set the result is null.
    const auto& texture = second ? sourceTex2 : sourceTex;
    if (texture) return texture;
    const std::string& key = second ? sourceTexPath2 : sourceTexPath;
    return key.empty() ? nullptr : framework::BasePageManager::loadedTexture2D.Get(key);
}

void MakeupTool::Prepare(RenderTexturePainter& target, bool second) {
    std::shared_ptr<eng::Texture> picture = Picture(second);
    if (target.isInited()) {
        // A target that is already running keeps its present source when this tool has no picture.
        if (picture) target.SetSourceTexture(picture);
    } else {
        // The source has to be in place before Init. For a scribble target it is replaced just
        // below, with four zero bytes per pixel: a 256 by 256 picture needs 262144 bytes.
        target.SetSourceTexture(picture);
        // A scribble canvas reveals its source: a fresh one shows nothing until make-up is
        // stamped in, so its source starts as a transparent picture of the same size.
        if (target.paintType == RenderTexturePainter::PaintType::Scribble && picture)
            target.SetSourceTexture(eng::Texture::FromPixels(
                picture->width(), picture->height(),
                std::vector<uint8_t>(static_cast<size_t>(picture->width() * picture->height() * 4), 0)));
        target.Init();
    }
    target.SetPenColor(eng::Color::White());
    target.SetCanvasColor(eng::Color::White());
    // Erase mode makes the drag strokes remove the old make-up from the target. Stamp turns it off
    // again before it draws.
    target.SetIsErase(true);
    target.penTex = penTex;
    // The target's pen is a little smaller than the temporary canvas's: with penScale 1 it erases
    // at 0.9 while the picture is revealed at 1. The new picture therefore overlaps the rim of the
    // erased track and leaves no gap along it.
    target.brushScale = penScale * 0.9f;
    if (target.penMat()) target.penMat()->SetFloat("_Cutoff", 0.99f);
}

void MakeupTool::OnDragToolBegin(KGUIDrag* drag, PointerData* data) {
    BaseTool::OnDragToolBegin(drag, data);
    currentTool = this;
    if (painterCanvas) Prepare(*painterCanvas, false);
    if (painterCanvas2) Prepare(*painterCanvas2, true);
    // This has to follow Prepare, which initialises a fresh target, since the temporary canvas
    // copies the target's size, shaders and mesh.
    CreateTempPainter();
    m_OnToolStart.Invoke();
}

RenderTexturePainter* MakeupTool::MakeTemp(RenderTexturePainter& target, bool second) {
    // The new node shares the target's parent, so the target's local position, scale and angles
    // can be copied unchanged further down.
    eng::Node* n = eng::Node::Create("temp paint canvas", target.node()->parent());
    auto* temp = n->Add<RenderTexturePainter>();
    temp->SetSortingLayerName(target.sortingLayerName());
    temp->SetSortingOrder(target.sortingOrder());
    temp->useSourceTexSize = false;
    temp->SetCanvasWidth(target.canvasWidth());
    temp->SetCanvasHeight(target.canvasHeight());
    temp->SetPaintShader(target.paintShader());
    temp->SetScribbleShader(target.scribbleShader());
    temp->SetMaskTexture(target.maskTexture());
    temp->paintType = RenderTexturePainter::PaintType::Scribble;
    temp->SetSourceTexture(Picture(second));
    temp->penTex = penTex ? penTex : target.penTex;
    temp->brushScale = penScale;
    // Automatic initialisation is off because Init is called by hand below, once the size,
    // shaders, source and pen are all set.
    temp->isAutoInit = false;
    temp->isAutoDestroy = true;
    n->SetLocalPosition(target.node()->localPosition() + eng::vec3(0, 0, -0.0001f));
    n->SetLocalScale(target.node()->localScale());
    n->SetLocalAngles(target.node()->localAngles());
    temp->Init();
    if (temp->penMat()) temp->penMat()->SetFloat("_Cutoff", 0.99f);
    // Both show the very same quad.
    auto* theirs = target.Get<eng::MeshShape>();
    auto* mine = temp->Get<eng::MeshShape>();
    if (theirs && mine) mine->mesh = theirs->mesh;
    return temp;
}

void MakeupTool::CreateTempPainter() {
    if (painterCanvas) m_tempPainterCanvas = MakeTemp(*painterCanvas, false);
    if (painterCanvas2) m_tempPainterCanvas2 = MakeTemp(*painterCanvas2, true);
}

void MakeupTool::OnDragTool(KGUIDrag* drag, PointerData* data) {
    BaseTool::OnDragTool(drag, data);
    eng::vec3 screen = HitScreenPoint();
    // Both canvases must exist before either is drawn on; erasing the target without a temporary
    // canvas would remove make-up with nothing to put in its place.
    if (painterCanvas && m_tempPainterCanvas) {
        painterCanvas->Drawing(screen);
        m_tempPainterCanvas->Drawing(screen);
    }
    if (painterCanvas2 && m_tempPainterCanvas2) {
        painterCanvas2->Drawing(screen);
        m_tempPainterCanvas2->Drawing(screen);
    }
}

void MakeupTool::Stamp(RenderTexturePainter& target, eng::Ref<RenderTexturePainter>& temp) {
    target.SetIsErase(false);
    if (temp) {
        // The stamp replaces what it covers; what the cutoff drops leaves the target alone.
        if (const auto& material = temp->canvasMat()) {
            material->SetFloat("_BlendSrc", 1);
            material->SetFloat("_BlendDst", 0);
        }
        // A stamp carries its material's colour: opaque white, so the picture lands whole.
        temp->SetCanvasColor(eng::Color::White());
        const eng::Camera* camera = eng::Camera::MainOf(world());
        // The stamp is placed by the temporary node's own position, turned into a main screen
        // point, so it lands where the child saw it. It reads that canvas's render texture and
        // material, so it has to come before the node is destroyed.
        target.ClickDraw(OnMainScreen(world(), temp->node()->position()), camera, temp->renderTexture().get(), 1,
                         temp->canvasMat().get(), target.renderTexture().get());
        temp->EndDraw();
        eng::DestroyNow(temp->node());
    }
    target.EndDraw();
    // temp refers to the tool's own member, so clearing it here also stops OnDragTool from drawing
    // until the next drag begins.
    temp = nullptr;
}

void MakeupTool::OnDragToolEnd(KGUIDrag* drag, PointerData* data) {
    BaseTool::OnDragToolEnd(drag, data);
    if (painterCanvas) Stamp(*painterCanvas, m_tempPainterCanvas);
    if (painterCanvas2) Stamp(*painterCanvas2, m_tempPainterCanvas2);
    // Listeners are told after both stamps, so they find the finished canvases.
    m_OnToolEnd.Invoke();
}

}  // namespace gameplay
