#pragma once
// A sequence: tweens and callbacks laid on one timeline that plays, loops and is awaited as one
// tween. Each pass of a FromStart loop winds its tweens back to their start values (read once,
// when each first started) and plays them again. Killing a sequence kills its children; a
// child's target that dies drops only that child.
//
//   auto s = tween::Sequence::Make();
//   s.Add(tween::ScaleX(n, 1.13f, 0.125f)).AddWith(tween::ScaleY(n, 0.87f, 0.125f))
//    .AddWait(0.2f).AddCall([] { ... });
//   co_await s;
#include "engine/tween/tween.h"

namespace eng::tween {

class SequenceCore final : public Core {
public:
    struct Item {
        std::shared_ptr<Core> core;
        double at = 0;
    };

    // Places a fresh tween at time `at` of the timeline; false when it cannot be nested.
    bool Place(const std::shared_ptr<Core>& child, double at, bool joinable = true);
    void Interval(double seconds, bool atStart);
    double LoopLength() const override { return length_; }
    double lastAt() const { return lastAt_; }
    const std::vector<Item>& items() const { return items_; }

    void Finish(bool callbacks) override;
    void Release() override;

protected:
    void Startup() override;
    void Render(int loop, double pos, bool newPass) override;
    void Rewind() override;

private:
    void MoveTo(double p);
    void MoveChild(Item& item, double p);

    std::vector<Item> items_;
    double length_ = 0;
    double lastAt_ = 0;
    double cursor_ = -1;  // where the children stand on the timeline
};

class Sequence : public Settings<Sequence> {
public:
    using Settings::Settings;
    // A new, empty sequence run by the current world (ease Linear). Give it an owner whose
    // destruction ends it; inside a routine the routine's component is the default.
    static Sequence Make(Object* target = nullptr);

    // After everything placed so far.
    Sequence& Add(const Handle& tween);
    // At the start of the tween placed last.
    Sequence& AddWith(const Handle& tween);
    Sequence& AddAt(float at, const Handle& tween);
    Sequence& AddWait(float seconds);
    // Moves everything placed so far later by seconds.
    Sequence& WaitFirst(float seconds);
    Sequence& AddCall(std::function<void()> fn);
    Sequence& AddCallAt(float at, std::function<void()> fn);

private:
    SequenceCore* seq() const { return static_cast<SequenceCore*>(core_.get()); }
};

}  // namespace eng::tween
