#pragma once
// Small UI pieces that templates put on their parts: an image drawn smaller than the area it
// takes touches in, a vertical two-colour tint, an image that takes touches only inside a
// polygon, an on-screen stick, a relay of pointer events to code (the page dots use it) and a
// bar that grows with a highlight running along it.
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/type.h"
#include "engine/ui/image.h"
#include "engine/ui/mesh.h"
#include "engine/ui/pointer.h"

namespace eng {
class PolygonCollider;
}

namespace framework {

// The picture is drawn `extend` narrower and lower than the rectangle, towards the pivot, so a
// small picture still has a finger-sized touch area.
class ExtendImage : public eng::ui::Image {
public:
    static void Describe(eng::Type<ExtendImage>& type);

    eng::vec2 extend() const { return m_Extend; }
    void SetExtend(eng::vec2 value);
    void PopulateMesh(eng::ui::VertexHelper& mesh) override;
    // The sprite's own size plus the extension.
    void SetNativeSize() override;

    eng::vec2 m_Extend{0};
};

// Replaces the graphic's vertex colours by a blend from bottomColor at its lowest vertex to
// topColor at its highest.
class Gradient : public eng::ui::MeshEffect {
public:
    static void Describe(eng::Type<Gradient>& type);
    void ModifyMesh(eng::ui::VertexHelper& mesh) override;

    eng::Color topColor = eng::Color::White();
    eng::Color bottomColor = eng::Color::Black();
};

// An image that takes touches only inside the polygon collider on its node, and none while the
// collider is disabled.
class UIPolygon : public eng::ui::Image {
public:
    static void Describe(eng::Type<UIPolygon>& type);
    bool TakesTouchAt(eng::vec2 screen, eng::vec3 world) const override;
    eng::PolygonCollider* polygon() const;

private:
    mutable eng::Ref<eng::PolygonCollider> _polygon;
};

// A stick: the knob follows the finger within `radius` of the centre and glides back when let go.
class JoystickController : public eng::Component,
                           public eng::ui::PressHandler,
                           public eng::ui::DragMoveHandler,
                           public eng::ui::ReleaseHandler {
public:
    static void Describe(eng::Type<JoystickController>& type);

    eng::Ref<eng::Node> handle;
    float autoReturnSpeed = 30;  // share of the offset removed each second once released
    float radius = 50;           // canvas units
    eng::Color pressedColor = eng::Color::White();
    float pressedScale = 1;
    eng::Event<JoystickController*, eng::vec2> OnStartJoystickMovement;
    eng::Event<JoystickController*, eng::vec2> OnJoystickMovement;
    eng::Event<JoystickController*> OnEndJoystickMovement;

    bool IsDragging() const { return _isDragging; }
    // The knob's offset over the radius, at most 1 long.
    eng::vec2 Coordinates() const;
    float MoveValue() const;

    void OnFirstFrame() override;
    void OnFrame() override;
    void OnPress(eng::ui::PointerData& data) override;
    void OnDragMove(eng::ui::PointerData& data) override;
    void OnRelease(eng::ui::PointerData& data) override;

private:
    void PlaceKnob(const eng::ui::PointerData& data);
    void SetKnobLook(eng::Color color, float scale);
    bool _returnHandle = false;
    eng::Ref<eng::Node> _canvas;
    bool _isDragging = false;
};

// Hands each pointer event on its node to code, with the node and the pointer data.
class EventTriggerListener : public eng::Component,
                             public eng::ui::TapHandler,
                             public eng::ui::PressHandler,
                             public eng::ui::PointerInHandler,
                             public eng::ui::PointerOutHandler,
                             public eng::ui::ReleaseHandler,
                             public eng::ui::DragMoveHandler {
public:
    using VoidDelegate1 = eng::Event<eng::Node*, eng::ui::PointerData*>;
    static void Describe(eng::Type<EventTriggerListener>& type);
    // The listener on that node, added when it has none.
    static EventTriggerListener* Get(eng::Node* node);

    VoidDelegate1 OnClick, OnDown, OnEnter, OnExit, OnUp, OnDragging;

    void OnTap(eng::ui::PointerData& data) override { Raise(OnClick, data); }
    void OnPress(eng::ui::PointerData& data) override { Raise(OnDown, data); }
    void OnPointerIn(eng::ui::PointerData& data) override { Raise(OnEnter, data); }
    void OnPointerOut(eng::ui::PointerData& data) override { Raise(OnExit, data); }
    void OnRelease(eng::ui::PointerData& data) override { Raise(OnUp, data); }
    void OnDragMove(eng::ui::PointerData& data) override { Raise(OnDragging, data); }

private:
    void Raise(VoidDelegate1& event, eng::ui::PointerData& data);
};

// A bar that slides out to its progress while its fill grows, and a highlight that runs along it
// again each time it has reached the end.
class ProgressBar : public eng::Component {
public:
    static void Describe(eng::Type<ProgressBar>& type);
    static constexpr float Light_POS = 270;
    static constexpr float BAR_POS = 335;
    static constexpr float MIN_Pro = 30;
    static constexpr float MAX_pro = 367;

    eng::Ref<eng::Node> bar, lights, probar;

    float progress() const { return m_Progress; }
    void SetProgress(float p);

private:
    float m_Progress = 0;
};

}  // namespace framework
