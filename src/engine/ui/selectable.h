/*
 * Builds the controls on one base that owns the pressed and hovered state and the tint, while each
 * derived control adds its own value and event. Toggle and Slider hold that value twice: a public
 * field filled from files, and a private one that is live and read through an accessor. Changes
 * made through their setters update both. Toggle and ToggleGroup are friends, because the group
 * clears its members' state directly.
 */
#pragma once
// Controls: the base that tints its graphic by state, buttons, toggles and their groups, and
// sliders. A control that is not interactable, or sits in a group that is not, does nothing.
#include "engine/scene/event.h"
#include "engine/scene/type.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer.h"

namespace eng::ui {

// The colour of the present state replaces the target's tint after multiplier scales it. By
// default disabled differs from pressed in alpha alone, 0.5 against 1.
struct TintColors {
    static void Describe(Struct<TintColors>& s);
    Color normal = Color::White();
    Color over{0.96f, 0.96f, 0.96f, 1};
    Color pressed{0.78f, 0.78f, 0.78f, 1};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
    float multiplier = 1;
    float fadeTime = 0.1f;
};

// An override of a hook defined here should call the base version, as Toggle and Slider do, or the
// tint stops following the state.
class Pressable : public Component,
                  public PressHandler,
                  public ReleaseHandler,
                  public PointerInHandler,
                  public PointerOutHandler {
public:
    enum class Transition { None, ColorTint };
    static void Describe(Type<Pressable>& type);

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    TintColors colors;
    // If none is set by the time the control wakes, the Graphic found by Get is used.
    Ref<Graphic> tintTarget;

    bool IsInteractable() const;
    void SetInteractable(bool value);
    bool isPressed() const { return pressed_; }

    void OnWake() override;
    // Jumps straight to the state's colour, so a control does not fade in when it appears.
    void OnEnabled() override { ApplyState(true); }
    void OnDisabled() override;
    void OnFrame() override;
    void OnPress(PointerData& data) override;
    void OnRelease(PointerData& data) override;
    void OnPointerIn(PointerData& data) override;
    void OnPointerOut(PointerData& data) override;

protected:
    void ApplyState(bool instant);

private:
    Color TargetTint() const;
    bool pressed_ = false, hovered_ = false;
    // to_ also serves OnFrame as the last target applied, to detect a change.
    Color from_, to_;
    float fade_ = 1;  // 0..1 of the way from from_ to to_
};

class Button : public Pressable, public TapHandler {
public:
    static void Describe(Type<Button>& type);
    Event<> onClick;
    void OnTap(PointerData& data) override;
};

class ToggleGroup;

class Toggle : public Pressable, public TapHandler {
public:
    static void Describe(Type<Toggle>& type);
    Ref<Graphic> graphic;  // shown while on
    Event<bool> onChange;

    bool ticked() const { return ticked_; }
    // Setting the present value is silent; without notify no listener hears the change.
    void SetTicked(bool value, bool notify = true);
    void SetTickedQuietly(bool value) { SetTicked(value, false); }
    ToggleGroup* group() const { return group_.get(); }
    void SetGroup(ToggleGroup* group);

    void OnEnabled() override;
    void OnDisabled() override;
    void OnFirstFrame() override;
    void OnTap(PointerData& data) override;

    // Loaded from files; read through ticked() and group().
    bool tickedField = false;
    Ref<ToggleGroup> groupField;

private:
    friend class ToggleGroup;
    void ShowGraphic();
    bool ticked_ = false;
    // Set at the first enabling, so a later one keeps the run-time state and does not go back to
    // the loaded fields.
    bool loaded_ = false;
    Ref<ToggleGroup> group_;
};

// At most one toggle of the group is on; with canUntick, none may be.
class ToggleGroup : public Component {
public:
    static void Describe(Type<ToggleGroup>& type);
    // While false, a tap on the only toggle that is on leaves it on.
    bool canUntick = false;

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool notify = true);
    void OnFirstFrame() override;

private:
    friend class Toggle;
    void Register(Toggle* t);
    void Unregister(Toggle* t);
    void NotifyToggleOn(Toggle* t, bool notify);
    // Holds enabled toggles, each once. A reference may have become empty, so loops test it before
    // use.
    std::vector<Ref<Toggle>> toggles_;
};

class Slider : public Pressable, public DragPossibleHandler, public DragMoveHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
    static void Describe(Type<Slider>& type);

    Ref<Node> fillRect;
    Ref<Node> handleRect;
    Direction direction = Direction::LeftToRight;
    // minValue may be the larger; the slider then counts down along its direction.
    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    Event<float> onChange;

    float value() const { return value_; }
    void SetValue(float v, bool notify = true);
    void SetValueWithoutNotify(float v) { SetValue(v, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float n) { SetValue(LerpF(minValue, maxValue, n)); }

    void OnWake() override;
    void OnPress(PointerData& data) override;
    // Asks for the drag to start without the slop distance, so the handle follows small movements
    // from the press on.
    void OnDragPossible(PointerData& data) override { data.dragAfterSlop = false; }
    void OnDragMove(PointerData& data) override;

    float valueField = 0;  // loaded from files

private:
    int axis() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1; }
    // Positions grow to the right and upwards, so these two directions use 1 - n.
    bool reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }
    float Snap(float v) const;
    void UpdateVisuals();
    void SetFromPointer(const PointerData& data);
    float value_ = 0;
};

}  // namespace eng::ui

namespace eng {
// The numbers must match the order of the enumerators, here and in the table below.
template <>
struct EnumNames<ui::Pressable::Transition> {
    static constexpr std::pair<const char*, int> values[] = {{"None", 0}, {"ColorTint", 1}};
};
template <>
struct EnumNames<ui::Slider::Direction> {
    static constexpr std::pair<const char*, int> values[] = {
        {"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2}, {"TopToBottom", 3}};
};
}  // namespace eng
