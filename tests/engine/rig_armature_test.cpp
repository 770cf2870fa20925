/*
 * Drives an Armature frame by frame and checks the nodes it builds, its playback state and the
 * quads it emits. SetUp gives every test a hero node with the shared rig already set, and time
 * moves on only inside Frames. A frame is a sixtieth of a second, so wave, one second long, ends
 * on the sixtieth frame after Play. Angles read from the arm are its own 10 degrees plus whatever
 * the animation keys, which is why a keyed 90 shows as 100.
 */
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/rig/armature.h"
#include "rig_fixture.h"

using namespace eng;

namespace {

class ArmatureTest : public rigtest::RigFixture {
protected:
    void SetUp() override {
        RigFixture::SetUp();
        hero = Node::Create("hero");
        armature = hero->Add<Armature>();
        // Builds the bone and slot nodes at once: tests look them up without running a frame
        // first.
        armature->SetRig(rigtest::LoadRig());
    }
    // Reads the node rather than the armature's state, so it shows what was really written. The
    // rig must have a bone named arm, as the result is not checked.
    float ArmRotation() { return armature->FindBone("arm")->localAngles().z; }

    Node* hero = nullptr;
    Armature* armature = nullptr;
};

// Records the frame in which a routine awaiting a completion goes on.
class Waiter final : public Component {
public:
    static void Describe(Type<Waiter>&) {}
    // The completion is moved into the routine's parameter, which lives in the coroutine frame, so
    // the waiter keeps its own hold on it while suspended.
    void Await(CompletionPtr done) { StartRoutine(Wait(std::move(done))); }
    // Zero means the routine has not gone on yet; tests compare it with a frame number taken
    // elsewhere.
    uint64_t resumedAt = 0;

private:
    Routine Wait(CompletionPtr done) {
        co_await done;
        resumedAt = world().time().frameNumber;
    }
};

}  // namespace

TEST_F(ArmatureTest, BuildsBonesSlotsAndDisplaysAsNodes) {
    Node* body = hero->Find("body");
    ASSERT_TRUE(body);
    Node* arm = body->Find("arm");
    ASSERT_TRUE(arm);
    EXPECT_EQ(armature->FindBone("arm"), arm);
    EXPECT_NEAR(body->localPosition().y, 1.0f, 1e-6f);
    EXPECT_NEAR(arm->localAngles().z, 10.0f, 1e-4f);

    RigSlot* hand = armature->Slot("hand");
    ASSERT_TRUE(hand);
    EXPECT_EQ(hand->node()->parent(), arm);
    ASSERT_EQ(hand->displayCount(), 3);
    // A display's index is also its child position under the slot node. The empty display has a
    // node too, so the indices that keys use stay aligned.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(hand->node()->child(i), hand->display(i));
    EXPECT_EQ(hand->display(1)->name(), "fist");
    EXPECT_EQ(hand->display(2)->name(), "empty");
    EXPECT_EQ(hand->displayIndex(), 0);
    EXPECT_TRUE(hand->display(0)->activeItself());
    EXPECT_FALSE(hand->display(1)->activeItself());
    // A collider under a display can find its slot.
    EXPECT_EQ(hand->display(1)->FindAbove<RigSlot>(), hand);
    EXPECT_EQ(armature->Slot("nothing"), nullptr);
}

// Nodes are matched by name and place in the tree: body and torso are reused, while the arm and
// the displays are created. The collider was torso's only child and ends up behind the new
// display.
TEST_F(ArmatureTest, TakesOverNodesATemplateAlreadyPlaced) {
    Node* other = Node::Create("other");
    Node* body = Node::Create("body", other);
    Node* torso = Node::Create("torso", body);
    Node* collider = Node::Create("collider", torso);
    auto* a = other->Add<Armature>();
    a->SetRig(rigtest::LoadRig());
    EXPECT_EQ(a->FindBone("body"), body);
    RigSlot* slot = a->Slot("torso");
    ASSERT_TRUE(slot);
    EXPECT_EQ(slot->node(), torso);
    EXPECT_EQ(torso->childCount(), 2);
    EXPECT_EQ(torso->child(0), slot->display(0));  // displays come first
    EXPECT_EQ(torso->child(1), collider);
    EXPECT_EQ(body->childCount(), 2);  // arm and torso, nothing doubled
}

TEST_F(ArmatureTest, PlaysByNameAndByIndexAndKeepsTheIndexAfterTheEnd) {
    EXPECT_EQ(armature->animationNames(), (std::vector<std::string>{"wave", "walk", "rest"}));
    EXPECT_EQ(armature->currentIndex(), -1);
    armature->Play(1);
    EXPECT_EQ(armature->currentIndex(), 1);
    EXPECT_EQ(armature->currentName(), "walk");
    armature->Play("wave");
    EXPECT_EQ(armature->currentIndex(), 0);
    Frames(30);
    EXPECT_NEAR(ArmRotation(), 100.0f, 0.5f);  // 10 of its own and 90 keyed at 0.5 s
    // That makes 60 frames in all: wave is over and its rotation is back to 0, leaving the bone's
    // own 10 degrees.
    Frames(30);
    EXPECT_FALSE(armature->isPlaying());
    EXPECT_EQ(armature->currentIndex(), 0);
    EXPECT_NEAR(ArmRotation(), 10.0f, 1e-3f);

    // Reaching the end keeps the index at 0; only an explicit Stop, or Play(-1) below, sets it to
    // -1.
    armature->Stop();
    EXPECT_EQ(armature->currentIndex(), -1);
    armature->Play("walk");
    armature->Play(-1);
    EXPECT_EQ(armature->currentIndex(), -1);
    EXPECT_FALSE(armature->isPlaying());
}

TEST_F(ArmatureTest, UnknownNamesAndIndicesChangeNothing) {
    auto quiet = SetLogSink([](LogLevel, std::string_view) {});
    armature->Play("walk");
    // A refused play hands back a completion that is already done, not null, so code that waits on
    // it goes straight on. Index 3 is one past the last of the three animations.
    EXPECT_TRUE(armature->Play("fly")->done);
    EXPECT_TRUE(armature->Play(3)->done);
    SetLogSink(quiet);
    EXPECT_EQ(armature->currentIndex(), 1);
    EXPECT_TRUE(armature->isPlaying());
}

TEST_F(ArmatureTest, CallsBackOnceAtTheEndAndResumesWaitersThatFrame) {
    int calls = 0;
    uint64_t calledAt = 0;
    auto done = armature->Play("wave", [&] {
        ++calls;
        calledAt = world.time().frameNumber;
    });
    auto* waiter = hero->Add<Waiter>();
    waiter->Await(done);
    // 59 frames are just under the one second of wave, so neither the callback nor the completion
    // may have fired; the next frame brings both.
    Frames(59);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(done->done);
    Frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(done->done);
    EXPECT_EQ(waiter->resumedAt, calledAt);
    // Two more seconds show that the finished animation does not report its end again.
    Frames(120);
    EXPECT_EQ(calls, 1);
}

TEST_F(ArmatureTest, ANewPlayDropsTheOldCallbackAndReleasesItsWaiters) {
    int oldCalls = 0, newCalls = 0;
    auto first = armature->Play("wave", [&] { ++oldCalls; });
    Frames(10);
    auto second = armature->Play("rest", [&] { ++newCalls; });
    // The first completion is released inside the second Play, before a frame has run. So done
    // means that waiting is over, not that the animation reached its end: its callback is never
    // called.
    EXPECT_TRUE(first->done);
    Frames(120);
    EXPECT_EQ(oldCalls, 0);
    EXPECT_EQ(newCalls, 1);
    EXPECT_TRUE(second->done);
}

TEST_F(ArmatureTest, ACallbackMayPlayTheNextAnimation) {
    int rests = 0;
    // The inner Play runs while wave is being ended, so the armature must not clear its playback
    // state after the callback returns, or rest would be lost.
    armature->Play("wave", [&] { armature->Play("rest", [&] { ++rests; }); });
    Frames(61);
    EXPECT_EQ(armature->currentName(), "rest");
    Frames(5);
    EXPECT_EQ(rests, 1);
}

TEST_F(ArmatureTest, LoopingForeverNeverCompletes) {
    int calls = 0;
    auto done = armature->Play("walk", [&] { ++calls; });
    // Five seconds are ten rounds of walk, whose half second loops without end in the rig.
    Frames(300);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(done->done);
    EXPECT_TRUE(armature->isPlaying());
}

TEST_F(ArmatureTest, WritesOnlyWhatItKeys) {
    Node* arm = armature->FindBone("arm");
    RigSlot* torso = armature->Slot("torso");
    armature->Play("wave");
    Frames(10);
    // A tween moves the arm and code picks a colour: the animation keys neither.
    arm->SetLocalPosition({3, 4, 0});
    torso->SetColor({0, 1, 0, 1});
    Frames(10);
    // The values were set between frames and survive ten more of them, so channels without keys
    // are left alone instead of being reset to the rig's pose.
    EXPECT_EQ(arm->localPosition(), vec3(3, 4, 0));
    EXPECT_EQ(torso->color(), Color(0, 1, 0, 1));
    EXPECT_GT(ArmRotation(), 20.0f);  // while the rotation it keys goes on
}

TEST_F(ArmatureTest, AChosenDisplayStaysUntilTheNextDisplayKey) {
    RigSlot* hand = armature->Slot("hand");
    armature->Play("wave");
    // At 0.1 s the display key at 0 s has already been applied. The choice made next holds at
    // frame 16 (0.27 s) and is overwritten by frame 36 (0.6 s), after the key at 0.5 s.
    Frames(6);
    hand->SetDisplayIndex(2);
    Frames(10);
    EXPECT_EQ(hand->displayIndex(), 2);  // the key at 0 s is not written again
    Frames(20);
    EXPECT_EQ(hand->displayIndex(), 1);  // the key at 0.5 s is

    armature->Play("walk");  // keys no display at all
    hand->SetDisplayIndex(0);
    // 40 frames are 0.67 s, past walk's loop point at 0.5 s, so starting a new round does not
    // reset the display either.
    Frames(40);
    EXPECT_EQ(hand->displayIndex(), 0);
}

TEST_F(ArmatureTest, DisplayMinusOneHidesTheSlot) {
    RigSlot* hand = armature->Slot("hand");
    ASSERT_TRUE(hand->SetDisplayIndex(-1));
    for (int i = 0; i < hand->displayCount(); ++i) EXPECT_FALSE(hand->display(i)->activeInTree());
    DrawList list;
    armature->Emit(list);
    ASSERT_EQ(list.items.size(), 1u);
    EXPECT_EQ(list.items[0].state.texture->name(), "hero#torso");

    auto quiet = SetLogSink([](LogLevel, std::string_view) {});
    // Three displays allow 0 to 2, and -1 for none. An index outside that is refused and the slot
    // stays hidden.
    EXPECT_FALSE(hand->SetDisplayIndex(3));
    SetLogSink(quiet);
    EXPECT_EQ(hand->displayIndex(), -1);
    // A display is found by its short name as well as by its full picture name with the set in
    // front, and a hidden slot can still be searched.
    EXPECT_EQ(hand->FindDisplay("fist"), 1);
    EXPECT_EQ(hand->FindDisplay("hero#open"), 0);
}

TEST_F(ArmatureTest, DrawsInSlotOrderTintedByTheSlotColour) {
    DrawList list;
    list.drawOrder = 7;
    armature->Emit(list);
    ASSERT_EQ(list.items.size(), 2u);
    EXPECT_EQ(list.items[0].state.texture->name(), "hero#torso");  // first slot, though higher in the tree
    EXPECT_EQ(list.items[1].state.texture->name(), "hero#open");
    // The order comes from the list the caller filled in and is stamped on the emitted items.
    EXPECT_EQ(list.items[1].drawOrder, 7);
    const Vertex& v = list.vertices[list.items[1].firstVertex];
    EXPECT_EQ(v.color, Color(1, 0, 0, 1));
    // 100 x 50 pixels around the centre of the hand bone.
    const Vertex& lowerLeft = list.vertices[list.items[0].firstVertex];
    // The third vertex is the corner diagonally opposite the first, so the difference between the
    // two is the size of the quad.
    const Vertex& upperRight = list.vertices[list.items[0].firstVertex + 2];
    EXPECT_NEAR(upperRight.position.x - lowerLeft.position.x, 1.0f, 1e-5f);
    EXPECT_NEAR(upperRight.position.y - lowerLeft.position.y, 0.5f, 1e-5f);
    // The body stands at 1 and the picture is 0.5 units high: 1 - 0.25 = 0.75.
    EXPECT_NEAR(lowerLeft.position.y, 0.75f, 1e-5f);
}

TEST_F(ArmatureTest, FadesFromThePreviousAnimation) {
    armature->Play("wave");
    Frames(30);  // the arm at +90
    // The fade of 0.5 s takes 30 frames, and wave keeps running underneath it. The blend is made
    // on the keyed offsets, then the bone's own angle is added: 10 + 22.5 = 32.5 after 15 frames.
    armature->PlayWithFade("rest", 0.5f);
    EXPECT_NEAR(ArmRotation(), 100.0f, 0.5f);  // nothing of rest shows yet
    Frames(15);
    // wave has gone on to 0.75 s (+45), rest holds +0, half way: +22.5
    EXPECT_NEAR(ArmRotation(), 32.5f, 1.0f);
    Frames(15);
    EXPECT_NEAR(ArmRotation(), 10.0f, 1e-3f);
}

TEST_F(ArmatureTest, TimeScaleSlowsItDown) {
    int calls = 0;
    armature->pace = 0.5f;
    armature->Play("wave", [&] { ++calls; });
    // At half pace one second of animation takes 120 frames; after 119 it stands at about 0.99 s.
    Frames(119);
    EXPECT_EQ(calls, 0);
    Frames(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(ArmatureTest, AnInactiveArmatureWaitsAndTheInitialAnimationPlaysOnWaking) {
    Node* other = Node::Create("other");
    // Switched off before the component is added, so that it cannot wake until the fields below
    // are filled in.
    other->Activate(false);
    auto* a = other->Add<Armature>();
    a->rig = rigtest::LoadRig();
    a->animation = "walk";
    Frames(5);
    EXPECT_EQ(a->currentIndex(), -1);
    other->Activate(true);
    // Waking both builds the rig and starts the animation, within Activate and without a frame in
    // between.
    EXPECT_EQ(a->currentName(), "walk");
    Frames(15);  // a quarter second into walk: half of 100 pixels
    EXPECT_NEAR(a->FindBone("body")->localPosition().x, 0.5f, 0.02f);
    other->Activate(false);
    Frames(15);
    // Had time gone on, the body would have left this position during these 15 frames.
    EXPECT_NEAR(a->FindBone("body")->localPosition().x, 0.5f, 0.02f);
}

TEST_F(ArmatureTest, PlaysByMessage) {
    // The same message takes a name or an index, told apart by the type of the value.
    hero->Message("Play", Value("walk"));
    EXPECT_EQ(armature->currentName(), "walk");
    hero->Message("Play", Value(2));
    EXPECT_EQ(armature->currentName(), "rest");
    hero->Message("Stop");
    EXPECT_EQ(armature->currentIndex(), -1);
}

TEST_F(ArmatureTest, AnEventListenerThatPlaysAgainCancelsTheEndOfTheOldPlay) {
    int waveEnds = 0;
    std::vector<std::string> events;
    armature->onEvent.Add(nullptr, [&](std::string name) {
        events.push_back(name);
        // This runs in the middle of wave's update. The rest of that update must notice that
        // another animation has taken over, or it would still report the end of wave.
        armature->Play("walk");
    });
    armature->Play("wave", [&] { ++waveEnds; });
    Frames(120);
    EXPECT_EQ(events, (std::vector<std::string>{"clap"}));
    EXPECT_EQ(waveEnds, 0);
    EXPECT_EQ(armature->currentName(), "walk");
}

TEST_F(ArmatureTest, DestroyingTheArmatureReleasesItsWaiters) {
    auto done = armature->Play("walk");
    Node* other = Node::Create("other");
    // The waiter sits on another node so that it outlives the hero. Walk never ends by itself, so
    // only the destruction can complete the wait.
    auto* waiter = other->Add<Waiter>();
    waiter->Await(done);
    Frames(5);
    Destroy(hero);
    Frames(2);
    EXPECT_TRUE(done->done);
    EXPECT_GT(waiter->resumedAt, 0u);
}
