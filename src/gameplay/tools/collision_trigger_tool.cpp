/*
 * Keeps a tool's target colliders enabled only during a drag and turns the drag's hover messages
 * into events about one target. OnToolHover stores the target in m_currentCollider before it
 * raises the event, so a handler can at once call RemoveCurrentCollider or its temporary twin.
 * Both end in TakeOut, which shortens the live list m_colliders and lowers targetColliderCount;
 * the caller's callback runs when that count reaches zero. ResetTempRemoveTarget brings back the
 * targets that were only set aside. A separate component here clamps a dragged element to the
 * bounds of a zone.
 */
#include "gameplay/tools/collision_trigger_tool.h"

#include <algorithm>

namespace gameplay {

using eng::Collider;
using eng::Node;

void CollisionTriggerTool::Describe(eng::Type<CollisionTriggerTool>& type) {
    type.Base<BaseTool>()
        .Field("sendHoverEvtOnce", &CollisionTriggerTool::sendHoverEvtOnce)
        .Field("colliders", &CollisionTriggerTool::colliders)
        .Field("collidersContainer", &CollisionTriggerTool::collidersContainer)
        .Field("dragingParticle", &CollisionTriggerTool::dragingParticle)
        .Field("hoverParticle", &CollisionTriggerTool::hoverParticle)
        .Field("onHoverCollisionsEvt", &CollisionTriggerTool::m_onHoverCollisions)
        .Field("onHoverOutCollisionsEvt", &CollisionTriggerTool::m_onHoverOutCollisions)
        .Handler("OnToolHover", &CollisionTriggerTool::OnToolHover)
        .Handler("OnToolHoverOut", &CollisionTriggerTool::OnToolHoverOut)
        .Handler("ResetTempRemoveTarget", &CollisionTriggerTool::ResetTempRemoveTarget)
        .Handler("ClearAllTargets", &CollisionTriggerTool::ClearAllTargets);
}

void CollisionTriggerTool::OnFirstFrame() {
    // Goes first because it finds m_drag, which the next lines set up.
    BaseTool::OnFirstFrame();
    if (m_drag) {
        m_drag->sendHoverEvent = true;
        // The drag calls its hover methods by name, so these two strings must match the handlers
        // registered in Describe.
        m_drag->onHoverMethodName = "OnToolHover";
        m_drag->onHoverOutMethodName = "OnToolHoverOut";
    }
    // A container takes the place of a list set by hand: that list is cleared before the colliders
    // below the container are gathered.
    if (collidersContainer) {
        colliders.clear();
        for (Collider* c : collidersContainer->FindAllBelow<Collider>(false)) colliders.emplace_back(c);
    }
    if (!colliders.empty()) {
        m_colliders.clear();
        for (auto& c : colliders)
            if (c) {
                c->SetEnabled(false);
                m_colliders.push_back(c);
            }
        targetColliderCount = totalColliderCount = static_cast<int>(colliders.size());
    } else if (!m_colliders.empty()) {
        colliders = m_colliders;
    }
}

// The null test is needed: a destroyed target leaves an empty entry in the list, and a null
// argument would match it.
bool CollisionTriggerTool::IsLive(const Collider* c) const {
    return c && std::any_of(m_colliders.begin(), m_colliders.end(), [c](auto& each) { return each.get() == c; });
}

void CollisionTriggerTool::EnableTargets(bool on) {
    for (auto& c : m_colliders)
        if (c) c->SetEnabled(on);
}

// The targets are enabled after the base has raised its events, so a target that a handler adds or
// removes there is already taken into account. Resetting m_sendCount allows sendHoverEvtOnce one
// event in this drag.
void CollisionTriggerTool::OnDragToolBegin(KGUIDrag* drag, PointerData* data) {
    eng::Ref<CollisionTriggerTool> self(this);
    BaseTool::OnDragToolBegin(drag, data);
    if (!self) return;
    EnableTargets(true);
    if (dragingParticle) dragingParticle->Play();
    m_sendCount = 0;
}

// The base raises onToolEnd first, while the targets are still enabled and m_currentCollider can
// still be read.
void CollisionTriggerTool::OnDragToolEnd(KGUIDrag* drag, PointerData* data) {
    eng::Ref<CollisionTriggerTool> self(this);
    BaseTool::OnDragToolEnd(drag, data);
    if (!self) return;
    EnableTargets(false);
    if (dragingParticle) dragingParticle->Stop();
    if (hoverParticle && hoverParticle->isPlaying()) hoverParticle->Stop();
}

void CollisionTriggerTool::OnToolHover(const Colliders& found) {
    if (sendHoverEvtOnce && m_sendCount > 0) return;
    if (m_colliders.empty()) return;
    // A target taken out of the list may still be found under the tool, so the first live one is
    // chosen, in the order of the drag's list: with live targets A and B, a list of C, B, A gives
    // B.
    auto it = std::find_if(found.begin(), found.end(), [this](Collider* c) { return IsLive(c); });
    if (it == found.end()) return;
    m_currentCollider = *it;
    if (hoverParticle && !hoverParticle->isPlaying()) hoverParticle->Play();
    ++m_sendCount;
    // Last on purpose: a handler may destroy the tool, and no member is touched after this.
    m_onHoverCollisions.Invoke();
}

// m_currentCollider is left as it is, so after the tool has moved away it still names the last
// target hovered.
void CollisionTriggerTool::OnToolHoverOut() {
    eng::Ref<CollisionTriggerTool> self(this);
    m_onHoverOutCollisions.Invoke();
    if (self && hoverParticle) hoverParticle->Stop();
}

void CollisionTriggerTool::ResetStatus() {
    if (!keepStatus) EnableTargets(false);
    m_sendCount = 0;
}

// Both counts rise together: 2 targets left of 3 become 3 of 4. The marker is copied to
// draggingTips as well, because the base shows the tips only when that list is not empty.
void CollisionTriggerTool::AddCollider(Collider* collider, Node* indicator) {
    m_colliders.emplace_back(collider);
    colliders = m_colliders;
    ++totalColliderCount;
    ++targetColliderCount;
    if (indicator) {
        m_draggingTips.emplace_back(indicator);
        draggingTips = m_draggingTips;
    }
}

// Expects a collider that is not null; its callers check. The marker goes to keptMarkers only if
// it was among the hints, so a later reset does not turn an unrelated "Arrow" child into one.
void CollisionTriggerTool::TakeOut(Collider* collider, std::vector<eng::Ref<Node>>* keptMarkers) {
    std::erase_if(m_colliders, [collider](auto& c) { return c.get() == collider; });
    --targetColliderCount;
    Node* arrow = collider->node()->Find("Arrow");
    if (!arrow) return;
    auto before = m_draggingTips.size();
    std::erase_if(m_draggingTips, [arrow](auto& tip) { return tip.get() == arrow; });
    if (keptMarkers && m_draggingTips.size() != before) keptMarkers->emplace_back(arrow);
}

void CollisionTriggerTool::RemoveCurrentCollider(Done callBack, bool destroy) {
    if (!m_currentCollider) return;
    eng::Ref<Collider> current = m_currentCollider;
    // Cleared before the removal, so a second call without a new hover does not count the same
    // target out twice.
    m_currentCollider = nullptr;
    RemoveTargetCollider(current.get(), std::move(callBack), destroy);
}

// TakeOut has to come before Destroy because it looks for the marker on the target's object. With
// three targets the count goes 2, 1, 0, and the callback runs at the third removal only.
void CollisionTriggerTool::RemoveTargetCollider(Collider* collider, Done callBack, bool destroy) {
    if (!collider) return;
    TakeOut(collider, nullptr);
    if (destroy) eng::Destroy(collider->node());
    if (callBack && targetColliderCount == 0) callBack();
}

void CollisionTriggerTool::TempRemoveCurrentCollider(Done callBack) {
    if (!m_currentCollider) return;
    eng::Ref<Collider> current = m_currentCollider;
    m_currentCollider = nullptr;
    TempRemoveTargetCollider(current.get(), std::move(callBack));
}

// A target set aside counts as gone, so the callback also runs when the last ones are only out for
// the moment.
void CollisionTriggerTool::TempRemoveTargetCollider(Collider* collider, Done callBack) {
    if (!collider) return;
    m_TempRemoveColliders.emplace_back(collider);
    TakeOut(collider, &m_TempRemoveDragTips);
    if (callBack && targetColliderCount == 0) callBack();
}

// Targets return at the end of the list, which does no harm because IsLive only searches it. They
// are not enabled here; the next pick-up does that. Clearing the two stores keeps a second call
// from adding them twice.
void CollisionTriggerTool::ResetTempRemoveTarget() {
    for (auto& c : m_TempRemoveColliders)
        if (c) m_colliders.push_back(c);
    for (auto& tip : m_TempRemoveDragTips)
        if (tip) m_draggingTips.push_back(tip);
    m_TempRemoveColliders.clear();
    m_TempRemoveDragTips.clear();
    targetColliderCount = totalColliderCount;
}

// Only the references are dropped; the objects stay in the scene and no callback is run.
void CollisionTriggerTool::ClearAllTargets() {
    colliders.clear();
    targetColliderCount = totalColliderCount = 0;
    m_colliders.clear();
    m_draggingTips.clear();
}

void KGUIDragTool::Describe(eng::Type<KGUIDragTool>& type) {
    type.Field("Dragzone", &KGUIDragTool::Dragzone).Field("boundpos", &KGUIDragTool::boundpos);
}

void KGUIDragTool::OnFirstFrame() {
    if (Dragzone) Dragzone->SetEnabled(false);
    ug = Get<KGUIDrag>();
    cl = Get<CollisionTriggerTool>();
    if (!ug) return;
    // The hold begins with the first move of the dragged element, not with the press, and lasts
    // until the drag ends.
    ug->OnDragTargetMoveAction.Add(this, [this](KGUIDrag*) {
        isdragging = true;
        if (Dragzone) Dragzone->SetEnabled(true);
    });
    ug->OnEndDragAction.Add(this, [this](KGUIDrag*, eng::ui::PointerData*) {
        isdragging = false;
        if (Dragzone) Dragzone->SetEnabled(false);
    });
}

void KGUIDragTool::OnLateFrame() {
    if (!isdragging || !Dragzone || !ug || !ug->dragTarget) return;
    eng::vec2 lo, hi;
    if (!ColliderBounds(Dragzone.get(), lo, hi)) return;
    // The dragged element is what stays inside: where it is the tool's own object, as it is as a
    // rule, that object; moving the object when only a child of it is dragged would pull the
    // tool out of its bar.
    Node* target = ug->dragTarget.get();
    eng::vec3 at = target->position();
    if (at.x >= lo.x && at.x <= hi.x && at.y >= lo.y && at.y <= hi.y) return;
    // It is the element's position that is held, not its edges, so a large picture may still reach
    // out of the zone. With bounds (0, 0) to (10, 5), a position of (12, 3, 1) becomes (10, 3, 1);
    // z is kept.
    target->SetPosition({std::clamp(at.x, lo.x, hi.x), std::clamp(at.y, lo.y, hi.y), at.z});
}

}  // namespace gameplay
