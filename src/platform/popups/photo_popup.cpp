/*
 * Runs the photo popup from pause to clean-up. TakePhoto, started on the first frame, picks the
 * area, hides the popup and the canvas, captures, shows the result and at last fills m_bytes and
 * m_tempPath. The buttons depend on those two: until they are filled, saving and sharing do
 * nothing. Closing disables the popup and leaves the rest to ClosePhotoPopup, which sends the
 * resume event that answers the pause sent here.
 */
#include "platform/popups/photo_popup.h"

#include "engine/app/runtime.h"
#include "engine/base/log.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"
#include "framework/bus/messenger.h"
#include "framework/popups/popup_util.h"
#include "gameplay/capture/screen_capture_rect.h"
#include "platform/native/native_layer.h"

namespace platform {

// In the order album, twitter, emailSubject, email. The space that ends the two share texts parts
// them from the link SharePhoto appends.
const PhotoTexts PhotoPopUp::kTexts{"Mirror Mask Gala2", "The 1920s Mirror Mask Gala is soooo cool~~~ ",
                                    "Mirror Mask Gala 2", "The 1920s Mirror Mask Gala is soooo cool~~~ "};

namespace {

// While it lives, the canvas draws nothing: the photo shows the play, not the buttons over it.
class CanvasOutOfSight {
public:
    // Without a canvas group_ stays null and the destructor has nothing to undo.
    explicit CanvasOutOfSight(eng::Node* canvas) {
        if (!canvas) return;
        group_ = canvas->Get<eng::ui::UiGroup>();
        if (!group_) {
            group_ = canvas->Add<eng::ui::UiGroup>();
            added_ = true;
        }
        // Kept so that a canvas already half faded, at 0.6 say, returns to 0.6 and not to 1.
        alpha_ = group_->alpha;
        group_->alpha = 0;
    }
    // A group added for the capture is removed again; one that was there before only gets its
    // alpha back.
    ~CanvasOutOfSight() {
        if (!group_) return;
        if (added_)
            eng::DestroyNow(group_.get());
        else
            group_->alpha = alpha_;
    }

private:
    eng::Ref<eng::ui::UiGroup> group_;
    bool added_ = false;
    float alpha_ = 1;
};

}  // namespace

void PhotoPopUp::Describe(eng::Type<PhotoPopUp>& type) {
    type.Field("mask", &PhotoPopUp::mask)
        .Field("container", &PhotoPopUp::container)
        .Field("pic", &PhotoPopUp::pic)
        .Field("photoIn", &PhotoPopUp::photoIn)
        .Field("logoPrefab", &PhotoPopUp::logoPrefab)
        .Handler("OnClickDown", &PhotoPopUp::OnClickDown)
        .Handler("OnClickFB", &PhotoPopUp::OnClickFB)
        .Handler("OnClickTwitter", &PhotoPopUp::OnClickTwitter)
        .Handler("OnClickEmail", &PhotoPopUp::OnClickEmail)
        .Handler("OnClickClose", &PhotoPopUp::OnClickClose);
}

eng::Routine PhotoPopUp::TakePhoto() {
    framework::Messenger::DispatchEvent(framework::Director::EVENT_PAUSE);
    framework::Messenger::DispatchEvent("event_popup");
    const eng::Camera* camera = eng::Camera::MainOf(world());
    m_rect = {0, 0, eng::Screen::width(), eng::Screen::height()};
    // A zone that marks nothing usable (no corners, corners swapped, off the screen) is no zone:
    // the whole screen is taken.
    eng::Node* zone = world().FindTagged("CameraZone");
    // Without a camera no zone is looked at, and m_rect keeps the whole screen set above.
    if (auto zoned = camera ? gameplay::ZoneRect(*camera, zone) : std::nullopt) {
        m_camereZone = zone;
        m_rect = *zoned;
    }
    // The picture takes the shape of the captured area: 1024 by 768 gives a ratio of about 1.33.
    if (pic)
        if (auto* fitter = pic->Get<eng::ui::KeepAspect>())
            fitter->ratio = static_cast<float>(m_rect.width) / static_cast<float>(m_rect.height);
    // Hidden by scale and not by disabling, which would end the alert subscription in OnDisabled.
    node()->SetLocalScale({0, 0, 0});
    eng::Node* canvas = world().FindTagged("Canvas");
    if (canvas) canvas->Message("OnCameraStart", {}, eng::Receiver::Optional);
    eng::Ref<eng::Node> logo;
    // The logo belongs to whole-screen photos; m_camereZone is set only when a usable zone was
    // found.
    if (!m_camereZone && !logoPrefab.empty()) logo = eng::MakeFromTemplate(logoPrefab, nullptr);
    // The logo and whatever answered OnCameraStart get two frame ends to settle before the
    // capture.
    co_await eng::EndOfFrame();
    co_await eng::EndOfFrame();
    // The canvas is hidden for this block alone, and no wait falls inside it. Without a renderer
    // or camera photo_ stays null, so the bytes and the path stay empty too.
    if (eng::Renderer* renderer = eng::Renderer::Current(); renderer && camera) {
        CanvasOutOfSight hidden(canvas);
        photo_ = renderer->Capture(world(), *camera, m_rect);
    }
    if (logo) eng::Destroy(logo.get());
    co_await eng::EndOfFrame();

    node()->SetLocalScale({1, 1, 1});
    if (canvas) canvas->Message("OnCameraOver", {}, eng::Receiver::Optional);
    CameraFlash();
    co_await eng::Wait(0.1f);
    if (pic) pic->texture = photo_;
    // The size is added to the frame's own offset, which keeps its border: an offset of 40 by 60
    // and a picture of 400 by 300 give 440 by 360.
    if (photoIn && pic) photoIn->SetSizeOffset(photoIn->sizeOffset() + pic->node()->rectSize());
    co_await eng::Wait(0.1f);
    m_bytes = EncodePhoto(photo_);
    m_tempPath = SaveToLocal(m_bytes);
}

void PhotoPopUp::OnClickDown() {
    // Tapped before the photo is kept, the button has nothing to save yet.
    if (!enabled() || m_bytes.empty()) return;
    framework::PlayUiSound("UI/button_common");
    const NativeLayer* device = Native();
    // The device reads m_bytes through this pointer when the permission is answered. A refusal
    // brings an alert on Android only.
    RequestAlbumSave(this, kTexts.album, &m_bytes, device && device->platform() == RuntimePlatform::Android);
}

void PhotoPopUp::OnClickClose() {
    // The routine disables the popup before its first wait, so one closing runs however often the
    // button is tapped.
    if (enabled()) StartRoutine(ClosePhotoPopup(this, container, mask));
}

void PhotoPopUp::OnDestroyed() {
    // The picture and photo_ share the texture; both let go of it here.
    if (pic) pic->texture.reset();
    photo_.reset();
    m_bytes.clear();
}

}  // namespace platform
