#pragma once
// Routines are C++20 coroutines run by the world. A routine starts at once and runs up to its
// first wait; it can await time, frames, physics steps, conditions, completions (tweens,
// animations, loads) and other routines.
//
//   Routine BringIn(Ref<Tool> tool) {
//       co_await Wait(0.5f);
//       auto moved = tween::LocalMoveX(tool->node(), 0, 0.5f);
//       co_await moved;
//   }
//
// g++ 12 destroys twice a capturing lambda or a braced aggregate written inside a co_await
// expression: give such a value a name on the line before.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

namespace eng {

class Component;

using RoutineId = uint64_t;

// Set once by whatever finishes (a tween, an animation, a load); routines may wait on it.
struct Completion {
    bool done = false;
    void Complete() { done = true; }
};
using CompletionPtr = std::shared_ptr<Completion>;

enum class WaitKind { None, Seconds, RealSeconds, Frames, EndOfFrame, FixedStep, Until, Completion };

// What one running routine (with all its nested routines) waits for.
struct RoutineState {
    RoutineId id = 0;
    Component* owner = nullptr;
    std::shared_ptr<struct Life> ownerLife;
    std::coroutine_handle<> root;
    std::coroutine_handle<> resume;  // the innermost frame to resume
    WaitKind kind = WaitKind::None;
    double until = 0;
    uint64_t frame = 0;
    std::function<bool()> condition;
    CompletionPtr completion;
    bool running = false;
    bool finished = false;
    bool cancelled = false;
};

class [[nodiscard]] Routine {
public:
    struct promise_type {
        std::shared_ptr<RoutineState> state;
        std::coroutine_handle<> continuation;
        bool failed = false;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    ~Routine();

    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }
    bool valid() const { return static_cast<bool>(handle_); }

    // Awaiting a routine runs it nested: the caller goes on when it has finished.
    struct Awaiter {
        Handle child;
        bool await_ready() noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent) noexcept;
        void await_resume() noexcept {}
    };
    Awaiter operator co_await() && noexcept { return {handle_}; }

private:
    Handle handle_;
};

// Awaitables. Each parks the routine until the world resumes it.
struct WaitAwaiter {
    WaitKind kind;
    double amount = 0;
    std::function<bool()> condition;
    CompletionPtr completion;
    bool await_ready() const noexcept;
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// seconds of scaled time (nothing passes at time scale 0)
WaitAwaiter Wait(float seconds);
WaitAwaiter WaitRealtime(float seconds);
// resumes in the routine pass of the next frame (or after n frames)
WaitAwaiter NextFrame(int frames = 1);
// resumes after this frame has been drawn
WaitAwaiter EndOfFrame();
// resumes after the next physics step
WaitAwaiter FixedStep();
WaitAwaiter WaitUntil(std::function<bool()> condition);
WaitAwaiter WaitFor(CompletionPtr completion);
inline WaitAwaiter operator co_await(CompletionPtr completion) { return WaitFor(std::move(completion)); }

}  // namespace eng
