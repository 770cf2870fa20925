/*
 * Drags a UI node with the pointer. A press or drag begin leads to BeginDrag, which notes the
 * node's pose and moves it to the dragging parent; DragStep then only sets a target point, and
 * OnFrame eases the node towards it. EndDrag reports the drop and either puts the node back under
 * its parent or hands over to BackPosition, whose effects finish in BackOver. m_isDown marks an
 * accepted drag, m_isDragging one that has a target point, and m_isBacking blocks new drags during
 * the return. Event listeners may destroy the component, hence the Ref to itself that is tested
 * after events.
 */
#include "gameplay/drag/ui_drag.h"

#include <cmath>

#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/scene/world.h"
#include "engine/tween/node_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/tweens.h"

namespace gameplay {

using eng::Node;
using eng::vec2;
using eng::vec3;
namespace tween = eng::tween;

void KGUIDrag::Describe(eng::Type<KGUIDrag>& type) {
    // The cast on the BackPosition handler picks the overload without arguments, as the bare name
    // is ambiguous.
    type.Field("dragTarget", &KGUIDrag::dragTarget)
        .Field("rayCastCamera", &KGUIDrag::rayCastCamera)
        .Field("rayCastMask", &KGUIDrag::rayCastMask)
        .Field("raycastDepth", &KGUIDrag::raycastDepth)
        .Field("isDragOriginPoint", &KGUIDrag::isDragOriginPoint)
        .Field("dragOffset", &KGUIDrag::dragOffset)
        .Field("dragOffsetZ", &KGUIDrag::dragOffsetZ)
        .Field("dragChangeScale", &KGUIDrag::dragChangeScale)
        .Field("dragChangeRotate", &KGUIDrag::dragChangeRotate)
        .Field("dragingParentNode", &KGUIDrag::dragingParentNode)
        .Field("dragingParent", &KGUIDrag::dragingParent)
        .Field("dragOnPointerDown", &KGUIDrag::dragOnPointerDown)
        .Field("triggerPos", &KGUIDrag::triggerPos)
        .Field("triggerType", &KGUIDrag::triggerType)
        .Field("triggerRadius", &KGUIDrag::triggerRadius)
        .Field("triggerRange", &KGUIDrag::triggerRange)
        .Field("sendHoverEvent", &KGUIDrag::sendHoverEvent)
        .Field("onHoverMethodName", &KGUIDrag::onHoverMethodName)
        .Field("onHoverOutMethodName", &KGUIDrag::onHoverOutMethodName)
        .Field("onDropMethodName", &KGUIDrag::onDropMethodName)
        .Field("releaseAutoBack", &KGUIDrag::releaseAutoBack)
        .Field("backEffect", &KGUIDrag::backEffect)
        .Field("backDuring", &KGUIDrag::backDuring)
        .Field("tweenEase", &KGUIDrag::tweenEase)
        .Field("canDrag", &KGUIDrag::m_canDrag)
        .Handler("BackPosition", static_cast<void (KGUIDrag::*)()>(&KGUIDrag::BackPosition))
        .Handler("SetDefaultPosition", &KGUIDrag::SetDefaultPosition)
        .Handler("SetDefaultRotation", &KGUIDrag::SetDefaultRotation)
        .Handler("SetDefaultScale", &KGUIDrag::SetDefaultScale)
        .Handler("SetDefaultIndex", &KGUIDrag::SetDefaultIndex);
}

void KGUIDrag::SetUp() {
    // Runs once, from whichever comes first: the first frame, a press, a drag begin or a call to
    // BackPosition. The default pose has to be noted before a drag can change it.
    if (setUp_) return;
    setUp_ = true;
    if (!dragTarget) dragTarget = node();
    Node* t = dragTarget.get();
    m_defaultScale = t->localScale();
    m_defaultRotation = t->localAngles();
    m_defaultPosition = t->localPosition();
    m_defaultIndex = t->siblingIndex();
    defaultParent_ = t->parent();
    if (!triggerPos) triggerPos = t;
    if (!rayCastCamera) rayCastCamera = eng::Camera::MainOf(world());
    // The name is used only when no node is set. If nothing has that name yet, DragStep looks
    // again during the drag.
    if (!dragingParentNode && !dragingParent.empty())
        if (Node* p = world().Find(dragingParent)) dragingParentNode = p;
}

void KGUIDrag::OnFirstFrame() { SetUp(); }

void KGUIDrag::OnEnabled() { m_isDown = m_isDragging = false; }
void KGUIDrag::OnDisabled() { m_isDown = m_isDragging = false; }

// Refusing stops a running drag on the spot: OnFrame and EndDrag then return early, so neither a
// drop nor an end is reported.
void KGUIDrag::SetCanDrag(bool value) {
    m_canDrag = value;
    if (!value) m_isDown = m_isDragging = false;
}

// The vector from the trigger to the target; adding it to a point gives the target position that
// puts the trigger there. With the target at x 5 and the trigger at 7 it is -2, so the trigger
// reaches 10 when the target is at 8.
vec3 KGUIDrag::orginToTriggerOffset() const {
    if (!dragTarget || !triggerPos) return vec3(0);
    return dragTarget->position() - triggerPos->position();
}

vec3 KGUIDrag::WorldPointOf(vec2 screen, float z) const {
    const eng::ScreenMap& view = eng::Input::Of(world()).screen();
    // The camera counts y from the opposite edge to the pointer, so y is flipped: at a height of
    // 1000, a pointer y of 200 becomes 800. The caller supplies z so that the node keeps its
    // depth.
    vec2 p = rayCastCamera ? vec2(rayCastCamera->ScreenToWorld({screen.x, view.size.y - screen.y}))
                           : view.ScreenToWorld(screen);
    return vec3(p, z);
}

void KGUIDrag::OnPress(PointerData& data) {
    if (m_isBacking || !dragOnPointerDown) return;
    SetUp();
    if (DragValidCheckEvent.isSet() && !DragValidCheckEvent.Ask(&data)) {
        // Remembered so that a drag begin later in the same press is refused too. An accepted
        // press is checked a second time in BeginDrag.
        m_dragValid = false;
        return;
    }
    m_dragValid = true;
    eng::Ref<KGUIDrag> self(this);
    BeginDrag(&data);
    // DragStep takes a new target point only from data marked as dragging, so without this the
    // node would not follow until the pointer moved.
    data.dragging = true;
    if (self) DragStep(data);
}

void KGUIDrag::OnDragBegin(PointerData& data) {
    SetUp();
    BeginDrag(&data);
}

void KGUIDrag::BeginDrag(PointerData* data) {
    if (m_isBacking) return;
    // Without dragging on press, no press has given a verdict and the last EndDrag cleared the
    // flag, so it is opened here.
    if (!dragOnPointerDown) m_dragValid = true;
    // The m_isDown test makes the drag begin that follows an accepted press do nothing. Otherwise
    // the raised, re-parented pose would be stored as the one to return to.
    if (!enabled() || m_isDown || !m_canDrag || !m_dragValid) return;
    if (DragValidCheckEvent.isSet() && !DragValidCheckEvent.Ask(data)) {
        m_dragValid = true;  // a later begin of the same press asks again
        return;
    }
    eng::Ref<KGUIDrag> self(this);
    OnPrevBeginDragAction.Invoke(this, data);
    if (!self || !dragTarget) return;
    m_dragMoveDamp = 0.3f;
    m_isDown = true;
    Node* t = dragTarget.get();
    // A tween still running on the node would pull against the drag.
    tween::StopAll(t);
    m_cachePosition = t->localPosition();
    m_cacheScale = t->localScale();
    m_cacheRotation = t->localAngles();
    m_cacheIndex = t->siblingIndex();
    hasCache_ = true;
    // Zero switches the effect off; it does not shrink the node to nothing.
    if (dragChangeScale != 0) tween::Scale(t, m_cacheScale * dragChangeScale, 0.4f);
    if (dragChangeRotate != 0) tween::LocalRotate(t, m_cacheRotation + vec3(0, 0, dragChangeRotate), 0.4f);
    // Applied before the touch point is worked out at the same depth, so the grab offset below has
    // no z part. EndDrag takes the same amount off again.
    t->SetPosition(t->position() + vec3(0, 0, dragOffsetZ));
    vec3 touch = WorldPointOf(data ? data->position : eng::Input::Of(world()).pointerPosition(), t->position().z);
    // Keeps the grabbed spot under the finger. A node at x 3 touched at 2.5 gives 0.5, so a finger
    // at 4 later asks for 4.5.
    m_touchDownTargetOffset = t->position() - touch;
    // Must be read before the node moves to the dragging parent, as this is where it returns.
    m_parent = t->parent();
    t->SetParent(dragingParentNode.get(), true);
    OnBeginDragAction.Invoke(this, data);
}

void KGUIDrag::OnDragMove(PointerData& data) { DragStep(data); }

void KGUIDrag::DragStep(PointerData& data) {
    if (!enabled() || !m_canDrag || !m_isDown || !dragTarget) return;
    Node* t = dragTarget.get();
    if (dragingParentNode) {
        // Puts the node back if something moved it to another parent during the drag.
        if (t->parent() != dragingParentNode.get()) t->SetParent(dragingParentNode.get(), true);
    } else if (!dragingParent.empty() && (!t->parent() || t->parent()->name() != dragingParent)) {
        if (Node* p = world().Find(dragingParent)) t->SetParent(p, true);
    }
    if (data.dragging) {
        m_isDragging = true;
        m_worldPos = WorldPointOf(data.position, t->position().z);
        if (!isDragOriginPoint) m_worldPos += m_touchDownTargetOffset;
        // dragOffset is given in hundredths of a world unit: 50 shifts the target by 0.5.
        m_worldPos += vec3(dragOffset * 0.01f, 0);
    }
    eng::Ref<KGUIDrag> self(this);
    if (sendHoverEvent) Report(onHoverMethodName, onHoverOutMethodName);
    if (self) OnDragAction.Invoke(this, &data);
}

// Every collider under the trigger hears the hover (or the drop) with what is dragged; the
// drag's own object then hears it with all of them. Over nothing, a hover is a hover-out and a
// drop says nothing.
void KGUIDrag::Report(const std::string& method, const std::string& whenNone) {
    Node* trigger = triggerPos ? triggerPos.get() : dragTarget.get();
    Colliders found =
        QueryTrigger(trigger, triggerType, triggerRadius, triggerRange, rayCastMask, -raycastDepth, raycastDepth);
    if (found.empty()) {
        // EndDrag passes an empty name, which is how a drop over nothing stays silent.
        if (!whenNone.empty()) node()->Message(whenNone, {}, eng::Receiver::Optional);
        return;
    }
    eng::Ref<Node> self(node());
    eng::Value dragged(dragTarget.get());
    for (eng::Collider* c : found) {
        eng::Ref<eng::Collider> each(c);
        if (each && each->node() != node()) each->node()->Message(method, dragged, eng::Receiver::Optional);
    }
    // Comes after the colliders have been told, and only if none of their handlers destroyed this
    // object.
    if (self) node()->Message(method, eng::Value::Boxed(found), eng::Receiver::Optional);
}

void KGUIDrag::OnFrame() {
    if (!enabled() || !m_canDrag || !m_isDragging || !dragTarget) return;
    // The follow starts at 0.3 and tightens by 0.01 a frame, reaching 1 after about 70 frames,
    // when the node sits right on the target point. It counts frames, not time.
    if (m_dragMoveDamp < 1) m_dragMoveDamp = std::min(1.0f, m_dragMoveDamp + 0.01f);
    Node* t = dragTarget.get();
    // On the first frame the factor is already 0.31, so a node 10 units away moves 3.1.
    vec3 now = t->position() + (m_worldPos - t->position()) * m_dragMoveDamp;
    t->SetPosition(now);
    // Tests how far the node still is from the target point, not how far it moved, so the event
    // stops once it has caught up. Depth is left out.
    if (std::abs(now.x - m_worldPos.x) > 0.001f || std::abs(now.y - m_worldPos.y) > 0.001f)
        OnDragTargetMoveAction.Invoke(this);
}

// Release and drag end may both arrive for one drag. The first to reach EndDrag clears m_isDown
// and the second does nothing.
void KGUIDrag::OnRelease(PointerData& data) { EndDrag(&data); }
void KGUIDrag::OnDragEnd(PointerData& data) { EndDrag(&data); }

void KGUIDrag::OnFocusChanged(bool focused) {
    // The release may never arrive once focus is lost, so the drag ends here. Listeners to the end
    // event must therefore accept null pointer data.
    if (!focused && m_canDrag && m_isDragging) EndDrag(nullptr);
}

void KGUIDrag::EndDrag(PointerData* data) {
    if (!enabled() || !m_canDrag || !m_isDown || !dragTarget) return;
    // Cleared before any event, so a handler that ends the drag again finds nothing to end.
    m_isDown = m_isDragging = m_dragValid = false;
    Node* t = dragTarget.get();
    tween::StopAll(t);
    if (dragChangeScale != 0) tween::Scale(t, m_cacheScale, 0.25f);
    if (dragChangeRotate != 0) tween::LocalRotate(t, m_cacheRotation, 0.25f);
    eng::Ref<KGUIDrag> self(this);
    // The drop is reported while the node is still under the dragging parent and before the end
    // event.
    if (sendHoverEvent) Report(onDropMethodName, "");
    if (!self || !dragTarget) return;
    if (releaseAutoBack) {
        m_isBacking = true;
        // BackPosition raises the end event itself, with null data, and deals with the parent, so
        // the steps below must not run as well.
        BackPosition(backEffect, backDuring);
        return;
    }
    t = dragTarget.get();
    t->SetPosition(t->position() - vec3(0, 0, dragOffsetZ));
    if (m_parent) {
        t->SetParent(m_parent.get(), true);
        // The index counts among the parent's children, so it can only be set after the parent.
        t->SetSiblingIndex(m_cacheIndex);
    }
    OnEndDragAction.Invoke(this, data);
}

void KGUIDrag::BackPosition() { BackPosition(backEffect, backDuring); }

void KGUIDrag::BackPosition(DragBackEffect effect, float duration) {
    SetUp();
    // Before any drag, "back" is the pose of the first frame.
    if (!hasCache_) {
        m_cachePosition = m_defaultPosition;
        m_cacheScale = m_defaultScale;
        m_cacheRotation = m_defaultRotation;
        m_cacheIndex = m_defaultIndex;
        if (!m_parent) m_parent = defaultParent_;
    }
    m_isDown = m_isDragging = false;
    m_isBacking = true;
    eng::Ref<KGUIDrag> self(this);
    OnTweenStartAction.Invoke(this);
    if (!self) return;
    // Raised on every return, including one started by a call with no drag before it.
    OnEndDragAction.Invoke(this, nullptr);
    if (!self || !dragTarget) return;

    Node* t = dragTarget.get();
    // The cached pose is local to the old parent, so the effects that bring the node home must
    // restore the parent before using it.
    auto reparent = [this, t] {
        if (m_parent) t->SetParent(m_parent.get(), true);
    };
    auto overAtPlace = [self] {
        if (!self || !self->dragTarget) return;
        self->dragTarget->SetSiblingIndex(self->m_cacheIndex);
        self->BackOver(true);
    };
    switch (effect) {
        case DragBackEffect::TweenPosition:
            reparent();
            tween::LocalRotate(t, m_cacheRotation, duration).Eased(tweenEase);
            tween::Scale(t, m_cacheScale, duration).Eased(tweenEase);
            // The three tweens last equally long, and only this one carries the callback, so the
            // return finishes once.
            tween::LocalMove(t, m_cachePosition, duration).Eased(tweenEase).Done(overAtPlace);
            break;
        case DragBackEffect::TweenScale:
            reparent();
            t->SetLocalPosition(m_cachePosition);
            // The node jumps home at zero size and then grows there, with no flight back.
            t->SetLocalScale(vec3(0));
            t->SetLocalAngles(m_cacheRotation);
            tween::Scale(t, m_cacheScale, duration).Eased(tweenEase).Done(overAtPlace);
            break;
        case DragBackEffect::ScaleDestroy:
            tween::Scale(t, vec3(0), duration).Eased(tweenEase).Done([self] {
                if (self) self->BackDestroyed();
            });
            break;
        case DragBackEffect::FadeOutDestroy: {
            auto* group = t->Add<eng::ui::UiGroup>();
            // Lets touches through to what lies behind the fading node.
            group->blocksTouches = false;
            tween::Fade(group, 0, duration).Eased(tweenEase).Done([self] {
                if (self) self->BackDestroyed();
            });
            break;
        }
        case DragBackEffect::Destroy:
            BackDestroyed();
            break;
        default:
            reparent();
            t->SetLocalPosition(m_cachePosition);
            t->SetLocalScale(m_cacheScale);
            t->SetLocalAngles(m_cacheRotation);
            t->SetSiblingIndex(m_cacheIndex);
            // Nothing is animated here, so the return is already over when BackPosition comes back
            // to its caller.
            BackOver(true);
            break;
    }
}

void KGUIDrag::BackOver(bool clearBacking) {
    eng::Ref<KGUIDrag> self(this);
    OnTweenOverAction.Invoke(this);
    if (!self) return;
    OnTweenOverActionOnce.Invoke(this);
    if (!self) return;
    // The once-only listeners go after they have run, both those added in code and the persistent
    // ones. m_isBacking is still set while listeners run, so none of them can begin a new drag.
    OnTweenOverActionOnce.RemoveAllListeners();
    OnTweenOverActionOnce.persistent.clear();
    if (clearBacking) m_isBacking = false;
}

// The target goes, and the component with it when they share an object: it stays "backing".
void KGUIDrag::BackDestroyed() {
    // Held separately because a listener in BackOver may destroy this component, and the target
    // must still go.
    eng::Ref<Node> target = dragTarget;
    BackOver(false);
    if (target) eng::Destroy(target.get());
}

// Moves the target to the pose that SetUp noted; it does not record a new default. The three
// methods below work the same way, and the position is local to whatever parent the target has
// now.
void KGUIDrag::SetDefaultPosition() {
    if (dragTarget) dragTarget->SetLocalPosition(m_defaultPosition);
}
void KGUIDrag::SetDefaultRotation() {
    if (dragTarget) dragTarget->SetLocalAngles(m_defaultRotation);
}
void KGUIDrag::SetDefaultScale() {
    if (dragTarget) dragTarget->SetLocalScale(m_defaultScale);
}
void KGUIDrag::SetDefaultIndex() {
    if (dragTarget) dragTarget->SetSiblingIndex(m_defaultIndex);
}

}  // namespace gameplay
