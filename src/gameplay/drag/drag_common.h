#pragma once
// What the two drags (a UI element's and a world sprite's) share: how a dragged thing goes
// back when it is let go, the shape of the hover and drop queries, the list of colliders those
// messages carry, and the veto a drag asks before it starts.
#include <functional>
#include <memory>
#include <vector>

#include "engine/physics/layers.h"
#include "engine/scene/fields.h"
#include "engine/scene/object.h"

namespace eng {
class Collider;
class Node;
}  // namespace eng

namespace gameplay {

enum class DragBackEffect { None = 0, Immediately, TweenPosition, TweenScale, ScaleDestroy, FadeOutDestroy, Destroy };
enum class TriggerType { Point = 0, Circle, Range };

// The colliders under a drag's trigger point, as the hover and drop handlers receive them:
// valid for the length of the message.
using Colliders = std::vector<eng::Collider*>;

// The colliders at the trigger point: containing it (Point), overlapping a circle of radius
// (Circle) or a box of 2 x range turned by the trigger's z angle (Range), on the mask and
// within the depths, by ascending z.
Colliders QueryTrigger(const eng::Node* trigger, TriggerType type, float radius, eng::vec2 range, eng::LayerMask mask,
                       float zMin, float zMax);

// The world bounds (lower left, upper right) of a collider's shape; false while it has none.
bool ColliderBounds(const eng::Collider* collider, eng::vec2& lo, eng::vec2& hi);

// A veto asked before a drag starts: every live check runs, and the last one answers, as a
// multicast callback with a result does. Each check belongs to an owner and dies with it.
template <class... A>
class DragVeto {
public:
    using Fn = std::function<bool(A...)>;
    uint64_t Add(const eng::Object* owner, Fn fn) {
        entries_.push_back({++next_, owner ? owner->life() : nullptr, owner != nullptr, std::move(fn)});
        return next_;
    }
    void Remove(uint64_t id) {
        std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
    }
    void Clear() { entries_.clear(); }
    bool isSet() const {
        for (auto& e : entries_)
            if (Live(e)) return true;
        return false;
    }
    // True when there is no check.
    bool Ask(A... args) {
        bool answer = true;
        auto snapshot = entries_;
        for (auto& e : snapshot)
            if (Live(e)) answer = e.fn(args...);
        return answer;
    }

private:
    struct Entry {
        uint64_t id;
        std::shared_ptr<eng::Life> owner;
        bool hasOwner;
        Fn fn;
    };
    static bool Live(const Entry& e) { return !e.hasOwner || (e.owner && e.owner->alive); }
    std::vector<Entry> entries_;
    uint64_t next_ = 0;
};

}  // namespace gameplay

namespace eng {
template <>
struct EnumNames<gameplay::DragBackEffect> {
    static constexpr std::pair<const char*, int> values[] = {
        {"None", 0},         {"Immediately", 1},    {"TweenPosition", 2}, {"TweenScale", 3},
        {"ScaleDestroy", 4}, {"FadeOutDestroy", 5}, {"Destroy", 6}};
};
template <>
struct EnumNames<gameplay::TriggerType> {
    static constexpr std::pair<const char*, int> values[] = {{"Point", 0}, {"Circle", 1}, {"Range", 2}};
};
}  // namespace eng
