#pragma once
// Hints shown on request from the event bus, and a tip dialog.
// GameIndicatior (so spelled) stands under a canvas of a play scene and, while enabled, shows
// on the bus's word: a tapping hand ("EVENT_SHOW_TAP" / "EVENT_HIDE_TAP", a world position), a
// hand that tilts the device for the tilt tool ("EVENT_SHOW_LEAN" with the position and whether
// to tilt right / "EVENT_HIDE_LEAN"), a star burst with a chime ("EVENT_SHOW_STAR") and an
// eating particle ("EVENT_SHOW_EAT_PARTICLE"). Each hint is made from its template on first use,
// under the indicator, and reused.
// GameTipPopUpController is a modal tip with a text and a close button, from "GameTipAlertPop".
#include <string>

#include "engine/base/math.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/type.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "framework/particles/particle2d_components.h"

namespace gameplay {

class GameIndicatior : public eng::Component {
public:
    static void Describe(eng::Type<GameIndicatior>& type);

    eng::Ref<eng::Node> tapIndicator, leanIndicator;
    eng::Ref<framework::Particle2DKGUI> starParticle;
    eng::Ref<eng::Particles> eatParticle;

    void ShowTap(eng::vec3 position);
    void HideTap();
    // The hand rocks ten degrees either side of the way to tilt, mirrored for a right tilt.
    void ShowLean(eng::vec3 position, bool directionRight);
    void HideLean();
    void ShowStar(eng::vec3 position);
    // Dropped while the particle still plays.
    void ShowEatParticle(eng::vec3 position);

    void OnEnabled() override;
    void OnDisabled() override;

private:
    template <class F>
    void ForEachListener(F each);
    // The hint in `held`, made from its template under this node when there is none; shown and
    // moved to the position. Nothing when the template is missing.
    eng::Node* Place(eng::Ref<eng::Node>& held, const char* templateName, eng::vec3 position);
};

class GameTipPopUpController : public eng::Component {
public:
    static void Describe(eng::Type<GameTipPopUpController>& type);
    static inline eng::Ref<GameTipPopUpController> instance;

    eng::Ref<eng::ui::Graphic> mask;
    eng::Ref<eng::Node> container;
    eng::Ref<eng::ui::Text> word;
    eng::Event<> OnCallBack;

    // The dialog, made closed under the canvas; none when its template is missing.
    static GameTipPopUpController* CreateAlert();
    void Show(const std::string& tip, std::function<void()> callBack);
    void OnClickClose();
    // Once: later calls find it disabled.
    void Close();

    void OnWake() override;
    void OnDestroyed() override;

private:
    void Closed();
};

}  // namespace gameplay
