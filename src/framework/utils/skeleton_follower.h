#pragma once
// Rigs that play as one track skeleton. A staged scene is baked into one rig a person and one
// for the backdrop; a follower on each person's skeleton plays whatever the leader starts on its
// track 0, by name and with the leader's looping, so code drives the whole stage through the
// leader alone. While the leader plays an animation that the person's rig lacks (the person is
// not in that shot), the person is scaled away.
//
//   - name: Tessa
//     Skeleton: {rig: rigs/home/title/Tessa.yaml}
//     SkeletonFollower: {leader: ../Stage}
#include "engine/base/math.h"
#include "engine/rig/skeleton.h"
#include "engine/scene/component.h"
#include "engine/scene/type.h"

namespace framework {

class SkeletonFollower final : public eng::Component {
public:
    static void Describe(eng::Type<SkeletonFollower>& type);

    eng::Ref<eng::Skeleton> leader;

    void OnWake() override;

private:
    void Follow(const eng::SkeletonEvent& started);
    eng::vec3 m_restScale{1};
};

}  // namespace framework
