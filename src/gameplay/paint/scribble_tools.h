#pragma once
// Bar tools that paint on or clean a drawing surface and say when enough is done:
// - ScribbleTool paints one canvas, by dragging its icon over the picture (DragPen) or, once
//   tapped, by moving the finger anywhere while a hand follows it (MouseMove);
// - ScribbleCleanTool erases on several canvases as its icon is dragged, and completes;
// - EarserTool draws with the pens of canvases that are set up to erase, without completion.
// At most one scribble tool is selected at a time (BaseTool::currentTool).
#include <memory>
#include <string>
#include <vector>

#include "engine/particles/particle_system.h"
#include "engine/render/texture.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"
#include "engine/scene/type.h"
#include "engine/ui/image.h"
#include "gameplay/paint/paint_complete_checker.h"
#include "gameplay/paint/render_texture_painter.h"
#include "gameplay/tools/base_tool.h"

namespace gameplay {

// What the three share: the point that paints, on the screen.
class PaintToolBase : public BaseTool {
protected:
    // The drag's trigger, or its target, through the main camera.
    eng::vec3 HitScreenPoint() const;
    eng::vec3 HitWorldPoint() const;
    // "event_set_progress_indicator_progress" with this tool's name.
    void SendProgress(float value) const;
};

class ScribbleTool final : public PaintToolBase {
public:
    enum class ScribbleMode { MouseMove = 0, DragPen = 1 };
    static void Describe(eng::Type<ScribbleTool>& type);

    ScribbleMode scribbleMode = ScribbleMode::MouseMove;
    eng::Ref<RenderTexturePainter> painterCanvas;
    eng::Ref<eng::ui::Image> hand;
    std::shared_ptr<eng::Texture> penTex;
    float penScale = 1;
    std::shared_ptr<eng::Texture> sourceTex;
    std::string sourceTexPath;
    eng::Ref<PaintCompleteChecker> check;
    float completeRate = 0.9f;
    eng::Event<> OnCheckComplete;

    static void DisableCurrentScribbleTool();
    eng::Routine FadeOutPaintCanvas();
    bool completeSent() const { return m_SendComplete; }

    void OnFirstFrame() override;
    void OnFrame() override;
    void ResetStatus() override;
    void InitStatus() override {}
    void OnDragToolBegin(KGUIDrag* drag, PointerData* data) override;
    void OnDragTool(KGUIDrag* drag, PointerData* data) override;
    void OnDragToolEnd(KGUIDrag* drag, PointerData* data) override;
    void OnClickTool() override;

private:
    void SetUpCanvas();
    void CheckComplete();
    void HideHand();
    void DrawAt(eng::vec3 screen);
    void CutStroke();

    bool m_SendComplete = false;
    eng::vec3 m_cacheHandPos{0};
    bool m_isMouseMoved = false;
    eng::vec3 m_mousePressPos{0};
};

class ScribbleCleanTool final : public PaintToolBase {
public:
    static void Describe(eng::Type<ScribbleCleanTool>& type);

    eng::Ref<eng::Particles> draggingParticle;
    std::vector<eng::Ref<RenderTexturePainter>> painterCanvas;
    std::shared_ptr<eng::Texture> penTex;
    float penScale = 1;
    eng::Ref<PaintCompleteChecker> check;
    float completeRate = 0.9f;
    eng::Event<> OnCheckComplete;

    void ResetStatus() override {}
    void InitStatus() override {}
    void OnDragToolBegin(KGUIDrag* drag, PointerData* data) override;
    void OnDragTool(KGUIDrag* drag, PointerData* data) override;
    void OnDragToolEnd(KGUIDrag* drag, PointerData* data) override;
    void OnDragToolTweenOver(KGUIDrag* drag) override;
    void OnDisabled() override;

private:
    bool m_SendComplete = false;
};

class EarserTool final : public PaintToolBase {
public:
    static void Describe(eng::Type<EarserTool>& type);

    std::vector<eng::Ref<RenderTexturePainter>> painterCanvas;
    eng::Ref<eng::Particles> dragingParticle;

    void ResetStatus() override {}
    void InitStatus() override {}
    void OnDragToolBegin(KGUIDrag* drag, PointerData* data) override;
    void OnDragTool(KGUIDrag* drag, PointerData* data) override;
    void OnDragToolEnd(KGUIDrag* drag, PointerData* data) override;
    void OnDragToolTweenOver(KGUIDrag* drag) override;
};

}  // namespace gameplay

template <>
struct eng::EnumNames<gameplay::ScribbleTool::ScribbleMode> {
    static constexpr std::pair<const char*, int> values[] = {{"MouseMove", 0}, {"DragPen", 1}};
};
