#pragma once
// A bar tool that paints a make-up picture onto one face canvas, or two at once (both cheeks).
// While it is dragged the target is erased under the pen and a temporary canvas laid just in
// front of it reveals the tool's picture along the same strokes; when the drag ends the
// temporary canvas is stamped into the target in one piece and removed, so new make-up replaces
// older make-up where the strokes go. A target is best a plain layer (paint type None), which
// shows what was stamped into it.
#include <memory>
#include <string>

#include "gameplay/paint/render_texture_painter.h"
#include "gameplay/paint/scribble_tools.h"

namespace gameplay {

class MakeupTool : public PaintToolBase {
public:
    static void Describe(eng::Type<MakeupTool>& type);

    eng::Ref<RenderTexturePainter> painterCanvas;  // required
    std::shared_ptr<eng::Texture> penTex;
    std::shared_ptr<eng::Texture> sourceTex;
    float penScale = 1;
    std::string sourceTexPath;  // in the pages' loaded textures, when sourceTex is not set
    eng::Ref<RenderTexturePainter> painterCanvas2;
    std::shared_ptr<eng::Texture> sourceTex2;
    std::string sourceTexPath2;
    eng::Ref<RenderTexturePainter> m_tempPainterCanvas, m_tempPainterCanvas2;

    void OnDragToolBegin(KGUIDrag* drag, PointerData* data) override;
    void OnDragTool(KGUIDrag* drag, PointerData* data) override;
    void OnDragToolEnd(KGUIDrag* drag, PointerData* data) override;
    virtual void CreateTempPainter();

private:
    // The picture of the first or second target.
    std::shared_ptr<eng::Texture> Picture(bool second) const;
    void Prepare(RenderTexturePainter& target, bool second);
    RenderTexturePainter* MakeTemp(RenderTexturePainter& target, bool second);
    void Stamp(RenderTexturePainter& target, eng::Ref<RenderTexturePainter>& temp);
};

}  // namespace gameplay
