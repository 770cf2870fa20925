/*
 * Shows a picture, photographs it and hands the photo on for saving and sharing. ShowMenu sets
 * bgUrl, Opening lists that picture for preloading, and OnStart puts the loaded sprite on bg. A
 * press of the camera button starts TakePhoto, which fills m_bytes and m_tempPath; the album
 * request reads the first and the share buttons the second.
 */
#include "platform/popups/menu_popup.h"

#include "engine/base/log.h"
#include "engine/render/sprite_renderer.h"
#include "framework/audio/audio_manager.h"
#include "framework/bus/messenger.h"
#include "framework/popups/popup_util.h"

namespace platform {

const PhotoTexts MenuPopup::kTexts{"Sugar Cone Kiosk", "content ", "title", " content "};

void MenuPopup::Describe(eng::Type<MenuPopup>& type) {
    type.Base<framework::BasePopUp>()
        .Field("bg", &MenuPopup::bg)
        .Field("bgUrl", &MenuPopup::bgUrl)
        .Field("sound", &MenuPopup::sound)
        .Field("screenCaptureRect", &MenuPopup::screenCaptureRect)
        .Field("OnClickDownloadEvent", &MenuPopup::OnClickDownloadEvent)
        .Handler("OnClickDown", &MenuPopup::OnClickDown)
        .Handler("OnClickFB", &MenuPopup::OnClickFB)
        .Handler("OnClickTwitter", &MenuPopup::OnClickTwitter)
        .Handler("OnClickEmail", &MenuPopup::OnClickEmail)
        .Handler("OnClickClose", &MenuPopup::OnClickClose);
}

MenuPopup* MenuPopup::ShowMenu(const std::string& bgUrl) {
    auto* popup = BasePopUp::Show<MenuPopup>("MenuPopup");
    if (popup) popup->bgUrl = bgUrl;  // before its first frame, where it opens
    return popup;
}

eng::Routine MenuPopup::Opening() {
    if (!bgUrl.empty()) {
        // The record goes into the list before the base Opening runs, with bgUrl as its path, the
        // same key OnStart uses to look up the sprite.
        framework::BasePageManager::Asset record;
        record.path = bgUrl;
        record.folder = framework::BasePageManager::AssetPath::Resources;
        record.type = framework::BasePageManager::AssetType::Sprite;
        preLoadTextures.push_back(record);
    }
    framework::Messenger::DispatchEvent("event_popup");
    framework::Messenger::DispatchEvent(framework::Director::EVENT_PAUSE);
    co_await BasePopUp::Opening();
}

void MenuPopup::OnStart() {
    // When no sprite was loaded, or bg has no view, the template's own picture stays.
    if (auto sprite = loadedSprite.Get(bgUrl))
        if (auto* view = bg ? bg->Get<eng::SpriteView>() : nullptr) view->sprite = sprite;
    BasePopUp::OnStart();
}

void MenuPopup::OnShow() {
    BasePopUp::OnShow();
    if (!sound.empty()) framework::AudioManager::Instance()->PlayMusic(sound, 1, false, false);
}

void MenuPopup::OnClickDown() {
    framework::PlayUiSound("UI/button_camera");
    OnClickDownloadEvent.Invoke();
    StartRoutine(TakePhoto());
}

// The background alone, a flash, the photo kept, and at once the question for the album.
eng::Routine MenuPopup::TakePhoto() {
    std::shared_ptr<eng::Texture> photo;
    if (screenCaptureRect && bg) {
        // Earlier targets are cleared first, so bg is the only one, even on a second photo.
        screenCaptureRect->ClearAllCaptureTarget();
        screenCaptureRect->AddCaptureTarget(bg.get());
        photo = screenCaptureRect->Capture();
    }
    // The capture is already taken by now, so the flash below cannot appear in it. Without a
    // capture rect or bg, photo stays null and the steps below still run.
    co_await eng::EndOfFrame();
    node()->SetLocalScale({1, 1, 1});
    CameraFlash();
    co_await eng::Wait(0.2f);
    // Only the data is kept: the picture itself goes with this routine.
    m_bytes = EncodePhoto(photo);
    photo.reset();
    m_tempPath = SaveToLocal(m_bytes);
    co_await eng::Wait(0.1f);
    // Passes the address of the member, not of a local: the permission answer comes after this
    // routine has ended, and the bytes must still exist then.
    RequestAlbumSave(this, kTexts.album, &m_bytes, true);
}

void MenuPopup::OnClickClose() {
    if (enabled()) StartRoutine(ClosePhotoPopup(this, container, mask));
}

void MenuPopup::Close() {
    // Drops calls still scheduled under this name, so closing now is not followed by a second
    // close.
    CancelCalls("Close");
    BasePopUp::Close();
    // The sound is stopped by the same path OnShow played it with; the IsInited check avoids
    // asking for the audio manager when it is not up.
    if (!sound.empty() && framework::AudioManager::IsInited())
        framework::AudioManager::Instance()->StopMusicByPath(sound);
}

void MenuPopup::OnDestroyed() {
    m_bytes.clear();
    BasePopUp::OnDestroyed();
}

}  // namespace platform
