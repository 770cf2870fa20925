// The trigger listener's filter and its once-only enters; the control pad's held buttons.
#include "gameplay/tools/trigger_listener.h"

#include "engine/physics/physics.h"
#include "gameplay/tools/control_pad.h"
#include "tools_fixture.h"

namespace gameplaytest {

using gameplay::TriggerListener;

// A bowl that listens, and things that move in and out of it on bodies of their own.
class TriggerListenerTest : public ToolsTest {
protected:
    TriggerListenerTest() {
        bowl = eng::Node::Create("Bowl");
        auto* box = bowl->Add<eng::BoxCollider>();
        box->isTrigger = true;
        box->size = {1, 1};
        listener = bowl->Add<TriggerListener>();
    }
    // The world outlives the log: the contacts it ends as it goes must not write there.
    ~TriggerListenerTest() override {
        listener->callBack = {};
        listener->callBack2O = {};
    }
    eng::Collider* Thing(const std::string& name) {
        eng::Node* n = eng::Node::Create(name);
        n->SetPosition({5, 0, 0});
        n->Add<eng::Body>();
        auto* c = n->Add<eng::CircleCollider>();
        c->radius = 0.2f;
        return c;
    }
    void Listen() {
        listener->callBack2O.onTriggerEnter2D.Add(listener, [this](eng::Node* other, eng::Node* own) {
            log.push_back("enter " + other->name() + " in " + own->name());
        });
        listener->callBack.onTriggerStay2D.Add(listener, [this] { ++stays; });
        listener->callBack.onTriggerExit2D.Add(listener, [this] { log.push_back("exit"); });
    }
    void In(eng::Collider* c) {
        c->node()->SetPosition({0, 0, 0});
        Frames(3);
    }
    void Out(eng::Collider* c) {
        c->node()->SetPosition({5, 0, 0});
        Frames(3);
    }

    eng::Node* bowl = nullptr;
    TriggerListener* listener = nullptr;
    int stays = 0;
};

TEST_F(TriggerListenerTest, OnlyTargetsReportAndWithTriggerOnceTheirEnterComesOnce) {
    eng::Collider* pea = Thing("Pea");
    eng::Collider* stone = Thing("Stone");
    listener->targetListenColliders = {pea};
    listener->triggerOnce = true;
    Listen();
    Frames();
    In(stone);  // not a target: only logged
    EXPECT_TRUE(log.empty());
    Out(stone);
    In(pea);
    Out(pea);
    In(pea);  // back in: no second enter, but stays and exits still come
    EXPECT_GT(stays, 0);
    EXPECT_EQ(log, (Log{"enter Pea in Bowl", "exit"}));
}

// A target listed twice, or added again, leaves one entered mark and does not stop the listener.
TEST_F(TriggerListenerTest, ATargetGivenTwiceOrAddedAgainKeepsOneMark) {
    eng::Collider* pea = Thing("Pea");
    eng::Collider* bean = Thing("Bean");
    listener->targetListenColliders = {pea, pea};
    listener->triggerOnce = true;
    Listen();
    Frames();
    listener->addCollider(pea);
    listener->addCollider(bean);
    EXPECT_EQ(listener->triggerStatus.size(), 2u);
    EXPECT_TRUE(errors.empty());
    In(pea);
    In(bean);
    EXPECT_EQ(log, (Log{"enter Pea in Bowl", "enter Bean in Bowl"}));
}

TEST_F(TriggerListenerTest, WithoutTriggerOnceEveryListingReportsAndARemovedTargetIsSilent) {
    eng::Collider* pea = Thing("Pea");
    listener->targetListenColliders = {pea, pea};
    Listen();
    Frames();
    In(pea);
    EXPECT_EQ(log, (Log{"enter Pea in Bowl", "enter Pea in Bowl"}));
    Out(pea);
    log.clear();
    listener->removeListenCollider(pea);
    listener->removeListenCollider(pea);
    In(pea);
    EXPECT_TRUE(log.empty());
}

TEST_F(ToolsTest, TheControlPadReportsTheEarliestButtonStillHeld) {
    eng::Node* pad = eng::Node::Create("Pad", canvas);
    auto* control = pad->Add<gameplay::ControlPad>();
    auto* left = Element("Left", {-100, 0}, pad)->Add<framework::UITouchScale>();
    auto* right = Element("Right", {100, 0}, pad)->Add<framework::UITouchScale>();
    std::vector<std::string> held;
    control->OnTouchDownHold.Add(control, [&](framework::UITouchScale* t) { held.push_back(t->name()); });
    control->OnTouchUp.Add(control, [&](framework::UITouchScale* t) { log.push_back("up " + t->name()); });
    control->TouchUp(left);  // a release with no press: heard, nothing removed
    control->TouchDown(left);
    control->TouchDown(right);
    Frames();
    control->TouchUp(left);
    Frames();
    control->TouchUp(right);
    Frames();
    EXPECT_EQ(held, (std::vector<std::string>{"Left", "Right"}));
    EXPECT_EQ(log, (Log{"up Left", "up Left", "up Right"}));
    EXPECT_TRUE(control->currentTouch.empty());
}

}  // namespace gameplaytest
