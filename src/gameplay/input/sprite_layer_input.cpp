/*
 * Follows one touch over the colliders of a layer mask and reports it as messages. Each frame
 * polls the pointer, drops the frame if the UI claims it or several fingers are down, then runs
 * Press, Move or Release. These share m_event, the record made by Press, filled in by Move and let
 * go by Release. Send picks the receivers from that record, so its object fields must be set
 * before each message.
 */
#include "gameplay/input/sprite_layer_input.h"

#include <glm/geometric.hpp>

#include "engine/physics/physics.h"
#include "engine/scene/world.h"
#include "gameplay/input/input_util.h"
#include "gameplay/input/pointer_poll.h"

namespace gameplay {

void SpriteLayerInputManager::Describe(eng::Type<SpriteLayerInputManager>& type) {
    type.Field("isCheckOnKGUI", &SpriteLayerInputManager::isCheckOnKGUI)
        .Field("isCheckMoveOnKGUI", &SpriteLayerInputManager::isCheckMoveOnKGUI)
        .Field("layerMask", &SpriteLayerInputManager::layerMask)
        .Field("raycastCamera", &SpriteLayerInputManager::raycastCamera)
        .Field("messageReceiver", &SpriteLayerInputManager::messageReceiver)
        .Field("clickDelta", &SpriteLayerInputManager::clickDelta)
        .Field("clickMoveValid", &SpriteLayerInputManager::clickMoveValid)
        .Field("clickNoneMoveValid", &SpriteLayerInputManager::clickNoneMoveValid);
}

void SpriteLayerInputManager::OnFirstFrame() {
    // A camera set in the scene wins; the main camera only fills an empty field.
    if (!raycastCamera) raycastCamera = eng::Camera::MainOf(world());
}

void SpriteLayerInputManager::OnFrame() {
    PointerFrame pointer = PollPointer(world());
    // A touch that began on the world may go on over the UI.
    bool free = !isCheckOnKGUI || !InputUtil::CheckMouseOnUI() || (m_isTouchDown && isCheckMoveOnKGUI);
    // The test above reads m_isTouchDown as earlier frames left it, so a new press over the UI is
    // ignored while a touch already begun goes on.
    if (!free || pointer.touchCount > 1) return;
    if (pointer.wentDown) {
        m_isTouchDown = true;
        Press();
    } else if (m_isTouchDown && pointer.wentUp) {
        m_isTouchDown = false;
        Release();
    }
    // The press frame also reports a move, after OnDown, if the pointer is held. After a release
    // the flag is already false, so no move follows OnUp.
    if (m_isTouchDown && pointer.held) Move();
}

eng::vec3 SpriteLayerInputManager::PointerPoint() const { return PointerWorldPoint(world(), raycastCamera.get()); }

eng::Collider* SpriteLayerInputManager::ColliderAt(eng::vec3 point) const {
    eng::QueryFilter filter;
    filter.mask = layerMask;
    return eng::Physics::AtPoint(eng::vec2(point), filter);
}

void SpriteLayerInputManager::Press() {
    m_touchTimeDelta = world().time().realTime;
    // The record is made even when the press hits nothing: moves are still tracked, and the empty
    // pressObject is what later allows OnClickNone.
    m_event = std::make_shared<TouchEvent>();
    m_event->pressPosition = m_event->position = PointerPoint();
    m_touchTarget = ColliderAt(m_event->position);
    if (!m_touchTarget) return;
    m_event->pressObject = m_touchTarget->node();
    Send("OnDown", m_event);
}

void SpriteLayerInputManager::Move() {
    // The local copy keeps the record alive while handlers run, even if one of them clears
    // m_event.
    auto touch = m_event;
    if (!touch) return;
    eng::vec3 point = PointerPoint();
    touch->detal = point - touch->position;
    touch->position = point;
    eng::Collider* under = ColliderAt(point);
    touch->pointerOnObject = under ? under->node() : nullptr;
    Send("OnMove", touch);
}

void SpriteLayerInputManager::Release() {
    auto touch = m_event;
    if (!touch) return;
    touch->position = PointerPoint();
    m_touchTarget = ColliderAt(touch->position);
    // With clickDelta 0.5, a release 0.3 s after the press is quick, one at exactly 0.5 s is not.
    bool quick = world().time().realTime - m_touchTimeDelta < clickDelta;
    float distance = glm::length(touch->position - touch->pressPosition);
    if (m_touchTarget) {
        touch->pointerOnObject = m_touchTarget->node();
        // A click needs press and release on the same node; sliding from one object to another
        // gives only OnUp.
        if (quick && touch->pressObject == touch->pointerOnObject.get() && distance < clickMoveValid)
            Send("OnClick", touch);
    } else {
        if (!touch->pressObject && quick && distance < clickNoneMoveValid) Send("OnClickNone", touch);
        touch->pointerOnObject = nullptr;
    }
    // OnUp comes after any click. Over empty space pointerOnObject has just been cleared, so
    // without a messageReceiver only the pressed object hears it.
    Send("OnUp", touch);
    m_event.reset();
    m_touchTarget = nullptr;
    m_touchTimeDelta = 0;
}

void SpriteLayerInputManager::Send(const std::string& message, const std::shared_ptr<TouchEvent>& touch) {
    // Receivers may destroy anything, this component too: hold what is sent to.
    eng::Value arg(touch.get());
    if (messageReceiver) {
        messageReceiver->Message(message, arg, eng::Receiver::Optional);
        return;
    }
    eng::Ref<eng::Node> on = touch->pointerOnObject, pressed = touch->pressObject;
    // Pressed on A and now over B, B is told first, then A; when both are the same node it is told
    // once. The Ref is tested again before the second call because the first handler may have
    // destroyed that node.
    bool alsoPressed = pressed && pressed != on;
    if (on) on->Message(message, arg, eng::Receiver::Optional);
    if (alsoPressed && pressed) pressed->Message(message, arg, eng::Receiver::Optional);
}

}  // namespace gameplay
