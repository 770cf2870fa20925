#pragma once
// The home page, scene "HomePage", the first page after start-up. Once the scene-change
// overlay has gone it plays its intro: the title scene (a track skeleton) with its two scene
// sounds, then the logo and its spoken title, the side buttons and at last the play button,
// which pulses. Play leads to the story page; the side buttons open the privacy page, reset the
// progress after a question, and open the rating popup. The device's back key asks whether to
// quit; no other page answers it.
//
// The intro takes the length of "starpage" + 3.5 s + 1.5 s + 0.5 s and two frames before the
// play button can be tapped: until then it is scaled away and its button is off.
#include <memory>
#include <string>

#include "engine/render/texture.h"
#include "engine/rig/skeleton.h"
#include "engine/ui/graphic.h"
#include "framework/pages/game_page_manager.h"

namespace framework {

class HomePageManager final : public GamePageManager {
public:
    static void Describe(eng::Type<HomePageManager>& type);

    // The buttons' graphics (a kit button's is its touch area); each button object also carries
    // a button and, but for play, a UIEffect.
    eng::Ref<eng::ui::Graphic> btnPrivacy, btnRateUs, btnPlay, btnReset, btnMore;
    // The privacy page: a web address, or a page shipped with the game named by its path in the
    // data folder ("streaming/privacy.html").
    std::string androidPrivacyUrl;
    eng::Ref<eng::Node> logo;  // unseen until the intro shows it; its first child has an armature
    int loadIndex = 0;         // of the older loader below
    eng::Ref<eng::Skeleton> anim;
    // Set by the scene; nothing reads them.
    eng::Ref<eng::Node> bg;
    std::string iosPrivacyUrl;
    std::shared_ptr<eng::Texture> m_logoTex, m_cacheStartpageTex;
    bool loaded = false;

    // Does nothing: the home page looks nothing up in its scene.
    void OnWake() override {}
    // The play button hidden and off until the intro is over.
    void Init() override;
    void OnLoadingRemoved() override;
    // The back key.
    void OnFrame() override;
    void OnDisabled() override {}

    void OnClickPlay();
    void OnClickReset();
    void OnClickRateus();
    void OnClickPrivacy();

    void SetAnchorPosOffset(eng::Node* rect, eng::vec2 offset);
    // An older form of the page's loader that nothing calls: each record loaded by LoadAssetx,
    // counted in loadIndex.
    void preload();
    eng::Routine LoadAssetx(Asset record);

    // The intro.
    eng::Routine ShowAnim();

private:
    void ShowButton(const eng::Ref<eng::ui::Graphic>& button);
};

}  // namespace framework
