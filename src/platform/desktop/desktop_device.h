#pragma once
// The desktop's stand-in for the phone: a device layer that reports itself as Android, so the
// facades act, and advert kits that never show an advert. The game opens no socket here.
//
//   platform::desktop::InstallDesktopDevice({picturesFolder});   // in main(), before the start
//
// What the device's calls do on the desktop:
// - "quitGame" ends the program through the host, with status 0;
// - an alert is a box in the window with one button; a toast shows briefly at the bottom;
// - rating opens the store address of the start-up scene, or, while it is empty, thanks the
//   player with a heart;
// - the storage permission is granted on the next frame;
// - the external storage is the user's pictures folder, or else the game's save folder;
//   sharing writes the picture and its text into its folder "Shared" and reports success only
//   once both are written;
// - the advert ids are those of the start-up scene: none, so no advert is ever loaded;
// - the window coming back to the front is the return-to-foreground message.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/type.h"
#include "framework/platform/plugin_bridge.h"

namespace platform::desktop {

struct DesktopOptions {
    std::filesystem::path picturesFolder;  // the external storage; empty: the save folder
};

// Makes the desktop's device layer and advert kits those of this process.
void InstallDesktopDevice(DesktopOptions options);

// One advert id the stand-in hands out.
struct AdIdSetting {
    framework::AdType type = framework::AdType::AdTypeNone;
    std::string id;
    static void Describe(eng::Struct<AdIdSetting>& s) {
        s.Field("type", &AdIdSetting::type).Field("id", &AdIdSetting::id);
    }
};

// The stand-in's settings in the start-up scene, and its ear for the window's focus.
class DesktopDevice final : public eng::Component {
public:
    static void Describe(eng::Type<DesktopDevice>& type);

    std::string storeUrl;            // where rating leads; empty: a thank-you instead
    std::vector<AdIdSetting> adIds;  // none

    // The one in the running game, or nullptr.
    static DesktopDevice* Current() { return current.get(); }
    std::string AdId(framework::AdType type) const;

    void OnWake() override;
    void OnFocusChanged(bool focused) override;

private:
    static inline eng::Ref<DesktopDevice> current;
};

}  // namespace platform::desktop
