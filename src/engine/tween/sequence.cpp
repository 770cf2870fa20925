#include "engine/tween/sequence.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/scene/world.h"

namespace eng::tween {

namespace {

// A point on a timeline that runs a function when the play head passes it going forward.
class CallbackCore final : public Core {
protected:
    void Render(int, double, bool) override {}
};

}  // namespace

// SequenceCore ----------------------------------------------------------------

bool SequenceCore::Place(const std::shared_ptr<Core>& child, double at, bool joinable) {
    if (!child || child.get() == this) return false;
    if (started_ || stopped_) {
        LogError("a sequence can take no more tweens once it has started");
        return false;
    }
    if (child->parent || child->started() || child->killed()) {
        LogError("only a fresh tween can go into a sequence");
        return false;
    }
    if (child->loops < 0) {
        LogError("a tween that loops for ever cannot go into a sequence; it plays once");
        child->loops = 1;
    }
    child->parent = this;
    at = std::max(0.0, at);
    items_.push_back({child, at});
    if (joinable) lastAt_ = at;
    length_ = std::max(length_, at + child->Total());
    return true;
}

void SequenceCore::Interval(double seconds, bool atStart) {
    if (started_ || seconds <= 0) return;
    if (atStart) {
        for (auto& item : items_) item.at += seconds;
        lastAt_ += seconds;
    }
    length_ += seconds;
}

void SequenceCore::Startup() {
    // Children's settings may have changed after they were placed.
    for (auto& item : items_) length_ = std::max(length_, item.at + item.core->Total());
}

void SequenceCore::Render(int loop, double pos, bool newPass) {
    // A new FromStart pass plays every child again from its start.
    if (newPass && loopType == RepeatMode::FromStart) Rewind();
    double p = pos;
    if (length_ > 0 && !ease.isLinear() && pos > 0 && pos < length_)
        p = ease(static_cast<float>(pos / length_)) * length_;
    if (Backwards(loop)) p = length_ - p;
    MoveTo(p);
}

void SequenceCore::Rewind() {
    cursor_ = -1;
    for (size_t i = items_.size(); i-- > 0 && !stopped_;) {
        Core& child = *items_[i].core;
        if (child.started() && !child.killed()) child.Goto(-1);
    }
}

void SequenceCore::MoveTo(double p) {
    if (p == cursor_) return;
    bool forward = p > cursor_;
    cursor_ = p;
    // Forward, in the order placed, so a later tween on the same property wins; backward, in
    // reverse, so the earliest one has the last word on its start value.
    if (forward) {
        for (size_t i = 0; i < items_.size() && !stopped_; ++i) MoveChild(items_[i], p);
    } else {
        for (size_t i = items_.size(); i-- > 0 && !stopped_;) MoveChild(items_[i], p);
    }
}

void SequenceCore::MoveChild(Item& item, double p) {
    Core& child = *item.core;
    if (child.killed()) return;
    if (child.targetGone()) {
        child.Finish(false);
        return;
    }
    double local = p - item.at;
    if (local < 0 && local > -1e-6) local = 0;  // reached, up to the rounding of frame times
    // Children not reached yet are left alone unless they have started (then they wind back).
    if (local < 0 && !child.started()) return;
    child.Goto(local < 0 ? -1 : local);
}

void SequenceCore::Finish(bool callbacks) {
    if (stopped_) return;
    Core::Finish(callbacks);
    for (auto& item : items_) item.core->Finish(callbacks);
}

void SequenceCore::Release() {
    Core::Release();
    for (auto& item : items_) item.core->Release();
}

// Sequence --------------------------------------------------------------------

Sequence Sequence::Make(Object* target) {
    auto core = std::make_shared<SequenceCore>();
    core->ease = Easing(Ease::Linear);
    core->target = target;
    core->targetLife = target ? target->life() : nullptr;
    Launch(core);
    return Sequence(core);
}

Sequence& Sequence::Add(const Handle& tween) {
    if (seq()) seq()->Place(tween.shared(), seq()->LoopLength());
    return *this;
}

Sequence& Sequence::AddWith(const Handle& tween) {
    if (seq()) seq()->Place(tween.shared(), seq()->lastAt());
    return *this;
}

Sequence& Sequence::AddAt(float at, const Handle& tween) {
    if (seq()) seq()->Place(tween.shared(), at);
    return *this;
}

Sequence& Sequence::AddWait(float seconds) {
    if (seq()) seq()->Interval(seconds, false);
    return *this;
}

Sequence& Sequence::WaitFirst(float seconds) {
    if (seq()) seq()->Interval(seconds, true);
    return *this;
}

Sequence& Sequence::AddCall(std::function<void()> fn) {
    return seq() ? AddCallAt(static_cast<float>(seq()->LoopLength()), std::move(fn)) : *this;
}

Sequence& Sequence::AddCallAt(float at, std::function<void()> fn) {
    if (!seq()) return *this;
    auto point = std::make_shared<CallbackCore>();
    point->world = seq()->world;
    point->onDone = std::move(fn);
    // AddWith goes on meaning "with the tween placed last", not with a callback.
    seq()->Place(point, at, false);
    return *this;
}

}  // namespace eng::tween
