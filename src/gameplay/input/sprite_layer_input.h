#pragma once
// Touch on world objects by layer: one pointer over the colliders of a layer mask, reported as
// the messages "OnDown", "OnMove", "OnUp", "OnClick" and "OnClickNone" with the touch's
// record, either to one receiver or to the objects pressed and pointed at. The map and the
// hidden-object panel hear their taps this way; none of the messages needs a receiver.
#include <memory>
#include <string>

#include "engine/physics/layers.h"
#include "engine/render/camera.h"
#include "engine/scene/component.h"
#include "engine/scene/type.h"

namespace eng {
class Collider;
}

namespace gameplay {

class SpriteLayerInputManager final : public eng::Component {
public:
    // One touch, from the press to the release; every message of that touch carries the same
    // record. Handlers take it as `TouchEvent*` (or keep it as a Ref, which empties after the
    // release).
    class TouchEvent final : public eng::Object {
    public:
        eng::vec3 pressPosition{0};  // world point of the press
        eng::vec3 position{0};       // current world point
        eng::vec3 detal{0};          // the last move, world units
        eng::Ref<eng::Node> pressObject;
        eng::Ref<eng::Node> pointerOnObject;
    };

    static void Describe(eng::Type<SpriteLayerInputManager>& type);

    std::shared_ptr<TouchEvent> m_event;
    bool m_isTouchDown = false;
    double m_touchTimeDelta = 0;  // real time of the press
    eng::Ref<eng::Collider> m_touchTarget;
    bool isCheckOnKGUI = true;
    bool isCheckMoveOnKGUI = true;
    eng::LayerMask layerMask = eng::LayerMask::All();
    eng::Ref<eng::Camera> raycastCamera;
    eng::Ref<eng::Node> messageReceiver;
    float clickDelta = 0.5f;
    float clickMoveValid = 10000;
    float clickNoneMoveValid = 10000;

    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void Press();
    void Move();
    void Release();
    eng::vec3 PointerPoint() const;
    eng::Collider* ColliderAt(eng::vec3 point) const;
    void Send(const std::string& message, const std::shared_ptr<TouchEvent>& touch);
};

}  // namespace gameplay
