#include "framework/popups/comm_ui_button.h"

#include "framework/audio/audio_manager.h"
#include "framework/pages/loading.h"
#include "framework/popups/dialogs.h"

namespace framework {

void CommUIButtonController::Describe(eng::Type<CommUIButtonController>& type) {
    type.Handler("OnClickHomeButton", &CommUIButtonController::OnClickHomeButton)
        .Handler("OnClickMapButton", &CommUIButtonController::OnClickMapButton);
}

void CommUIButtonController::OnClickHomeButton() { Loading::Create("HomePage", 1); }

void CommUIButtonController::OnClickMapButton() {
    ConfirmPopUpController* dialog = ConfirmPopUpController::CreateAlert();
    if (!dialog) return;
    // The answer comes after the button's scene may be gone, so it holds nothing of the button.
    dialog->Show("", [](bool yes) {
        if (!yes) return;
        if (AudioManager* audio = AudioManager::Instance()) audio->StopAll(false);
        Loading::Create("MapPage", 0);
    });
}

}  // namespace framework
