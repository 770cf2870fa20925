// Value tweens: start after the delay, exact ends, overlap, zero length, loops, relative and
// "from", time scale, callbacks, kills and owners.
#include <memory>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "tween_test_util.h"

using namespace eng;
using tween::Ease;
using tween::RepeatMode;
using tween_test::TweenFixture;

using TweenCore = TweenFixture;

TEST_F(TweenCore, ReadsItsStartValueWhenTheDelayIsOver) {
    int starts = 0;
    ToValue(10, 1).After(0.5f).Started([&] { ++starts; });
    Frames(20);
    EXPECT_EQ(value, 0);
    value = 4;  // changed during the delay: the tween starts from here
    Frames(10);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(value, 4);
    Frames(15);  // a quarter in, OutQuad: 1 - 0.75^2
    EXPECT_NEAR(value, 4 + 6 * 0.4375f, 1e-4f);
    Frames(45);
    EXPECT_EQ(value, 10);
    EXPECT_EQ(starts, 1);
}

TEST_F(TweenCore, LandsExactlyOnItsEndInTheFrameItsTimeIsUp) {
    struct Case {
        float start, end, duration;
        Ease ease;
        int lastFrame;  // the first frame at or past the duration
    };
    const Case cases[] = {
        {0.1f, 0.7f, 0.35f, Ease::OutQuad, 21},    {-3.3f, 7.77f, 0.5f, Ease::OutBack, 30},
        {1.0f, 1e-3f, 1.0f, Ease::OutElastic, 60}, {0.3f, 0.9f, 0.01f, Ease::InOutBounce, 1},
        {5.5f, -2.2f, 2.0f, Ease::Linear, 120},
    };
    for (const Case& c : cases) {
        value = c.start;
        auto t = ToValue(c.end, c.duration).Eased(c.ease);
        Frames(c.lastFrame - 1);
        EXPECT_TRUE(t.active());
        Frames(1);
        EXPECT_FALSE(t.active()) << c.duration;
        EXPECT_TRUE(t.complete());
        EXPECT_EQ(value, c.end) << c.duration;
    }
    // Other value types land exactly too.
    vec3 v(0.1f, 0.2f, 0.3f);
    Color color(0.1f, 0.2f, 0.3f, 0.4f);
    tween::To<vec3>(
        target, [&] { return v; }, [&](vec3 x) { v = x; }, vec3(0.7f, -0.9f, 1.3f), 0.33f);
    tween::ColorTo(
        target, [&] { return color; }, [&](Color x) { color = x; }, Color(0.9f, 0.8f, 0.7f, 0.6f), 0.33f);
    Frames(20);
    EXPECT_EQ(v, vec3(0.7f, -0.9f, 1.3f));
    EXPECT_EQ(color, Color(0.9f, 0.8f, 0.7f, 0.6f));
}

TEST_F(TweenCore, LaterTweenOnTheSamePropertyWins) {
    ToValue(10, 1).Eased(Ease::Linear);
    auto later = ToValue(-10, 0.5f).Eased(Ease::Linear);
    Frames(30);
    EXPECT_EQ(value, -10);  // the first one would be at 5
    EXPECT_FALSE(later.active());
    Frames(30);  // the first one runs on and ends where it was going
    EXPECT_EQ(value, 10);
}

TEST_F(TweenCore, ZeroLengthCompletesAtItsFirstUpdate) {
    int completes = 0;
    auto now = ToValue(3, 0).Done([&] { ++completes; });
    EXPECT_EQ(value, 0);  // not before the world runs it
    Frames(1);
    EXPECT_EQ(value, 3);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(now.active());

    auto delayed = ToValue(7, 0).After(0.1f);
    auto endless = ToValue(9, 0).After(0.2f).Repeat(-1);
    Frames(5);
    EXPECT_TRUE(delayed.active());
    Frames(1);
    EXPECT_EQ(value, 7);
    EXPECT_FALSE(delayed.active());
    Frames(6);
    EXPECT_EQ(value, 9);
    EXPECT_FALSE(endless.active());
}

TEST_F(TweenCore, LoopsFromStartOrMirrorAndLandOnTheirLastPass) {
    struct Case {
        int loops;
        RepeatMode type;
        float atHalfOfSecondPass;
        float atEnd;
    };
    // 0 to 1 over 0.5 s, linear.
    const Case cases[] = {
        {3, RepeatMode::FromStart, 0.5f, 1},
        {2, RepeatMode::Mirror, 0.5f, 0},
        {3, RepeatMode::Mirror, 0.5f, 1},
    };
    for (const Case& c : cases) {
        value = 0;
        int steps = 0;
        auto t = ToValue(1, 0.5f).Eased(Ease::Linear).Repeat(c.loops, c.type).PassDone([&] { ++steps; });
        Frames(29);
        EXPECT_EQ(steps, 0);
        Frames(1);
        EXPECT_EQ(steps, 1);
        // The pass boundary shows the next pass's start: 0 again, or 1 for a yoyo coming back.
        EXPECT_EQ(value, c.type == RepeatMode::Mirror ? 1 : 0);
        Frames(15);
        EXPECT_NEAR(value, c.atHalfOfSecondPass, 1e-5f);
        Frames(15 + 30 * (c.loops - 2));
        EXPECT_EQ(value, c.atEnd);
        EXPECT_EQ(steps, c.loops);
        EXPECT_FALSE(t.active());
    }
    // Mirror plays the ease backwards: OutQuad going out, mirrored in time coming back.
    value = 0;
    ToValue(1, 0.5f).Repeat(2, RepeatMode::Mirror);
    Frames(45);
    EXPECT_NEAR(value, 0.75f, 1e-5f);
}

TEST_F(TweenCore, EndlessLoopsRunUntilKilledAndCompleteAtTheEndOfTheirPass) {
    int completes = 0;
    auto t = ToValue(1, 0.5f).Eased(Ease::Linear).Repeat(-1, RepeatMode::Mirror).Done([&] { ++completes; });
    Frames(600 + 40);
    EXPECT_TRUE(t.active());
    EXPECT_NEAR(value, 2.0f / 3, 1e-4f);  // coming back in an odd pass
    t.Complete();
    EXPECT_EQ(value, 0);  // the end of a pass that comes back
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.active());
}

TEST_F(TweenCore, RelativeAndFrom) {
    struct Case {
        const char* name;
        float start;
        float given;
        bool relative, from, fromRelative;
        float right_away, end;
    };
    const Case cases[] = {
        {"relative", 2, 3, true, false, false, 2, 5},
        {"from", 2, 8, false, true, false, 8, 2},
        {"from relative", 2, 3, false, true, true, 5, 2},
    };
    for (const Case& c : cases) {
        value = c.start;
        auto t = ToValue(c.given, 0.5f);
        if (c.relative) t.ByAmount();
        if (c.from) t.From(c.fromRelative);
        EXPECT_EQ(value, c.right_away) << c.name;
        Frames(30);
        EXPECT_EQ(value, c.end) << c.name;
    }
    // Relative to the value when the delay ends, not when it was made.
    value = 0;
    ToValue(3, 0.5f).ByAmount().After(0.5f);
    Frames(10);
    value = 10;
    Frames(50);
    EXPECT_EQ(value, 13);
}

TEST_F(TweenCore, TimeScaleZeroStopsItUnlessItRunsOnUnscaledTime) {
    float free = 0;
    auto scaled = ToValue(1, 0.5f);
    auto unscaled = tween::Value(target, 0, 1, 0.5f, [&](float v) { free = v; }).RealTime();
    world.time().pace = 0;
    Frames(30);
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(scaled.active());
    EXPECT_EQ(free, 1);
    EXPECT_FALSE(unscaled.active());
    world.time().pace = 2;
    Frames(15);
    EXPECT_EQ(value, 1);
}

TEST_F(TweenCore, CallbacksRunInOrder) {
    std::vector<std::string> log;
    int updates = 0;
    ToValue(1, 0.1f)
        .Repeat(2)
        .Started([&] { log.push_back("start"); })
        .Stepped([&] { ++updates; })
        .PassDone([&] { log.push_back("step"); })
        .Done([&] { log.push_back("complete"); })
        .Ended([&] { log.push_back("kill"); });
    Frames(20);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "step", "step", "complete", "kill"}));
    EXPECT_EQ(updates, 12);
}

TEST_F(TweenCore, KillAndComplete) {
    std::vector<std::string> log;
    auto record = [&](tween::Tween t, std::string name) {
        return t.Done([&log, name] { log.push_back(name + " complete"); }).Ended([&log, name] {
            log.push_back(name + " kill");
        });
    };
    auto killed = record(ToValue(1, 1), "a");
    Frames(30);
    float where = value;
    killed.Stop();
    Frames(30);
    EXPECT_EQ(value, where);  // left where it was
    auto completed = record(ToValue(5, 1).After(1), "b");
    Frames(10);
    value = 2;
    completed.Complete();  // still in its delay: it starts, then jumps to its end
    EXPECT_EQ(value, 5);
    EXPECT_EQ(log, (std::vector<std::string>{"a kill", "b complete", "b kill"}));
    EXPECT_TRUE(killed.Completion()->done);
    EXPECT_TRUE(completed.Completion()->done);

    // A tween that kills itself from its own update stops there.
    auto self = std::make_shared<tween::Tween>();
    int updates = 0;
    *self = ToValue(100, 1).Stepped([&updates, self] {
        if (++updates == 3) self->Stop();
    });
    Frames(10);
    EXPECT_EQ(updates, 3);
    EXPECT_FALSE(self->active());
    self.reset();
}

TEST_F(TweenCore, KillsByTargetAndById) {
    Node* other = Node::Create("other");
    float a = 0, b = 0, c = 0;
    auto ta = tween::Value(target, 0, 1, 1, [&](float v) { a = v; });
    auto tb = tween::Value(target, 0, 1, 1, [&](float v) { b = v; }).Named("hint");
    auto tc = tween::Value(other, 0, 1, 1, [&](float v) { c = v; }).Named("hint");
    Frames(6);
    EXPECT_TRUE(tween::IsAnimated(target));
    EXPECT_EQ(tween::StopAll(target, true), 2);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_FALSE(tween::IsAnimated(target));
    EXPECT_EQ(tween::StopNamed("hint"), 1);
    EXPECT_FALSE(tc.active());
    EXPECT_LT(c, 1);
    EXPECT_EQ(tween::StopAll(target), 0);
}

TEST_F(TweenCore, DestroyedTargetEndsItSilentlyAndFreesWhatItHeld) {
    std::vector<std::string> log;
    auto held = std::make_shared<int>(0);
    auto t = tween::LocalMoveX(target, 5, 1)
                 .Stepped([held] { ++*held; })
                 .Done([&] { log.push_back("complete"); })
                 .Ended([&] { log.push_back("kill"); });
    Frames(10);
    EXPECT_EQ(*held, 10);
    DestroyNow(target);
    Frames(60);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(t.active());
    EXPECT_TRUE(t.Completion()->done);  // anyone waiting is released
    EXPECT_EQ(*held, 10);
    EXPECT_EQ(held.use_count(), 1);  // the handle no longer holds the callbacks
    // The handle stays safe to use.
    t.Eased(Ease::InBack).Stop(true);
    EXPECT_EQ(t.Duration(), 1.0f);

    // Completed by hand after its target went, before the world noticed: nothing is touched.
    Node* other = Node::Create("other");
    auto late = tween::LocalMoveX(other, 5, 1).Done([&] { log.push_back("complete"); });
    Frames(1);
    DestroyNow(other);
    late.Complete();
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(late.Completion()->done);
}

TEST_F(TweenCore, TweensOfTwoWorldsStayApart) {
    auto mine = ToValue(1, 0.5f);
    {
        World other;
        float v = 0;
        Node* n = Node::Create("n");
        tween::Value(n, 0, 1, 0.5f, [&](float x) { v = x; });
        Frames(30);  // only this fixture's world runs
        EXPECT_EQ(v, 0);
        EXPECT_EQ(value, 1);
        other.Frame();
        EXPECT_GT(v, 0);
    }
    // A world made where the last one stood gets a tween system of its own.
    World again;
    float w = 0;
    tween::Value(Node::Create("m"), 0, 2, 0.1f, [&](float x) { w = x; });
    for (int i = 0; i < 6; ++i) again.Frame();
    EXPECT_EQ(w, 2);
}

TEST_F(TweenCore, AnErrorInASetterEndsOnlyThatTween) {
    std::vector<std::string> errors;
    LogSink previous = SetLogSink([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Error) errors.emplace_back(text);
    });
    Ref<Node> gone;
    auto failing = tween::Value(target, 0, 1, 1, [&](float) { gone->SetName("x"); });
    auto fine = ToValue(1, 0.5f);
    Frames(30);
    SetLogSink(previous);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("target"), std::string::npos) << errors[0];  // names the target's path
    EXPECT_FALSE(failing.active());
    EXPECT_TRUE(failing.Completion()->done);
    EXPECT_EQ(value, 1);
}

TEST_F(TweenCore, DelayedCallRunsOnceUnlessItsOwnerIsGone) {
    int calls = 0;
    Node* owner = Node::Create("owner");
    tween::CallAfter(target, 0.5f, [&] { ++calls; });
    tween::CallAfter(owner, 0.5f, [&] { ++calls; });
    Frames(29);
    DestroyNow(owner);
    EXPECT_EQ(calls, 0);
    Frames(10);
    EXPECT_EQ(calls, 1);
}
