/*
 * Turns pointer events into control state and shows it. Pressable holds pressed and hovered flags,
 * and a change of state starts a fade from the present tint that OnFrame carries on in real time.
 * Toggle keeps its live state apart from the field loaded from a file and works with ToggleGroup,
 * which switches the other toggles off. Slider sends pointer positions through SetNormalizedValue
 * to SetValue, where the number is limited, the parts are moved and listeners are told.
 */
#include "engine/ui/selectable.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer_router.h"

namespace eng::ui {

void TintColors::Describe(Struct<TintColors>& s) {
    s.Field("normal", &TintColors::normal)
        .Field("over", &TintColors::over)
        .Field("pressed", &TintColors::pressed)
        .Field("disabled", &TintColors::disabled)
        .Field("multiplier", &TintColors::multiplier)
        .Field("fadeTime", &TintColors::fadeTime);
}

// Pressable ------------------------------------------------------------------------

void Pressable::Describe(Type<Pressable>& type) {
    type.Field("interactable", &Pressable::interactable)
        .Field("transition", &Pressable::transition)
        .Field("colors", &Pressable::colors)
        .Field("tintTarget", &Pressable::tintTarget);
}

bool Pressable::IsInteractable() const { return interactable && GroupsAllowInteraction(node()); }

void Pressable::SetInteractable(bool value) {
    if (interactable == value) return;
    interactable = value;
    // Drops a press under way, so a control turned on again does not look held down.
    if (!value) pressed_ = false;
    ApplyState(false);
}

void Pressable::OnWake() {
    if (!tintTarget) tintTarget = Get<Graphic>();
}

void Pressable::OnDisabled() {
    pressed_ = hovered_ = false;
    ApplyState(true);
}

Color Pressable::TargetTint() const {
    // Disabled wins over pressed, and pressed over hovered. The multiplier below scales alpha as
    // well.
    Color c = !IsInteractable() ? colors.disabled : pressed_ ? colors.pressed : hovered_ ? colors.over : colors.normal;
    return Color(c.r * colors.multiplier, c.g * colors.multiplier, c.b * colors.multiplier, c.a * colors.multiplier);
}

void Pressable::ApplyState(bool instant) {
    if (transition != Transition::ColorTint || !tintTarget) return;
    to_ = TargetTint();
    // Starting from the tint on screen lets a new state interrupt a fade without a jump. A
    // fadeTime of zero or less ends at once, so no fade begins that would divide by it.
    from_ = tintTarget->tint;
    fade_ = instant || colors.fadeTime <= 0 ? 1 : 0;
    if (fade_ >= 1) tintTarget->tint = to_;
}

void Pressable::OnFrame() {
    // A group above or the colours can change without an event reaching this control, so the
    // target is compared on each frame.
    if (transition == Transition::ColorTint && tintTarget && TargetTint() != to_) ApplyState(false);
    if (fade_ >= 1 || !tintTarget) return;
    // With fadeTime 0.1 and frames of 0.02 seconds, fade_ grows by 0.2, so the fade takes about
    // five frames.
    fade_ = std::min(1.0f, fade_ + world().time().realFrameStep() / colors.fadeTime);
    tintTarget->tint = Lerp(from_, to_, fade_);
}

void Pressable::OnPress(PointerData& data) {
    if (data.button != PointerButton::Left || !IsInteractable()) return;
    pressed_ = true;
    ApplyState(false);
}

void Pressable::OnRelease(PointerData&) {
    pressed_ = false;
    ApplyState(false);
}

void Pressable::OnPointerIn(PointerData&) {
    hovered_ = true;
    ApplyState(false);
}

void Pressable::OnPointerOut(PointerData&) {
    hovered_ = false;
    ApplyState(false);
}

// Button ----------------------------------------------------------------------------

void Button::Describe(Type<Button>& type) { type.Base<Pressable>().Field("onClick", &Button::onClick); }

void Button::OnTap(PointerData& data) {
    if (data.button != PointerButton::Left || !IsInteractable()) return;
    onClick.Invoke();
}

// Toggle ----------------------------------------------------------------------------

void Toggle::Describe(Type<Toggle>& type) {
    type.Base<Pressable>()
        .Field("ticked", &Toggle::tickedField)
        .Field("graphic", &Toggle::graphic)
        .Field("group", &Toggle::groupField)
        .Field("onChange", &Toggle::onChange);
}

// A disabled toggle just stores the group, and OnEnabled registers it later. Joining while ticked
// switches the group's other toggles off.
void Toggle::SetGroup(ToggleGroup* g) {
    if (group_ && isActiveAndEnabled()) group_->Unregister(this);
    group_ = g;
    if (g && isActiveAndEnabled()) {
        g->Register(this);
        if (ticked_) g->NotifyToggleOn(this, true);
    }
}

void Toggle::OnEnabled() {
    if (!loaded_) {
        // Values from a file take effect once, silently.
        loaded_ = true;
        ticked_ = tickedField;
        group_ = groupField;
    }
    Pressable::OnEnabled();
    if (group_) group_->Register(this);
    ShowGraphic();
}

void Toggle::OnDisabled() {
    // The toggle keeps ticked_ but no longer counts in its group while disabled.
    if (group_) group_->Unregister(this);
    Pressable::OnDisabled();
}

void Toggle::OnFirstFrame() {
    ShowGraphic();  // the graphic may have been set after the toggle woke
    // Settles a group loaded with several toggles on: the first to get here silently clears the
    // others already registered, which then find ticked_ false and do nothing.
    if (group_ && ticked_) group_->NotifyToggleOn(this, false);
}

void Toggle::SetTicked(bool value, bool notify) {
    if (value == ticked_) return;
    ToggleGroup* g = group_.get();
    bool grouped = g && g->isActiveAndEnabled() && isActiveAndEnabled();
    // The last toggle on in a group that needs one stays on.
    if (grouped && !value && !g->canUntick) {
        bool other = false;
        // A tap on the lit toggle of such a group normally finds no other one on, and so changes
        // nothing.
        for (auto& t : g->toggles_) other |= t && t.get() != this && t->ticked_;
        if (!other) return;
    }
    ticked_ = value;
    tickedField = value;
    ShowGraphic();
    // The others go off before this toggle raises its own event, so its listeners see the group
    // already settled.
    if (grouped && value) g->NotifyToggleOn(this, notify);
    if (notify) onChange.Invoke(ticked_);
}

void Toggle::ShowGraphic() {
    if (graphic) graphic->tint.a = ticked_ ? 1.0f : 0.0f;
}

void Toggle::OnTap(PointerData& data) {
    if (data.button != PointerButton::Left || !IsInteractable()) return;
    SetTicked(!ticked_);
}

void ToggleGroup::Describe(Type<ToggleGroup>& type) { type.Field("canUntick", &ToggleGroup::canUntick); }

void ToggleGroup::Register(Toggle* t) {
    // SetGroup and OnEnabled can both bring the same toggle here, so a second entry is refused.
    for (auto& r : toggles_)
        if (r.get() == t) return;
    toggles_.emplace_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
    toggles_.erase(
        std::remove_if(toggles_.begin(), toggles_.end(), [t](const Ref<Toggle>& r) { return !r || r.get() == t; }),
        toggles_.end());
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool notify) {
    // Loops over a copy, since a listener may enable or disable toggles and so change toggles_.
    // The state is written directly, past the canUntick check in SetTicked.
    auto list = toggles_;
    for (auto& t : list) {
        if (!t || t.get() == on || !t->ticked_) continue;
        t->ticked_ = false;
        t->tickedField = false;
        t->ShowGraphic();
        if (notify) t->onChange.Invoke(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    for (auto& t : toggles_)
        if (t && t->ticked()) return true;
    return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& t : toggles_)
        if (t && t->ticked()) out.push_back(t.get());
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    bool saved = canUntick;
    // Lifts the rule during the loop, or the last toggle on would refuse to go off.
    canUntick = true;
    auto list = toggles_;
    for (auto& t : list)
        if (t) t->SetTicked(false, notify);
    canUntick = saved;
}

void ToggleGroup::OnFirstFrame() {
    // A group that needs a toggle on starts with its first one on.
    if (!canUntick && !AnyTogglesOn() && !toggles_.empty() && toggles_.front()) toggles_.front()->SetTicked(true);
}

// Slider ----------------------------------------------------------------------------

void Slider::Describe(Type<Slider>& type) {
    type.Base<Pressable>()
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("direction", &Slider::direction)
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("value", &Slider::valueField)
        .Field("onChange", &Slider::onChange);
}

void Slider::OnWake() {
    Pressable::OnWake();
    // Loading moves the parts but raises no onChange.
    value_ = Snap(valueField);
    UpdateVisuals();
}

float Slider::Snap(float v) const {
    // Sorting the ends keeps std::clamp valid when minValue is the larger, as in a range from 10
    // to 0.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero. A range from 10 to 0 works: value 2.5 gives -7.5 / -10
    // = 0.75.
    if (maxValue == minValue) return 0;
    return Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::SetValue(float v, bool notify) {
    // Snapping before the comparison keeps a drag quiet until it reaches a new value: at 3 with
    // whole numbers, 3.4 becomes 3 and nothing happens.
    v = Snap(v);
    if (v == value_) return;
    value_ = v;
    valueField = v;
    UpdateVisuals();
    if (notify) onChange.Invoke(value_);
}

// Places the parts by anchors, as fractions of their parent. At 0.25 the fill spans 0 to 0.25, or
// 0.75 to 1 when reversed, and the handle's two anchors meet at 0.25 or 0.75. Across the axis both
// span the whole parent.
void Slider::UpdateVisuals() {
    int a = axis();
    float n = normalizedValue();
    if (Node* fill = fillRect.get()) {
        vec2 lo(0), hi(1);
        if (reversed())
            lo[a] = 1 - n;
        else
            hi[a] = n;
        fill->SetAnchors(lo, hi);
    }
    if (Node* handle = handleRect.get()) {
        vec2 lo(0), hi(1);
        lo[a] = hi[a] = reversed() ? 1 - n : n;
        handle->SetAnchors(lo, hi);
    }
}

void Slider::SetFromPointer(const PointerData& data) {
    // Measures along the parent that the anchors refer to, so the handle lands under the pointer.
    // With an area that starts at -50 and is 200 long, a pointer at 0 gives 0.25.
    Node* area = handleRect ? handleRect->parent() : fillRect ? fillRect->parent() : nullptr;
    if (!area || !area->hasRect()) return;
    vec2 local;
    if (!ScreenToLocal(area, data.position, local)) return;
    Rect r = area->localRect();
    int a = axis();
    float size = r.size()[a];
    if (size <= 0) return;
    float n = Clamp01((local[a] - (a == 0 ? r.x : r.y)) / size);
    SetNormalizedValue(reversed() ? 1 - n : n);
}

void Slider::OnPress(PointerData& data) {
    // The base marks the press first; then the value jumps to the pointer without waiting for a
    // drag.
    Pressable::OnPress(data);
    if (data.button == PointerButton::Left && IsInteractable()) SetFromPointer(data);
}

void Slider::OnDragMove(PointerData& data) {
    if (data.button == PointerButton::Left && IsInteractable()) SetFromPointer(data);
}

}  // namespace eng::ui
