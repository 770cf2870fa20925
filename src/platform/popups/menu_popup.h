#pragma once
// The menu popup, template "MenuPopup": a background picture to photograph. Its camera button
// photographs the background alone (through its ScreenCaptureRect), flashes, keeps the photo as
// "screenshot.png" and asks at once for the storage permission to copy it to the album
// "Sugar Cone Kiosk"; the share buttons send the kept photo on. The device's answers come back as
// alerts. No code opens it but ShowMenu, which nothing calls.
//
//   platform::MenuPopup::ShowMenu("story/storypage#cover");
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/event.h"
#include "engine/scene/type.h"
#include "framework/popups/base_popup.h"
#include "gameplay/capture/screen_capture_rect.h"
#include "platform/popups/photo_parts.h"

namespace platform {

class MenuPopup final : public framework::BasePopUp {
public:
    static void Describe(eng::Type<MenuPopup>& type);
    static const PhotoTexts kTexts;

    eng::Ref<eng::Node> bg;  // its sprite is the picture, and the photo's one target
    std::string bgUrl;       // a picture of the resource store
    std::string sound;       // played once the popup stands
    eng::Ref<gameplay::ScreenCaptureRect> screenCaptureRect;
    eng::Event<> OnClickDownloadEvent;
    std::vector<uint8_t> m_bytes;  // the last photo, JPEG
    std::string m_tempPath;        // its "screenshot.png", empty until written

    // Opens the template "MenuPopup" over the running scene with that background.
    static MenuPopup* ShowMenu(const std::string& bgUrl);

    void OnClickDown();
    void OnClickFB() { SharePhoto(this, ShareTo::Facebook, kTexts, m_tempPath); }
    void OnClickTwitter() { SharePhoto(this, ShareTo::Twitter, kTexts, m_tempPath); }
    void OnClickEmail() { SharePhoto(this, ShareTo::Email, kTexts, m_tempPath); }
    void OnClickClose();

    void OnStart() override;
    void OnShow() override;
    void Close() override;
    void OnEnabled() override { alerts_.Subscribe(this); }
    void OnDisabled() override { alerts_.Unsubscribe(); }
    void OnDestroyed() override;

protected:
    eng::Routine Opening() override;

private:
    eng::Routine TakePhoto();
    eng::Routine ClickClose();
    PhotoAlerts alerts_;
};

}  // namespace platform
