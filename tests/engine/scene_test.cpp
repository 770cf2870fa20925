// Lifetimes, routines, messages and events of the scene core.
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/type.h"
#include "engine/scene/world.h"

using namespace eng;

namespace {

// Shared by every Probe, and outside them so that entries outlive the component that wrote them.
// SetUp clears it, so what an earlier test left behind does not count.
std::vector<std::string> g_trace;

// Takes over the log for as long as it lives and keeps only the errors. The sink holds this, so
// the object must stay where it was built.
struct LogCapture {
    std::vector<std::string> errors;
    LogSink previous;
    LogCapture() {
        previous = SetLogSink([this](LogLevel level, std::string_view text) {
            if (level == LogLevel::Error) errors.emplace_back(text);
        });
    }
    ~LogCapture() { SetLogSink(previous); }
};

// Writes each hook and handler call to g_trace with its label, so tests can compare whole
// sequences. OnFirstFrame is traced as "Start". OnFrame only counts, as it would otherwise flood
// the trace.
class Probe : public Component {
public:
    static void Describe(Type<Probe>& type) {
        type.Field("label", &Probe::label)
            .Handler("Hit", &Probe::HitNone)
            .Handler("Hit", &Probe::HitInt)
            .Handler("Hit", &Probe::HitText)
            .Handler("Grab", &Probe::Grab)
            .Handler("Vanish", &Probe::Vanish)
            .Handler("Later", &Probe::Later);
    }
    std::string label = "p";
    void OnWake() override { g_trace.push_back(label + ".OnWake"); }
    void OnEnabled() override { g_trace.push_back(label + ".OnEnabled"); }
    void OnFirstFrame() override { g_trace.push_back(label + ".Start"); }
    void OnFrame() override { ++updates; }
    void OnDisabled() override { g_trace.push_back(label + ".OnDisabled"); }
    void OnDestroyed() override { g_trace.push_back(label + ".OnDestroyed"); }
    void HitNone() { g_trace.push_back("hit()"); }
    void HitInt(int n) { g_trace.push_back("hit(" + std::to_string(n) + ")"); }
    void HitText(const std::string& s) { g_trace.push_back("hit(" + s + ")"); }
    void Grab(Node* n) { g_trace.push_back("grab " + (n ? n->name() : std::string("null"))); }
    // Destroys the node it is running on. After that it touches only the global trace and none of
    // its own fields, which may be gone.
    void Vanish() {
        DestroyNow(node());
        g_trace.push_back("vanished");
    }
    void Later() { g_trace.push_back("later"); }
    int updates = 0;
};

struct Registered {
    Registered() { TypeRegistry::Instance().Add<Probe>("Probe"); }
};
const Registered g_registered;

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override { g_trace.clear(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame();
    }
    World world;
    // Declared after world and so destroyed before it: what is logged while the world comes down
    // goes to the previous sink, not into a dead list.
    LogCapture log;
};

}  // namespace

TEST_F(SceneTest, AddingWakesAndEnablesAtOnceAndStartsNextFrame) {
    Node* n = Node::Create("a");
    // Waking and enabling happen inside Add, before a caller can change the label, so the trace
    // has the default "p".
    auto* p = n->Add<Probe>();
    EXPECT_EQ(g_trace, (std::vector<std::string>{"p.OnWake", "p.OnEnabled"}));
    EXPECT_EQ(p->updates, 0);
    Frames(1);
    EXPECT_EQ(g_trace.back(), "p.Start");
    EXPECT_EQ(p->updates, 1);
}

TEST_F(SceneTest, InactiveNodeWakesWhenActivated) {
    Node* parent = Node::Create("parent");
    parent->Activate(false);
    // The child is active itself. It is the inactive parent that holds back its waking, even over
    // whole frames.
    Node* child = Node::Create("child", parent);
    child->Add<Probe>();
    Frames(2);
    EXPECT_TRUE(g_trace.empty());
    parent->Activate(true);
    // Both hooks run inside Activate, with no frame in between.
    EXPECT_EQ(g_trace, (std::vector<std::string>{"p.OnWake", "p.OnEnabled"}));
    parent->Activate(false);
    EXPECT_EQ(g_trace.back(), "p.OnDisabled");
}

TEST_F(SceneTest, DestroyIsDeferredAndEmptiesReferences) {
    Node* n = Node::Create("a");
    Ref<Probe> p = n->Add<Probe>();
    Ref<Node> ref = n;
    Destroy(n);
    // Destroy only marks the node. The reference stays good until the coming frame carries it out.
    EXPECT_TRUE(ref);
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(p);
    EXPECT_EQ(g_trace.back(), "p.OnDestroyed");
}

// Using an empty Ref through -> logs an error and abandons the hook at that line, but neither
// disables the component nor stops the world.
TEST_F(SceneTest, EmptyReferenceEndsOnlyThatHook) {
    struct User : Component {
        static void Describe(Type<User>&) {}
        Ref<Node> target;
        int before = 0, after = 0;
        void OnFrame() override {
            ++before;
            target->SetName("x");
            ++after;
        }
    };
    Node* t = Node::Create("t");
    auto* u = Node::Create("u")->Add<User>();
    u->target = t;
    DestroyNow(t);
    Frames(2);
    // One count per frame shows that the hook is called again after it failed. The line after the
    // bad access is not reached in either frame.
    EXPECT_EQ(u->before, 2);
    EXPECT_EQ(u->after, 0);
    ASSERT_EQ(log.errors.size(), 2u);
    EXPECT_NE(log.errors[0].find("empty reference"), std::string::npos);
}

TEST_F(SceneTest, MessagesPickTheHandlerThatFits) {
    Node* n = Node::Create("a");
    n->Add<Probe>();
    g_trace.clear();
    n->Message("Hit", 3);
    n->Message("Hit", std::string("x"));
    n->Message("Hit");
    n->Message("Hit", 2.5f);  // no float overload: the one without arguments
    n->Message("Grab", n);
    // The number and the text each find their own overload, and the float falls back to the one
    // without arguments instead of being cut to an int.
    EXPECT_EQ(g_trace, (std::vector<std::string>{"hit(3)", "hit(x)", "hit()", "hit()", "grab a"}));
    EXPECT_TRUE(log.errors.empty());
    // A message that finds no handler is an error unless the sender marks the receiver as
    // optional, so the two sends add one error between them.
    n->Message("Missing");
    n->Message("Missing", {}, Receiver::Optional);
    EXPECT_EQ(log.errors.size(), 1u);
}

TEST_F(SceneTest, HandlerMayDestroyItsOwnNode) {
    Node* n = Node::Create("a");
    n->Add<Probe>();
    // With two Probes on the node, the first destroys it while the message is being delivered. A
    // second "vanished" would mean that delivery went on to a component of a destroyed node.
    n->Add<Probe>()->label = "q";
    Ref<Node> ref = n;
    n->Message("Vanish");
    EXPECT_FALSE(ref);
    EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "vanished"), 1);
}

TEST_F(SceneTest, InvokeByNameAfterScaledDelay) {
    auto* p = Node::Create("a")->Add<Probe>();
    p->CallLater("Later", 0.5f);
    EXPECT_TRUE(p->IsCallPending("Later"));
    // Half a second is 30 frames. The checks stand at 29 and 31, so rounding in the summed frame
    // times cannot tip the result.
    Frames(29);
    EXPECT_TRUE(std::find(g_trace.begin(), g_trace.end(), "later") == g_trace.end());
    Frames(2);
    EXPECT_EQ(g_trace.back(), "later");
    p->CallLater("Later", 0.1f);
    // The delay counts scaled time, so at pace 0 the second call stays pending however many frames
    // pass, and the count stays at 1.
    world.time().pace = 0;
    Frames(30);
    EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "later"), 1);
}

// Routines ----------------------------------------------------------------------

namespace {
struct Runner : Component {
    static void Describe(Type<Runner>&) {}
    std::vector<std::string> steps;
};

// Covers both kinds of pause: 0.1 s of scaled time, about 6 frames, and then exactly one frame.
Routine Steps(Runner* r) {
    r->steps.push_back("begin");
    co_await Wait(0.1f);
    r->steps.push_back("after wait");
    co_await NextFrame();
    r->steps.push_back("next frame");
}

Routine Inner(Runner* r) {
    r->steps.push_back("inner");
    co_await NextFrame();
    r->steps.push_back("inner done");
}

// Waits on another routine as a step of its own, so its last line may run only once Inner has
// finished.
Routine Outer(Runner* r) {
    co_await Inner(r);
    r->steps.push_back("outer done");
}

// The node goes while this is running on it. The routine gets as far as the next co_await and must
// not be resumed from there.
Routine SelfDestroying(Runner* r) {
    r->steps.push_back("begin");
    co_await NextFrame();
    DestroyNow(r->node());
    co_await NextFrame();
    r->steps.push_back("never");
}

Routine StopsItself(Runner* r) {
    r->steps.push_back("begin");
    // Stopping does not cut the running code short. It goes on to the co_await below, and that is
    // where it ends.
    r->StopAllRoutines();
    co_await NextFrame();
    r->steps.push_back("never");
}
}  // namespace

TEST_F(SceneTest, RoutineRunsAtOnceThenWaits) {
    auto* r = Node::Create("a")->Add<Runner>();
    r->StartRoutine(Steps(r));
    // StartRoutine runs the body up to its first pause before it returns, so "begin" is there
    // without a frame.
    EXPECT_EQ(r->steps, (std::vector<std::string>{"begin"}));
    Frames(5);
    // After 5 frames 0.083 s have passed, short of 0.1. Two more make 7 frames, one beyond the 6
    // needed, to leave room for rounding.
    EXPECT_EQ(r->steps.size(), 1u);
    Frames(2);
    EXPECT_EQ(r->steps.back(), "after wait");
    Frames(1);
    EXPECT_EQ(r->steps.back(), "next frame");
    Frames(1);
    // A finished routine is dropped from the world's count, not kept as a dead entry.
    EXPECT_EQ(world.routineCount(), 0u);
}

TEST_F(SceneTest, TimeScaleZeroStopsWaits) {
    auto* r = Node::Create("a")->Add<Runner>();
    world.time().pace = 0;
    r->StartRoutine(Steps(r));
    Frames(60);
    EXPECT_EQ(r->steps.size(), 1u);
    world.time().pace = 1;
    // The 60 frames at pace 0 added nothing to the wait, so it still needs its full 0.1 s from
    // here.
    Frames(7);
    EXPECT_EQ(r->steps.back(), "after wait");
}

TEST_F(SceneTest, NestedRoutinesContinueTheCaller) {
    auto* r = Node::Create("a")->Add<Runner>();
    r->StartRoutine(Outer(r));
    Frames(2);
    EXPECT_EQ(r->steps, (std::vector<std::string>{"inner", "inner done", "outer done"}));
}

TEST_F(SceneTest, RoutineEndsWithDeactivationAndStopsFromInside) {
    auto* r = Node::Create("a")->Add<Runner>();
    r->StartRoutine(Steps(r));
    // Switching off ends the routine for good. Switching on again does not resume it, and 20
    // frames are far more than its wait of 0.1 s.
    r->node()->Activate(false);
    r->node()->Activate(true);
    Frames(20);
    EXPECT_EQ(r->steps.size(), 1u);
    r->StartRoutine(StopsItself(r));
    Frames(3);
    EXPECT_EQ(r->steps.back(), "begin");
    EXPECT_EQ(world.routineCount(), 0u);  // stopped routines are gone, not parked for ever
}

TEST_F(SceneTest, NodeDestroyedFromItsOwnRoutine) {
    Node* n = Node::Create("a");
    auto* r = n->Add<Runner>();
    r->StartRoutine(SelfDestroying(r));
    Ref<Node> ref = n;
    Frames(3);
    // The node was destroyed in the middle of its own routine, and neither may linger: the
    // reference is empty and the routine is no longer counted.
    EXPECT_FALSE(ref);
    EXPECT_EQ(world.routineCount(), 0u);
}

TEST_F(SceneTest, CompletionResumesInTheFrameItIsSet) {
    auto* r = Node::Create("a")->Add<Runner>();
    auto done = std::make_shared<Completion>();
    // The lambda captures nothing and takes what it needs as parameters. Those are copied into the
    // coroutine, so they last across its pauses.
    auto wait = [](Runner* r, CompletionPtr c) -> Routine {
        co_await c;
        r->steps.push_back("resumed");
    };
    r->StartRoutine(wait(r, done));
    // Completes from inside the third frame. The routine must resume later in that same frame, not
    // in the fourth.
    world.AddSystem(Phase::Animation, [&] {
        if (world.time().frameNumber == 3) done->Complete();
    });
    Frames(2);
    EXPECT_TRUE(r->steps.empty());
    Frames(1);
    EXPECT_EQ(r->steps, (std::vector<std::string>{"resumed"}));
}

// Events ------------------------------------------------------------------------

TEST_F(SceneTest, ListenersDieWithTheirOwnerAndMayRemoveDuringDispatch) {
    Event<int> ev;
    Node* a = Node::Create("a");
    Node* b = Node::Create("b");
    int seenA = 0, seenB = 0;
    ListenerId idB = 0;
    // The lambda holds idB by reference, since the id is known only once b's listener has been
    // added below. Captured by value it would still be 0.
    ev.Add(a, [&](int v) {
        seenA += v;
        ev.Remove(idB);
    });
    idB = ev.Add(b, [&](int v) { seenB += v; });
    ev.Invoke(1);
    EXPECT_EQ(seenA, 1);
    // A's listener runs first and removes B's while the event is being raised, so B is skipped
    // already in this round.
    EXPECT_EQ(seenB, 0);
    // The listener goes with the node that owns it, so the next raise reaches nobody and seenA
    // stays at 1.
    DestroyNow(a);
    ev.Invoke(1);
    EXPECT_EQ(seenA, 1);
}

TEST_F(SceneTest, PersistentCallsSurviveRemoveAllListeners) {
    Node* n = Node::Create("a");
    n->Add<Probe>();
    g_trace.clear();
    Event<int> ev;
    // The first call has no value of its own and passes on the event's 7, which picks the int
    // handler. The second has a preset text that replaces the 7 and picks the text handler.
    ev.persistent.push_back({n, "", "Hit", std::nullopt, "test"});
    ev.persistent.push_back({n, "", "Hit", Value(std::string("preset")), "test"});
    int runtime = 0;
    ev.Add(nullptr, [&](int) { ++runtime; });
    ev.RemoveAllListeners();
    ev.Invoke(7);
    EXPECT_EQ(runtime, 0);
    EXPECT_EQ(g_trace, (std::vector<std::string>{"hit(7)", "hit(preset)"}));
}

// Scenes ------------------------------------------------------------------------

TEST_F(SceneTest, AsyncLoadTakesAFrameKeepsPersistentAndWakesBeforeFirstFrame) {
    world.SetSceneBuilder([](const std::string& name, Scene& scene) {
        // Returning false reports that there is no such scene. The failed load at the end of the
        // test relies on it.
        if (name != "Next") return false;
        auto node = std::make_unique<Node>(World::Current(), "fresh");
        // The label is set after Add and still shows up in the wake trace, so nodes built here do
        // not wake until after this line, unlike those from Node::Create.
        node->Add<Probe>()->label = "fresh";
        scene.AddRoot(std::move(node));
        return true;
    });
    Node* kept = Node::Create("kept");
    world.KeepAcrossLoads(kept);
    Ref<Node> gone = Node::Create("gone");
    std::string loadedWith;
    // Notes the latest trace entry at the time of the call, which shows that the new scene is
    // already awake and enabled when listeners hear of it.
    world.AddSceneLoadedListener([&](Scene& s) { loadedWith = s.name() + " " + g_trace.back(); });
    std::shared_ptr<SceneLoad> load;
    // Asks from inside a frame, and only once, because load is set from then on.
    world.AddSystem(Phase::Frame, [&] {
        if (!load) load = world.LoadSceneLater("Next");
    });
    Frames(1);
    EXPECT_FALSE(load->landed);  // never in the frame that asked
    Frames(1);
    EXPECT_TRUE(load->landed);
    EXPECT_FALSE(gone);
    EXPECT_NE(world.Find("kept"), nullptr);
    EXPECT_EQ(loadedWith, "Next fresh.OnEnabled");
    Frames(1);
    EXPECT_EQ(g_trace.back(), "fresh.Start");
    // An unknown scene still gives a load object to look at. It turns to failed in the next frame
    // and logs one error.
    auto bad = world.LoadSceneLater("Nowhere");
    Frames(1);
    EXPECT_TRUE(bad->failed);
    EXPECT_EQ(log.errors.size(), 1u);
}

TEST_F(SceneTest, ReparentingKeepsTheWorldPose) {
    Node* a = Node::Create("a");
    a->SetPosition({1, 2, 0});
    a->SetLocalScale({2, 2, 1});
    a->SetLocalAngles({0, 0, 90});
    Node* b = Node::Create("b");
    b->SetPosition({3, 0, 0});
    // The world pose stays, so the local one must change: the offset (2, -2) from a, turned back
    // by 90 degrees and halved, gives a local position of (-1, -1), with scale 0.5 and angle -90.
    b->SetParent(a);
    EXPECT_NEAR(b->position().x, 3, 1e-5);
    EXPECT_NEAR(b->position().y, 0, 1e-5);
    EXPECT_NEAR(b->worldScale().x, 1, 1e-5);
    EXPECT_NEAR(b->angles().z, 0, 1e-5);
    // With a scale of 0 no world position can be turned back into a local one, so setting a local
    // position must not go through the world pose.
    a->SetLocalScale({0, 0, 0});
    b->SetLocalPosition({1, 1, 0});
    EXPECT_EQ(b->localPosition(), vec3(1, 1, 0));
}

TEST_F(SceneTest, RectAnchorsFollowTheParent) {
    Node* parent = Node::Create("parent");
    parent->rect().sizeOffset = {200, 100};
    Node* child = Node::Create("child", parent);
    child->rect();
    child->SetAnchors({1, 1}, {1, 1});
    child->SetAnchorOffset({-10, -10});
    // The parent's top right is (100, 50) from its centre, less 10 each way. At a width of 400 it
    // moves to (200, 50), and x becomes 190.
    EXPECT_EQ(child->localPosition(), vec3(90, 40, 0));
    parent->SetSizeOffset({400, 100});
    EXPECT_EQ(child->localPosition(), vec3(190, 40, 0));
    child->SetAnchors({0, 0}, {1, 1});
    child->SetSizeOffset({-20, -20});
    // With the anchors at opposite corners the size offset is added to the parent's size: 400 - 20
    // and 100 - 20.
    EXPECT_EQ(child->rectSize(), vec2(380, 80));
}

// Destruction and events that reach back ----------------------------------------

namespace {
// Destroys its parent from within its own destruction, so the work comes back in from below. The
// check for a parent ends the chain at a root.
struct TakesParentAlong : Component {
    static void Describe(Type<TakesParentAlong>&) {}
    void OnDestroyed() override {
        if (node()->parent()) DestroyNow(node()->parent());
    }
};
struct Holder : Component {
    static void Describe(Type<Holder>&) {}
    Event<> fired;
};
}  // namespace

TEST_F(SceneTest, OnDestroyedMayDestroyAnAncestor) {
    Node* parent = Node::Create("parent");
    Node* child = Node::Create("child", parent);
    child->Add<TakesParentAlong>();
    Node::Create("grandchild", child)->Add<TakesParentAlong>();
    Ref<Node> p = parent;
    // Destroying child reaches up to parent, which contains the child already going, and
    // grandchild does the same to child. Each must be torn down without an error, though more than
    // one call asks for it.
    DestroyNow(child);
    EXPECT_FALSE(p);
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(SceneTest, ListenerMayDestroyWhatHoldsTheEvent) {
    Node* n = Node::Create("popup");
    auto* holder = n->Add<Holder>();
    int after = 0;
    // Captures n by value, so the pointer is a copy and not a reference into the test's locals.
    // The destruction takes the Holder, and the event being raised, with it.
    holder->fired.Add(n, [n] { DestroyNow(n); });
    // Has no owner, so it would not go with the node as a listener. Only the end of the event
    // itself keeps it from running.
    holder->fired.Add(nullptr, [&] { ++after; });
    Ref<Node> ref = n;
    holder->fired.Invoke();
    EXPECT_FALSE(ref);
    EXPECT_EQ(after, 0);  // the raising stopped with its event
}

TEST_F(SceneTest, AFailingConditionEndsItsRoutineOnce) {
    auto* r = Node::Create("a")->Add<Runner>();
    Ref<Node> gone = Node::Create("gone");
    // Empties the reference before the routine starts, so the condition fails the first time it is
    // tested.
    DestroyNow(gone.get());
    auto wait = [](Runner* r, Ref<Node> target) -> Routine {
        auto condition = [target] { return target->activeItself(); };  // named: see routine.h
        co_await WaitUntil(condition);
        r->steps.push_back("never");
    };
    r->StartRoutine(wait(r, gone));
    Frames(5);
    EXPECT_TRUE(r->steps.empty());
    // One error over 5 frames: the failure ends the routine, where a condition that is merely
    // false would be tested again.
    EXPECT_EQ(log.errors.size(), 1u);
    EXPECT_EQ(world.routineCount(), 0u);
}
