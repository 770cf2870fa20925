#pragma once
// Tweens: values that move over time towards an end, run by the world in the animation phase
// (after routines, before late hooks). A tween reads its start value when its delay is over,
// lands exactly on its end value, and a later tween on the same property wins because it
// updates later. Each tween has a target whose destruction kills it silently; killing a tween,
// completing it or not, releases every routine that waits for it.
//
//   co_await tween::LocalMoveX(node, 0, 0.5f);                       // in a routine
//   tween::Scale(button, 1.1f, 0.8f).Eased(Ease::InOutSine).Repeat(-1, RepeatMode::Mirror);
//
// A tween made before the animation phase of a frame (in a hook or a routine) takes its first
// step in that frame; one made later, in the next. Handles (Tween, Sequence) share the tween's
// state and stay safe to use after it has ended.
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/tween/ease.h"

namespace eng {
class World;
}

namespace eng::tween {

enum class RepeatMode { FromStart, Mirror };

class SequenceCore;

// The shared state of one tween or sequence.
class Core {
public:
    virtual ~Core() = default;

    // Settings, fixed once the tween has started.
    World* world = nullptr;
    std::string id;
    Object* target = nullptr;
    std::shared_ptr<Life> targetLife;
    double delay = 0;
    double duration = 0;
    int loops = 1;  // -1 loops for ever
    RepeatMode loopType = RepeatMode::FromStart;
    Easing ease;
    bool unscaled = false;  // runs on unscaled time: time scale 0 does not stop it
    float pace = 1;
    bool paused = false;
    std::function<void()> onStarted, onStepped, onPassDone, onDone, onEnded;
    CompletionPtr completion = std::make_shared<Completion>();
    SequenceCore* parent = nullptr;  // the sequence it belongs to, if any

    // State
    bool started() const { return started_; }
    bool complete() const { return complete_; }
    bool killed() const { return stopped_; }
    bool active() const { return !stopped_; }
    bool targetGone() const { return targetLife && !targetLife->alive; }
    double elapsed() const { return elapsed_; }
    int currentLoop() const { return loop_; }

    // One pass (one loop) and the whole length with delay and loops; infinite when looping for ever.
    virtual double LoopLength() const { return duration; }
    double Total() const;

    // Moves to time t of its own timeline (delay included); t < 0 is "not reached yet".
    void Goto(double t);
    // Advances by dt seconds: how the world drives top-level tweens.
    void Advance(double dt);
    // Stop: optionally jumps to the end first (callbacks run), then ends it.
    void Stop(bool complete);
    // Ends it now. With callbacks, Ended runs; without, it is silent. Waiters are released.
    virtual void Finish(bool callbacks);
    // Drops every function it holds, so nothing captured outlives the tween.
    virtual void Release();
    // Turns a fresh tween into a "from" tween: the property jumps to the given value now and the
    // tween runs back to the present one.
    virtual void MakeFrom(bool /*relative*/) {}
    virtual void ByAmount(bool /*relative*/) {}

protected:
    // Called once, when the delay is over: reads start values.
    virtual void Startup() {}
    // Shows pass `loop` at `pos` seconds into it (0..LoopLength()); newPass when loop changed.
    virtual void Render(int loop, double pos, bool newPass) = 0;
    // Shows the state before the start (wound back by a sequence).
    virtual void Rewind() { Render(0, 0, true); }
    // Runs a callback; false when the tween has ended meanwhile (killed, or its target gone).
    bool Call(const std::function<void()>& fn);
    bool Backwards(int loop) const { return loopType == RepeatMode::Mirror && (loop & 1); }
    int LoopCount() const;

    bool started_ = false;
    bool startCalled_ = false;
    bool complete_ = false;
    bool stopped_ = false;
    double position_ = -1;
    double elapsed_ = 0;
    int loop_ = 0;
    int forcedLoops_ = 0;  // set when an endless tween is completed by hand
};

// Common to the Tween and Sequence handles.
class Handle {
public:
    Handle() = default;
    explicit Handle(std::shared_ptr<Core> core) : core_(std::move(core)) {}

    Core* core() const { return core_.get(); }
    const std::shared_ptr<Core>& shared() const { return core_; }
    explicit operator bool() const { return core_ != nullptr; }
    bool active() const { return core_ && core_->active(); }
    bool complete() const { return core_ && core_->complete(); }
    bool playing() const { return active() && !core_->paused; }
    // The length of one pass, or with all loops and the delay (infinite for endless loops).
    float Duration(bool withLoops = false) const;
    float Elapsed() const { return core_ ? static_cast<float>(core_->elapsed()) : 0; }

    void Stop(bool complete = false) const {
        if (core_) core_->Stop(complete);
    }
    void Complete() const { Stop(true); }
    void Pause() const {
        if (core_) core_->paused = true;
    }
    void Play() const {
        if (core_) core_->paused = false;
    }

    // Done when the tween completes or is killed; what routines wait on.
    CompletionPtr Completion() const;
    WaitAwaiter operator co_await() const { return WaitFor(Completion()); }

protected:
    std::shared_ptr<Core> core_;
};

// Settings, in the fluent style: tween::MoveX(n, 1, 2).After(0.5f).Eased(Ease::OutBack).
template <class Self>
class Settings : public Handle {
public:
    using Handle::Handle;
    Self& After(float seconds) {
        return Set([&](Core& c) { c.delay = seconds < 0 ? 0 : seconds; });
    }
    Self& Eased(Easing ease) {
        return Set([&](Core& c) { c.ease = std::move(ease); });
    }
    // count -1 loops for ever; 0 and 1 both mean once.
    Self& Repeat(int count, RepeatMode type = RepeatMode::FromStart) {
        return Set([&](Core& c) {
            c.loops = count < 0 ? -1 : count == 0 ? 1 : count;
            c.loopType = type;
        });
    }
    // The end value becomes start + the given value.
    Self& ByAmount(bool relative = true) {
        return Set([&](Core& c) { c.ByAmount(relative); });
    }
    // Goes from the given value (start + it, when relative) to the present one.
    Self& From(bool relative = false) {
        return Set([&](Core& c) { c.MakeFrom(relative); });
    }
    Self& Named(std::string id) {
        return Set([&](Core& c) { c.id = std::move(id); });
    }
    Self& For(Object* target) {
        return Set([&](Core& c) {
            c.target = target;
            c.targetLife = target ? target->life() : nullptr;
        });
    }
    // Unscaled tweens run on while the time scale is 0 (pause screens).
    Self& RealTime(bool unscaled = true) {
        return Set([&](Core& c) { c.unscaled = unscaled; });
    }
    Self& Speed(float scale) {
        return Set([&](Core& c) { c.pace = scale; });
    }
    Self& Paused(bool paused) {
        return Set([&](Core& c) { c.paused = paused; });
    }

    Self& Started(std::function<void()> fn) {
        return Set([&](Core& c) { c.onStarted = std::move(fn); });
    }
    Self& Stepped(std::function<void()> fn) {
        return Set([&](Core& c) { c.onStepped = std::move(fn); });
    }
    Self& PassDone(std::function<void()> fn) {
        return Set([&](Core& c) { c.onPassDone = std::move(fn); });
    }
    Self& Done(std::function<void()> fn) {
        return Set([&](Core& c) { c.onDone = std::move(fn); });
    }
    Self& Ended(std::function<void()> fn) {
        return Set([&](Core& c) { c.onEnded = std::move(fn); });
    }

private:
    template <class F>
    Self& Set(F&& f) {
        if (core_ && !core_->killed()) f(*core_);
        return static_cast<Self&>(*this);
    }
};

class Tween : public Settings<Tween> {
public:
    using Settings::Settings;
};

// Makes the world run tweens (once per world; the first tween does it too). Call it at start-up:
// made lazily by a first tween started from another animation-phase system, it would join the
// list of systems while that list runs.
void Install(World& world);
// Hands a new tween to the world that runs it (the world of its target, else the current one).
// One made with no target inside a routine takes the routine's component as its target.
Tween Launch(std::shared_ptr<Core> core);

// Kills every running tween of that target (not those inside sequences); returns how many.
int StopAll(const Object* target, bool complete = false);
inline int Stop(const Object* target, bool complete = false) { return StopAll(target, complete); }
int StopNamed(const std::string& id, bool complete = false);
// Kills every tween of the current world.
int StopEverything(bool complete = false);
bool IsAnimated(const Object* target);
// Running top-level tweens of the current world (sequence children not counted).
int RunningCount();

}  // namespace eng::tween

namespace eng {

template <>
struct EnumNames<tween::RepeatMode> {
    static constexpr std::pair<const char*, int> values[] = {{"FromStart", 0}, {"Mirror", 1}};
};

}  // namespace eng
