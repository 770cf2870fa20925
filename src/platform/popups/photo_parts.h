#pragma once
// What the two photo popups share: the photo as JPEG data, its copy "screenshot.png" in the
// save folder (the file the share buttons hand to the device), the album copy after the storage
// permission, the alerts that answer the device's save and share reports, the shares and the
// camera's white flash.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/routine.h"
#include "engine/ui/graphic.h"

namespace platform {

// The texts of one popup's album and shares; the share texts are followed by the download link.
struct PhotoTexts {
    std::string album;
    std::string twitter;
    std::string emailSubject;
    std::string email;
};

// The photo as JPEG data at quality 90, its clear parts white; empty when there is no photo or
// no codec to write it.
std::vector<uint8_t> EncodePhoto(const std::shared_ptr<eng::Texture>& photo);

// Writes the data over the save folder's "screenshot.png" and gives its path; empty when there
// is no data or it could not be written, so a share never sends an older photo than this one.
std::string SaveToLocal(const std::vector<uint8_t>& bytes);

// The device's save and share reports, shown as its alerts while subscribed (on a device only).
class PhotoAlerts {
public:
    static inline const std::string kSaved = "Saved succesfully.";
    static inline const std::string kSaveFailed =
        "Fail to save. This app does not have the access to your photos or videos.";
    static inline const std::string kShared = "Successefully shared.";
    static inline const std::string kShareFailed = "Fail to share. Please check your setting.";

    void Subscribe(const eng::Object* owner);
    void Unsubscribe();
    static void Show(const std::string& text);

private:
    std::vector<eng::ListenerId> ids_;
};

// Asks for the storage permission; on yes the data goes to the album through the device (its
// report comes back as an alert), on no the failure alert shows when alertOnRefusal is set. The
// answer belongs to the asker, whose data it reads when it comes. Without data nothing is asked
// and the failure alert shows at once: no save is reported that did not happen.
void RequestAlbumSave(const eng::Object* asker, const std::string& album, const std::vector<uint8_t>* bytes,
                      bool alertOnRefusal);

// A share of the written photo at path, while the popup is enabled; nothing without a photo.
enum class ShareTo { Facebook, Twitter, Email };
void SharePhoto(const eng::Component* popup, ShareTo to, const PhotoTexts& texts, const std::string& path);

// The closing both popups share, from their close buttons: the close sounds; the popup is
// disabled (its buttons do nothing more, its alerts stop), its content shrinks away in 0.5 s, the
// mask clears from 0.4 s to 0.65 s, then the resume event, and the popup's node goes.
eng::Routine ClosePhotoPopup(eng::Ref<eng::Component> popup, eng::Ref<eng::Node> container,
                             eng::Ref<eng::ui::Graphic> mask);

// A white sheet over the canvas tagged "Canvas" that fades out after 0.25 s in 0.75 s and goes.
void CameraFlash();

}  // namespace platform
