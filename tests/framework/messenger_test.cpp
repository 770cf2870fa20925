// The event bus: one signature a name, dispatch to the listeners of the moment, cleanup at scene
// changes, and the pause count of the directors.
#include <gtest/gtest.h>

#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "framework/bus/messenger.h"

using namespace framework;

namespace {

// A listener that writes its tag to a list shared by all ears of a test, so the list shows who was
// called and in what order. The list must be set before the first call, which MakeEar does.
class Ear : public eng::Component {
public:
    static void Describe(eng::Type<Ear>&) {}
    std::vector<std::string>* heard = nullptr;
    std::string tag = "ear";
    void Ping() { heard->push_back(tag); }
    void Said(std::string text, float seconds) { heard->push_back(tag + ":" + text + fmt::format("@{}", seconds)); }
    // Removes the other ear before that one is called.
    Ear* other = nullptr;
    // Changes the listener list from inside a dispatch. The listener to remove is built anew from
    // the same object and method, since removal goes by equality and not by identity.
    void PingAndSilence() {
        heard->push_back(tag);
        Messenger::RemoveListener("ping", Listener<>(other, &Ear::Ping));
    }
};

// Counts the calls that get through to a director, which can be fewer than the events sent.
class CountingDirector final : public Director {
public:
    static void Describe(eng::Type<CountingDirector>&) {}
    int pauses = 0, resumes = 0;
    void OnDirectorPause() override { ++pauses; }
    void OnDirectorResume() override { ++resumes; }
};

class MessengerTest : public ::testing::Test {
protected:
    // The game's table is static, so listeners from an earlier test would still be in it.
    MessengerTest() { Messenger::Cleanup(); }
    // This body runs before the members are destroyed, so the table lets go of the ears while the
    // world still holds them.
    ~MessengerTest() override { Messenger::Cleanup(); }
    Ear* MakeEar(std::string tag) {
        // The node takes its name from the tag first; the tag is moved into the ear last, as it is
        // empty or unspecified after that.
        auto ear = eng::Node::Create(tag)->Add<Ear>();
        ear->heard = &heard;
        ear->tag = std::move(tag);
        return ear;
    }
    eng::World world;
    std::vector<std::string> heard;
};

}  // namespace

TEST_F(MessengerTest, NamesWithoutListenersAreSilent) {
    Ear* a = MakeEar("a");
    EXPECT_NO_THROW(Messenger::DispatchEvent("nobody"));
    EXPECT_NO_THROW(Messenger::RemoveListener("nobody", Listener<>(a, &Ear::Ping)));
    EXPECT_FALSE(Messenger::HasEventListener("nobody"));
    EXPECT_TRUE(heard.empty());
}

TEST_F(MessengerTest, OneSignatureANameUntilItsLastListenerGoes) {
    Ear* a = MakeEar("a");
    Messenger::AddListener("ping", Listener<>(a, &Ear::Ping));
    try {
        Messenger::AddListener("ping", Listener<std::string, float>(a, &Ear::Said));
        // Reached when nothing was thrown; without it the test would pass on a bus that takes a
        // second signature.
        FAIL() << "a second signature was taken";
    } catch (const Messenger::ListenerException& e) {
        // The message has to name both signatures, the one in use and the refused one, so that a
        // clash can be traced to its caller.
        EXPECT_NE(std::string(e.what()).find("Current listeners have type () and listener being added has type "
                                             "(text, float)"),
                  std::string::npos)
            << e.what();
    }
    EXPECT_THROW(Messenger::DispatchEvent("ping", std::string("hi"), 1.0f), Messenger::BroadcastException);
    EXPECT_TRUE(heard.empty());  // nobody is called by a dispatch of the wrong types
    Messenger::DispatchEvent("ping");
    EXPECT_EQ(heard, std::vector<std::string>{"a"});

    // Taking away the last listener also forgets the signature, and the name may then be used with
    // other types.
    Messenger::RemoveListener("ping", Listener<>(a, &Ear::Ping));
    EXPECT_FALSE(Messenger::HasEventListener("ping"));
    Messenger::AddListener("ping", Listener<std::string, float>(a, &Ear::Said));
    Messenger::DispatchEvent("ping", std::string("hi"), 1.5f);
    EXPECT_EQ(heard.back(), "a:hi@1.5");
}

TEST_F(MessengerTest, TwiceAddedTwiceCalledAndRemovalsTakeOneAtATime) {
    Ear* a = MakeEar("a");
    Ear* b = MakeEar("b");
    Messenger::AddListener("ping", Listener<>(a, &Ear::Ping));
    Messenger::AddListener("ping", Listener<>(a, &Ear::Ping));
    // Ear b was never added under this name, so both entries of ear a must survive.
    Messenger::RemoveListener("ping", Listener<>(b, &Ear::Ping));  // equals nothing: no change
    Messenger::DispatchEvent("ping");
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "a"}));
    // Two equal entries are present and one removal takes one of them, which leaves a single call.
    Messenger::RemoveListener("ping", Listener<>(a, &Ear::Ping));
    heard.clear();
    Messenger::DispatchEvent("ping");
    EXPECT_EQ(heard, std::vector<std::string>{"a"});
}

TEST_F(MessengerTest, ADispatchCallsTheListenersItBeganWith) {
    Ear* a = MakeEar("a");
    Ear* b = MakeEar("b");
    a->other = b;
    // Ear a comes first and removes b while the dispatch is running. The first round still reaches
    // b, because it works through the listeners it started with; the second round finds a alone.
    Messenger::AddListener("ping", Listener<>(a, &Ear::PingAndSilence));
    Messenger::AddListener("ping", Listener<>(b, &Ear::Ping));
    Messenger::DispatchEvent("ping");
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b"}));
    heard.clear();
    Messenger::DispatchEvent("ping");
    EXPECT_EQ(heard, std::vector<std::string>{"a"});
}

TEST_F(MessengerTest, CleanupForgetsEveryoneAndLateRemovalsAreSilent) {
    Ear* a = MakeEar("a");
    Messenger::AddListener("ping", Listener<>(a, &Ear::Ping));
    Messenger::Cleanup();
    Messenger::DispatchEvent("ping");
    EXPECT_TRUE(heard.empty());
    // An object that takes itself off the bus after a scene change finds its entry already gone,
    // and this must not count as an error.
    EXPECT_NO_THROW(Messenger::RemoveListener("ping", Listener<>(a, &Ear::Ping)));
}

TEST_F(MessengerTest, ADestroyedReceiverIsNeverCalled) {
    Ear* a = MakeEar("a");
    Messenger::AddListener("ping", Listener<>(a, &Ear::Ping));
    // The ear is destroyed at once, without having been taken off the bus, so the dispatch has to
    // notice by itself that the receiver is gone.
    eng::DestroyNow(a->node());
    EXPECT_NO_THROW(Messenger::DispatchEvent("ping"));
    EXPECT_TRUE(heard.empty());
}

TEST_F(MessengerTest, TheHelperIsMadeOnceAndKept) {
    // Nobody listens to this name, yet the dispatch still brings the helper into being; the second
    // one must find it instead of making another.
    Messenger::DispatchEvent("ping");
    Messenger::DispatchEvent("ping");
    std::vector<eng::Node*> helpers;
    world.ForEachRoot([&](eng::Node* n) {
        if (n->name() == "MessengerHelper") helpers.push_back(n);
    });
    ASSERT_EQ(helpers.size(), 1u);
    EXPECT_NE(helpers[0]->Get<MessengerHelper>(), nullptr);
    // The node is a root of the world but not part of the active scene, so unloading that scene
    // does not take it along.
    EXPECT_EQ(world.activeScene().Find("MessengerHelper"), nullptr);  // kept across loads
}

TEST_F(MessengerTest, DirectorsHearTheFirstPauseAndTheLastResume) {
    auto d = eng::Node::Create("Director")->Add<CountingDirector>();
    // Pauses nest. Two pauses and one resume leave one pause open, so the director has heard a
    // single pause and no resume; the second resume brings the count to zero and is passed on.
    Messenger::DispatchEvent(Director::EVENT_PAUSE);
    Messenger::DispatchEvent(Director::EVENT_PAUSE);
    Messenger::DispatchEvent(Director::EVENT_RESUME);
    EXPECT_EQ(d->pauses, 1);
    EXPECT_EQ(d->resumes, 0);
    Messenger::DispatchEvent(Director::EVENT_RESUME);
    EXPECT_EQ(d->resumes, 1);
    // A new first pause would normally be passed on, but a disabled director is left out and its
    // count stays at 1.
    d->SetEnabled(false);
    Messenger::DispatchEvent(Director::EVENT_PAUSE);
    EXPECT_EQ(d->pauses, 1);
}

TEST(MessengerBehaviourTest, ItsOwnTableWithPlainErrors) {
    eng::World world;
    auto bus = eng::Node::Create("Bus")->Add<MessengerBehaviour>();
    int calls = 0;
    // This listener is a lambda, which cannot be compared, so an object's address and a name are
    // given along with it.
    bus->AddListener("x", Listener<>(&calls, "count", [&] { ++calls; }));
    // The signature rule holds here as well, but the error is a plain runtime_error.
    EXPECT_THROW(bus->AddListener("x", Listener<float>(&calls, "other", [](float) {})), std::runtime_error);
    bus->DispatchEvent("x");
    EXPECT_EQ(calls, 1);
    try {
        // The name is known but takes no arguments, so a dispatch with a float has to throw.
        bus->DispatchEvent("x", 1.0f);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "x");  // the name alone
    }
    bus->RemoveAllListeners();
    // The lambda refers to a local counter, so the listeners are dropped before the test ends.
    EXPECT_FALSE(bus->HasEventListener("x"));
    EXPECT_FALSE(Messenger::HasEventListener("x"));  // never the game's table
}
