/*
 * Suspends, nests and ends routines. Awaiting a child hands it the caller's state and a
 * continuation and jumps straight into it; when it ends, control jumps back. A wait takes the
 * state from the frame that is waiting and parks that frame with the world.
 */
#include "engine/scene/routine.h"

#include "engine/base/log.h"
#include "engine/scene/component.h"
#include "engine/scene/world.h"

namespace eng {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    auto& p = h.promise();
    // A failed child does not continue its caller: the shared state is marked finished and the
    // caller stays suspended at its co_await.
    if (p.continuation && !p.failed) return p.continuation;
    if (p.state) p.state->finished = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    failed = true;
    // owner is a raw pointer, so ownerLife has to be tested before it is followed.
    std::string where = state && state->ownerLife && state->ownerLife->alive && state->owner && state->owner->node()
                            ? state->owner->node()->Path()
                            : std::string("?");
    try {
        throw;
    } catch (const std::exception& e) {
        LogError("{} in a routine of {}", e.what(), where);
    } catch (...) {
        LogError("unknown error in a routine of {}", where);
    }
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::Awaiter::await_suspend(std::coroutine_handle<promise_type> parent) noexcept {
    // Parent and child share one state, so a wait deep in the nesting parks the whole chain.
    child.promise().state = parent.promise().state;
    child.promise().continuation = parent;
    return child;
}

bool WaitAwaiter::await_ready() const noexcept {
    // A null or finished completion continues without suspending; the other kinds suspend.
    return kind == WaitKind::Completion && (!completion || completion->done);
}

void WaitAwaiter::await_suspend(Routine::Handle h) {
    auto& state = h.promise().state;
    if (!state) {
        LogError("a routine waited outside the world; start it with StartRoutine");
        return;
    }
    World::Current().Park(*state, h, kind, amount, condition, completion);
}

WaitAwaiter Wait(float seconds) { return {WaitKind::Seconds, seconds, {}, {}}; }
WaitAwaiter WaitRealtime(float seconds) { return {WaitKind::RealSeconds, seconds, {}, {}}; }
WaitAwaiter NextFrame(int frames) { return {WaitKind::Frames, static_cast<double>(frames < 1 ? 1 : frames), {}, {}}; }
WaitAwaiter EndOfFrame() { return {WaitKind::EndOfFrame, 0, {}, {}}; }
WaitAwaiter FixedStep() { return {WaitKind::FixedStep, 0, {}, {}}; }
WaitAwaiter WaitUntil(std::function<bool()> condition) { return {WaitKind::Until, 0, std::move(condition), {}}; }
WaitAwaiter WaitFor(CompletionPtr completion) { return {WaitKind::Completion, 0, {}, std::move(completion)}; }

}  // namespace eng
