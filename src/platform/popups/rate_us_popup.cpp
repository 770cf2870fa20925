/*
 * Sends the player to the store's rating, or closes the popup and asks a follow-up question whose
 * answer rates or resets the chapter count. Rate and AskWhy are static because they also run after
 * the popup has gone.
 */
#include "platform/popups/rate_us_popup.h"

#include "engine/app/runtime.h"
#include "engine/base/log.h"
#include "framework/popups/dialogs.h"
#include "framework/progress/unlock_manager.h"
#include "platform/plugin_manager.h"

namespace platform {

void RateUsPopUp::Describe(eng::Type<RateUsPopUp>& type) {
    type.Base<framework::BasePopUp>()
        .Handler("OnClickRateUs", &RateUsPopUp::OnClickRateUs)
        .Handler("OnClickWhy", &RateUsPopUp::OnClickWhy);
}

void RateUsPopUp::Rate() {
    // Stored before the device is called, so the rating is on record whatever the store page does.
    framework::UnlockManager::instance()->SaveRateused();
    PluginManager::Instance()->internalSDk().rateUs();
}

void RateUsPopUp::OnClickRateUs() {
    if (enabled()) Rate();
}

void RateUsPopUp::OnClickWhy() {
    // One question however often it is tapped; it outlives the popup, so it holds nothing of it.
    if (m_askWhy) return;
    m_askWhy = true;
    // Added before Close, or the close event could pass unheard.
    onCloseEvent.Add(this, [] { AskWhy(); });
    Close();
}

void RateUsPopUp::AskWhy() {
    eng::Runtime* runtime = eng::Runtime::Current();
    // Checked first, so that a missing template ends in a warning and not in a failed dialog.
    if (!runtime || !runtime->files().HasTemplate(kFollowUpTemplate)) {
        eng::LogWarning("no follow-up question '{}': the rating popup just closes", kFollowUpTemplate);
        return;
    }
    auto* dialog = BasePopUp::Show<framework::ConfirmPopUpController>(kFollowUpTemplate);
    if (!dialog) return;
    dialog->Show(kFollowUpText, [](bool yes) {
        if (yes)
            Rate();
        else
            framework::UnlockManager::instance()->ResetLvCompleteCount();
    });
}

}  // namespace platform
