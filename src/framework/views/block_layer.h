#pragma once
// Full-screen blockers that swallow every touch while a chain of steps the child must not
// interrupt runs. Blockers are interchangeable, so the stack is a count of requests: each Show
// is paired with one Remove, and the last Remove frees the input.
//
//   BlockLayer::Show("BlockLayer2");
//   ...
//   BlockLayer::Remove(1.1f);   // the newest blocker goes 1.1 s from now
//
// A chain that may be cut short holds its blocker instead, and the blocker goes however the
// chain ends (a routine's locals go when the routine is stopped or its owner destroyed):
//
//   auto blocked = BlockLayer::Hold("BlockLayer2");
//   co_await tween::Move(bottle, target, 0.3f);
//   ...                                      // blocked.Release(), or the end of the scope
//
// A blocker that went with its scene stays on the stack as an empty entry; since every other
// Show is paired within its scene, such an entry sits below the live ones, and popping it
// destroys nothing.
#include <string>
#include <utility>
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

    // One Show, and its Remove (0) when the hold is released or goes.
    class Held {
    public:
        Held() = default;
        Held(Held&& other) noexcept : up_(std::exchange(other.up_, false)) {}
        Held& operator=(Held&& other) noexcept {
            if (this != &other) {
                Release();
                up_ = std::exchange(other.up_, false);
            }
            return *this;
        }
        Held(const Held&) = delete;
        Held& operator=(const Held&) = delete;
        ~Held() { Release(); }
        void Release() {
            if (std::exchange(up_, false)) Remove(0);
        }

    private:
        friend class BlockLayer;
        explicit Held(bool up) : up_(up) {}
        bool up_ = false;
    };
    [[nodiscard]] static Held Hold(const std::string& name) {
        Show(name);
        return Held(true);
    }

    void OnWake() override;
};

}  // namespace framework
