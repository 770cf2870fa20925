/*
 * Gives a dragged sprite the behaviour of a tool: picture swaps, sounds, hints, target colliders
 * that are live only during a drag, and events for hover and drop. Each component looks up the
 * SpriteDrag beside it when it starts and subscribes to that drag's actions, while hover and drop
 * come in as named messages routed by the handlers registered in Describe. The two tools that swap
 * pictures and play sounds share those parts through a common base, whose begin and end must stay
 * harmless when unpaired because disabling a tool runs its end path too. Handlers that raise
 * events may find the component destroyed afterwards, so several keep a Ref to themselves and test
 * it.
 */
#include "gameplay/drag/sprite_drag_tools.h"

#include <algorithm>

#include "framework/audio/audio_manager.h"

namespace gameplay {

using eng::Collider;
using eng::Node;
using framework::AudioManager;

namespace {

// An unset reference is skipped, so scenes may leave any of the optional hints empty.
void Show(const eng::Ref<Node>& n, bool on) {
    if (n) n->Activate(on);
}

void EnableAll(const std::vector<eng::Ref<Collider>>& targets, bool on) {
    for (auto& c : targets)
        if (c) c->SetEnabled(on);
}

}  // namespace

// ---- shared parts

void SpriteToolParts::Describe(eng::Type<SpriteToolParts>& type) {
    type.Field("beginDragSoundPath", &SpriteToolParts::beginDragSoundPath)
        .Field("draggingSoundPath", &SpriteToolParts::draggingSoundPath)
        .Field("hoverSoundPath", &SpriteToolParts::hoverSoundPath)
        .Field("startDragSoundTipPath", &SpriteToolParts::startDragSoundTipPath)
        .Field("dragingParticle", &SpriteToolParts::dragingParticle)
        .Field("tips", &SpriteToolParts::tips)
        .Field("draggingTips", &SpriteToolParts::draggingTips);
}

// An empty path means that sound is not used. The hints change places here, but EndParts hides
// only draggingTips, so tips does not come back with the end of the drag.
void SpriteToolParts::BeginParts() {
    if (dragingParticle) dragingParticle->Play();
    Show(draggingTips, true);
    Show(tips, false);
    auto* audio = AudioManager::Instance();
    if (!beginDragSoundPath.empty()) audio->PlaySoundEffect(beginDragSoundPath, 1, 0);
    if (!draggingSoundPath.empty()) audio->PlayMusic(draggingSoundPath, 1, true, false);
    if (!startDragSoundTipPath.empty()) audio->PlayMusic(startDragSoundTipPath, 1, false, false);
}

// Also reached from OnDisabled with no drag running, so each step has to work when nothing was
// started. The audio manager is asked for only while it is initialised, since a disable can come
// after it is gone.
void SpriteToolParts::EndParts() {
    if (dragingParticle) dragingParticle->Stop();
    Show(draggingTips, false);
    StopHoverSound();
    if (!draggingSoundPath.empty() && AudioManager::IsInited())
        AudioManager::Instance()->StopMusicByPath(draggingSoundPath);
}

// Hover messages repeat while the sprite stays over a target, so the flag keeps the looping sound
// from being started again on each one. The one-shot form has no such guard: its caller has to
// limit how often it asks.
void SpriteToolParts::StartHoverSound(bool once) {
    if (hoverSoundPath.empty()) return;
    if (once) {
        AudioManager::Instance()->PlaySoundEffect(hoverSoundPath, 1, 0);
    } else if (!hoverLooping_) {
        hoverLooping_ = true;
        AudioManager::Instance()->PlayMusic(hoverSoundPath, 1, true, false);
    }
}

void SpriteToolParts::StopHoverSound() {
    // Cleared even when there is no path or no audio manager, so the next hover can start the loop
    // again.
    hoverLooping_ = false;
    if (!hoverSoundPath.empty() && AudioManager::IsInited()) AudioManager::Instance()->StopMusicByPath(hoverSoundPath);
}

// ---- SpriteCollisionTriggerTool

void SpriteCollisionTriggerTool::Describe(eng::Type<SpriteCollisionTriggerTool>& type) {
    // OnToolHover is registered for two argument types. The drag's own object receives the list of
    // colliders found, while an object lying under some other drag receives the dragged node,
    // which is ignored here.
    type.Base<SpriteToolParts>()
        .Field("usedSprite", &SpriteCollisionTriggerTool::usedSprite)
        .Field("shadow", &SpriteCollisionTriggerTool::shadow)
        .Field("cols", &SpriteCollisionTriggerTool::cols)
        .Field("sendHoverOnce", &SpriteCollisionTriggerTool::sendHoverOnce)
        .Field("onHover", &SpriteCollisionTriggerTool::m_onHover)
        .Field("onBeginDrag", &SpriteCollisionTriggerTool::m_onBeginDrag)
        .Field("onEndDrag", &SpriteCollisionTriggerTool::m_onEndDrag)
        .Handler("OnToolHover", &SpriteCollisionTriggerTool::OnToolHoverObject)
        .Handler("OnToolHover", &SpriteCollisionTriggerTool::OnToolHover)
        .Handler("OnToolHoverOut", &SpriteCollisionTriggerTool::OnToolHoverOut);
}

void SpriteCollisionTriggerTool::EnableTargets(bool on) { EnableAll(cols, on); }

void SpriteCollisionTriggerTool::OnFirstFrame() {
    // Targets start switched off so they can be found only during a drag. This comes before the
    // search for the drag, so they go off even when there is none.
    EnableTargets(false);
    m_drag = Get<SpriteDrag>();
    if (!m_drag) return;
    m_drag->OnBeginDragAction.Add(this, [this](SpriteDrag* d) { OnBeginDragAction(d); });
    m_drag->OnEndDragAction.Add(this, [this](SpriteDrag* d) { OnEndDragAction(d); });
    m_drag->OnTweenBackAction.Add(this, [this](SpriteDrag* d) { OnTweenBackAction(d); });
    m_drag->sendHoverEvent = true;
    // These names replace the drag's defaults and must match the handler names registered in
    // Describe, or the hover messages never reach this tool.
    m_drag->onHoverMethodName = "OnToolHover";
    m_drag->onHoverOutMethodName = "OnToolHoverOut";
    // An empty dragTarget means the drag's own node; it is filled in here because the next line
    // dereferences it.
    if (!m_drag->dragTarget) m_drag->dragTarget = m_drag->node();
    m_render = m_drag->dragTarget->FindBelow<eng::SpriteView>(true);
    // Read once, before any drag can swap the picture. It is what every drag end restores, so a
    // picture set on the renderer later is replaced by this one.
    if (m_render) m_default = m_render->sprite;
}

void SpriteCollisionTriggerTool::OnBeginDragAction(SpriteDrag*) {
    BeginParts();
    EnableTargets(true);
    Show(shadow, false);
    if (usedSprite && m_render) m_render->sprite = usedSprite;
    m_onBeginDrag.Invoke();
}

// Only the first collider found counts, and only when it belongs to one of the targets.
void SpriteCollisionTriggerTool::OnToolHover(const Colliders& found) {
    // With sendHoverOnce the flag holds back further hovers until OnTweenBackAction or OnDisabled
    // clears it. The end of a drag alone does not.
    if (sendHoverOnce && m_isSendedHover) return;
    if (found.empty()) return;
    Collider* first = found.front();
    // Compares nodes, not colliders, so a second collider on a target's object counts as that
    // target. The null test skips entries whose collider is gone.
    bool target = std::any_of(cols.begin(), cols.end(), [first](auto& c) { return c && c->node() == first->node(); });
    if (!target) return;
    StartHoverSound(sendHoverOnce);
    m_hoverCollider2D = first;
    m_isSendedHover = true;
    // Without sendHoverOnce this is raised for each hover message over a target, not just on
    // entry.
    m_onHover.Invoke();
}

void SpriteCollisionTriggerTool::OnToolHoverOut() {
    StopHoverSound();
    m_hoverCollider2D = nullptr;
}

// Takes no use of its argument, as OnDisabled passes null. The shadow stays hidden here and
// returns in OnTweenBackAction.
void SpriteCollisionTriggerTool::OnEndDragAction(SpriteDrag*) {
    EndParts();
    EnableTargets(false);
    OnToolHoverOut();
    // m_render and m_default are set together in OnFirstFrame, so a disable before that restores
    // nothing.
    if (m_render) m_render->sprite = m_default;
    m_hoverCollider2D = nullptr;
    m_onEndDrag.Invoke();
}

void SpriteCollisionTriggerTool::OnTweenBackAction(SpriteDrag*) {
    Show(draggingTips, false);
    Show(shadow, true);
    m_isSendedHover = false;
}

// A tool disabled in the middle of a drag must not leave its sound, picture or targets in the
// dragging state. The end event is raised on every disable, whether or not a drag was running.
void SpriteCollisionTriggerTool::OnDisabled() {
    m_isSendedHover = false;
    OnEndDragAction(nullptr);
}

// ---- SpriteDragCollistionTool

void SpriteDragCollistionTool::Describe(eng::Type<SpriteDragCollistionTool>& type) {
    type.Field("sendHoverEvtOnce", &SpriteDragCollistionTool::sendHoverEvtOnce)
        .Field("dragHideTip", &SpriteDragCollistionTool::dragHideTip)
        .Field("draggingTips", &SpriteDragCollistionTool::draggingTips)
        .Field("colliders", &SpriteDragCollistionTool::colliders)
        .Field("onHoverCollisionsEvt", &SpriteDragCollistionTool::m_onHoverCollisions)
        .Handler("OnToolHover", &SpriteDragCollistionTool::OnToolHoverObject)
        .Handler("OnToolHover", &SpriteDragCollistionTool::OnToolHover);
}

void SpriteDragCollistionTool::OnFirstFrame() {
    m_drager = Get<SpriteDrag>();
    if (m_drager) {
        m_drager->sendHoverEvent = true;
        m_drager->onHoverMethodName = "OnToolHover";
        m_drager->OnBeginDragAction.Add(this, [this](SpriteDrag* d) { OnDragToolBegin(d); });
        m_drager->OnEndDragAction.Add(this, [this](SpriteDrag* d) { OnDragToolEnd(d); });
    }
    EnableAll(colliders, false);
    // From here on the drag and hover code reads only these copies. Changing the public lists
    // after the first frame has no effect on it.
    _draggingTips = draggingTips;
    _colliders = colliders;
}

void SpriteDragCollistionTool::Show(bool dragging) {
    // The qualifier is needed: inside the class, plain Show names this member and hides the helper
    // that takes a node.
    for (auto& tip : _draggingTips) gameplay::Show(tip, dragging);
    EnableAll(_colliders, dragging);
}

void SpriteDragCollistionTool::OnDragToolBegin(SpriteDrag*) {
    Show(true);
    gameplay::Show(dragHideTip, false);
}

void SpriteDragCollistionTool::OnDragToolEnd(SpriteDrag*) { Show(false); }

void SpriteDragCollistionTool::OnToolHover(const Colliders& found) {
    if ((sendHoverEvtOnce && m_sendCount > 0) || _colliders.empty()) return;
    // Unlike the trigger tool, this looks through the whole list and wants the exact collider. The
    // first match wins and ends the search, so one message raises at most one event: with A, B, C
    // found and B, C as targets, B becomes current and C is passed over.
    for (Collider* c : found) {
        bool target = std::any_of(_colliders.begin(), _colliders.end(), [c](auto& t) { return t.get() == c; });
        if (!target) continue;
        m_currentCollider = c;
        ++m_sendCount;
        m_onHoverCollisions.Invoke();
        return;
    }
}

// ---- SpriteDragHoverListener

void SpriteDragHoverListener::HoveCallBack::Describe(eng::Struct<HoveCallBack>& s) {
    s.Field("OnHoverInEvent", &HoveCallBack::OnHoverInEvent)
        .Field("OnHoverOutEvent", &HoveCallBack::OnHoverOutEvent)
        .Field("OnPickEvent", &HoveCallBack::OnPickEvent)
        .Field("OnDropEvent", &HoveCallBack::OnDropEvent)
        .Field("OnHoverEnterEvent", &HoveCallBack::OnHoverEnterEvent)
        .Field("OnHoverExitEvent", &HoveCallBack::OnHoverExitEvent)
        .Field("OnDropInEvent", &HoveCallBack::OnDropInEvent)
        .Field("OnDropOutEvent", &HoveCallBack::OnDropOutEvent);
}

void SpriteDragHoverListener::Describe(eng::Type<SpriteDragHoverListener>& type) {
    // The handler names equal the drag's default message names, so nothing has to be renamed. This
    // component does not switch sendHoverEvent on, so hovers arrive only if the drag is set up to
    // send them.
    type.Field("callBack", &SpriteDragHoverListener::callBack)
        .Field("specifiedTargets", &SpriteDragHoverListener::specifiedTargets)
        .Field("specifiedTargetIndicators", &SpriteDragHoverListener::specifiedTargetIndicators)
        .Handler("OnHover", &SpriteDragHoverListener::OnObject)
        .Handler("OnHover", &SpriteDragHoverListener::OnHover)
        .Handler("OnHoverOut", &SpriteDragHoverListener::OnHoverOut)
        .Handler("OnDrop", &SpriteDragHoverListener::OnObject)
        .Handler("OnDrop", &SpriteDragHoverListener::OnDrop)
        .Handler("BackPosition", &SpriteDragHoverListener::BackPosition)
        .Handler("SetIndicatorVisiable", &SpriteDragHoverListener::SetIndicatorVisiable);
}

void SpriteDragHoverListener::OnWake() {
    dragger = Get<SpriteDrag>();
    // Targets and indicators are paired by index, and only when the lists are equally long: three
    // targets with two indicators give no pairs at all, though all three still count as targets.
    if (specifiedTargets.size() == specifiedTargetIndicators.size())
        for (size_t i = 0; i < specifiedTargets.size(); ++i)
            _specifiedTargetsIndicator.emplace_back(specifiedTargets[i], specifiedTargetIndicators[i]);
    totalSpecifiedTargetCount += static_cast<int>(specifiedTargets.size());
}

void SpriteDragHoverListener::OnFirstFrame() {
    if (dragger) dragger->OnBeginDragAction.Add(this, [this](SpriteDrag* d) { OnPick(d); });
}

Node* SpriteDragHoverListener::IndicatorOf(const Collider* collider) const {
    for (auto& [c, indicator] : _specifiedTargetsIndicator)
        if (c.get() == collider) return indicator.get();
    return nullptr;
}

bool SpriteDragHoverListener::IsSpecifiedTarget(const Collider* collider) const {
    // The null test comes first because an entry whose collider is gone holds null too and would
    // match a null argument.
    return collider && std::any_of(specifiedTargets.begin(), specifiedTargets.end(),
                                   [collider](auto& t) { return t.get() == collider; });
}

// The order of the found list decides between several targets, not the order of specifiedTargets.
Collider* SpriteDragHoverListener::FirstTarget(const Colliders& found) const {
    for (Collider* c : found)
        if (IsSpecifiedTarget(c)) return c;
    return nullptr;
}

void SpriteDragHoverListener::OnPick(SpriteDrag*) {
    eng::Ref<SpriteDragHoverListener> self(this);
    callBack.OnPickEvent.Invoke(node());
    // A pick listener may destroy this object, so the indicators are touched only if it still
    // exists.
    if (self) SetIndicatorVisiable(true);
}

// The first message over a target raises the enter event and repeats over the same one raise the
// hover-in event. Messages over A, A, B give enter A, in A, enter B.
void SpriteDragHoverListener::OnHover(const Colliders& found) {
    Collider* target = FirstTarget(found);
    if (!target) return;
    if (target == _hoveringCollider.get()) {
        callBack.OnHoverInEvent.Invoke(node(), target->node());
        return;
    }
    _hoveringCollider = target;
    callBack.OnHoverEnterEvent.Invoke(node(), target->node());
}

// Leaving a target raises the exit event once; further hover-outs, with no target remembered,
// raise the plain out event.
void SpriteDragHoverListener::OnHoverOut() {
    if (!_hoveringCollider) {
        callBack.OnHoverOutEvent.Invoke(node());
        return;
    }
    Node* left = _hoveringCollider->node();
    // Cleared before the event, so a listener already sees no hovered target and may destroy this
    // component.
    _hoveringCollider = nullptr;
    callBack.OnHoverExitEvent.Invoke(node(), left);
}

// The drop event comes first for every drop, then the indicators go, then the result follows. Only
// an empty list counts as dropped outside: colliders that are not targets raise neither the in nor
// the out event.
void SpriteDragHoverListener::OnDrop(const Colliders& found) {
    _isInTargetArea = false;
    _hoveringCollider = nullptr;
    eng::Ref<SpriteDragHoverListener> self(this);
    callBack.OnDropEvent.Invoke(node());
    if (!self) return;
    SetIndicatorVisiable(false);
    if (Collider* target = FirstTarget(found)) callBack.OnDropInEvent.Invoke(node(), target->node());
    if (self && found.empty()) callBack.OnDropOutEvent.Invoke(node());
}

void SpriteDragHoverListener::AddSpecifiedTarget(Collider* collider, Node* indicator) {
    if (!collider) return;
    specifiedTargets.emplace_back(collider);
    ++totalSpecifiedTargetCount;
    // A target without an indicator is not mapped; it is still a full target, and IndicatorOf
    // returns null for it.
    if (indicator) _specifiedTargetsIndicator.emplace_back(collider, indicator);
}

// The total is a running count and is not lowered here; targetCount gives the number of entries
// left. All entries equal to the collider are erased, duplicates included.
void SpriteDragHoverListener::RemoveSpecifiedTarget(Collider* collider, bool destroy) {
    if (!collider) return;
    std::erase_if(specifiedTargets, [collider](auto& t) { return t.get() == collider; });
    ++removedSpecifiedTargetCount;
    std::erase_if(_specifiedTargetsIndicator, [collider](auto& pair) { return pair.first.get() == collider; });
    // Destroys the whole object, not just its collider, and comes last because both lists are
    // searched by that collider.
    if (destroy) eng::Destroy(collider->node());
}

void SpriteDragHoverListener::RemoveSpecifiedTarget(Node* target, bool destroy) {
    if (target) RemoveSpecifiedTarget(target->Get<Collider>(), destroy);
}

void SpriteDragHoverListener::SetIndicatorVisiable(bool visible) {
    for (auto& [c, indicator] : _specifiedTargetsIndicator) Show(indicator, visible);
}

void SpriteDragHoverListener::HideTargetIndicator(Collider* collider) {
    if (Node* indicator = IndicatorOf(collider)) indicator->Activate(false);
}

void SpriteDragHoverListener::HideTargetIndicator(Node* target) {
    if (target) HideTargetIndicator(target->Get<Collider>());
}

void SpriteDragHoverListener::BackPosition() {
    if (dragger) dragger->EndDragAndBackPosition();
}

// ---- SpriteDragTool

void SpriteDragTool::Describe(eng::Type<SpriteDragTool>& type) {
    type.Base<SpriteToolParts>()
        .Field("usedSprite", &SpriteDragTool::usedSprite)
        .Field("onDragMove", &SpriteDragTool::m_onDragMove)
        .Field("dragZone", &SpriteDragTool::dragZone)
        .Field("moveDistance", &SpriteDragTool::moveDistance);
}

void SpriteDragTool::OnFirstFrame() {
    m_drag = Get<SpriteDrag>();
    if (!m_drag) return;
    m_drag->OnBeginDragAction.Add(this, [this](SpriteDrag* d) { OnBeginDragAction(d); });
    m_drag->OnEndDragAction.Add(this, [this](SpriteDrag* d) { OnEndDragAction(d); });
    m_drag->OnDragAction.Add(this, [this](SpriteDrag* d) { OnDragAction(d); });
}

void SpriteDragTool::OnBeginDragAction(SpriteDrag* drag) {
    Node* target = drag && drag->dragTarget ? drag->dragTarget.get() : node();
    // Looked up afresh at each begin, since dragTarget may have changed. The current picture must
    // be saved before the swap, or the end of the drag would restore usedSprite.
    m_sr = target->FindBelow<eng::SpriteView>(true);
    if (m_sr) m_defaultSprite = m_sr->sprite;
    if (usedSprite && m_sr) m_sr->sprite = usedSprite;
    BeginParts();
    // The starting point for the first distance measured in OnDragAction.
    m_dragPos = eng::vec2(target->position());
}

void SpriteDragTool::OnDragAction(SpriteDrag* drag) {
    Node* target = drag && drag->dragTarget ? drag->dragTarget.get() : node();
    eng::vec2 lo, hi;
    if (dragZone && ColliderBounds(dragZone.get(), lo, hi)) {
        eng::vec3 p = target->position();
        // Holds the node's position inside the zone's bounds and keeps its depth. With bounds from
        // -2 to 2 in x, a sprite at 2.5 is put back to 2. The picture itself may still reach past
        // the edge, as only the position is limited.
        target->SetPosition({std::clamp(p.x, lo.x, hi.x), std::clamp(p.y, lo.y, hi.y), p.z});
    }
    eng::vec2 now(target->position());
    eng::Ref<SpriteDragTool> self(this);
    // The distance is measured from the previous drag step and after the clamp, so pushing against
    // the zone's edge is no movement. Small steps do not add up: at the default 0.02, a step of
    // 0.03 raises the event, but a row of 0.01 steps raises none.
    if (glm::length(now - m_dragPos) > moveDistance) m_onDragMove.Invoke();
    if (self) m_dragPos = now;
}

void SpriteDragTool::OnEndDragAction(SpriteDrag*) {
    // m_sr is empty until the first drag begins, so a disable before that leaves the picture
    // alone.
    if (usedSprite && m_sr) m_sr->sprite = m_defaultSprite;
    EndParts();
}

void SpriteDragTool::OnDisabled() { OnEndDragAction(nullptr); }

}  // namespace gameplay
