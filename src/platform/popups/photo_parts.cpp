/*
 * Turns a captured texture into an opaque JPEG, writes it to the save folder and hands it to the
 * device's album or share calls. Data goes one way: EncodePhoto makes the bytes and SaveToLocal
 * turns them into a path, and an empty result at either step stops the steps that need it.
 * PhotoAlerts listens to the plugin bridge while a popup is enabled and shows its reports.
 * ClosePhotoPopup and CameraFlash run on tween times that have to agree with their waits.
 */
#include "platform/popups/photo_parts.h"

#include <filesystem>

#include "engine/app/application.h"
#include "engine/base/log.h"
#include "engine/resources/files.h"
#include "engine/resources/image_codec.h"
#include "engine/scene/world.h"
#include "engine/tween/node_tweens.h"
#include "engine/ui/graphic.h"
#include "engine/ui/tweens.h"
#include "framework/bus/messenger.h"
#include "framework/popups/popup_util.h"
#include "framework/progress/unlock_manager.h"
#include "platform/native/native_layer.h"
#include "platform/plugin_manager.h"

namespace platform {

namespace {

const std::string kFileName = "screenshot.png";

// Read anew at each share, so a link that changes while the game runs is followed.
std::string Link() { return framework::UnlockManager::downloadLink; }

}  // namespace

std::vector<uint8_t> EncodePhoto(const std::shared_ptr<eng::Texture>& photo) {
    std::vector<uint8_t> bytes;
    eng::ImageCodec* codec = eng::ImageCodec::Get();
    // Empty bytes are the one sign of failure here: SaveToLocal and RequestAlbumSave both test for
    // them.
    if (!photo || !codec || photo->pixels().empty()) return bytes;
    // A picture drawn alone has clear parts; a photo has none: they are white paper.
    eng::Image image{photo->width(), photo->height(), photo->pixels()};
    // The bound i + 3 keeps the loop off an incomplete last pixel.
    for (size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
        // Each channel is blended over white by its alpha: 100 at alpha 51 gives (100 * 51 + 255 *
        // 204) / 255 = 224, alpha 0 gives 255, and alpha 255 leaves the channel as it was.
        const int a = image.rgba[i + 3];
        for (size_t c = 0; c < 3; ++c)
            image.rgba[i + c] = static_cast<uint8_t>((image.rgba[i + c] * a + 255 * (255 - a)) / 255);
        image.rgba[i + 3] = 255;
    }
    std::string error;
    if (!codec->EncodeJpeg(image, 90, bytes, error)) {
        eng::LogWarning("the photo could not be encoded: {}", error);
        // Drops whatever a failed encoding may have left, so no caller takes it for a photo.
        bytes.clear();
    }
    return bytes;
}

std::string SaveToLocal(const std::vector<uint8_t>& bytes) {
    const std::string& folder = eng::App().saveFolder;
    // The empty path returned here makes SharePhoto do nothing.
    if (bytes.empty() || folder.empty()) return {};
    if (!eng::WriteFileInFolder(folder, kFileName, bytes)) return {};
    return (std::filesystem::path(folder) / kFileName).string();
}

void PhotoAlerts::Show(const std::string& text) { PluginManager::Instance()->internalSDk().popAlertDialog(text); }

void PhotoAlerts::Subscribe(const eng::Object* owner) {
    // Ids already held mean the listeners are in place; adding them again would show each alert
    // twice.
    if (!OnDevice() || !ids_.empty()) return;
    PluginManager* bridge = PluginManager::Instance();
    ids_ = {bridge->OnImageSaveSuccessed.Add(owner, [] { Show(kSaved); }),
            bridge->OnImageSaveFailed.Add(owner, [] { Show(kSaveFailed); }),
            bridge->OnShareDidSuccessed.Add(owner, [] { Show(kShared); }),
            bridge->OnShareDidFailed.Add(owner, [] { Show(kShareFailed); })};
}

void PhotoAlerts::Unsubscribe() {
    if (ids_.empty()) return;
    // The bridge may have gone first, when the game shuts down.
    if (PluginManager::IsInited()) {
        PluginManager* bridge = PluginManager::Instance();
        // The ids are kept without their events, so each one is offered to all four.
        for (auto* event : {&bridge->OnImageSaveSuccessed, &bridge->OnImageSaveFailed, &bridge->OnShareDidSuccessed,
                            &bridge->OnShareDidFailed})
            for (eng::ListenerId id : ids_) event->Remove(id);
    }
    // Cleared even when the bridge is gone, so that a later Subscribe starts afresh.
    ids_.clear();
}

void RequestAlbumSave(const eng::Object* asker, const std::string& album, const std::vector<uint8_t>* bytes,
                      bool alertOnRefusal) {
    if (!bytes || bytes->empty()) {
        if (OnDevice()) PhotoAlerts::Show(PhotoAlerts::kSaveFailed);
        return;
    }
    PluginManager* bridge = PluginManager::Instance();
    // The answer is hooked up before the request goes out, so one that comes at once is not lost.
    // The album name is copied but the bytes are held by pointer: they must live, unchanged, until
    // the answer comes.
    bridge->OnPermissionAction.Assign(asker, [album, bytes, alertOnRefusal](bool granted) {
        eng::LogInfo("=====> OnPermissionAction");
        if (granted)
            PluginManager::Instance()->sharePlugin().SaveImage(album, *bytes, static_cast<int>(bytes->size()));
        else if (alertOnRefusal)
            PhotoAlerts::Show(PhotoAlerts::kSaveFailed);
    });
    bridge->RequestPermission();
    eng::LogInfo("=====> RequestPermission");
}

void SharePhoto(const eng::Component* popup, ShareTo to, const PhotoTexts& texts, const std::string& path) {
    // The popup is disabled from the moment it starts to close, so a late tap shares nothing.
    if (!popup->enabled() || path.empty()) return;
    auto& share = PluginManager::Instance()->sharePlugin();
    if (to == ShareTo::Facebook) share.ShareToFacebook("", path);
    if (to == ShareTo::Twitter) share.ShareToTwitter(texts.twitter + Link(), path);
    if (to == ShareTo::Email) share.ShareToEmail(texts.emailSubject, texts.email + Link(), path);
}

eng::Routine ClosePhotoPopup(eng::Ref<eng::Component> popup, eng::Ref<eng::Node> container,
                             eng::Ref<eng::ui::Graphic> mask) {
    framework::PlayUiSound("UI/button_common");
    framework::PlayUiSound("UI/pop_up_close");
    // Done before the first wait: a second tap on close finds the popup disabled and starts no
    // second closing.
    popup->SetEnabled(false);
    if (container) eng::tween::Scale(container.get(), 0, 0.5f).Eased(eng::tween::Ease::InBack);
    // Both ways take 0.65 s (0.4 + 0.25 with a mask), longer than the 0.5 s shrink, so the content
    // has gone before the node does.
    if (mask) {
        auto clear = eng::tween::Fade(mask.get(), 0, 0.25f).After(0.4f);
        co_await clear;
    } else {
        co_await eng::Wait(0.65f);
    }
    framework::Messenger::DispatchEvent(framework::Director::EVENT_RESUME);
    // Last, since the mask and container may sit below this node and are animated until now.
    eng::Destroy(popup->node());
}

void CameraFlash() {
    if (!eng::World::HasCurrent()) return;
    eng::Node* canvas = eng::World::Current().FindTagged("Canvas");
    if (!canvas) return;
    eng::Node* sheet = eng::Node::Create("__temp", canvas);
    sheet->rect().sizeOffset = {2048, 2048};
    sheet->SetLocalScale({1, 1, 1});
    sheet->SetLocalPosition({0, 0, 0});
    auto* white = sheet->Add<eng::ui::Graphic>();
    white->color = eng::Color::White();
    // The sheet covers the canvas for a second; touches must still reach what lies under it.
    white->takesTouches = false;
    eng::tween::Fade(white, 0, 0.75f).After(0.25f);
    // Timed to the fade: 0.25 s of waiting and 0.75 s of fading make 1 s. The function itself
    // returns at once.
    eng::Destroy(sheet, 1.0f);
}

}  // namespace platform
