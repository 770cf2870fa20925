#pragma once
// Taps on one world sprite: SpriteTouch polls the pointer over its own collider and raises
// onDown, onUp and onClick (a release within 0.5 s over the same collider); the stories' tap
// objects go on through it. SpriteTouchScale swells a sprite while a finger holds it.
#include "engine/physics/collider.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/type.h"
#include "engine/ui/pointer.h"

namespace gameplay {

class SpriteTouch final : public eng::Component {
public:
    static void Describe(eng::Type<SpriteTouch>& type);
    static constexpr float kClickTime = 0.5f;

    eng::LayerMask layerMask = eng::LayerMask::None();  // the scene says which layers
    bool checkOnKGUI = true;

    eng::Event<>& onClick() { return m_onClick; }
    eng::Event<>& onDown() { return m_onDown; }
    eng::Event<>& onUp() { return m_onUp; }
    // The collider's enabled flag; false without a collider.
    bool touchEnable() const;
    void SetTouchEnable(bool enable);

    void OnWake() override;
    void OnFrame() override;

private:
    bool FirstUnderPointerIsMine() const;

    eng::Ref<eng::Collider> m_col;
    bool m_isDown = false;
    double m_touchTimeDelta = 0;
    eng::Event<> m_onClick, m_onDown, m_onUp;
};

class SpriteTouchScale final : public eng::Component, public eng::ui::PressHandler, public eng::ui::ReleaseHandler {
public:
    static void Describe(eng::Type<SpriteTouchScale>& type);

    float scale = 0.1f;
    float during = 0.15f;
    eng::vec3 baseScale{1};

    void OnPress(eng::ui::PointerData& data) override;
    void OnRelease(eng::ui::PointerData& data) override;
};

}  // namespace gameplay
