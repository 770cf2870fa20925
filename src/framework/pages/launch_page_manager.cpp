/*
 * Applies the app-wide settings once and then requests the home page, all from one routine started
 * on the first frame.
 */
#include "framework/pages/launch_page_manager.h"

#include "engine/app/application.h"
#include "engine/app/runtime.h"
#include "framework/audio/audio_manager.h"
#include "framework/pages/loading.h"
#include "framework/progress/unlock_manager.h"

namespace framework {

void LaunchPageManager::Describe(eng::Type<LaunchPageManager>& type) {
    type.Field("bgVolume", &LaunchPageManager::bgVolume);
}

void LaunchPageManager::OnFirstFrame() { StartRoutine(Launch()); }

eng::Routine LaunchPageManager::Launch() {
    eng::App().framesPerSecond = 60;
    eng::App().manyFingers = false;
    UnlockManager::instance()->Init();
    co_await eng::Wait(0.12f);
    eng::Runtime* runtime = eng::Runtime::Current();
    // Without a runtime or a saved value sound is on: 1 becomes volume 1, and a saved 0 mutes.
    int audio = runtime ? runtime->prefs().Get(UnlockManager::kAudioKey, 1) : 1;
    AudioManager::Instance()->SetVolume(static_cast<float>(audio));
    AudioManager::Instance()->SetBgMusicVolume(bgVolume);
    // These fields can still be set after Create, since the overlay reads them later in its own
    // routines.
    if (Loading* loading = Loading::Create("HomePage", 0)) {
        loading->isLaunchLoading = true;
        loading->nextDelay = 2;
    }
}

}  // namespace framework
