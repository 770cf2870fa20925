#pragma once
// Show and disappear effects of UI parts and world sprites. Effect holds what they share: the
// automatic show after a delay, the two end events, and the broadcast that makes every enabled
// effect disappear. UIEffect slides its target from an appear point to a point of the screen
// (or its own place) and away again; AppearInOutScreen brings a world sprite in from beyond
// the left or right edge, with a pulse once it is in if asked.
#include <memory>
#include <string>

#include "engine/audio/clip.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/type.h"
#include "engine/tween/ease.h"

namespace framework {

class Effect : public eng::Component {
public:
    static inline const std::string EVENT_UI_DISAPPEAR_EFFECT = "event_ui_disappear_effect";
    static void Describe(eng::Type<Effect>& type);

    eng::Ref<eng::Node> effectTarget;  // what moves
    bool autoShow = true;
    float delay = 0;                  // before the automatic show
    float disappearDelay = 0;         // before disappearing on the broadcast
    bool showDisAppearEffect = true;  // whether the broadcast reaches this one
    eng::Event<> OnShowEnd, OnDisAppearEnd;

    // Makes every enabled effect that takes the broadcast disappear.
    static void DisAppearUI();
    void delayShow(float seconds);
    void delayDisAppear(float seconds);
    virtual void show() {}
    virtual void disAppear() {}

    void OnEnabled() override;
    void OnDisabled() override;

private:
    void OnDisappearBroadcast();
    eng::Routine ShowAfter(float seconds);
    eng::Routine DisAppearAfter(float seconds);
};

class UIEffect final : public Effect {
public:
    enum class AppearDirection { None, Left, Right, Center, Up };
    enum class TargetType {
        None,
        CURRENT,
        CENTER,
        TOP,
        BOTTOM,
        LEFT,
        RIGHT,
        TOP_LEFT,
        TOP_RIGHT,
        BOTTOM_LEFT,
        BOTTOM_RIGHT
    };
    enum class DisAppearType { None, AppearPoint, OppositeAppearPoint };
    struct UIEffectCallBack {
        static void Describe(eng::Struct<UIEffectCallBack>& s);
        eng::Event<> onDidShow, onDidDisappear;
    };
    static void Describe(eng::Type<UIEffect>& type);

    UIEffectCallBack callBack;
    bool disappearActive = false;  // the target's active state once it has disappeared
    AppearDirection appearDirection = AppearDirection::None;
    TargetType targetType = TargetType::None;
    DisAppearType disAppearType = DisAppearType::AppearPoint;
    eng::vec2 targetOffset{0};                               // world units, times the x scale of this object's parent
    float appearOffset = 1;                                  // how far the appear point lies from the target point
    eng::tween::Easing easeShow = eng::tween::Ease::InBack;  // used only with showMoveBackEffect
    eng::tween::Easing easeDisappear;
    float tweenTime = 0.5f;
    float tweenTimeDisappear = 0.5f;
    bool showMoveBackEffect = false;  // overshoot and settle at the end of the show
    bool disAppearAffterEffect = true;
    std::shared_ptr<eng::SoundClip> showSound, disappearSound;

    // Both points are fixed on the first frame: later changes of the screen are not followed.
    eng::vec3 targetPos() const { return m_targetPos; }
    eng::vec3 appearPos() const { return m_appearPos; }

    void OnFirstFrame() override;
    void show() override;
    void disAppear() override;

private:
    eng::Node* Target();
    eng::vec3 m_targetPos{0};
    eng::vec3 m_appearPos{0};
};

class AppearInOutScreen final : public eng::Component {
public:
    enum class AppearType { Left, Right };
    struct EventCallBack {
        static void Describe(eng::Struct<EventCallBack>& s);
        eng::Event<> OnShowBegin, OnShowEnd, OnHideBegin, OnHideEnd;
    };
    static void Describe(eng::Type<AppearInOutScreen>& type);

    bool autoShow = false;
    float autoShowDelay = 0;
    bool disappearActive = true;  // the object's active state once hidden
    float appearOffsetX = 0;      // added to the resting x
    EventCallBack eventCallBack;
    eng::tween::Easing appearEase = eng::tween::Ease::OutBack;
    eng::tween::Easing disappearEase = eng::tween::Ease::InBack;
    float showTime = 0.5f;
    float hideTime = 0.5f;
    bool appearIndicate = false;  // pulse once shown
    AppearType appearType = AppearType::Left;
    std::shared_ptr<eng::SoundClip> showSound, disappearSound;
    float hideX = 0, desinationX = 0, spriteWidth = 0;

    bool isShowing() const { return m_isShowing; }
    bool isShowEnd() const { return m_isShowEnd; }
    void show();
    void hide();
    void hide(bool active);

    void OnFirstFrame() override;

private:
    eng::Routine ShowAfter(float seconds);
    void Pulse();
    bool m_isShowing = false;
    bool m_isShowEnd = false;
};

}  // namespace framework

namespace eng {
template <>
struct EnumNames<framework::UIEffect::AppearDirection> {
    static constexpr std::pair<const char*, int> values[] = {
        {"None", 0}, {"Left", 1}, {"Right", 2}, {"Center", 3}, {"Up", 4}};
};
template <>
struct EnumNames<framework::UIEffect::TargetType> {
    static constexpr std::pair<const char*, int> values[] = {
        {"None", 0},  {"CURRENT", 1},  {"CENTER", 2},    {"TOP", 3},         {"BOTTOM", 4},       {"LEFT", 5},
        {"RIGHT", 6}, {"TOP_LEFT", 7}, {"TOP_RIGHT", 8}, {"BOTTOM_LEFT", 9}, {"BOTTOM_RIGHT", 10}};
};
template <>
struct EnumNames<framework::UIEffect::DisAppearType> {
    static constexpr std::pair<const char*, int> values[] = {
        {"None", 0}, {"AppearPoint", 1}, {"OppositeAppearPoint", 2}};
};
template <>
struct EnumNames<framework::AppearInOutScreen::AppearType> {
    static constexpr std::pair<const char*, int> values[] = {{"Left", 0}, {"Right", 1}};
};
}  // namespace eng
