// Sequences: placement and timing, intervals and callbacks, loops that restart their children
// from their start values, and kills.
#include <map>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "tween_test_util.h"

using namespace eng;
using tween::Ease;
using tween::RepeatMode;
using tween::Sequence;
using tween_test::TweenFixture;

namespace {

class TweenSequence : public TweenFixture {
protected:
    // A linear value tween that notes the frames it starts and completes in.
    tween::Tween Marked(const std::string& name, float duration) {
        return tween::Value(target, 0, 1, duration, nullptr)
            .Eased(Ease::Linear)
            .Started([this, name] { starts[name] = frame(); })
            .Done([this, name] { ends[name] = frame(); });
    }
    std::map<std::string, int> starts, ends;
};

}  // namespace

TEST_F(TweenSequence, PlacesTweensIntervalsAndCallbacksOnItsTimeline) {
    int calledAt = -1, insertedAt = -1, doneAt = -1;
    auto s = Sequence::Make();
    s.Add(Marked("a", 0.5f))
        .AddWait(0.25f)
        .Add(Marked("b", 0.5f))
        .AddWith(Marked("c", 0.25f))
        .AddCall([&] { calledAt = frame(); })
        .AddWith(Marked("d", 0.1f))  // joins b, not the callback
        .AddAt(0.1f, Marked("e", 0.2f))
        .AddCallAt(0.2f, [&] { insertedAt = frame(); })
        .WaitFirst(0.5f)
        .Done([&] { doneAt = frame(); });
    EXPECT_FLOAT_EQ(s.Duration(), 1.75f);
    Frames(200);
    // Frames of 1/60 s: a time of t seconds is reached in frame t * 60.
    EXPECT_EQ(starts, (std::map<std::string, int>{{"a", 30}, {"b", 75}, {"c", 75}, {"d", 75}, {"e", 36}}));
    EXPECT_EQ(ends, (std::map<std::string, int>{{"a", 60}, {"b", 105}, {"c", 90}, {"d", 81}, {"e", 48}}));
    EXPECT_EQ(insertedAt, 42);
    EXPECT_EQ(calledAt, 105);
    EXPECT_EQ(doneAt, 105);
    EXPECT_FALSE(s.active());
}

TEST_F(TweenSequence, ChainsMovesOnOneProperty) {
    // Each tween reads its start where the one before left it, even inside one frame.
    auto s = Sequence::Make();
    s.Add(tween::LocalMoveX(target, 1, 0.01f)).Add(tween::LocalMoveX(target, 3, 0.01f).ByAmount());
    Frames(1);  // the first ends and the second is two thirds in (OutQuad: 8/9 of its way)
    EXPECT_NEAR(target->localPosition().x, 1 + 3 * 8.0f / 9, 1e-5f);
    Frames(1);
    EXPECT_EQ(target->localPosition().x, 4);
}

TEST_F(TweenSequence, FromStartLoopsPlayChildrenAgainFromTheirStartValues) {
    int calls = 0, firstCalls = 0;
    auto s = Sequence::Make();
    s.Add(tween::LocalMoveX(target, 1, 0.5f).ByAmount())
        .Add(tween::LocalMoveY(target, 2, 0.5f))
        .AddCallAt(0, [&] { ++firstCalls; })
        .AddCall([&] { ++calls; })
        .Repeat(2);
    Frames(45);
    EXPECT_EQ(target->localPosition(), vec3(1, 0.75f * 2, 0));
    Frames(15);  // second pass: both wound back to the values they started from
    EXPECT_EQ(target->localPosition(), vec3(0, 0, 0));
    Frames(15);
    EXPECT_NEAR(target->localPosition().x, 0.75f, 1e-5f);  // relative to the first start, not 1
    EXPECT_EQ(target->localPosition().y, 0);
    Frames(45);
    EXPECT_EQ(target->localPosition(), vec3(1, 2, 0));
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(firstCalls, 2);
    EXPECT_FALSE(s.active());
}

TEST_F(TweenSequence, MirrorLoopsComeBackThroughTheirChildren) {
    auto s = Sequence::Make();
    s.Add(tween::LocalMoveX(target, 1, 0.5f).Eased(Ease::Linear))
        .Add(tween::LocalMoveY(target, 2, 0.5f).Eased(Ease::Linear))
        .Repeat(2, RepeatMode::Mirror);
    Frames(60);
    EXPECT_EQ(target->localPosition(), vec3(1, 2, 0));
    Frames(15);  // coming back, the last child goes first
    EXPECT_EQ(target->localPosition(), vec3(1, 1, 0));
    Frames(30);
    EXPECT_NEAR(target->localPosition().x, 0.5f, 1e-5f);
    Frames(15);
    EXPECT_EQ(target->localPosition(), vec3(0, 0, 0));
    EXPECT_FALSE(s.active());

    // A frame that steps back over two tweens of one property: the earlier one has the last word.
    auto quick = Sequence::Make();
    quick.Add(tween::LocalMoveX(target, 1, 0.01f)).Add(tween::LocalMoveX(target, 3, 0.01f));
    quick.Repeat(2, RepeatMode::Mirror);
    Frames(2);
    EXPECT_NEAR(target->localPosition().x, 8.0f / 9, 1e-5f);  // the first one, two thirds in
    Frames(1);
    EXPECT_EQ(target->localPosition().x, 0);
}

TEST_F(TweenSequence, KillingItKillsItsChildrenAndReleasesTheirWaiters) {
    int kills = 0;
    auto child = tween::LocalMoveX(target, 1, 1).Ended([&] { ++kills; });
    auto s = Sequence::Make(target);
    s.Add(child).Ended([&] { ++kills; });
    Frames(10);
    float x = target->localPosition().x;
    std::vector<std::string> warnings;
    LogSink previous = SetLogSink([&](LogLevel, std::string_view text) { warnings.emplace_back(text); });
    child.Stop();  // a child alone cannot be killed: it belongs to the sequence
    SetLogSink(previous);
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_TRUE(child.active());
    tween::StopAll(target);
    EXPECT_FALSE(s.active());
    EXPECT_FALSE(child.active());
    EXPECT_TRUE(child.Completion()->done);
    EXPECT_EQ(kills, 2);
    Frames(10);
    EXPECT_EQ(target->localPosition().x, x);
}

TEST_F(TweenSequence, ADeadChildTargetDropsOnlyThatChild) {
    Node* other = Node::Create("other");
    int otherUpdates = 0;
    auto s = Sequence::Make();
    s.Add(tween::LocalMoveX(other, 1, 0.5f).Stepped([&] {
         ++otherUpdates;
     })).AddWith(tween::LocalMoveX(target, 2, 0.5f));
    Frames(10);
    DestroyNow(other);
    Frames(20);
    EXPECT_EQ(otherUpdates, 10);
    EXPECT_EQ(target->localPosition().x, 2);
    EXPECT_FALSE(s.active());
}

TEST_F(TweenSequence, RefusesTweensThatCannotNest) {
    std::vector<std::string> errors;
    LogSink previous = SetLogSink([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Error) errors.emplace_back(text);
    });
    auto started = ToValue(1, 1);
    Frames(1);
    auto s = Sequence::Make();
    s.Add(started).Add(ToValue(2, 0.5f).Repeat(-1));
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_FLOAT_EQ(s.Duration(), 0.5f);  // the endless one plays once
    EXPECT_TRUE(started.active());
    Frames(5);
    s.Add(ToValue(3, 0.1f));  // too late: the sequence has started
    EXPECT_EQ(errors.size(), 3u);
    SetLogSink(previous);
}

TEST_F(TweenSequence, NestsSequences) {
    auto inner = Sequence::Make();
    inner.Add(tween::LocalMoveX(target, 1, 0.25f)).Add(tween::LocalMoveY(target, 1, 0.25f));
    auto outer = Sequence::Make();
    outer.Add(inner).Add(tween::LocalMoveX(target, 2, 0.5f)).Repeat(2);
    EXPECT_FLOAT_EQ(outer.Duration(), 1);
    Frames(60);
    EXPECT_EQ(target->localPosition(), vec3(0, 0, 0));  // the second pass winds everything back
    Frames(30);
    EXPECT_EQ(target->localPosition(), vec3(1, 1, 0));
    Frames(30);
    EXPECT_EQ(target->localPosition(), vec3(2, 1, 0));
    EXPECT_TRUE(inner.complete());
    EXPECT_FALSE(outer.active());
}
