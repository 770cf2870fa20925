/*
 * Mirrors what the leader starts on track 0 onto the skeleton of its own node, hiding that node by
 * zero scale when the animation is missing.
 */
#include "framework/utils/skeleton_follower.h"

namespace framework {

void SkeletonFollower::Describe(eng::Type<SkeletonFollower>& type) { type.Field("leader", &SkeletonFollower::leader); }

void SkeletonFollower::OnWake() {
    m_restScale = node()->localScale();
    if (leader) leader->onStart.Add(this, [this](const eng::SkeletonEvent& e) { Follow(e); });
}

void SkeletonFollower::Follow(const eng::SkeletonEvent& started) {
    auto* own = node()->Get<eng::Skeleton>();
    if (started.track != 0 || !own || !leader) return;
    bool inShot = own->data().Animation(started.animation) != nullptr;
    node()->SetLocalScale(inShot ? m_restScale : eng::vec3(0));
    if (!inShot) return;
    // With no entry left on the leader's track, the animation plays without looping.
    auto entry = leader->current(0);
    own->PlayOnTrack(0, started.animation, entry && entry->loop);
}

}  // namespace framework
