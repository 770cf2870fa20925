/*
 * Three props driven by the events of a SpriteDrag: a brush, a sponge and a shower. Each takes its
 * drag through TakeDrag on the first frame and only then subscribes its handlers. The brush paints
 * and measures in the drag event and completes right there, while the sponge and the shower set
 * m_isOver, send themselves home and raise onComplete when the way back has ended. The shower
 * works on the sponge's bubbles, whose count tells it when to stop. Ending a drag or raising an
 * event may destroy the tool, so members are used afterwards only behind a reference to itself.
 */
#include "gameplay/paint/sprite_paint_tools.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "framework/audio/audio_manager.h"
#include "gameplay/paint/drag_hit.h"

namespace gameplay {

using eng::vec3;

namespace {
framework::AudioManager& Audio() { return *framework::AudioManager::Instance(); }

// An empty path means that no sound is set, here and in StopLoop.
void PlayOnce(const std::string& path) {
    if (!path.empty()) Audio().PlaySoundEffect(path, 1, 0);
}
void StopLoop(const std::string& path) {
    if (!path.empty()) Audio().StopMusicByPath(path);
}
}  // namespace

// Shared ----------------------------------------------------------------------------

bool SpritePaintToolBase::TakeDrag() {
    // Without a SpriteDrag the result is false and the callers subscribe nothing, so the prop
    // stays inert.
    m_drag = Get<SpriteDrag>();
    if (!m_drag) return false;
    eng::Node* shown = m_drag->dragTarget ? m_drag->dragTarget.get() : node();
    m_render = shown->Get<eng::SpriteView>();
    // This is the picture ShowUsed(false) goes back to, so it has to be read before the first drag
    // swaps the sprite.
    if (m_render) m_default = m_render->sprite;
    return true;
}

vec3 SpritePaintToolBase::HitWorldPoint() const { return DragHitPoint(m_drag.get(), node()); }

// Painters and checkers take screen points; the sponge and the shower use the world point
// directly.
vec3 SpritePaintToolBase::HitScreenPoint() const { return OnMainScreen(world(), HitWorldPoint()); }

void SpritePaintToolBase::ShowUsed(bool show) {
    if (!m_render) return;
    // A prop without a used sprite keeps its normal picture. Hiding restores m_default whatever is
    // shown, so extra calls change nothing.
    if (show && used)
        m_render->sprite = used;
    else if (!show)
        m_render->sprite = m_default;
}

void SpritePaintToolBase::Show(const eng::Ref<eng::Node>& node, bool show) {
    if (node) node->Activate(show);
}

void SpritePaintToolBase::EndAndSendBack() {
    if (!m_drag) return;
    // Ending the drag can run handlers that destroy this tool and m_drag with it. The local
    // reference outlives that and is tested again before the drag is locked.
    eng::Ref<SpriteDrag> drag = m_drag;
    drag->EndDragAndBackPosition();
    if (drag) drag->SetCanDrag(false);
}

// The brush ---------------------------------------------------------------------------

void SpriteScribbleTool::Describe(eng::Type<SpriteScribbleTool>& type) {
    type.Field("onComplete", &SpriteScribbleTool::onComplete)
        .Field("onProgress", &SpriteScribbleTool::onProgress)
        .Field("usedSprite", &SpriteScribbleTool::used)
        .Field("painters", &SpriteScribbleTool::painters)
        .Field("checkOverRate", &SpriteScribbleTool::checkOverRate)
        .Field("tip", &SpriteScribbleTool::tip)
        .Field("draggingTip", &SpriteScribbleTool::draggingTip)
        .Field("startDragSoundPath", &SpriteScribbleTool::startDragSoundPath)
        .Field("dragingToolSoundPath", &SpriteScribbleTool::dragingToolSoundPath);
}

void SpriteScribbleTool::OnFirstFrame() {
    if (!TakeDrag()) return;
    m_drag->OnBeginDragAction.Add(this, &SpriteScribbleTool::OnBegin);
    m_drag->OnDragAction.Add(this, &SpriteScribbleTool::OnDrag);
    m_drag->OnEndDragAction.Add(this, &SpriteScribbleTool::OnEnd);
    // m_checkers runs parallel to painters and OnDrag reads both with one index, so painters must
    // not be reordered or resized after this.
    m_checkers.clear();
    for (auto& painter : painters) m_checkers.emplace_back(painter->Get<PaintCompleteChecker>());
}

void SpriteScribbleTool::OnBegin(SpriteDrag*) {
    Show(tip, false);
    Show(draggingTip, true);
    ShowUsed(true);
    PlayOnce(startDragSoundPath);
    // This sound runs until StopLoop gets the same path, from OnEnd or from Finish.
    if (!dragingToolSoundPath.empty()) Audio().PlayMusic(dragingToolSoundPath, 1, true, true);
}

void SpriteScribbleTool::OnDrag(SpriteDrag*) {
    vec3 screen = HitScreenPoint();
    float sum = 0;
    // Each canvas has to reach the rate by itself. At 0.9, progress of 1.0 and 0.85 averages 0.925
    // but is not done. With no painters this stays true, so the tool finishes and the division
    // below never sees zero.
    bool allDone = true;
    for (size_t i = 0; i < painters.size(); ++i) {
        painters[i]->Drawing(screen);
        // The checker gets the same point as the painter, so that the measured share follows what
        // was painted.
        m_checkers[i]->Drawing(screen);
        float progress = m_checkers[i]->Progress();
        sum += progress;
        allDone = allDone && progress >= checkOverRate;
    }
    // Finish may end with this tool destroyed, so nothing may follow it here.
    if (allDone) return Finish();
    // The average is raised by the part that need not be painted. With a rate of 0.9, canvases at
    // 0.5 and 0.7 report 0.1 + 0.6 = 0.7.
    onProgress.Invoke(1 - checkOverRate + sum / static_cast<float>(painters.size()));
}

void SpriteScribbleTool::EndStrokes() {
    for (auto& painter : painters)
        if (painter) painter->EndDraw();
    for (auto& checker : m_checkers)
        if (checker) checker->EndDraw();
}

void SpriteScribbleTool::Finish() {
    EndStrokes();
    StopLoop(dragingToolSoundPath);
    // Turns null if ending the drag destroys the tool; the steps after it need a live node.
    eng::Ref<SpriteScribbleTool> self(this);
    EndAndSendBack();
    if (!self) return;
    node()->SetLocalScale(vec3(1));
    ShowUsed(false);
    Show(draggingTip, false);
    // Comes last because a listener may remove the tool. It does not wait for the prop to arrive
    // home, unlike with the sponge and the shower.
    onComplete.Invoke();
}

void SpriteScribbleTool::OnEnd(SpriteDrag*) {
    ShowUsed(false);
    // Letting go early only closes the strokes; the checkers are kept, and the next drag goes on
    // with them.
    EndStrokes();
    StopLoop(dragingToolSoundPath);
}

// The sponge ---------------------------------------------------------------------------

void SpriteFoamTool::Describe(eng::Type<SpriteFoamTool>& type) {
    type.Field("used", &SpriteFoamTool::used)
        .Field("foamPrefab", &SpriteFoamTool::foamPrefab)
        .Field("foamAddContainer", &SpriteFoamTool::foamAddContainer)
        .Field("checkData", &SpriteFoamTool::checkData)
        .Field("randomOffset", &SpriteFoamTool::randomOffset)
        .Field("randomScale", &SpriteFoamTool::randomScale)
        .Field("addFoamCompleteRate", &SpriteFoamTool::addFoamCompleteRate)
        .Field("onComplete", &SpriteFoamTool::onComplete)
        .Field("onProgress", &SpriteFoamTool::onProgress)
        .Field("tip", &SpriteFoamTool::tip)
        .Field("draggingTip", &SpriteFoamTool::draggingTip)
        .Field("addFoamSoundPath", &SpriteFoamTool::addFoamSoundPath)
        .Field("removeFoamSoundPath", &SpriteFoamTool::removeFoamSoundPath)
        .Field("startDragSoundPath", &SpriteFoamTool::startDragSoundPath)
        .Field("dragingToolSoundPath", &SpriteFoamTool::dragingToolSoundPath)
        .Field("startDragSoundTipPath", &SpriteFoamTool::startDragSoundTipPath);
}

void SpriteFoamTool::OnFirstFrame() {
    if (!TakeDrag()) return;
    m_drag->OnBeginDragAction.Add(this, &SpriteFoamTool::OnBegin);
    m_drag->OnDragAction.Add(this, &SpriteFoamTool::OnDrag);
    m_drag->OnEndDragAction.Add(this, &SpriteFoamTool::OnEnd);
    m_drag->OnTweenBackAction.Add(this, &SpriteFoamTool::OnBack);
    // Comes after TakeDrag so that Init can unlock the drag. Without data in the scene, other code
    // has to call Init.
    if (checkData) Init(checkData);
}

void SpriteFoamTool::Init(std::shared_ptr<ScribbleCheckData> data) {
    TakeZone(std::move(data));
    // Clearing this and unlocking the drag undoes Finish, so one sponge can serve several areas in
    // turn.
    m_isOver = false;
    if (m_drag) m_drag->SetCanDrag(true);
}

void SpriteFoamTool::AddFoam(vec3 worldPos) {
    if (!foamAddContainer || m_isOver) return;
    eng::Ref<SpriteFoamTool> self(this);
    // The callback ends the work from inside AddFoamAt as soon as the share reaches the rate, and
    // returns true to tell it so.
    AddFoamAt(worldPos, false, [this](float share) {
        if (share < addFoamCompleteRate) return false;
        Finish();
        return true;
    });
    // Finish may have destroyed the sponge, hence the test of self first. With a rate of 0.9, a
    // share of 0.45 reports 0.55; once finished, no progress is sent.
    if (self && !m_isOver) onProgress.Invoke(share() + (1 - addFoamCompleteRate));
}

void SpriteFoamTool::Finish() {
    StopLoop(dragingToolSoundPath);
    // Has to be set before the drag ends: OnBack reads it to tell a finished sponge from one that
    // was just let go.
    m_isOver = true;
    if (m_drag && m_drag->dragTarget) m_drag->dragTarget->SetLocalScale(vec3(1));
    ShowUsed(false);
    Show(draggingTip, false);
    EndAndSendBack();
}

int SpriteFoamTool::RemoveFoam(vec3 worldPos, float radius) {
    // Qualified because this method hides the one in FoamArea; a plain call would recurse.
    int removed = FoamArea::RemoveFoam(worldPos, radius);
    size_t total = m_checkData ? m_checkData->checkPoints.size() : 0;
    // Measured against the check points: 5 bubbles left over 20 points report 0.75. An area
    // without points counts as clean. Foaming and rinsing share onProgress, so its listeners hear
    // both.
    onProgress.Invoke(total ? 1 - static_cast<float>(foamCount()) / static_cast<float>(total) : 1.0f);
    return removed;
}

void SpriteFoamTool::OnBegin(SpriteDrag*) {
    PlayOnce(startDragSoundPath);
    if (!dragingToolSoundPath.empty()) Audio().PlayMusic(dragingToolSoundPath, 1, true, true);
    if (!startDragSoundTipPath.empty()) Audio().PlayMusic(startDragSoundTipPath, 1, false, false);
    ShowUsed(true);
    Show(tip, false);
    Show(draggingTip, true);
}

void SpriteFoamTool::OnDrag(SpriteDrag*) {
    if (!m_isOver) AddFoam(HitWorldPoint());
}

void SpriteFoamTool::OnEnd(SpriteDrag*) {
    StopLoop(dragingToolSoundPath);
    ShowUsed(false);
    Show(draggingTip, false);
}

void SpriteFoamTool::OnBack(SpriteDrag*) {
    eng::Ref<SpriteFoamTool> self(this);
    // A drag let go too early also ends here, but with m_isOver false it completes nothing.
    if (m_isOver) onComplete.Invoke();
    if (self) ShowUsed(false);
}

// The shower ---------------------------------------------------------------------------

void SpriteFoamCleanTool::Describe(eng::Type<SpriteFoamCleanTool>& type) {
    type.Field("used", &SpriteFoamCleanTool::used)
        .Field("dragParticle", &SpriteFoamCleanTool::dragParticle)
        .Field("foamTool", &SpriteFoamCleanTool::foamTool)
        .Field("onComplete", &SpriteFoamCleanTool::onComplete)
        .Field("tip", &SpriteFoamCleanTool::tip)
        .Field("draggingTip", &SpriteFoamCleanTool::draggingTip)
        .Field("triggerRadius", &SpriteFoamCleanTool::triggerRadius)
        .Field("maxY", &SpriteFoamCleanTool::maxY)
        .Field("startDragSoundPath", &SpriteFoamCleanTool::startDragSoundPath)
        .Field("dragingToolSoundPath", &SpriteFoamCleanTool::dragingToolSoundPath)
        .Field("startDragSoundTipPath", &SpriteFoamCleanTool::startDragSoundTipPath);
}

void SpriteFoamCleanTool::OnFirstFrame() {
    if (!TakeDrag()) return;
    // The first three handlers are virtual, so overrides in a derived class are reached through
    // these same subscriptions. OnBack is private and not virtual.
    m_drag->OnDragAction.Add(this, &SpriteFoamCleanTool::OnDragAction);
    m_drag->OnBeginDragAction.Add(this, &SpriteFoamCleanTool::OnBeginDragAction);
    m_drag->OnEndDragAction.Add(this, &SpriteFoamCleanTool::OnEndDragAction);
    m_drag->OnTweenBackAction.Add(this, &SpriteFoamCleanTool::OnBack);
}

void SpriteFoamCleanTool::OnBeginDragAction(SpriteDrag*) {
    ShowUsed(true);
    Show(tip, false);
    Show(draggingTip, true);
    if (dragParticle) dragParticle->Play();
    PlayOnce(startDragSoundPath);
    if (!dragingToolSoundPath.empty()) Audio().PlayMusic(dragingToolSoundPath, 1, true, false);
    if (!startDragSoundTipPath.empty()) Audio().PlayMusic(startDragSoundTipPath, 1, false, false);
}

void SpriteFoamCleanTool::OnDragAction(SpriteDrag*) {
    // Drag events that still arrive after the end must not finish the shower twice.
    if (m_isOver || !m_drag) return;
    if (eng::Node* target = m_drag->dragTarget.get()) {
        vec3 p = target->localPosition();
        // Only the height is capped: with maxY 2, a target at y 3.1 is put at 2 and keeps x and z.
        // This precedes the rinse so that the hit point is read after the cap.
        if (p.y > maxY) target->SetLocalPosition({p.x, maxY, p.z});
    }
    if (foamTool) foamTool->RemoveFoam(HitWorldPoint(), triggerRadius);
    // One bubble left is enough to keep the shower going. Without a foamTool the first drag event
    // already finishes.
    if (foamTool && !foamTool->IsCleanOver()) return;
    // Clean (or there never was foam): the shower goes home and is put away.
    StopLoop(dragingToolSoundPath);
    // Set before the drag ends, since OnBack depends on it. Nothing sets it back, so a shower
    // works once, while Init can arm a sponge again.
    m_isOver = true;
    eng::Ref<SpriteFoamCleanTool> self(this);
    EndAndSendBack();
    if (!self) return;
    // Takes away this node's collider, so the finished shower no longer takes part in physics
    // queries.
    if (auto collider = Get<eng::Collider>()) eng::Destroy(collider);
    if (dragParticle) dragParticle->Stop();
    Show(tip, false);
    Show(draggingTip, false);
}

void SpriteFoamCleanTool::OnEndDragAction(SpriteDrag*) {
    // The used picture stays on during the way home; OnBack restores the normal one.
    StopLoop(dragingToolSoundPath);
    Show(draggingTip, false);
    if (dragParticle) dragParticle->Stop();
}

void SpriteFoamCleanTool::OnBack(SpriteDrag*) {
    eng::Ref<SpriteFoamCleanTool> self(this);
    if (m_isOver) onComplete.Invoke();
    // A listener of onComplete may have destroyed the shower, so its sprite is touched only if it
    // still exists.
    if (self) ShowUsed(false);
}

}  // namespace gameplay
