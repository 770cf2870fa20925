#pragma once
// What UI handlers hear of the pointer, and the interfaces a component derives from to hear it.
#include "engine/base/math.h"
#include "engine/scene/ref.h"

namespace eng {
class Node;
class Component;
}  // namespace eng

namespace eng::ui {

class Graphic;

// One hit under the pointer. UI graphics fill it in; world objects (colliders) may too.
struct PointerHit {
    Ref<Node> node;
    Ref<Graphic> graphic;  // none for a world object
    vec3 worldPosition{0};
    // Drawing order: higher is in front. Ties go to the later sequence.
    int sortingLayer = 0;
    int drawOrder = 0;
    uint32_t sequence = 0;
    bool isValid() const { return node.get() != nullptr; }
};

enum class PointerButton { Left, Right, Middle };

struct PointerData {
    vec2 position{0};   // bottom-left pixels
    vec2 pressedAt{0};  // where the press began
    vec2 delta{0};      // since the last event
    vec2 scrollDelta{0};
    PointerButton button = PointerButton::Left;
    // A handler of the press may set it to start the drag at once, with no threshold.
    bool dragging = false;
    bool dragAfterSlop = true;
    bool clickable = false;
    int tapCount = 0;
    Ref<Node> pointerOver;  // the node under the pointer
    Ref<Node> pressedNode;  // the node that took the press
    Ref<Node> draggedNode;  // the node that takes the drag
    PointerHit currentHit;
    PointerHit pressHit;
    // The world point under the pointer on the z = 0 plane.
    vec3 worldPosition{0};
};

// Handler interfaces. A component derives from those it answers; the pointer router calls every
// enabled one on the captured node.
struct PressHandler {
    virtual ~PressHandler() = default;
    virtual void OnPress(PointerData& data) = 0;
};
struct ReleaseHandler {
    virtual ~ReleaseHandler() = default;
    virtual void OnRelease(PointerData& data) = 0;
};
struct TapHandler {
    virtual ~TapHandler() = default;
    virtual void OnTap(PointerData& data) = 0;
};
struct PointerInHandler {
    virtual ~PointerInHandler() = default;
    virtual void OnPointerIn(PointerData& data) = 0;
};
struct PointerOutHandler {
    virtual ~PointerOutHandler() = default;
    virtual void OnPointerOut(PointerData& data) = 0;
};
struct DragPossibleHandler {
    virtual ~DragPossibleHandler() = default;
    virtual void OnDragPossible(PointerData& data) = 0;
};
struct DragBeginHandler {
    virtual ~DragBeginHandler() = default;
    virtual void OnDragBegin(PointerData& data) = 0;
};
struct DragMoveHandler {
    virtual ~DragMoveHandler() = default;
    virtual void OnDragMove(PointerData& data) = 0;
};
struct DragEndHandler {
    virtual ~DragEndHandler() = default;
    virtual void OnDragEnd(PointerData& data) = 0;
};
struct ScrollHandler {
    virtual ~ScrollHandler() = default;
    virtual void OnScroll(PointerData& data) = 0;
};

}  // namespace eng::ui
