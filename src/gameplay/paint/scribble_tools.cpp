/*
 * Turns drags and finger strokes into calls on painter canvases, for a painting tool, a cleaning
 * tool and an eraser. A ScribbleTool paints either while it is dragged or, once clicked, from
 * OnFrame as long as it is the shared BaseTool::currentTool. Each input point goes to the canvas
 * and, where there is one, to a checker whose progress decides when OnCheckComplete fires. The
 * cleaning tool switches its canvases to erasing for one drag and deselects the current painting
 * tool, so the two do not work at once.
 */
#include "gameplay/paint/scribble_tools.h"

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "engine/ui/tweens.h"
#include "framework/audio/audio_manager.h"
#include "framework/bus/messenger.h"
#include "framework/pages/base_page_manager.h"
#include "gameplay/input/pointer_poll.h"
#include "gameplay/paint/drag_hit.h"

namespace gameplay {

using eng::vec2;
using eng::vec3;

// Shared ---------------------------------------------------------------------------

vec3 PaintToolBase::HitWorldPoint() const { return DragHitPoint(m_drag.get(), node()); }

// Tools aim with the drag's hit point rather than the raw pointer, taken to the screen because
// canvases and checkers accept screen points.
vec3 PaintToolBase::HitScreenPoint() const { return OnMainScreen(world(), HitWorldPoint()); }

// Listeners tell tools apart by node name. The callers send progress divided by completeRate, so
// 0.45 of a required 0.9 arrives as 0.5, and the value can pass 1.
void PaintToolBase::SendProgress(float value) const {
    framework::Messenger::DispatchEvent("event_set_progress_indicator_progress", node()->name(), value);
}

namespace {
void FadeOutHand(eng::ui::Image* hand) {
    // A fade-in may still be running and would pull the alpha the other way, so it is stopped
    // first.
    eng::tween::StopAll(hand);
    eng::Ref<eng::Node> n(hand->node());
    // The node may be destroyed during the half second; the captured Ref is tested so that the
    // callback then does nothing.
    eng::tween::Fade(hand, 0, 0.5f).Done([n] {
        if (n) n->Activate(false);
    });
}
}  // namespace

// The painting tool ------------------------------------------------------------------

void ScribbleTool::Describe(eng::Type<ScribbleTool>& type) {
    type.Base<BaseTool>()
        .Field("scribbleMode", &ScribbleTool::scribbleMode)
        .Field("painterCanvas", &ScribbleTool::painterCanvas)
        .Field("hand", &ScribbleTool::hand)
        .Field("penTex", &ScribbleTool::penTex)
        .Field("penScale", &ScribbleTool::penScale)
        .Field("sourceTex", &ScribbleTool::sourceTex)
        .Field("sourceTexPath", &ScribbleTool::sourceTexPath)
        .Field("check", &ScribbleTool::check)
        .Field("completeRate", &ScribbleTool::completeRate)
        .Field("OnCheckComplete", &ScribbleTool::OnCheckComplete);
}

void ScribbleTool::DisableCurrentScribbleTool() {
    auto* current = dynamic_cast<ScribbleTool*>(BaseTool::currentTool.get());
    if (!current) return;  // another kind of tool stays selected
    // The animation is reset only in MouseMove mode, the one in which a click started it.
    if (current->scribbleMode == ScribbleMode::MouseMove) current->ResetAnim();
    current->HideHand();
    current->CutStroke();
    BaseTool::currentTool = nullptr;
}

// A finger stroke under way when the tool stops being chosen ends there: once deselected the
// tool no longer hears the release, so its looping sound would play on.
void ScribbleTool::CutStroke() {
    // OnFrame raises this flag when a finger stroke begins, so without such a stroke there is no
    // sound or segment to end, and calling this again is harmless.
    if (!m_isMouseMoved) return;
    m_isMouseMoved = false;
    StopDragSound();
    if (painterCanvas) painterCanvas->EndDraw();
    if (check) check->EndDraw();
}

void ScribbleTool::HideHand() {
    if (hand) FadeOutHand(hand.get());
}

eng::Routine ScribbleTool::FadeOutPaintCanvas() {
    if (!painterCanvas || !painterCanvas->isInited()) co_return;
    // Takes 50 frames: alpha goes 1, 0.98 and so on down to 0.02, and Dispose removes the rest. It
    // counts frames rather than time, so its length follows the frame rate.
    for (int i = 0; i < 100; i += 2) {
        painterCanvas->SetCanvasAlpha(1 - 0.01f * static_cast<float>(i));
        co_await eng::EndOfFrame();
    }
    painterCanvas->Dispose();
}

void ScribbleTool::OnFirstFrame() {
    BaseTool::OnFirstFrame();
    // The hand's resting place is noted before any stroke moves it; OnClickTool puts it back there
    // each time the tool is chosen.
    if (hand) m_cacheHandPos = vec3(hand->node()->anchorOffset(), 0);
}

void ScribbleTool::SetUpCanvas() {
    if (!painterCanvas) return;
    RenderTexturePainter& canvas = *painterCanvas;
    // A texture set directly wins over a path. Either is handed over before Init, which may take
    // the canvas size from it.
    if (sourceTex)
        canvas.SetSourceTexture(sourceTex);
    else if (!sourceTexPath.empty())
        canvas.SetSourceTexture(framework::BasePageManager::loadedTexture2D.Get(sourceTexPath));
    if (!canvas.isInited()) {
        canvas.brushScale = penScale;
        if (penTex) canvas.penTex = penTex;
        canvas.Init();
    }
    // Repeated for a canvas that was already set up, perhaps by a tool with another pen. A tool
    // without a pen texture keeps the one in place.
    canvas.brushScale = penScale;
    if (penTex) canvas.penTex = penTex;
    // The canvas may have been left in erase mode, so painting is chosen explicitly; the call
    // costs nothing if it already paints.
    canvas.SetIsErase(false);
}

void ScribbleTool::CheckComplete() {
    // Progress must exceed the rate; reaching it exactly is not enough. The flag is set before the
    // event, so a handler that leads back here cannot fire it twice.
    if (m_SendComplete || !check || !(check->Progress() > completeRate)) return;
    m_SendComplete = true;
    OnCheckComplete.Invoke();
}

void ScribbleTool::DrawAt(vec3 screen) {
    if (painterCanvas) painterCanvas->Drawing(screen);
    if (!check) return;
    check->Drawing(screen);
    CheckComplete();
}

void ScribbleTool::OnDragToolBegin(KGUIDrag* drag, PointerData* data) {
    BaseTool::OnDragToolBegin(drag, data);
    if (scribbleMode != ScribbleMode::DragPen) return;
    BaseTool::currentTool = this;
    SetUpCanvas();
}

// The checker receives the same point as the canvas, and progress is read after it, so the
// indicator already includes this move. The indicator event goes out before completion.
void ScribbleTool::OnDragTool(KGUIDrag* drag, PointerData* data) {
    BaseTool::OnDragTool(drag, data);
    if (scribbleMode != ScribbleMode::DragPen) return;
    vec3 screen = HitScreenPoint();
    if (painterCanvas) painterCanvas->Drawing(screen);
    if (!check) return;
    check->Drawing(screen);
    SendProgress(check->Progress() / completeRate);
    CheckComplete();
}

void ScribbleTool::OnDragToolEnd(KGUIDrag* drag, PointerData* data) {
    BaseTool::OnDragToolEnd(drag, data);
    if (scribbleMode != ScribbleMode::DragPen) return;
    if (painterCanvas) painterCanvas->EndDraw();
    // Listeners run after the canvas stroke has ended but before the checker's has.
    m_OnToolEnd.Invoke();
    if (check) check->EndDraw();
}

// Works as a switch: the first click selects the tool, a second one deselects it and hides the
// hand. Whichever scribble tool was selected has its stroke cut first, so its looping sound stops.
void ScribbleTool::OnClickTool() {
    BaseTool::OnClickTool();
    if (scribbleMode != ScribbleMode::MouseMove) return;
    if (auto* current = dynamic_cast<ScribbleTool*>(BaseTool::currentTool.get())) {
        current->ResetAnim();
        current->CutStroke();
    }
    if (BaseTool::currentTool.get() == this) {
        BaseTool::currentTool = nullptr;
        HideHand();
        return;
    }
    PlayRotateAnim();
    BaseTool::currentTool = this;
    SetUpCanvas();
    if (!hand) return;
    eng::Node* h = hand->node();
    h->Activate(true);
    // Needed for painting, not just for looks: OnFrame moves the hand and paints only while it is
    // its parent's last child.
    h->SetAsLastSibling();
    eng::tween::StopAll(hand.get());
    h->SetAnchorOffset(vec2(m_cacheHandPos));
    hand->color = eng::Color(1, 1, 1, 0);
    eng::tween::Fade(hand.get(), 1, 0.5f);
}

// Finger painting while selected: nothing until the finger has moved 10 px from the press.
void ScribbleTool::OnFrame() {
    if (scribbleMode != ScribbleMode::MouseMove || BaseTool::currentTool.get() != this) return;
    PointerFrame pointer = PollPointer(world());
    const eng::Input& input = eng::Input::Of(world());
    vec2 p = input.pointerPosition();
    // The pointer's y is turned over to count from the top, as the painter expects: 100 on a 720
    // high screen becomes 620.
    vec3 screen(p.x, input.screen().size.y - p.y, 0);
    if (pointer.wentDown) {
        if (!m_isMouseMoved) m_mousePressPos = screen;
        // The start event and sound come with the press, even if no stroke follows; the end ones
        // below need a stroke.
        m_OnToolStart.Invoke();
        PlayOnce(startDragSound, startDragSoundPath);
    }
    if (pointer.held && !pointer.wentUp) {
        // From a press at (100, 100), a move to (106, 108) is exactly 10 and does not start a
        // stroke, while (107, 108) does. The flag then stays up, so returning near the press keeps
        // painting.
        if (!m_isMouseMoved && glm::distance(vec2(screen), vec2(m_mousePressPos)) > 10) {
            m_isMouseMoved = true;
            m_dragingToolSoundId = PlayKeyed(dragingToolSound, dragingToolSoundPath, true);
        }
        if (m_isMouseMoved) {
            const eng::Camera* camera = eng::Camera::MainOf(world());
            eng::Node* parent = hand ? hand->node()->parent() : nullptr;
            if (hand && camera && parent && parent->hasRect()) {
                eng::Node* h = hand->node();
                // If another node has been placed after the hand, the stroke pauses: neither the
                // hand nor the paint follows the finger.
                if (parent->children().back().get() == h) {
                    h->SetAnchorOffset(vec2(parent->ToLocalPoint(camera->ScreenToWorld(vec2(screen)))));
                    // Paint goes where the hand ended up, read back through the camera, so picture
                    // and paint stay together. Without a hand, a camera or a parent with a rect,
                    // the finger's own point is used.
                    DrawAt(vec3(camera->WorldToScreen(h->position()), 0));
                }
            } else {
                DrawAt(screen);
            }
        }
    }
    if (pointer.wentUp && m_isMouseMoved) {
        PlayOnce(endDragSound, endDragSoundPath);
        // The stroke is closed before listeners hear of it, so a handler that deselects the tool
        // finds nothing left to cut.
        CutStroke();
        m_OnToolEnd.Invoke();
    }
}

void ScribbleTool::ResetStatus() {
    // With keepStatus the paint and the completion stay; otherwise the canvas fades away and
    // completion can fire again. The deselection happens either way, and applies to whichever
    // scribble tool is current.
    if (!keepStatus) {
        StartRoutine(FadeOutPaintCanvas());
        m_SendComplete = false;
    }
    DisableCurrentScribbleTool();
}

// The cleaning tool ------------------------------------------------------------------

void ScribbleCleanTool::Describe(eng::Type<ScribbleCleanTool>& type) {
    type.Base<BaseTool>()
        .Field("draggingParticle", &ScribbleCleanTool::draggingParticle)
        .Field("painterCanvas", &ScribbleCleanTool::painterCanvas)
        .Field("penTex", &ScribbleCleanTool::penTex)
        .Field("penScale", &ScribbleCleanTool::penScale)
        .Field("check", &ScribbleCleanTool::check)
        .Field("completeRate", &ScribbleCleanTool::completeRate)
        .Field("OnCheckComplete", &ScribbleCleanTool::OnCheckComplete);
}

void ScribbleCleanTool::OnDragToolBegin(KGUIDrag* drag, PointerData* data) {
    BaseTool::OnDragToolBegin(drag, data);
    if (draggingParticle) draggingParticle->Play();
    for (auto& canvas : painterCanvas) {
        // Canvases that were never set up hold no paint to remove, so they are skipped rather than
        // initialised.
        if (!canvas || !canvas->isInited()) continue;
        if (penTex) canvas->penTex = penTex;
        canvas->brushScale = penScale;
        // Pen and scale are replaced as well, and only erasing is undone at the end of the drag; a
        // ScribbleTool sets its own scale again in SetUpCanvas.
        canvas->SetIsErase(true);
    }
    ScribbleTool::DisableCurrentScribbleTool();
    m_OnToolStart.Invoke();
}

void ScribbleCleanTool::OnDragTool(KGUIDrag* drag, PointerData* data) {
    BaseTool::OnDragTool(drag, data);
    vec3 screen = HitScreenPoint();
    for (auto& canvas : painterCanvas)
        if (canvas && canvas->isInited()) canvas->Drawing(screen);
    if (!check) return;
    // One checker serves the whole list of canvases and is fed even when none of them is set up.
    check->Drawing(screen);
    SendProgress(check->Progress() / completeRate);
    if (!m_SendComplete && check->Progress() > completeRate) {
        m_SendComplete = true;  // once for good: nothing clears it
        OnCheckComplete.Invoke();
    }
}

void ScribbleCleanTool::OnDragToolEnd(KGUIDrag* drag, PointerData* data) {
    BaseTool::OnDragToolEnd(drag, data);
    for (auto& canvas : painterCanvas) {
        if (!canvas || !canvas->isInited()) continue;
        canvas->EndDraw();
        // Back to painting, so that other tools sharing the canvas do not go on erasing.
        canvas->SetIsErase(false);
    }
    m_OnToolEnd.Invoke();
    if (check) check->EndDraw();
}

void ScribbleCleanTool::OnDragToolTweenOver(KGUIDrag* drag) {
    BaseTool::OnDragToolTweenOver(drag);
    // The particles keep playing after release and stop when the drag's tween is over.
    if (draggingParticle) draggingParticle->Stop();
}

// A drag cut short by disabling ends as a release.
void ScribbleCleanTool::OnDisabled() {
    // There is no pointer event behind this call, hence the null data. A node being destroyed
    // skips it, so tearing down a scene raises no end event here.
    if (!node()->destroying()) OnDragToolEnd(m_drag.get(), nullptr);
}

// The eraser -------------------------------------------------------------------------

void EarserTool::Describe(eng::Type<EarserTool>& type) {
    type.Base<BaseTool>()
        .Field("painterCanvas", &EarserTool::painterCanvas)
        .Field("dragingParticle", &EarserTool::dragingParticle);
}

// Sets neither pen, scale nor erase mode: strokes use whatever each canvas is configured with, so
// a canvas erases here only if its own flag says so.
void EarserTool::OnDragToolBegin(KGUIDrag* drag, PointerData* data) {
    BaseTool::OnDragToolBegin(drag, data);
    if (dragingParticle) dragingParticle->Play();
    m_OnToolStart.Invoke();
}

void EarserTool::OnDragTool(KGUIDrag* drag, PointerData* data) {
    BaseTool::OnDragTool(drag, data);
    vec3 screen = HitScreenPoint();
    for (auto& canvas : painterCanvas)
        if (canvas->isInited()) canvas->Drawing(screen);
}

void EarserTool::OnDragToolEnd(KGUIDrag* drag, PointerData* data) {
    BaseTool::OnDragToolEnd(drag, data);
    for (auto& canvas : painterCanvas)
        if (canvas->isInited()) canvas->EndDraw();
    // Comes after the canvases have ended their strokes, so a listener may start a new one without
    // it joining the old.
    m_OnToolEnd.Invoke();
}

void EarserTool::OnDragToolTweenOver(KGUIDrag* drag) {
    BaseTool::OnDragToolTweenOver(drag);
    if (dragingParticle) dragingParticle->Stop();
}

}  // namespace gameplay
