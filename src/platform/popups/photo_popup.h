#pragma once
// The photo popup: made by a scene or a template, it photographs the screen at once, all of it
// with the game's logo or the part marked by the object tagged "CameraZone" (its first child the
// top left corner, its second the bottom right), then shows the photo in a frame and keeps it as
// "screenshot.png". The save button asks for the storage permission and copies it to the album
// "Mirror Mask Gala2"; the share buttons send it on. The device's answers come back as alerts.
// The scene's canvas is out of the photo: what it shows is the play, not the buttons over it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/gpu.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "engine/scene/type.h"
#include "engine/ui/graphic.h"
#include "platform/popups/photo_parts.h"

namespace platform {

class PhotoPopUp final : public eng::Component {
public:
    static void Describe(eng::Type<PhotoPopUp>& type);
    static const PhotoTexts kTexts;

    eng::Ref<eng::ui::Graphic> mask;
    eng::Ref<eng::Node> container;
    eng::Ref<eng::ui::RawImage> pic;  // with a KeepAspect
    eng::Ref<eng::Node> photoIn;      // the frame, grown by the photo's size
    std::string logoPrefab;           // the logo's template, over whole-screen photos
    std::vector<uint8_t> m_bytes;
    std::string m_tempPath;
    eng::PixelRect m_rect;  // screen pixels from the top left
    eng::Ref<eng::Node> m_camereZone;

    void OnClickDown();
    void OnClickFB() { SharePhoto(this, ShareTo::Facebook, kTexts, m_tempPath); }
    void OnClickTwitter() { SharePhoto(this, ShareTo::Twitter, kTexts, m_tempPath); }
    void OnClickEmail() { SharePhoto(this, ShareTo::Email, kTexts, m_tempPath); }
    void OnClickClose();
    const std::shared_ptr<eng::Texture>& photo() const { return photo_; }

    void OnEnabled() override { alerts_.Subscribe(this); }
    void OnDisabled() override { alerts_.Unsubscribe(); }
    void OnFirstFrame() override { StartRoutine(TakePhoto()); }
    void OnDestroyed() override;

private:
    eng::Routine TakePhoto();
    eng::Routine ClickClose();
    std::shared_ptr<eng::Texture> photo_;
    PhotoAlerts alerts_;
};

}  // namespace platform
