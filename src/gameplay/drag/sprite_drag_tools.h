#pragma once
// The companions that give a sprite drag the behaviour of a tool, each beside it on the same
// object and bound to chapter handlers in the scenes:
// - SpriteCollisionTriggerTool: target colliders, sounds and a picture swapped while dragged;
// - SpriteDragCollistionTool: the sprite twin of the collision tool (targets, currentCollider);
// - SpriteDragHoverListener: named targets with indicators, and pick, hover and drop events
//   that carry the dragged object and the target;
// - SpriteDragTool: picture swap, sounds, a movement event and a zone that holds the sprite.
// They listen to the drag's actions and to the messages it sends to its own object.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/type.h"
#include "gameplay/drag/sprite_drag.h"

namespace gameplay {

using KivraEventExt1 = eng::Event<eng::Node*>;
using KivraEventExt2 = eng::Event<eng::Node*, eng::Node*>;

// What the picture-swapping sprite tools share: their sounds, particle and hints. The hover
// sound loops one at a time, from the hover's start to its end.
class SpriteToolParts : public eng::Component {
public:
    static void Describe(eng::Type<SpriteToolParts>& type);

    std::string beginDragSoundPath, draggingSoundPath, hoverSoundPath, startDragSoundTipPath;
    eng::Ref<eng::Particles> dragingParticle;
    eng::Ref<eng::Node> tips, draggingTips;

protected:
    void BeginParts();
    void EndParts();
    void StartHoverSound(bool once);
    void StopHoverSound();

private:
    bool hoverLooping_ = false;
};

class SpriteCollisionTriggerTool : public SpriteToolParts {
public:
    static void Describe(eng::Type<SpriteCollisionTriggerTool>& type);

    std::shared_ptr<eng::Sprite> usedSprite;
    eng::Ref<eng::Node> shadow;
    std::vector<eng::Ref<eng::Collider>> cols;
    bool sendHoverOnce = false;
    eng::Ref<SpriteDrag> m_drag;
    bool m_isSendedHover = false;
    eng::Event<> m_onHover, m_onBeginDrag, m_onEndDrag;
    eng::Ref<eng::Collider> m_hoverCollider2D;
    eng::Ref<eng::SpriteView> m_render;
    std::shared_ptr<eng::Sprite> m_default;

    eng::Event<>& onHover() { return m_onHover; }
    eng::Event<>& onBeginDrag() { return m_onBeginDrag; }
    eng::Event<>& onEndDrag() { return m_onEndDrag; }
    eng::Collider* hoverCollider2D() const { return m_hoverCollider2D.get(); }
    const std::shared_ptr<eng::Sprite>& defaultSprite() const { return m_default; }

    void OnFirstFrame() override;
    void OnDisabled() override;
    virtual void OnTweenBackAction(SpriteDrag* drag);
    // The drag tells the colliders it is over with the dragged object: nothing to do here.
    virtual void OnToolHoverObject(eng::Node*) {}
    virtual void OnToolHover(const Colliders& found);
    virtual void OnToolHoverOut();
    virtual void OnBeginDragAction(SpriteDrag* drag);
    virtual void OnEndDragAction(SpriteDrag* drag);

private:
    void EnableTargets(bool on);
};

class SpriteDragCollistionTool : public eng::Component {
public:
    static void Describe(eng::Type<SpriteDragCollistionTool>& type);

    bool sendHoverEvtOnce = false;
    eng::Ref<eng::Node> dragHideTip;
    std::vector<eng::Ref<eng::Node>> draggingTips, _draggingTips;
    std::vector<eng::Ref<eng::Collider>> colliders, _colliders;
    eng::Event<> m_onHoverCollisions;
    int m_sendCount = 0;  // never reset: with sendHoverEvtOnce, one hover in the tool's life
    eng::Ref<eng::Collider> m_currentCollider;
    eng::Ref<SpriteDrag> m_drager;

    eng::Event<>& onHoverCollisionsEvt() { return m_onHoverCollisions; }
    eng::Collider* currentCollider() const { return m_currentCollider.get(); }
    SpriteDrag* drager() const { return m_drager.get(); }

    void OnFirstFrame() override;
    void OnDragToolBegin(SpriteDrag* drag);
    void OnDragToolEnd(SpriteDrag* drag);
    void OnToolHover(const Colliders& found);
    void OnToolHoverObject(eng::Node*) {}

private:
    void Show(bool dragging);
};

class SpriteDragHoverListener : public eng::Component {
public:
    struct HoveCallBack {
        KivraEventExt2 OnHoverInEvent;
        KivraEventExt1 OnHoverOutEvent, OnPickEvent, OnDropEvent;
        KivraEventExt2 OnHoverEnterEvent, OnHoverExitEvent, OnDropInEvent;
        KivraEventExt1 OnDropOutEvent;
        static void Describe(eng::Struct<HoveCallBack>& s);
    };

    static void Describe(eng::Type<SpriteDragHoverListener>& type);

    HoveCallBack callBack;
    std::vector<eng::Ref<eng::Collider>> specifiedTargets;
    std::vector<eng::Ref<eng::Node>> specifiedTargetIndicators;
    eng::Ref<SpriteDrag> dragger;
    bool _isInTargetArea = false;
    // Target collider to its indicator, in the order they were mapped.
    std::vector<std::pair<eng::Ref<eng::Collider>, eng::Ref<eng::Node>>> _specifiedTargetsIndicator;
    eng::Ref<eng::Collider> _hoveringCollider;
    int removedSpecifiedTargetCount = 0;
    int totalSpecifiedTargetCount = 0;

    int RemovedSpecifiedTargetCount() const { return removedSpecifiedTargetCount; }
    int TotalSpecifiedTargetCount() const { return totalSpecifiedTargetCount; }
    void AddSpecifiedTarget(eng::Collider* collider, eng::Node* indicator);
    void RemoveSpecifiedTarget(eng::Collider* collider, bool destroy);
    void RemoveSpecifiedTarget(eng::Node* target, bool destroy);
    int targetCount() const { return static_cast<int>(specifiedTargets.size()); }
    void SetIndicatorVisiable(bool visible);
    void HideTargetIndicator(eng::Collider* collider);
    void HideTargetIndicator(eng::Node* target);
    bool IsSpecifiedTarget(const eng::Collider* collider) const;
    void BackPosition();
    void StopDragState() {}

    void OnWake() override;
    void OnFirstFrame() override;
    void OnPick(SpriteDrag* drag);
    void OnHover(const Colliders& found);
    void OnHoverOut();
    void OnDrop(const Colliders& found);
    // The messages the drag sends to the colliders it is over: nothing to do here.
    void OnObject(eng::Node*) {}

private:
    eng::Node* IndicatorOf(const eng::Collider* collider) const;
    eng::Collider* FirstTarget(const Colliders& found) const;
};

class SpriteDragTool : public SpriteToolParts {
public:
    static void Describe(eng::Type<SpriteDragTool>& type);

    eng::Ref<SpriteDrag> m_drag;
    std::shared_ptr<eng::Sprite> usedSprite;
    eng::Event<> m_onDragMove;
    eng::Ref<eng::Collider> dragZone;
    float moveDistance = 0.02f;
    eng::vec2 m_dragPos{0};
    std::shared_ptr<eng::Sprite> m_defaultSprite;
    eng::Ref<eng::SpriteView> m_sr;

    eng::Event<>& onDragMove() { return m_onDragMove; }

    void OnFirstFrame() override;
    void OnDisabled() override;
    virtual void OnDragAction(SpriteDrag* drag);
    virtual void OnBeginDragAction(SpriteDrag* drag);
    virtual void OnEndDragAction(SpriteDrag* drag);
};

}  // namespace gameplay
