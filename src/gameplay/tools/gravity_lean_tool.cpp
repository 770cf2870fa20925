/*
 * Turns a node about its local z axis to one end angle, either while the device is tilted or by
 * itself, and raises onFinished on arrival. begin() arms the tilt mode and manualTrigger() swaps
 * it for the self-turning one; OnFrame runs one of them a frame and tests the tilt flag first.
 * Both step through TurnTowardsEnd and close through Finish(), which calls end() before the event.
 * The sign of endEulerAngles gives the direction of the lean, while its 0..360 copy is what angles
 * are compared with.
 */
#include "gameplay/tools/gravity_lean_tool.h"

#include <cmath>

#include "engine/input/input.h"
#include "engine/scene/world.h"
#include "framework/bus/messenger.h"
#include "gameplay/input/sprite_touch.h"

namespace gameplay {

namespace {
// fmod keeps the sign of its input, so -30 stays -30 and is lifted to 330, while 390 becomes 30.
float Wrap360(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    return a < 0 ? a + 360 : a;
}
}  // namespace

void GravityLeanTool::Describe(eng::Type<GravityLeanTool>& type) {
    type.Field("endEulerAngles", &GravityLeanTool::endEulerAngles)
        .Field("onFinished", &GravityLeanTool::onFinished)
        .Field("target", &GravityLeanTool::target)
        .Field("enableSpriteTouchTrigger", &GravityLeanTool::enableSpriteTouchTrigger)
        .Handler("begin", &GravityLeanTool::begin)
        .Handler("end", &GravityLeanTool::end)
        .Handler("manualTrigger", &GravityLeanTool::manualTrigger)
        .Handler("showIndicator", &GravityLeanTool::showIndicator)
        .Handler("hideIndicator", &GravityLeanTool::hideIndicator);
}

void GravityLeanTool::OnFirstFrame() {
    if (!target) target = node();
    // An end angle of -30 is kept as 330, the range Angle() reports in; the signed field stays
    // untouched because OnFrame reads the tilt direction from it.
    _endEulerAngles = endEulerAngles < 0 ? endEulerAngles + 360 : endEulerAngles;
}

void GravityLeanTool::showIndicator() {
    framework::Messenger::DispatchEvent("EVENT_SHOW_LEAN", node()->position(), endEulerAngles < 0);
}

void GravityLeanTool::hideIndicator() { framework::Messenger::DispatchEvent("EVENT_HIDE_LEAN"); }

void GravityLeanTool::begin() {
    showIndicator();
    _enableRotate = true;
    if (auto* touch = enableSpriteTouchTrigger ? Get<SpriteTouch>() : nullptr) {
        // Removing first keeps a single subscription when begin() is called again without an end()
        // between.
        touch->onDown().Remove(this, &GravityLeanTool::onTouchDown);
        touch->onDown().Add(this, &GravityLeanTool::onTouchDown);
        touch->SetTouchEnable(true);
    }
}

void GravityLeanTool::end() {
    if (auto* touch = enableSpriteTouchTrigger ? Get<SpriteTouch>() : nullptr)
        touch->onDown().Remove(this, &GravityLeanTool::onTouchDown);
    _enableRotate = false;
    hideIndicator();
}

void GravityLeanTool::manualTrigger() {
    // end() has to switch the tilt mode off, or OnFrame would return from its tilt branch before
    // reaching the self-turning one.
    end();
    _isManualTrigger = true;
}

void GravityLeanTool::onTouchDown() { manualTrigger(); }

float GravityLeanTool::Angle() const { return Wrap360(target ? target->localAngles().z : 0); }

// From 350 to an end of 30, a step of +5 finds 40 degrees left and moves to 355, while a step of
// +45 lands on 30 exactly. The target must be set.
bool GravityLeanTool::TurnTowardsEnd(float step) {
    float now = Angle();
    // How far the end angle lies in the way of the turn.
    float left = step > 0 ? Wrap360(_endEulerAngles - now) : Wrap360(now - _endEulerAngles);
    eng::vec3 angles = target->localAngles();
    if (std::fabs(step) >= left) {
        angles.z = _endEulerAngles;
        target->SetLocalAngles(angles);
        return true;
    }
    angles.z = now + step;
    target->SetLocalAngles(angles);
    return false;
}

void GravityLeanTool::Finish() {
    end();
    onFinished.Invoke();
}

void GravityLeanTool::OnFrame() {
    if (!target) return;
    const float dt = world().time().frameStep();
    auto within = [this](float window) {
        // Measured the short way round: 359 against 1 differs by 358, and 360 - 358 gives 2.
        float d = std::fabs(Angle() - _endEulerAngles);
        return std::fmin(d, 360 - d) < window;
    };
    if (_enableRotate) {
        const float tilt = eng::Input::Of(world()).acceleration().x;
        bool there = false;
        if (tilt > 0.1f && endEulerAngles < 0)
            there = TurnTowardsEnd(-kTiltSpeed * dt);
        else if (tilt < -0.1f && endEulerAngles > 0)
            there = TurnTowardsEnd(kTiltSpeed * dt);
        // The window also finishes a target that already stands within a degree of the end,
        // without any tilt and without snapping it to the exact angle.
        if (there || within(1)) Finish();
        return;
    }
    if (_isManualTrigger) {
        float ahead = _endEulerAngles - Angle();  // read in 0..360 both: this may go the long way
        // From 10 to 330 ahead is 320, so it turns clockwise through 40 degrees; from 330 to 10
        // ahead is -320, clockwise again, through 320.
        bool counterClockwise = ahead > 0 && ahead < 180;
        bool there = TurnTowardsEnd((counterClockwise ? 1 : -1) * kSelfSpeed * dt);
        if (there || within(2)) {
            // Cleared before Finish(), so that a listener of onFinished can call manualTrigger()
            // again and keep its request.
            _isManualTrigger = false;
            Finish();
        }
    }
}

}  // namespace gameplay
