/*
 * Plays the fixture rig's animations on a Skeleton and checks the events raised, the entries on
 * each track, the bone poses and the slot pictures. A test starts or queues animations, steps the
 * world by whole frames, then reads the log, the track entries or the bones. Time is counted in
 * frames, 60 to a second at pace 1, so wave lasts 60 frames and walk 30. Nothing advances between
 * calls to Frames, so settings made after a play call and before the next frame still count from
 * its start.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/rig/skeleton.h"
#include "rig_fixture.h"

using namespace eng;

namespace {

// The four listeners write into one log, so a test can check the order across kinds of event and
// not just within one.
class SkeletonTest : public rigtest::RigFixture {
protected:
    void SetUp() override {
        // The base registers the rig types, so this runs before the first Skeleton is added.
        RigFixture::SetUp();
        hero = Node::Create("hero");
        skeleton = hero->Add<Skeleton>();
        skeleton->SetRig(rigtest::LoadRig());
        auto record = [this](const char* kind) {
            return [this, kind](const SkeletonEvent& e) {
                // The name adds a space and itself only when there is one: "event wave clap", but
                // "start wave" with nothing trailing.
                log.push_back(fmt::format("{} {}{}{}", kind, e.animation, e.name.empty() ? "" : " ", e.name));
            };
        };
        skeleton->onStart.Add(nullptr, record("start"));
        skeleton->onComplete.Add(nullptr, record("complete"));
        skeleton->onEnd.Add(nullptr, record("end"));
        skeleton->onEvent.Add(nullptr, record("event"));
    }

    Node* hero = nullptr;
    Skeleton* skeleton = nullptr;
    std::vector<std::string> log;
};

}  // namespace

TEST_F(SkeletonTest, DataListsAnimationsWithDurations) {
    const RigData& data = skeleton->data();
    ASSERT_EQ(data.animations.size(), 3u);
    EXPECT_EQ(data.animations[0].name, "wave");
    // Wave states its duration. Walk and rest do not, and get the time of their last key: 0.5 for
    // walk, 0 for rest with its single key at 0.
    EXPECT_FLOAT_EQ(data.animations[0].duration, 1.0f);
    EXPECT_FLOAT_EQ(data.animations[1].duration, 0.5f);
    EXPECT_FLOAT_EQ(data.animations[2].duration, 0.0f);
    EXPECT_TRUE(skeleton->FindSlot("hand"));
    EXPECT_FALSE(skeleton->FindSlot("tail"));
}

TEST_F(SkeletonTest, QueuedAnimationFollowsWithEventsInOrder) {
    auto wave = skeleton->PlayOnTrack(0, "wave", false);
    auto walk = skeleton->QueueOnTrack(0, "walk", true, 0);
    ASSERT_TRUE(wave && walk);
    // One frame short of wave's end: the clap at 0.25 s has fired, but wave is not complete and
    // walk has not started.
    Frames(59);
    EXPECT_EQ(log, (std::vector<std::string>{"start wave", "event wave clap"}));
    Frames(1);
    EXPECT_EQ(skeleton->current(0), walk);
    EXPECT_TRUE(wave->completion->done);
    Frames(30);  // walk loops once, and goes on
    EXPECT_EQ(log, (std::vector<std::string>{"start wave", "event wave clap", "complete wave", "end wave", "start walk",
                                             "complete walk"}));
    EXPECT_FALSE(walk->completion->done);
    Frames(30);
    EXPECT_EQ(std::count(log.begin(), log.end(), "complete walk"), 2);
}

TEST_F(SkeletonTest, QueueDelaysCountFromTheEntryBefore) {
    struct Case {
        float delay;
        int framesToStart;  // after the first entry began
    };
    // A delay of 0 waits for wave's end, a negative one counts back from that end (1 - 0.5 = 0.5
    // s, 30 frames), and a positive one counts from wave's start, even past its end (1.5 s, 90
    // frames).
    const Case cases[] = {{0, 60}, {-0.5f, 30}, {0.25f, 15}, {1.5f, 90}};
    for (const auto& c : cases) {
        skeleton->PlayOnTrack(0, "wave", false);
        auto next = skeleton->QueueOnTrack(0, "rest", false, c.delay);
        Frames(c.framesToStart - 1);
        EXPECT_FALSE(next->started()) << c.delay;
        Frames(1);
        EXPECT_TRUE(next->started()) << c.delay;
    }
}

TEST_F(SkeletonTest, SetAnimationReplacesAndDropsTheQueue) {
    skeleton->PlayOnTrack(0, "walk", true);
    auto queued = skeleton->QueueOnTrack(0, "rest", false, 0);
    Frames(5);
    log.clear();
    skeleton->PlayOnTrack(0, "wave", false);
    EXPECT_TRUE(queued->completion->done);  // released, never started
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"end walk", "start wave"}));
    // Two lengths of wave: an entry that does not loop completes once, even while it stays on the
    // track.
    Frames(120);
    EXPECT_FALSE(queued->started());
    EXPECT_EQ(std::count(log.begin(), log.end(), "complete wave"), 1);
}

TEST_F(SkeletonTest, ClearTrackEndsItAndLeavesThePose) {
    skeleton->PlayOnTrack(0, "walk", true);
    Frames(15);
    float x = skeleton->FindBone("body")->localPosition().x;
    skeleton->StopTrack(0);
    Frames(15);
    EXPECT_EQ(skeleton->current(0), nullptr);
    EXPECT_EQ(log.back(), "end walk");
    // Walk was halfway when stopped, and 15 more frames neither move the bone on nor return it to
    // its setup position.
    EXPECT_FLOAT_EQ(skeleton->FindBone("body")->localPosition().x, x);
}

TEST_F(SkeletonTest, HigherTracksWinWhereBothKey) {
    skeleton->PlayOnTrack(0, "wave", true);
    skeleton->PlayOnTrack(1, "rest", false);
    skeleton->PlayOnTrack(2, "walk", true);
    Frames(15);
    // Wave alone would have the arm at 10 + 45 = 55 by now. Rest keys an offset of 0, which leaves
    // the setup angle of 10.
    EXPECT_NEAR(skeleton->FindBone("arm")->localAngles().z, 10.0f, 1e-3f);    // rest over wave
    EXPECT_NEAR(skeleton->FindBone("body")->localPosition().x, 0.5f, 0.02f);  // walk keys the body alone
}

TEST_F(SkeletonTest, TimeScaleAndMixing) {
    skeleton->pace = 2;
    auto wave = skeleton->PlayOnTrack(0, "wave", false);
    Frames(30);
    EXPECT_TRUE(wave->completion->done);
    skeleton->pace = 1;
    skeleton->PlayOnTrack(0, "wave", false);
    Frames(30);  // +90
    auto rest = skeleton->PlayOnTrack(0, "rest", false);
    // The fade is set after the play call but before any frame has run, so it covers the whole
    // change.
    rest->fadeTime = 0.5f;
    Frames(15);
    // Wave keeps running while it fades: at 0.75 s it is at +45, half of that is 22.5, and the
    // setup angle of 10 makes 32.5.
    EXPECT_NEAR(skeleton->FindBone("arm")->localAngles().z, 32.5f, 1.0f);  // wave at +45, half faded
    Frames(30);
    EXPECT_NEAR(skeleton->FindBone("arm")->localAngles().z, 10.0f, 1e-3f);
}

TEST_F(SkeletonTest, SkinsSwapTheSlotsPictures) {
    RigSlot* hand = skeleton->FindSlot("hand");
    Node* open = hand->display(0);
    ASSERT_TRUE(skeleton->SetSkin("gold"));
    EXPECT_EQ(hand->display(0), open);  // the same node, with what hangs under it
    EXPECT_EQ(open->Get<RigPicture>()->sprite->name, "hero#gold_open");
    // Gold lists two displays for the hand, so the empty third one goes until the default skin
    // brings it back.
    EXPECT_EQ(hand->displayCount(), 2);
    EXPECT_EQ(hand->FindDisplay("gold_fist"), 1);
    ASSERT_TRUE(skeleton->SetSkin("default"));
    EXPECT_EQ(hand->displayCount(), 3);
    EXPECT_EQ(open->Get<RigPicture>()->sprite->name, "hero#open");
    // The refusals below are expected, so their messages are swallowed. SetLogSink returns the
    // sink it replaced, and that one is put back at the end.
    auto quiet = SetLogSink([](LogLevel, std::string_view) {});
    EXPECT_FALSE(skeleton->SetSkin("silver"));
    EXPECT_FALSE(skeleton->PlayOnTrack(0, "fly", true));
    SetLogSink(quiet);
}
