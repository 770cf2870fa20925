#pragma once
// The base of every popup: the mini-games, the rating and photo popups, the story board. A popup
// is a template opened under the scene's canvas by Show. On its first frame it tells the bus the
// game is paused, dims the screen, brings its content in (dropped from above, slid in from the
// right or zoomed out of a point), preloads its own images, and runs OnStart and OnShow, where a
// derived popup begins its play. Close takes it out again, runs OnClose (the resume event) and
// destroys it.
//
//   auto* popup = BasePopUp::Show<MakeMedicinePopup>("MakeMedicinePopup", tool->node());
//
// Durations without images to preload: OnShow 1.65 s after opening for Scale, 1.15 s for the
// others; the closing takes 1.45 s, input blocked for its first 1.5 s.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/draw.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/routine.h"
#include "engine/scene/type.h"
#include "engine/scene/world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "framework/pages/base_page_manager.h"
#include "framework/pages/image_table.h"
#include "framework/popups/popup_util.h"

namespace framework {

class BaseView;

class BasePopUp : public eng::Component {
public:
    // How the content comes in and goes out.
    enum class AnimType {
        TopToCenter = 0,  // drops from above, goes back up
        Scale = 1,        // zooms out of scaleCenter (or in place) and back into it
        LeftToRight = 2,  // slides in from the right, out to the left, over an undimmed screen
    };
    using TextureCallback = std::function<void(std::shared_ptr<eng::Texture>)>;

    static void Describe(eng::Type<BasePopUp>& type);

    // Opens the template of that name under the object tagged "Canvas" and returns its component
    // of type T, which need not be a popup (a dialog template gives its dialog, which then opens
    // only when asked). nullptr when nothing opened.
    template <class T>
    static T* Show(const std::string& name, eng::Node* scaleCenter = nullptr) {
        eng::Node* canvas = eng::World::HasCurrent() ? eng::World::Current().FindTagged("Canvas") : nullptr;
        eng::Node* copy = OpenTemplate(name, canvas);
        if (!copy) return nullptr;
        if (auto* popup = copy->Get<BasePopUp>()) popup->scaleCenter = scaleCenter;
        return copy->Get<T>();
    }

    // The popup's own preloaded images, whatever a record's cache flag says; released with it.
    SpriteTable loadedSprite;
    TextureTable loadedTexture2D;
    eng::Ref<BaseView> checkViewLoaded;  // a view to wait for before preloading
    std::vector<BasePageManager::Asset> preLoadTextures;
    int m_loadIndex = 0;              // records finished
    int m_loadTotal = 0;              // records started
    eng::Ref<eng::ui::Graphic> mask;  // the full-screen dimmer behind the content
    eng::Ref<eng::Node> container;    // the content, the part that moves
    AnimType animType = AnimType::Scale;
    std::vector<eng::Ref<eng::ui::Graphic>> animDisables;  // take no touches while it opens
    eng::Event<> closeEvent, onStartEvent, onShowEvent, onCloseEvent;
    eng::Ref<eng::Node> scaleCenter;
    eng::vec3 m_ContainerPos{0};  // the content's world position when the popup started

    // One LoadAsset a record, side by side; the show routine 0.1 s after the last (at once
    // without records).
    virtual void StartPreLoad();
    eng::Routine LoadAsset(BasePageManager::Asset record);
    virtual void OnStart();
    virtual void OnShow();
    // Starts the closing; a popup closes once, so a second call does nothing.
    virtual void Close();
    bool closing() const { return m_closing; }
    // Raises onCloseEvent, then tells the bus the game goes on.
    virtual void OnClose();

    // Waits, then runs the callback when there is one.
    eng::Routine DelayCallFunc(float delay, std::function<void()> callBack);
    // Routines that put a picture of the streaming folder (url relative to it) in place of the
    // one shown, and hand the texture (nothing when it failed) to the callback.
    eng::Routine LoadSpriteAndReplace(std::string url, eng::Ref<eng::SpriteView> view, TextureCallback callBack);
    eng::Routine LoadSpriteAndReplace(std::string url, eng::Ref<eng::ui::Image> image, TextureCallback callBack);
    eng::Routine LoadSpriteAndReplace(std::string url, eng::Ref<eng::ui::RawImage> image, TextureCallback callBack);
    eng::Routine LoadTexture(std::string url, TextureCallback callBack);

    void OnFirstFrame() override { StartRoutine(Opening()); }
    void OnDestroyed() override;

protected:
    // The first-frame routine: pause, dim, the starting pose, then the preloading.
    virtual eng::Routine Opening();
    // The show routine, once preloading is done: OnStart, the content comes in, OnShow.
    eng::Routine PreLoadComplete();

private:
    eng::Routine Closing();
    void SetAnimTouches(bool on);
    bool m_closing = false;
};

}  // namespace framework

namespace eng {
template <>
struct EnumNames<framework::BasePopUp::AnimType> {
    static constexpr std::pair<const char*, int> values[] = {{"TopToCenter", 0}, {"Scale", 1}, {"LeftToRight", 2}};
};
}  // namespace eng
