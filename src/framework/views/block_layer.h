#pragma once
// Full-screen blockers that swallow every touch while a chain of steps the child must not
// interrupt runs. Blockers are interchangeable, so the stack is a count of requests: each Show
// is paired with one Remove, and the last Remove frees the input.
//
//   BlockLayer::Show("BlockLayer2");
//   ...
//   BlockLayer::Remove(1.1f);   // the newest blocker goes 1.1 s from now
//
// A blocker that went with its scene stays on the stack as an empty entry; since every other
// Show is paired within its scene, such an entry sits below the live ones, and popping it
// destroys nothing.
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/type.h"

namespace framework {

class BlockLayer final : public eng::Component {
public:
    static void Describe(eng::Type<BlockLayer>&) {}

    // The blockers that are up, oldest first.
    static inline std::vector<eng::Ref<BlockLayer>> blocks;

    // A new blocker from that template, as a root of the running scene; it is on the stack
    // before this returns.
    static void Show(const std::string& name);
    // Takes the newest blocker off the stack and destroys it after delay seconds (at once for
    // 0 or less). Nothing on the stack: nothing happens.
    static void Remove(float delay);

    void OnWake() override;
};

}  // namespace framework
