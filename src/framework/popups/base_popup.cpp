/*
 * Takes a popup from its entrance to its removal as a chain of routines. Opening dispatches the
 * pause event, puts the content out of sight and dims the mask; StartPreLoad then loads the listed
 * pictures, and the last load to end runs PreLoadComplete, which brings the content in and turns
 * touches back on. Close starts Closing, which plays the way out, dispatches the resume event and
 * destroys the node. The LoadSpriteAndReplace and LoadTexture routines stand apart from this chain
 * and fetch single pictures on request.
 */
#include "framework/popups/base_popup.h"

#include "engine/base/log.h"
#include "engine/tween/tweens.h"
#include "engine/ui/tweens.h"
#include "framework/bus/messenger.h"
#include "framework/resources/images.h"
#include "framework/resources/res_manager.h"
#include "framework/views/base_view.h"
#include "framework/views/block_layer.h"

namespace framework {

namespace {

using eng::tween::Ease;

// Off-stage places of the content, in canvas units.
constexpr float kAbove = 1200;
// A LeftToRight popup enters from kRight and leaves towards kLeft, so it travels from 800 through
// its place to -800.
constexpr float kRight = 800;
constexpr float kLeft = -800;

void Call(const BasePopUp::TextureCallback& callBack, const std::shared_ptr<eng::Texture>& texture) {
    if (callBack) callBack(texture);
}

}  // namespace

void BasePopUp::Describe(eng::Type<BasePopUp>& type) {
    type.Field("checkViewLoaded", &BasePopUp::checkViewLoaded)
        .Field("preLoadTextures", &BasePopUp::preLoadTextures)
        .Field("mask", &BasePopUp::mask)
        .Field("container", &BasePopUp::container)
        .Field("animType", &BasePopUp::animType)
        .Field("animDisables", &BasePopUp::animDisables)
        .Field("closeEvent", &BasePopUp::closeEvent)
        .Field("onStartEvent", &BasePopUp::onStartEvent)
        .Field("onShowEvent", &BasePopUp::onShowEvent)
        .Field("onCloseEvent", &BasePopUp::onCloseEvent)
        .Handler("Close", &BasePopUp::Close);
}

void BasePopUp::SetAnimTouches(bool on) {
    for (auto& graphic : animDisables)
        if (graphic) graphic->takesTouches = on;
}

eng::Routine BasePopUp::Opening() {
    Messenger::DispatchEvent(Director::EVENT_PAUSE);
    // Must be read before the content is moved below: PreLoadComplete brings the content back to
    // this position.
    if (container) m_ContainerPos = container->position();
    SetAnimTouches(false);
    if (mask) mask->color = eng::Color(0, 0, 0, 0);
    if (container) {
        eng::vec2 at = container->anchorOffset();
        if (animType == AnimType::TopToCenter) container->SetAnchorOffset({at.x, kAbove});
        if (animType == AnimType::LeftToRight) container->SetAnchorOffset({kRight, at.y});
        if (animType == AnimType::Scale) container->SetLocalScale({0, 0, 0});
    }
    // Both branches take 0.4 seconds. A LeftToRight popup only waits, so its mask stays fully
    // transparent.
    if (animType == AnimType::LeftToRight || !mask) {
        co_await eng::Wait(0.4f);
    } else {
        auto dim = eng::tween::Fade(mask.get(), 0.5f, 0.4f);
        co_await dim;
    }
    co_await eng::Wait(animType == AnimType::Scale ? 0.4f : 0.1f);
    while (checkViewLoaded && !checkViewLoaded->isPreloaded()) co_await eng::NextFrame();
    StartPreLoad();
}

void BasePopUp::StartPreLoad() {
    // With nothing to load, no LoadAsset would ever reach the total, so the chain is carried on
    // from here.
    if (preLoadTextures.empty()) {
        StartRoutine(PreLoadComplete());
        return;
    }
    // Set before the routines start, since each compares its count with this total.
    m_loadTotal = static_cast<int>(preLoadTextures.size());
    for (const auto& record : preLoadTextures) StartRoutine(LoadAsset(record));
}

eng::Routine BasePopUp::LoadAsset(BasePageManager::Asset record) {
    co_await BasePageManager::LoadInto(record, loadedSprite, loadedTexture2D);
    // The loads may end in any order: of three, whichever ends last raises the index from 2 to 3
    // and alone goes on to PreLoadComplete.
    if (++m_loadIndex == m_loadTotal) {
        co_await eng::Wait(0.1f);
        co_await PreLoadComplete();
    }
}

eng::Routine BasePopUp::PreLoadComplete() {
    // Raised while the content is still out of sight, so listeners can fill it in before it
    // appears.
    OnStart();
    co_await eng::Wait(0.05f);
    PlayUiSound("UI/pop_up_open");
    if (eng::Node* content = container.get()) {
        if (animType == AnimType::TopToCenter) {
            // Lands at anchored y 0, whatever y the content had before Opening moved it.
            auto drop = eng::tween::AnchorPosY(content, 0, 0.6f);
            co_await drop;
        } else if (animType == AnimType::LeftToRight) {
            // Back to the world x it had, taken as an anchored x: the canvas is centred on the camera.
            auto slide = eng::tween::AnchorPosX(content, m_ContainerPos.x, 0.6f).Eased(Ease::Linear);
            co_await slide;
        } else {
            // With a zoom centre the content grows out of that point. The move isn't awaited, so
            // it runs beside the scaling, and both last 0.8 seconds.
            if (scaleCenter) {
                content->SetPosition(scaleCenter->position());
                eng::tween::Move(content, m_ContainerPos, 0.8f).Eased(Ease::OutQuart);
            }
            auto zoom = eng::tween::Scale(content, 1.0f, 0.8f).Eased(Ease::OutQuart);
            co_await zoom;
        }
    }
    SetAnimTouches(true);
    OnShow();
}

void BasePopUp::OnStart() { onStartEvent.Invoke(); }
void BasePopUp::OnShow() { onShowEvent.Invoke(); }

void BasePopUp::Close() {
    // A second Close (a button tapped twice, a delayed "Close" on top of the button's) would run
    // the way out, OnClose and the resume event once more.
    if (m_closing) return;
    m_closing = true;
    StartRoutine(Closing());
}

eng::Routine BasePopUp::Closing() {
    // The way out lasts 0.5 + 0.6 + 0.35 = 1.45 seconds, just under the 1.5 passed to Remove; keep
    // the two in step when changing a duration.
    BlockLayer::Show("BlockLayer2");
    BlockLayer::Remove(1.5f);
    co_await eng::Wait(0.5f);
    PlayUiSound("UI/pop_up_close");
    if (eng::Node* content = container.get()) {
        if (animType == AnimType::TopToCenter) {
            auto rise = eng::tween::AnchorPosY(content, kAbove, 0.6f);
            co_await rise;
        } else if (animType == AnimType::LeftToRight) {
            // Raised for LeftToRight only, as the slide begins; onCloseEvent comes at the end for
            // every kind.
            closeEvent.Invoke();
            auto slide = eng::tween::AnchorPosX(content, kLeft, 0.6f).Eased(Ease::Linear);
            co_await slide;
        } else {
            // Shrinks back into the zoom centre, if that node still exists by now.
            if (scaleCenter) eng::tween::Move(content, scaleCenter->position(), 0.6f).Eased(Ease::OutQuart);
            auto zoom = eng::tween::Scale(content, 0.0f, 0.6f).Eased(Ease::OutQuart);
            co_await zoom;
        }
    }
    if (mask) {
        auto clear = eng::tween::Fade(mask.get(), 0, 0.35f);
        co_await clear;
    } else {
        // Keeps the closing time the same when there is no mask to fade.
        co_await eng::Wait(0.35f);
    }
    // Runs before the node is destroyed, so listeners still find the popup in place.
    OnClose();
    eng::Destroy(node());
}

void BasePopUp::OnClose() {
    onCloseEvent.Invoke();
    // Answers the pause event sent by Opening, after the popup's own listeners have run.
    Messenger::DispatchEvent(Director::EVENT_RESUME);
}

void BasePopUp::OnDestroyed() {
    // Only the popup's own references go: an image the resource store or a page also holds
    // lives on with them, and one only the popup held is freed with its last reference.
    loadedSprite.Clear();
    loadedTexture2D.Clear();
}

eng::Routine BasePopUp::DelayCallFunc(float delay, std::function<void()> callBack) {
    co_await eng::Wait(delay);
    if (callBack) callBack();
}

eng::Routine BasePopUp::LoadSpriteAndReplace(std::string url, eng::Ref<eng::SpriteView> view,
                                             TextureCallback callBack) {
    std::shared_ptr<eng::Texture> texture;
    co_await FetchStreamingTexture(url, texture);
    // The view is tested after the wait, as it may have gone meanwhile. A failed fetch clears its
    // picture, and the callback runs either way, with a null texture on failure.
    if (view) view->sprite = texture ? WholeSprite(texture, url) : nullptr;
    Call(callBack, texture);
}

eng::Routine BasePopUp::LoadSpriteAndReplace(std::string url, eng::Ref<eng::ui::Image> image,
                                             TextureCallback callBack) {
    std::shared_ptr<eng::Texture> texture;
    co_await FetchStreamingTexture(url, texture);
    if (image) {
        image->sprite = texture ? WholeSprite(texture, url) : nullptr;
        // Resized only when a picture arrived; after a failed fetch the image keeps its size.
        if (texture) image->SetNativeSize();
    }
    Call(callBack, texture);
}

eng::Routine BasePopUp::LoadSpriteAndReplace(std::string url, eng::Ref<eng::ui::RawImage> image,
                                             TextureCallback callBack) {
    std::shared_ptr<eng::Texture> texture;
    co_await FetchStreamingTexture(url, texture);
    // Takes the texture directly, with no sprite made and no change of size.
    if (image) image->texture = texture;
    Call(callBack, texture);
}

// Touches no view: the texture goes only to the callback, and is null if the fetch failed.
eng::Routine BasePopUp::LoadTexture(std::string url, TextureCallback callBack) {
    std::shared_ptr<eng::Texture> texture;
    co_await FetchStreamingTexture(url, texture);
    Call(callBack, texture);
}

}  // namespace framework
