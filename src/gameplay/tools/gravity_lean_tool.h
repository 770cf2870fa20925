#pragma once
// Tips an object over (a jug, a bottle) by tilting the device: once armed, a tilt towards the
// end angle turns the object about z until it stands at that angle; a tap on the object (its
// SpriteTouch), or a call from the scene, turns it there by itself. While armed, the tilt hint
// of the indicators shows which way to tilt.
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/type.h"

namespace gameplay {

class GravityLeanTool : public eng::Component {
public:
    static void Describe(eng::Type<GravityLeanTool>& type);
    static constexpr float kTiltSpeed = 80;   // degrees a second while the device is tilted
    static constexpr float kSelfSpeed = 300;  // degrees a second when it turns by itself

    float endEulerAngles = 0;  // degrees about z: negative leans right (clockwise), positive left
    eng::Event<> onFinished;
    bool _enableRotate = false;
    float _endEulerAngles = 0;  // the end angle in 0..360
    bool _isManualTrigger = false;
    eng::Ref<eng::Node> target;  // none: this object
    bool enableSpriteTouchTrigger = true;

    void begin();
    void end();
    void manualTrigger();
    void onTouchDown();
    void showIndicator();
    void hideIndicator();

    void OnFirstFrame() override;
    void OnFrame() override;

private:
    // The target's local z angle in 0..360.
    float Angle() const;
    // Turns the target by up to `step` degrees (counter-clockwise when positive), stopping on
    // the end angle instead of stepping past it; true once it stands there.
    bool TurnTowardsEnd(float step);
    void Finish();
};

}  // namespace gameplay
