#include "engine/tween/tween.h"

#include <cmath>

#include "engine/base/log.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/tween/sequence.h"

namespace eng::tween {

namespace {

// Frame times add up in doubles; this much short of the end counts as the end.
constexpr double kEps = 1e-6;
constexpr double kInfinite = std::numeric_limits<double>::infinity();

// The running tweens of one world.
class System {
public:
    explicit System(World& world) : world_(world) {
        world.AddSystem(Phase::Animation, [this] { Step(); });
    }

    void Add(std::shared_ptr<Core> core) { running_.push_back(std::move(core)); }

    void Step() {
        // Tweens made by callbacks during this pass wait for the next frame.
        size_t n = running_.size();
        for (size_t i = 0; i < n && i < running_.size(); ++i) {
            std::shared_ptr<Core> core = running_[i];
            if (core->killed() || core->parent) continue;
            if (core->targetGone()) {
                core->Finish(false);
                continue;
            }
            if (core->paused) continue;
            double dt = Time::kFrame * (core->unscaled ? 1.0 : world_.time().pace) * core->pace;
            Step(core, dt);
        }
        Sweep();
    }

    static void Step(const std::shared_ptr<Core>& core, double dt) {
        try {
            core->Advance(dt);
        } catch (const std::exception& e) {
            auto node = dynamic_cast<const Node*>(core->targetGone() ? nullptr : core->target);
            LogError("{} in a tween of {}", e.what(), node ? node->Path() : std::string("?"));
            core->Finish(false);
        }
    }

    void Sweep() {
        size_t kept = 0;
        for (size_t i = 0; i < running_.size(); ++i) {
            auto& core = running_[i];
            if (core->killed()) {
                core->Release();
            } else if (!core->parent) {
                running_[kept++] = std::move(core);
            }
        }
        running_.resize(kept);
    }

    std::vector<std::shared_ptr<Core>> Snapshot() const { return running_; }

private:
    World& world_;
    std::vector<std::shared_ptr<Core>> running_;
};

System* Find(const World& world) { return world.FindModule<System>(); }

System& Get(World& world) { return world.Module<System>(); }

std::vector<std::shared_ptr<Core>> RunningOfCurrent() {
    if (!World::HasCurrent()) return {};
    auto system = Find(World::Current());
    return system ? system->Snapshot() : std::vector<std::shared_ptr<Core>>{};
}

}  // namespace

// Core ------------------------------------------------------------------------

int Core::LoopCount() const {
    if (forcedLoops_ > 0) return forcedLoops_;
    return loops < 0 ? -1 : std::max(loops, 1);
}

double Core::Total() const {
    int count = LoopCount();
    double len = LoopLength();
    if (count < 0) return len <= 0 ? delay : kInfinite;
    return delay + std::max(len, 0.0) * count;
}

bool Core::Call(const std::function<void()>& fn) {
    if (stopped_) return false;
    if (fn) {
        // A copy, so a callback that kills this tween does not free itself while it runs.
        auto copy = fn;
        copy();
    }
    if (!stopped_ && targetGone()) Finish(false);
    return !stopped_;
}

void Core::Advance(double dt) {
    elapsed_ += dt;
    Goto(elapsed_);
}

void Core::Goto(double t) {
    if (stopped_) return;
    double total = Total();
    if (t >= total - kEps) t = total;
    if (t == position_) return;
    position_ = t;
    // Frame times are sums of 1/60: within rounding of the end of the delay counts as the end.
    if (t < delay - kEps) {
        // Not reached yet, or wound back into the delay by a sequence: show the start.
        complete_ = false;
        if (started_) {
            loop_ = 0;
            Rewind();
        }
        return;
    }
    if (!started_) {
        started_ = true;
        Startup();
        if (stopped_) return;
        total = Total();  // a sequence knows its length for sure once it starts
    }
    if (!startCalled_) {
        startCalled_ = true;
        if (!Call(onStarted)) return;
    }
    double len = LoopLength();
    int count = LoopCount();
    bool atEnd = t >= total;
    int loop = 0;
    double pos = 0;
    if (len <= 0) {
        loop = count < 0 ? 0 : count - 1;
        atEnd = true;
    } else if (atEnd) {
        loop = count - 1;
        pos = len;
    } else {
        // Within rounding of a pass boundary counts as the start of the next pass.
        double local = std::max(0.0, t - delay);
        loop = static_cast<int>(std::floor(local / len + kEps / len));
        pos = std::max(0.0, local - loop * len);
    }
    // Finish each pass crossed on the way forward.
    while (loop_ < loop) {
        Render(loop_, len, false);
        if (stopped_ || !Call(onPassDone)) return;
        ++loop_;
        Render(loop_, 0, true);
        if (stopped_) return;
    }
    bool newPass = loop != loop_;
    loop_ = loop;
    Render(loop, pos, newPass);
    if (stopped_) return;
    if (!Call(onStepped)) return;
    if (atEnd && !complete_) {
        complete_ = true;
        if (!Call(onPassDone)) return;
        if (!Call(onDone)) return;
        if (!parent) {
            Finish(true);
        } else {
            completion->Complete();
        }
    } else if (!atEnd) {
        complete_ = false;
    }
}

void Core::Stop(bool complete) {
    if (stopped_) return;
    if (parent) {
        LogWarning("a tween inside a sequence was killed on its own; kill the sequence instead");
        return;
    }
    if (targetGone()) {
        Finish(false);  // nothing left to complete
        return;
    }
    if (complete && !complete_) {
        if (LoopCount() < 0) forcedLoops_ = loop_ + 1;
        Goto(Total());
    }
    if (!stopped_) Finish(true);
}

void Core::Finish(bool callbacks) {
    if (stopped_) return;
    stopped_ = true;
    if (callbacks && onEnded) {
        auto fn = onEnded;
        fn();
    }
    completion->Complete();
}

void Core::Release() {
    onStarted = onStepped = onPassDone = onDone = onEnded = nullptr;
    ease = Easing();
}

// Handle ----------------------------------------------------------------------

float Handle::Duration(bool withLoops) const {
    if (!core_) return 0;
    return static_cast<float>(withLoops ? core_->Total() : core_->LoopLength());
}

CompletionPtr Handle::Completion() const {
    if (core_) return core_->completion;
    // An empty handle waits for nothing.
    auto done = std::make_shared<eng::Completion>();
    done->Complete();
    return done;
}

// The world's tweens ----------------------------------------------------------

void Install(World& world) { Get(world); }

Tween Launch(std::shared_ptr<Core> core) {
    // A tween without a target made by a routine belongs to the routine's component, so its
    // callbacks never outlive what they were written for.
    if (!core->target && World::HasCurrent()) {
        if (RoutineState* routine = World::Current().CurrentRoutine(); routine && routine->ownerLife) {
            core->target = routine->owner;
            core->targetLife = routine->ownerLife;
        }
    }
    World* world = core->world;
    if (!world) {
        if (auto node = dynamic_cast<Node*>(core->target))
            world = &node->world();
        else if (auto component = dynamic_cast<Component*>(core->target); component && component->node())
            world = &component->world();
        else
            world = &World::Current();
        core->world = world;
    }
    Get(*world).Add(core);
    return Tween(std::move(core));
}

int StopAll(const Object* target, bool complete) {
    int n = 0;
    if (!target) return 0;
    for (auto& core : RunningOfCurrent())
        if (core->active() && !core->parent && core->target == target && !core->targetGone()) {
            core->Stop(complete);
            ++n;
        }
    return n;
}

int StopNamed(const std::string& id, bool complete) {
    int n = 0;
    for (auto& core : RunningOfCurrent())
        if (core->active() && !core->parent && core->id == id) {
            core->Stop(complete);
            ++n;
        }
    return n;
}

int StopEverything(bool complete) {
    int n = 0;
    for (auto& core : RunningOfCurrent())
        if (core->active() && !core->parent) {
            core->Stop(complete);
            ++n;
        }
    return n;
}

bool IsAnimated(const Object* target) {
    for (auto& core : RunningOfCurrent())
        if (core->active() && !core->parent && core->target == target && !core->targetGone()) return true;
    return false;
}

int RunningCount() {
    int n = 0;
    for (auto& core : RunningOfCurrent()) n += core->active() && !core->parent;
    return n;
}

}  // namespace eng::tween
