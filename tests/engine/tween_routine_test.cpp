// Routines that wait for tweens resume in the frame the tween ends, however it ends.
#include "tween_test_util.h"

using namespace eng;
using tween_test::TweenFixture;

namespace {

// Awaits whatever tween `make` gives it and notes the frame it goes on in.
class Waiter : public Component {
public:
    std::function<tween::Tween()> make;
    tween::Tween awaited;
    int resumedAt = -1;
    float xWhenResumed = 0;

    void OnFirstFrame() override { StartRoutine(Run()); }

    Routine Run() {
        awaited = make();
        co_await awaited;
        Resumed();
    }
    void Resumed() {
        resumedAt = static_cast<int>(world().time().frameNumber);
        xWhenResumed = node()->localPosition().x;
    }
};

// co_await on the handle a helper returns, with no name in between.
class DirectWaiter : public Component {
public:
    int resumedAt = -1;
    int sequenceDoneAt = -1;
    void OnFirstFrame() override { StartRoutine(Run()); }
    Routine Run() {
        co_await tween::LocalMoveX(node(), 3, 0.25f);
        resumedAt = static_cast<int>(world().time().frameNumber);
        auto s = tween::Sequence::Make(node());
        s.Add(tween::LocalMoveY(node(), 1, 0.25f)).AddWait(0.25f);
        co_await s;
        sequenceDoneAt = static_cast<int>(world().time().frameNumber);
    }
};

// Runs `act` in its Update of one given frame.
class Actor : public Component {
public:
    int at = 0;
    std::function<void()> act;
    void OnFrame() override {
        if (static_cast<int>(world().time().frameNumber) == at && act) act();
    }
};

}  // namespace

using TweenRoutine = TweenFixture;

TEST_F(TweenRoutine, ResumesInTheFrameTheTweenEnds) {
    auto* w = target->Add<Waiter>();
    w->make = [w] { return tween::LocalMoveX(w->node(), 5, 0.5f); };
    Frames(1);  // Start runs, the routine makes the tween, which takes its first step this frame
    ASSERT_TRUE(w->awaited.active());
    Frames(28);
    EXPECT_EQ(w->resumedAt, -1);
    Frames(1);
    EXPECT_EQ(w->resumedAt, 30);
    EXPECT_EQ(w->xWhenResumed, 5);
}

TEST_F(TweenRoutine, CoAwaitsAHelperDirectlyAndASequence) {
    auto* w = target->Add<DirectWaiter>();
    Frames(15);
    EXPECT_EQ(w->resumedAt, 15);
    EXPECT_EQ(target->localPosition().x, 3);
    Frames(30);
    EXPECT_EQ(w->sequenceDoneAt, 45);
    EXPECT_EQ(target->localPosition().y, 1);
}

TEST_F(TweenRoutine, KillingReleasesTheWaiterWithOrWithoutCompleting) {
    struct Case {
        const char* how;
        float x;  // where the node is when the routine goes on
    };
    const Case cases[] = {{"kill", -1}, {"complete", 5}, {"kill target", -1}, {"kill all", 5}};
    for (const Case& c : cases) {
        Node* mover = Node::Create("mover");
        Node* holder = Node::Create("holder");
        auto* w = holder->Add<Waiter>();
        w->make = [mover] { return tween::LocalMoveX(mover, 5, 10); };
        auto* actor = holder->Add<Actor>();
        actor->at = frame() + 10;
        float x = 0;
        std::string how = c.how;
        actor->act = [&] {
            x = mover->localPosition().x;
            if (how == "kill") w->awaited.Stop();
            if (how == "complete") w->awaited.Complete();
            if (how == "kill all") tween::StopAll(mover, true);
            if (how == "kill target") DestroyNow(mover);
        };
        Frames(12);
        // Killed in an Update: the routine goes on later in that same frame.
        EXPECT_EQ(w->resumedAt, actor->at) << c.how;
        if (how != "kill target") {
            EXPECT_EQ(mover->localPosition().x, c.x < 0 ? x : c.x) << c.how;
            DestroyNow(mover);
        }
        DestroyNow(holder);
    }
}

namespace {

// Starts a sequence with no target from a routine and does not wait for it.
class Launcher : public Component {
public:
    int* calls = nullptr;
    void OnFirstFrame() override { StartRoutine(Run()); }
    Routine Run() {
        auto s = tween::Sequence::Make();
        s.AddWait(0.5f).AddCall([this] { ++*calls; });
        co_await NextFrame();
    }
};

}  // namespace

TEST_F(TweenRoutine, ATargetlessTweenMadeByARoutineBelongsToItsComponent) {
    int calls = 0;
    for (bool destroy : {false, true}) {
        Node* n = Node::Create("launcher");
        n->Add<Launcher>()->calls = &calls;
        Frames(10);
        EXPECT_TRUE(tween::IsAnimated(n->Get<Launcher>()));
        if (destroy) DestroyNow(n);
        Frames(30);
    }
    EXPECT_EQ(calls, 1);  // the second never ran: its component had gone
}
