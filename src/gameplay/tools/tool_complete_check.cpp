/*
 * Two flags decide what a touch does: touchEnable lets the tool be used, _isComplete marks it
 * finished. SetTouchEnable and OnComplete change them and then call ShowTurn, which brings the
 * glow into line. OnFirstFrame picks one way in: with a KGUIDrag on the object DragValidCheck
 * answers for it, otherwise OnTouch hears the press. It must also run before the first tap, since
 * TouchScale returns to the scale noted there.
 */
#include "gameplay/tools/tool_complete_check.h"

#include "engine/scene/world.h"
#include "engine/tween/node_tweens.h"
#include "engine/tween/sequence.h"
#include "framework/widgets/ui_touch_scale.h"

namespace gameplay {

namespace tween = eng::tween;

void UIToolCompleteCheck::Describe(eng::Type<UIToolCompleteCheck>& type) {
    type.Field("touchEnable", &UIToolCompleteCheck::touchEnable)
        .Field("touchEnableAnimation", &UIToolCompleteCheck::touchEnableAnimation)
        .Field("clickTool", &UIToolCompleteCheck::clickTool)
        .Field("doneImage", &UIToolCompleteCheck::doneImage)
        .Field("turnGlow", &UIToolCompleteCheck::turnGlow)
        .Field("OnClickToolClick", &UIToolCompleteCheck::OnClickToolClick)
        .Handler("OnComplete", &UIToolCompleteCheck::OnComplete)
        .Handler("SetComplete", &UIToolCompleteCheck::SetComplete)
        .Handler("SetTouchEnable", &UIToolCompleteCheck::SetTouchEnable)
        .Handler("ShakeAnimation", &UIToolCompleteCheck::ShakeAnimation);
}

void UIToolCompleteCheck::OnFirstFrame() {
    _drag = Get<KGUIDrag>();
    if (_drag) {
        _drag->DragValidCheckEvent.Add(this, [this](eng::ui::PointerData* data) { return DragValidCheck(data); });
    } else if (auto* press = Get<framework::UITouchScale>()) {
        press->onTouchDown.Add(this, [this] { OnTouch(); });
    }
    if (doneImage) {
        doneImage->node()->Activate(false);
        // Starts at nothing, so that OnComplete can grow it to 1.
        doneImage->node()->SetLocalScale(eng::vec3(0));
    }
    _baseScale = node()->localScale();
    ShowTurn();
}

void UIToolCompleteCheck::SetTouchEnable(bool value) {
    touchEnable = value;
    ShowTurn();
}

// The child sees which tool is next: it alone glows.
void UIToolCompleteCheck::ShowTurn() {
    if (!turnGlow) return;
    eng::Node* glow = turnGlow.get();
    const bool on = touchEnable && !_isComplete;
    // A repeated call with the same outcome leaves the running pulse alone instead of starting it
    // over.
    if (on == glow->activeItself()) return;
    // The pulse repeats without end, so it has to be stopped when the glow goes off.
    tween::StopAll(glow);
    glow->Activate(on);
    if (!on) return;
    glow->SetLocalScale(eng::vec3(0.9f));
    tween::Scale(glow, 1.12f, 0.6f).Eased(tween::Ease::InOutSine).Repeat(-1, tween::RepeatMode::Mirror);
}

// Asked when the finger goes down and again when the drag begins, so a refused touch shakes
// once and a tap tool reports its tap at the press.
bool UIToolCompleteCheck::DragValidCheck(eng::ui::PointerData*) {
    // With touchEnableAnimation off neither the shake nor clickTool counts, and the answer is just
    // touchEnable. A finished tool is refused because OnComplete cleared touchEnable; _isComplete
    // is not asked here.
    if (touchEnableAnimation) {
        if (!touchEnable) {
            ShakeAnimation();
        } else if (clickTool) {
            OnClick();
            return false;
        }
    }
    return touchEnable;
}

void UIToolCompleteCheck::ShakeAnimation() {
    tween::ShakeAnchorPos(node(), 0.5f, eng::vec2(10), {.vibrato = 20, .randomness = 40, .fadeOut = true});
}

void UIToolCompleteCheck::OnClick() {
    _clickDeltaTime += world().time().frameStep();
    if (_clickDeltaTime <= 0.01f) return;
    eng::Ref<UIToolCompleteCheck> self(this);
    OnClickToolClick.Invoke();
    // A listener may have destroyed this tool; its members must not be touched then.
    if (!self) return;
    _clickDeltaTime = 0;
    TouchScale();
}

void UIToolCompleteCheck::TouchScale() {
    auto pop = tween::Sequence::Make(node());
    pop.Add(tween::Scale(node(), _baseScale * 1.2f, 0.2f)).Add(tween::Scale(node(), _baseScale, 0.2f));
}

void UIToolCompleteCheck::OnComplete() {
    touchEnable = false;
    _isComplete = true;
    ShowTurn();
    if (!doneImage) return;
    eng::Node* mark = doneImage->node();
    mark->Activate(true);
    tween::Scale(mark, 1, 0.3f).Eased(tween::Ease::OutBack).After(0.5f);
}

// Shakes and no more: it has no say in whether the button's click goes on.
void UIToolCompleteCheck::OnTouch() {
    if (_isComplete || !touchEnable) ShakeAnimation();
}

}  // namespace gameplay
