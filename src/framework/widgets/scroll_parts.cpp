/*
 * Ties taps on two kinds of scroll-view button to short tweens. SecondScrollView listens to its
 * close button's touch feedback, pops the button in when CloseBtnAnimation is called and shrinks
 * it away after a tap. ScrollButtonController turns a click into one step along its scroll view,
 * read and written as a normalized position from 0 to 1.
 */
#include "framework/widgets/scroll_parts.h"

#include "engine/tween/node_tweens.h"
#include "engine/tween/property.h"
#include "engine/tween/sequence.h"
#include "engine/ui/selectable.h"
#include "framework/audio/audio_manager.h"
#include "framework/widgets/ui_touch_scale.h"

namespace framework {

namespace tw = eng::tween;

void SecondScrollView::Describe(eng::Type<SecondScrollView>& type) {
    type.Field("content", &SecondScrollView::content).Field("closeBtn", &SecondScrollView::closeBtn);
}

// The tap is heard through the UITouchScale on the button, so without that component nothing
// closes it from here.
void SecondScrollView::OnFirstFrame() {
    if (!closeBtn) return;
    if (auto* feedback = closeBtn->Get<UITouchScale>())
        feedback->onTouchClick.Add(this, &SecondScrollView::OnCloseClick);
}

// Activates the button before scaling it, because OnCloseClick leaves it inactive at scale 0; the
// pop then grows from there to 1.2 and settles at 1.
void SecondScrollView::CloseBtnAnimation() {
    if (!closeBtn) return;
    eng::Node* btn = closeBtn.get();
    btn->Activate(true);
    tw::Sequence::Make(btn)
        .Add(tw::Scale(btn, 1.2f, 0.2f).Eased(eng::tween::Ease::InOutSine))
        .Add(tw::Scale(btn, 1.0f, 0.2f));
}

void SecondScrollView::OnCloseClick() {
    if (!closeBtn) return;
    eng::Node* btn = closeBtn.get();
    // The node is switched off by the last step, so the shrink stays visible until it is over.
    tw::Sequence::Make(btn)
        .AddWait(0.3f)
        .Add(tw::Scale(btn, 1.2f, 0.2f).Eased(eng::tween::Ease::InOutSine))
        .Add(tw::Scale(btn, 0.0f, 0.5f))
        .AddCall([btn] { btn->Activate(false); });
}

void ScrollButtonController::Describe(eng::Type<ScrollButtonController>& type) {
    type.Field("scrollRect", &ScrollButtonController::scrollRect)
        .Field("direction", &ScrollButtonController::direction);
}

void ScrollButtonController::OnFirstFrame() {
    if (auto* button = Get<eng::ui::Button>()) button->onClick.Add(this, &ScrollButtonController::OnClick);
}

void ScrollButtonController::OnClick() {
    AudioManager::Instance()->PlaySoundEffect("UI/button_common", 1, 0);
    if (!scrollRect || !scrollRect->enabled()) return;
    eng::ui::ScrollRectangle* view = scrollRect.get();
    int axis = direction == Direction::LeftBtn || direction == Direction::RightBtn ? 0 : 1;
    float now = axis == 0 ? view->horizontalNormalizedPosition() : view->verticalNormalizedPosition();
    // From one end to the other takes five clicks sideways but ten up or down.
    float step = axis == 0 ? 0.2f : 0.1f;
    float target = now;
    switch (direction) {
        case Direction::LeftBtn:
        case Direction::TopBtn:
            if (now > 0) target = now - step;
            break;
        case Direction::RightBtn:
        case Direction::DownBtn:
            if (now < 1) target = now + step;
            break;
    }
    // At the end it is heading for, target is still the untouched copy of now, so the exact
    // comparison holds and no tween starts.
    if (target == now) return;
    // Both lambdas capture view and axis by value, since they go on running after OnClick has
    // returned.
    tw::To<float>(
        view,
        [view, axis] { return axis == 0 ? view->horizontalNormalizedPosition() : view->verticalNormalizedPosition(); },
        [view, axis](float v) {
            if (axis == 0)
                view->SetHorizontalNormalizedPosition(v);
            else
                view->SetVerticalNormalizedPosition(v);
        },
        target, 0.4f);
}

}  // namespace framework
