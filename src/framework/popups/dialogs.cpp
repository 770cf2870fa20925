/*
 * Runs a yes/no dialog from its template to its answer. CreateDialog makes the copy and OnWake
 * folds it shut; Show pauses the game, stores the callback and starts the opening tweens. A tap
 * goes through Answer, which records the result and calls Close; Close plays the exit, and Finish,
 * 1.3 s later, resumes the game, delivers the result and destroys the node.
 */
#include "framework/popups/dialogs.h"

#include "engine/base/log.h"
#include "engine/base/trace.h"
#include "engine/scene/world.h"
#include "engine/tween/tweens.h"
#include "engine/ui/selectable.h"
#include "engine/ui/tweens.h"
#include "framework/bus/messenger.h"
#include "framework/popups/popup_util.h"

namespace framework {

void YesNoDialog::Describe(eng::Type<YesNoDialog>& type) {
    type.Field("mask", &YesNoDialog::mask)
        .Field("container", &YesNoDialog::container)
        .Field("txtInfo", &YesNoDialog::txtInfo)
        .Field("OnCallBack", &YesNoDialog::OnCallBack)
        .Handler("OnClickYES", &YesNoDialog::OnClickYES)
        .Handler("OnClickNO", &YesNoDialog::OnClickNO)
        .Handler("Close", &YesNoDialog::Close);
}

// find is a plain function pointer, so one body serves the different dialog classes: CreateFrom
// passes a lambda that looks up its own T, which is what makes its static_cast of the result
// valid.
YesNoDialog* YesNoDialog::CreateDialog(const std::string& templateName, YesNoDialog* (*find)(eng::Node*)) {
    eng::Node* canvas = eng::World::HasCurrent() ? eng::World::Current().Find("/Canvas") : nullptr;
    eng::Node* copy = OpenTemplate(templateName, canvas);
    if (!copy) return nullptr;
    YesNoDialog* dialog = find(copy);
    if (!dialog) {
        eng::LogError("the template '{}' carries no dialog of that kind", templateName);
        // Otherwise the copy would stay on the canvas with no controller to close it.
        eng::Destroy(copy);
    }
    return dialog;
}

void YesNoDialog::OnWake() {
    // Made closed: the screen undimmed, the card folded away.
    if (mask) mask->color.a = 0;
    if (container) container->SetLocalScale({0, 0, 0});
}

void YesNoDialog::Show(const std::string& info, std::function<void(bool)> callBack) {
    if (txtInfo && !info.empty()) txtInfo->text = info;
    eng::Trace("text", txtInfo ? txtInfo->text : info);
    Messenger::DispatchEvent(GameManager::Instance().EVENT_POPUP);
    Messenger::DispatchEvent(Director::EVENT_PAUSE);
    if (container) container->SetLocalScale({0, 0, 0});
    if (callBack) OnCallBack.Add(this, std::move(callBack));
    if (mask) eng::tween::Fade(mask.get(), 0.5f, 0.25f);
    PlayUiSound("UI/pop_up_open", 0.5f);
    if (container) eng::tween::Scale(container.get(), 1.0f, 0.7f).After(0.5f).Eased(eng::tween::Ease::OutQuart);
}

void YesNoDialog::OnClickYES() { Answer(true); }
void YesNoDialog::OnClickNO() { Answer(false); }

void YesNoDialog::Answer(bool yes) {
    // The first close disables the controller, so a second tap finds it disabled.
    if (!enabled()) return;
    PlayUiSound("UI/button_common", 0);
    // Set before Close, as Finish passes it on later; a direct Close leaves it false, so the
    // callback hears no.
    m_result = yes;
    Close();
}

void YesNoDialog::Close() {
    if (m_closing) return;
    m_closing = true;
    SetEnabled(false);
    for (auto* button : node()->FindAllBelow<eng::ui::Button>(true)) button->SetEnabled(false);
    PlayUiSound("UI/pop_up_close", 0.5f);
    if (container) eng::tween::Scale(container.get(), 0.0f, 0.7f).After(0.5f).Eased(eng::tween::Ease::InQuart);
    // The dialog may be destroyed while the tween still runs; the Ref then tests empty and Finish
    // is skipped.
    eng::Ref<YesNoDialog> self(this);
    auto finish = [self] {
        if (self) self->Finish();
    };
    // Both branches reach Finish at 1.3 s: 1.0 + 0.3 with a mask, a bare timer without one. The
    // card has folded by then, at 0.5 + 0.7 = 1.2 s.
    if (mask)
        eng::tween::Fade(mask.get(), 0, 0.3f).After(1.0f).Done(finish);
    else
        eng::tween::CallAfter(node(), 1.3f, finish);
}

void YesNoDialog::Finish() {
    // The screen is clear again before the answer acts, so a callback may open the next dialog.
    Messenger::DispatchEvent(Director::EVENT_RESUME);
    if (OnCallBack.HasListeners()) OnCallBack.Invoke(m_result);
    OnCallBack.RemoveAllListeners();
    OnCallBack.persistent.clear();
    eng::Destroy(node());
}

}  // namespace framework
