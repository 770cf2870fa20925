// The tilt tool: which tilts turn the object, the stop on the end angle however long the step,
// the hint it asks for, and turning by itself the way the angles say.
#include "gameplay/tools/gravity_lean_tool.h"

#include "framework/bus/messenger.h"
#include "gameplay/input/sprite_touch.h"
#include "tools_fixture.h"

namespace gameplaytest {

using framework::Listener;
using framework::Messenger;
using gameplay::GravityLeanTool;

class GravityLeanToolTest : public ToolsTest {
protected:
    GravityLeanToolTest() {
        jug = eng::Node::Create("Jug");
        tool = jug->Add<GravityLeanTool>();
        tool->onFinished.Add(tool, [this] { ++finished; });
        Messenger::AddListener("EVENT_SHOW_LEAN", Listener<vec3, bool>(this, "show", [this](vec3, bool right) {
                                   log.push_back(right ? "lean right" : "lean left");
                               }));
        Messenger::AddListener("EVENT_HIDE_LEAN", Listener<>(this, "hide", [this] { log.push_back("hide"); }));
    }
    ~GravityLeanToolTest() override { Messenger::Cleanup(); }
    float Z() const { return jug->localAngles().z; }
    void Start(float endAngle, float at) {
        tool->endEulerAngles = endAngle;
        jug->SetLocalAngles({0, 0, at});
        Frames();  // the first frame reads the end angle
        tool->begin();
    }

    eng::Node* jug = nullptr;
    GravityLeanTool* tool = nullptr;
    int finished = 0;
};

TEST_F(GravityLeanToolTest, AnObjectAtItsEndAngleFinishesOnTheFirstArmedFrame) {
    Start(-30, 330);
    Frames();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(log, (Log{"lean right", "hide"}));
}

TEST_F(GravityLeanToolTest, OnlyATiltTowardsTheEndTurnsTheObject) {
    Start(-30, 0);
    for (float tilt : {0.05f, -0.05f, -0.8f}) {  // level, and the wrong way
        input.SetAcceleration({tilt, 0, -1});
        Frames(30);
        EXPECT_EQ(Z(), 0) << tilt;
    }
    input.SetAcceleration({0.8f, 0, -1});
    Frames(10);
    EXPECT_NEAR(eng::DeltaAngle(0, Z()), -80.0f * 10 / 60, 0.01f);  // clockwise at 80 a second
    EXPECT_EQ(finished, 0);
}

// At a long frame each step is wider than the window around the end angle: the object stops
// on the end angle instead of stepping over it and turning on for ever.
TEST_F(GravityLeanToolTest, ALongStepStopsOnTheEndAngle) {
    world.time().pace = 3;  // a frame of 1/20 s: 4 degrees a step
    Start(-30, 0);
    input.SetAcceleration({1, 0, -1});
    Frames(20);
    EXPECT_EQ(finished, 1);
    EXPECT_FLOAT_EQ(Z(), 330);
    Frames(20);
    EXPECT_FLOAT_EQ(Z(), 330);  // disarmed: still
}

// From 350 to 10 it turns clockwise, the long way, as the angles read in 0..360 say, and stops
// on 10 although its steps of 5 degrees are wider than its window.
TEST_F(GravityLeanToolTest, TurningByItselfGoesTheWayTheAnglesSayAndStopsOnTheEnd) {
    Start(10, 350);
    tool->manualTrigger();
    EXPECT_EQ(log, (Log{"lean left", "hide"}));
    Frames();
    EXPECT_LT(eng::DeltaAngle(0, Z()), -10);  // clockwise: below 350
    Frames(100);
    EXPECT_EQ(finished, 1);
    EXPECT_FLOAT_EQ(Z(), 10);
}

TEST_F(GravityLeanToolTest, TurningByItselfGoesCounterClockwiseWhenTheEndLiesLessThanHalfARoundThatWay) {
    Start(60, 10);
    tool->manualTrigger();
    Frames();
    EXPECT_FLOAT_EQ(Z(), 15);  // 300 degrees a second
}

TEST_F(GravityLeanToolTest, ATapOnTheObjectWhileArmedTurnsItByItself) {
    auto* touch = jug->Add<gameplay::SpriteTouch>();
    jug->Add<eng::CircleCollider>();
    Start(-90, 0);
    touch->onDown().Invoke();
    Frames(30);
    EXPECT_EQ(finished, 1);
    EXPECT_FLOAT_EQ(Z(), 270);
    touch->onDown().Invoke();  // disarmed: the tap is no longer heard
    Frames();
    EXPECT_EQ(finished, 1);
}

}  // namespace gameplaytest
