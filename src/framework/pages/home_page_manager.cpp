/*
 * Runs the home page's timed intro and answers its buttons and the back key. Init hides the play
 * button, and OnLoadingRemoved starts ShowAnim, a routine whose waits set the pace until that
 * button is switched on. Describe binds fields and click handlers to names, through which the
 * scene reaches them. The handlers keep no state of their own: they pass the work to the overlay,
 * the dialogs, the platform calls or the progress store.
 */
#include "framework/pages/home_page_manager.h"

#include "engine/base/log.h"
#include "engine/input/input.h"
#include "engine/particles/particle_system.h"
#include "engine/rig/armature.h"
#include "engine/tween/node_tweens.h"
#include "engine/ui/selectable.h"
#include "framework/audio/audio_manager.h"
#include "framework/effects/effect.h"
#include "framework/pages/loading.h"
#include "framework/platform/platform_calls.h"
#include "framework/popups/dialogs.h"
#include "framework/progress/unlock_manager.h"
#include "framework/utils/ossa_extensions.h"

namespace framework {

namespace {

using GameUtils::OssaExtensions;

void PlayEffect(const std::string& path, float delay = 0) { AudioManager::Instance()->PlaySoundEffect(path, 1, delay); }

// An unset graphic gives null like a missing button does, so callers test one pointer.
eng::ui::Button* ButtonOf(const eng::Ref<eng::ui::Graphic>& image) {
    return image ? image->node()->Get<eng::ui::Button>() : nullptr;
}

}  // namespace

void HomePageManager::Describe(eng::Type<HomePageManager>& type) {
    type.Base<GamePageManager>()
        .Field("btnPrivacy", &HomePageManager::btnPrivacy)
        .Field("btnRateUs", &HomePageManager::btnRateUs)
        .Field("btnPlay", &HomePageManager::btnPlay)
        .Field("btnReset", &HomePageManager::btnReset)
        .Field("btnMore", &HomePageManager::btnMore)
        .Field("androidPrivacyUrl", &HomePageManager::androidPrivacyUrl)
        .Field("logo", &HomePageManager::logo)
        .Field("anim", &HomePageManager::anim)
        .Field("bg", &HomePageManager::bg)
        .Field("iosPrivacyUrl", &HomePageManager::iosPrivacyUrl)
        .Field("m_logoTex", &HomePageManager::m_logoTex)
        .Field("m_cacheStartpageTex", &HomePageManager::m_cacheStartpageTex)
        .Field("loaded", &HomePageManager::loaded)
        .Handler("OnClickPlay", &HomePageManager::OnClickPlay)
        .Handler("OnClickReset", &HomePageManager::OnClickReset)
        .Handler("OnClickRateus", &HomePageManager::OnClickRateus)
        .Handler("OnClickPrivacy", &HomePageManager::OnClickPrivacy);
}

void HomePageManager::Init() {
    if (!btnPlay) return;
    btnPlay->node()->SetLocalScale(eng::vec3(0));
    // Paired with the SetEnabled(true) near the end of ShowAnim; without that one the button would
    // stay dead after it has grown.
    if (auto* button = ButtonOf(btnPlay)) button->SetEnabled(false);
}

void HomePageManager::OnLoadingRemoved() { StartRoutine(ShowAnim()); }

void HomePageManager::ShowButton(const eng::Ref<eng::ui::Graphic>& button) {
    if (auto* effect = button ? button->node()->Get<UIEffect>() : nullptr) effect->show();
}

eng::Routine HomePageManager::ShowAnim() {
    if (anim) {
        OssaExtensions::PlayAnimation(*anim, "starpage", false);
        // Both delays count from this moment, not from each other, and neither holds up the
        // routine: the sounds fall 1.1 s and 2.5 s into the animation.
        PlayEffect("Sounds/LV1/dark_magic", 1.1f);
        PlayEffect("Sounds/LV1/witch_laugh", 2.5f);
        const eng::AnimationData* intro = OssaExtensions::GetAnimation(*anim, "starpage");
        // The looping animation must not start before the one-shot has played through, so its own
        // duration is waited out. Without animation data the wait is 0 and the loop follows at
        // once.
        co_await eng::Wait(intro ? intro->duration : 0);
        OssaExtensions::PlayAnimation(*anim, "starpageshandby", true);
    }
    // Queued with a delay of 1 s. If "starpage" lasts 4 s, the voice is due 5 s after the intro
    // began.
    PlayEffect("Vo/1", 1);
    if (logo) {
        logo->Activate(true);
        eng::Node* first = logo->child(0);
        if (auto* armature = first ? first->Get<eng::Armature>() : nullptr) {
            // The callback runs after this block has been left, so it holds its own Ref and tests
            // it, in case the armature has been destroyed by then.
            eng::Ref<eng::Armature> shown(armature);
            armature->Play(0, [shown] {
                if (shown) shown->Play(1);
            });
        }
    }
    co_await eng::EndOfFrame();
    co_await eng::EndOfFrame();
    // Waited even when there is no logo, so the side buttons keep their timing.
    co_await eng::Wait(3.5f);
    ShowButton(btnPrivacy);
    ShowButton(btnReset);
    ShowButton(btnRateUs);
    ShowButton(btnMore);
    co_await eng::Wait(1.5f);
    if (!btnPlay) co_return;
    eng::Node* play = btnPlay->node();
    // The button is enabled only after this tween has ended. The endless pulse also starts after
    // it, because two tweens writing the same scale would fight.
    auto grow = eng::tween::Scale(play, 1, 0.5f).Eased(eng::tween::Ease::OutBack);
    co_await grow;
    if (auto* button = ButtonOf(btnPlay)) button->SetEnabled(true);
    // Mirror runs back the way it came: 1 to 1.1 in 0.8 s, then down again, so one full pulse
    // takes 1.6 s.
    eng::tween::Scale(play, 1.1f, 0.8f).Eased(eng::tween::Ease::InOutSine).Repeat(-1, eng::tween::RepeatMode::Mirror);
}

void HomePageManager::OnFrame() {
    // Ignored while an overlay is up, and while a confirm dialog is open, so repeated presses do
    // not stack questions.
    if (Loading::current || !eng::Input::Of(world()).backPressed() || ConfirmPopUpController::instance) return;
    ConfirmPopUpController* dialog = ConfirmPopUpController::CreateAlert();
    if (!dialog) return;
    dialog->Show("Are you sure you want to quit this game?", [](bool yes) {
        if (yes) PlatformCalls::QuitGame();
    });
}

void HomePageManager::OnClickPlay() {
    // Must come before the two effects below, or it could cut them off as well.
    AudioManager::Instance()->StopAll(false);
    PlayEffect("Sounds/Home/play");
    PlayEffect("Magic/magic_0");
    if (btnPlay)
        if (auto* sparkle = btnPlay->node()->FindBelow<eng::Particles>()) sparkle->Play();
    // The 1.2 s delay leaves the sparkle and sounds some time before the overlay's animation. If
    // an overlay is already up, Create returns that one, so a second tap starts no second load.
    Loading::Create("StoryPage", 1.2f);
    PlatformCalls::ShowAds(AdType::AdTypeCrosspromoAds);
}

void HomePageManager::OnClickReset() {
    ConfirmPopUpController* dialog = ConfirmPopUpController::CreateAlert();
    if (!dialog) return;
    if (dialog->txtInfo) dialog->txtInfo->fontSize += 5;
    dialog->Show("Reset all progress?", [](bool yes) {
        // Progress is touched only on a yes; a no leaves everything as it was.
        if (yes) UnlockManager::instance()->ResetMapLevel();
    });
}

void HomePageManager::OnClickRateus() { PlatformCalls::ShowRateUsPopUp(); }

void HomePageManager::OnClickPrivacy() { PlatformCalls::OpenUrl(androidPrivacyUrl); }

// Adds to the present offset rather than replacing it: two calls with y = 10 move the node by 20.
void HomePageManager::SetAnchorPosOffset(eng::Node* rect, eng::vec2 offset) {
    if (rect) rect->SetAnchorOffset(rect->anchorOffset() + offset);
}

void HomePageManager::preload() {
    // Nothing is awaited here, so this returns before the records are known to be loaded, and they
    // need not finish in list order.
    for (const Asset& record : preLoadTextures) StartRoutine(LoadAssetx(record));
}

// The record is taken by value because the routine can outlive the caller's loop variable. Its
// cache flag picks both tables together, so a sprite and its texture cannot end up in different
// lifetimes.
eng::Routine HomePageManager::LoadAssetx(Asset record) {
    SpriteTable& sprites = record.cache ? cachedSprite : loadedSprite;
    TextureTable& textures = record.cache ? cachedTexture2D : loadedTexture2D;
    co_await LoadInto(record, sprites, textures);
    // Raised after the load, so it counts finished records, not started ones.
    ++loadIndex;
}

}  // namespace framework
