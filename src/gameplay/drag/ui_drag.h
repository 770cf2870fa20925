#pragma once
// A draggable UI element: every tool icon of the bars and of the mini-game popups carries one.
// The press itself starts the drag; the element moves under the dragging parent ("Canvas"
// unless told), follows the finger with a damping that grows each frame, and can report what it
// is over by calling the hover and drop handlers of the colliders under its trigger point. On
// release it stays, or goes back by one of the back effects. The tool base and the completion
// check listen to its actions and veto drags through DragValidCheckEvent.
#include <string>

#include "engine/physics/layers.h"
#include "engine/render/camera.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/type.h"
#include "engine/tween/ease.h"
#include "engine/ui/pointer.h"
#include "gameplay/drag/drag_common.h"

namespace gameplay {

class KGUIDrag : public eng::Component,
                 public eng::ui::DragBeginHandler,
                 public eng::ui::DragEndHandler,
                 public eng::ui::DragMoveHandler,
                 public eng::ui::PressHandler,
                 public eng::ui::ReleaseHandler {
public:
    using PointerData = eng::ui::PointerData;
    using DragAction = eng::Event<KGUIDrag*, PointerData*>;  // pointer data none when not from a touch
    using Action = eng::Event<KGUIDrag*>;
    using DragValidCheck = DragVeto<PointerData*>;

    static void Describe(eng::Type<KGUIDrag>& type);

    // Pose when the drag began, and on the first frame.
    eng::vec3 m_cachePosition{0}, m_cacheScale{0}, m_cacheRotation{0};
    int m_cacheIndex = 0;
    eng::vec3 m_defaultPosition{0}, m_defaultScale{0}, m_defaultRotation{0};
    int m_defaultIndex = 0;
    float m_dragMoveDamp = 0;
    eng::vec3 m_worldPos{0};
    eng::vec3 m_touchDownTargetOffset{0};
    eng::Ref<eng::Node> m_parent;
    bool m_isDown = false;
    bool m_isDragging = false;
    bool m_dragValid = false;
    bool m_canDrag = true;
    bool m_isBacking = false;

    eng::Ref<eng::Node> dragTarget;  // none: this node
    eng::Ref<eng::Camera> rayCastCamera;
    eng::LayerMask rayCastMask = eng::LayerMask::Layer(0);
    float raycastDepth = 100;
    bool isDragOriginPoint = false;
    eng::vec2 dragOffset{0};  // UI units
    float dragOffsetZ = 0;
    float dragChangeScale = 1;
    float dragChangeRotate = 0;
    eng::Ref<eng::Node> dragingParentNode;
    std::string dragingParent = "Canvas";
    bool dragOnPointerDown = true;
    eng::Ref<eng::Node> triggerPos;  // none: the drag target
    TriggerType triggerType = TriggerType::Point;
    float triggerRadius = 1;
    eng::vec2 triggerRange{1, 1};
    bool sendHoverEvent = false;
    std::string onHoverMethodName = "OnHover";
    std::string onHoverOutMethodName = "OnHoverOut";
    std::string onDropMethodName = "OnDrop";
    bool releaseAutoBack = false;
    DragBackEffect backEffect = DragBackEffect::None;
    float backDuring = 0.5f;
    eng::tween::Easing tweenEase = eng::tween::Ease::Linear;

    DragAction OnPrevBeginDragAction, OnBeginDragAction, OnDragAction, OnEndDragAction;
    Action OnDragTargetMoveAction, OnTweenStartAction, OnTweenOverAction, OnTweenOverActionOnce;
    DragValidCheck DragValidCheckEvent;

    eng::Node* prevParent() const { return m_parent.get(); }
    bool isDragging() const { return m_isDragging && m_isDown; }
    bool canDrag() const { return m_canDrag; }
    // False also stops a drag under way, where it is.
    void SetCanDrag(bool value);
    eng::vec3 dragTargetWorldPos() const { return m_worldPos; }
    void SetDragTargetWorldPos(eng::vec3 p) { m_worldPos = p; }
    eng::vec3 orginToTriggerOffset() const;

    void BackPosition();
    void BackPosition(DragBackEffect effect, float duration);
    void SetDefaultPosition();
    void SetDefaultRotation();
    void SetDefaultScale();
    void SetDefaultIndex();

    void OnFirstFrame() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;
    void OnFocusChanged(bool focused) override;

    // The toolkit's pointer events; other components may call them with data of their own.
    void OnDragBegin(PointerData& data) override;
    void OnDragEnd(PointerData& data) override;
    void OnDragMove(PointerData& data) override;
    void OnPress(PointerData& data) override;
    void OnRelease(PointerData& data) override;

private:
    void SetUp();
    void BeginDrag(PointerData* data);
    void DragStep(PointerData& data);
    void EndDrag(PointerData* data);
    void Report(const std::string& method, const std::string& whenNone);
    eng::vec3 WorldPointOf(eng::vec2 screen, float z) const;
    void BackOver(bool clearBacking);
    void BackDestroyed();

    bool setUp_ = false;
    bool hasCache_ = false;  // a drag has begun since the first frame
    eng::Ref<eng::Node> defaultParent_;
};

}  // namespace gameplay
