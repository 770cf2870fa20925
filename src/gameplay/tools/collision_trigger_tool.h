#pragma once
// The tool that must be dragged onto something: a tool with a list of target colliders in the
// scene, switched on only while the tool is dragged. While the tool's trigger point is over one
// of them the hover event is raised (the chapter hears "OnTool" + name + "Hover") and
// currentCollider says which; handlers then take that target out of the list for good or for
// the moment, and a callback tells them when none is left. A target's marker is its child
// "Arrow", shown while the tool is dragged.
#include <functional>
#include <vector>

#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "gameplay/tools/base_tool.h"

namespace gameplay {

class CollisionTriggerTool : public BaseTool {
public:
    using Done = std::function<void()>;

    static void Describe(eng::Type<CollisionTriggerTool>& type);

    bool sendHoverEvtOnce = false;
    std::vector<eng::Ref<eng::Collider>> colliders;    // the targets as set, or gathered from the container
    std::vector<eng::Ref<eng::Collider>> m_colliders;  // the live ones
    eng::Ref<eng::Node> collidersContainer;
    eng::Ref<eng::Particles> dragingParticle;
    eng::Ref<eng::Particles> hoverParticle;
    int m_sendCount = 0;
    eng::Ref<eng::Collider> m_currentCollider;
    int targetColliderCount = 0;
    int totalColliderCount = 0;
    eng::Event<> m_onHoverCollisions, m_onHoverOutCollisions;
    std::vector<eng::Ref<eng::Collider>> m_TempRemoveColliders;
    std::vector<eng::Ref<eng::Node>> m_TempRemoveDragTips;

    eng::Collider* currentCollider() const { return m_currentCollider.get(); }
    eng::Event<>& onHoverCollisionsEvt() { return m_onHoverCollisions; }
    eng::Event<>& onHoverOutCollisionsEvt() { return m_onHoverOutCollisions; }

    void AddCollider(eng::Collider* collider, eng::Node* indicator);
    void RemoveCurrentCollider(Done callBack = nullptr, bool destroy = false);
    void TempRemoveCurrentCollider(Done callBack = nullptr);
    void RemoveTargetCollider(eng::Collider* collider, Done callBack, bool destroy);
    void TempRemoveTargetCollider(eng::Collider* collider, Done callBack);
    void ResetTempRemoveTarget();
    void ClearAllTargets();

    void OnFirstFrame() override;
    void ResetStatus() override;
    void InitStatus() override {}
    void OnDragToolBegin(KGUIDrag* drag, PointerData* data) override;
    void OnDragToolEnd(KGUIDrag* drag, PointerData* data) override;
    // The messages the tool's own drag sends to its object.
    virtual void OnToolHover(const Colliders& found);
    virtual void OnToolHoverOut();

private:
    bool IsLive(const eng::Collider* c) const;
    void EnableTargets(bool on);
    // Takes the target out of the live list and its marker out of the dragging hints, into
    // `keptMarkers` when given.
    void TakeOut(eng::Collider* collider, std::vector<eng::Ref<eng::Node>>* keptMarkers);
};

// Keeps a dragged UI element inside a zone: while the element moves, its position is held
// within the zone's bounds after each frame's updates. What is held is the drag's target (the
// tool's own object unless the drag moves a child of it).
class KGUIDragTool : public eng::Component {
public:
    static void Describe(eng::Type<KGUIDragTool>& type);

    eng::Ref<KGUIDrag> ug;
    eng::Ref<CollisionTriggerTool> cl;
    eng::Ref<eng::Collider> Dragzone;
    eng::vec3 boundpos{0};
    bool isdragging = false;

    void OnFirstFrame() override;
    void OnLateFrame() override;
};

}  // namespace gameplay
