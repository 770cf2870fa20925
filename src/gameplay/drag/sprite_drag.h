#pragma once
// A draggable world sprite with a collider: props in the chapter scenes, the sprite tools and
// the pieces of the decoration popup. It polls the primary pointer itself each frame, picks its
// own collider under the finger (the topmost only, by default), follows with the same growing
// damping as the UI drag, lifts the sprite in drawing order while dragged, reports hover and
// drop to the colliders under its trigger point and goes back by the same back effects. It
// ignores the pointer while the scene-change overlay is up or while it is over the UI.
//
// A caller that sets canDrag false keeps the sprite where it is until canDrag is set again: a
// placed piece stays placed. A refusal by the validity check lasts only for that press.
#include <string>

#include "engine/physics/layers.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/type.h"
#include "engine/tween/ease.h"
#include "gameplay/drag/drag_common.h"

namespace gameplay {

class SpriteDrag : public eng::Component {
public:
    using Action = eng::Event<SpriteDrag*>;
    using DragValidCheck = DragVeto<>;

    static void Describe(eng::Type<SpriteDrag>& type);

    float m_dragMoveDamp = 0;
    eng::vec3 m_cachePosition{0};  // world
    eng::vec3 m_cacheScale{0}, m_cacheRotation{0};
    eng::vec3 m_defaultPosition{0}, m_defaultScale{0}, m_defaultRotation{0};
    eng::vec3 m_dragOffset{0};
    eng::vec3 m_screenPosition{0};
    eng::vec3 m_currentPosition{0};
    eng::vec3 m_mousePressPosition{0};
    float m_downTime = 0;
    bool m_isDown = false;
    bool m_isDragging = false;
    bool m_canDrag = true;  // the callers' say; the returns and pauses do not touch it
    bool m_isPauseDrag = false;
    std::string m_sortLayerName;

    eng::Ref<eng::Node> dragTarget;  // none: this node
    eng::Ref<eng::Camera> rayCastCamera;
    eng::LayerMask dragRayCastMask = eng::LayerMask::All();
    eng::LayerMask dropRayCastMask = eng::LayerMask::All();
    bool dragCheckKGUI = true;
    bool dragIgnoreTop = true;
    bool dropIgnoreBottom = true;
    bool isDragOriginPoint = false;
    eng::vec2 dragOffset{0};  // world units
    float dragOffsetZ = 0;
    float dragChangeScale = 1;
    float dragChangeRotate = 0;
    std::string dragSortLayerName;  // empty: the renderer's own
    int dragChangeOrder = 0;
    eng::Ref<eng::Node> triggerPos;  // none: the drag target
    TriggerType triggerType = TriggerType::Point;
    float triggerRadius = 0.5f;
    eng::vec2 triggerRange{0.5f, 0.5f};
    bool sendHoverEvent = false;
    std::string onHoverMethodName = "OnHover";
    std::string onHoverOutMethodName = "OnHoverOut";
    std::string onDropMethodName = "OnDrop";
    bool releaseAutoBack = false;
    DragBackEffect backEffect = DragBackEffect::None;
    float backDuring = 0.5f;
    eng::tween::Easing tweenEase = eng::tween::Ease::Linear;
    Action OnPrevBeginDragAction, OnBeginDragAction, OnDragAction, OnEndDragAction, OnTweenStartAction,
        OnTweenBackAction, OnTweenBackActionOnce;
    DragValidCheck DragValidCheckEvent;
    bool moveEnable = true;
    bool m_touchEnable = true;
    eng::Ref<eng::SpriteView> spriteRender;

    bool isDragging() const { return m_isDragging && m_isDown; }
    // False while it goes back or is paused, and whenever a caller has said so.
    bool canDrag() const { return m_canDrag && !returning_ && !m_isPauseDrag; }
    void SetCanDrag(bool value);
    eng::vec3 orginToTriggerOffset() const;
    eng::vec3 cachePosition() const { return m_cachePosition; }
    eng::vec3 cacheScale() const { return m_cacheScale; }
    bool touchEnable() const { return m_touchEnable; }
    void SetTouchEnable(bool value) { m_touchEnable = value; }
    float mouseDownTime() const { return m_downTime; }
    eng::vec3 mousePressPosition() const { return m_mousePressPosition; }

    void BackPosition();
    void EndDragAndBackPosition();
    void EndDragAndBackPosition(eng::vec3 position);
    void PauseDragState();
    void ResumeDragState();
    void SetDefaultPosition(eng::vec3 worldPosition);
    void SetDefaultRotation();
    void SetDefaultScale();

    void OnFirstFrame() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;
    void OnFocusChanged(bool focused) override;

private:
    void SetUp();
    bool PressIsMine() const;
    void DragStep();
    void BeginStep();
    void ReleaseStep();
    void Report(const std::string& method, bool drop);
    eng::vec3 FingerAt(float z) const;
    void LiftRenderers();
    void RestoreRenderers();
    void Returned();
    void ReturnedGone();

    bool setUp_ = false;
    bool hasCache_ = false;
    bool returning_ = false;  // a back effect runs; the component is disabled meanwhile
    bool lifted_ = false;     // the renderers carry the drag's drawing order
};

}  // namespace gameplay
