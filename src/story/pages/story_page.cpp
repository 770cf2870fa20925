/*
 * Leads the page from the end of loading to the map. When loading is removed the summary starts,
 * and its finish and its skip both arrive at Skip, as does the page's own button after a short
 * delay. The UI layer keeps its hands and its button apart from that path. Buttons are hidden by a
 * scale of zero and grown into view, so showing and hiding must stop tweens that still run.
 */
#include "story/pages/story_page.h"

#include "engine/base/log.h"
#include "engine/tween/node_tweens.h"
#include "engine/ui/tweens.h"
#include "framework/audio/audio_helper.h"
#include "framework/pages/loading.h"
#include "framework/resources/images.h"
#include "framework/resources/res_manager.h"
#include "gameplay/views/game_ui.h"

namespace story {

namespace tw = eng::tween;

void StoryUIController::Describe(eng::Type<StoryUIController>& type) {
    type.Field("handTip", &StoryUIController::handTip).Field("handClickTip", &StoryUIController::handClickTip);
}

void StoryUIController::OnWake() { btnSkip = node()->Find("Right_Top_Anchor/btnSkip"); }

eng::Routine StoryUIController::ShowUI(float delay) { co_await eng::Wait(delay); }

void StoryUIController::ShowSkipBtn() {
    if (!btnSkip) return;
    eng::Ref<eng::Node> button = btnSkip;
    // Waits 1 s, then grows for 0.5 s; OutBack overshoots full size a little and settles. The
    // button takes touches only once it is done. The callback holds the button itself, so it does
    // not depend on this controller.
    tw::Scale(button.get(), 1.0f, 0.5f).After(1).Eased(tw::Ease::OutBack).Done([button] {
        if (!button) return;
        if (auto* image = button->Get<eng::ui::Image>()) image->takesTouches = true;
    });
}

void StoryUIController::ShowHandTip(eng::vec3 start, eng::vec3 end, float during) {
    // The former loop is stopped before a new one starts, otherwise two would move the same hand.
    m_HandTipQue.Stop();
    if (handTip) m_HandTipQue = gameplay::BaseGameUIController::LoopHand(handTip.get(), start, end, during);
}

void StoryUIController::HideHandTip() {
    m_HandTipQue.Stop();
    if (!handTip) return;
    // Stops what still runs on the hand itself, so that no leftover tween goes on changing it once
    // it is put away.
    tw::StopAll(handTip.get());
    handTip->Activate(false);
}

void StoryUIController::ShowHandClickTip(eng::vec3 position) {
    if (!handClickTip) return;
    handClickTip->SetPosition(position);
    handClickTip->Activate(true);
}

void StoryUIController::HideHandClickTip() {
    if (handClickTip) handClickTip->Activate(false);
}

void StoryPageManager::Describe(eng::Type<StoryPageManager>& type) {
    type.Base<framework::GamePageManager>()
        .Field("gameView", &StoryPageManager::gameView)
        .Field("btnSkip", &StoryPageManager::btnSkip)
        .Field("uiController", &StoryPageManager::uiController)
        .Field("prevSmDisplay", &StoryPageManager::prevSmDisplay)
        .Handler("Skip", &StoryPageManager::Skip)
        .Handler("OnClickSkip", &StoryPageManager::OnClickSkip);
}

// The page that woke last is the one others reach through Instance.
void StoryPageManager::OnWake() { Instance = this; }

void StoryPageManager::Init() {
    if (btnSkip) btnSkip->node()->SetLocalScale(eng::vec3(0));
}

void StoryPageManager::OnLoadingRemoved() {
    // ShowUI runs beside the summary; its 3 s do not hold the summary back.
    if (uiController) StartRoutine(uiController->ShowUI(3));
    StartPrevSmDisplay();
}

void StoryPageManager::StartPrevSmDisplay() {
    if (!prevSmDisplay) return;
    // Both events are joined before Show, so an end that comes at once is still heard.
    prevSmDisplay->OnFinished.Add(this, &StoryPageManager::OnStoryEnd);
    prevSmDisplay->OnSkiped.Add(this, &StoryPageManager::OnStoryEnd);
    prevSmDisplay->node()->Activate(true);
    prevSmDisplay->Show();
}

void StoryPageManager::OnStoryEnd() { Skip(); }

void StoryPageManager::Skip() {
    // Routines of this page end before the change, so a picture still being fetched by one of them
    // no longer reaches its callback.
    StopAllRoutines();
    eng::Destroy(framework::AudioHelper::Instance()->node());
    framework::Loading::Create("MapPage", 0);
}

void StoryPageManager::OnClickSkip() {
    // Shut at the first tap, so a second one within the 0.6 s does not ask for the map again.
    if (btnSkip) btnSkip->takesTouches = false;
    CallLater("Skip", 0.6f);
}

void StoryPageManager::ShowSkip() {
    if (!btnSkip) return;
    eng::Node* button = btnSkip->node();
    button->Activate(true);
    // A growth still running from an earlier call would fight the new one. The scale then goes
    // back to zero, so each call plays the whole growth.
    tw::StopAll(button);
    btnSkip->takesTouches = false;
    button->SetLocalScale(eng::vec3(0));
    tw::Scale(button, 1.0f, 0.5f).Eased(tw::Ease::OutBack);
    // Unlike ShowSkipBtn, this takes touches while the button is still growing.
    btnSkip->takesTouches = true;
}

void StoryPageManager::HideSkipAndText() {
    if (!btnSkip) return;
    // Stopped before the scale is set, or a running growth would bring the button back to size.
    tw::StopAll(btnSkip->node());
    btnSkip->node()->SetLocalScale(eng::vec3(0));
    btnSkip->node()->Activate(false);
}

// The parameters are taken by value because the routine outlives the call: a reference could be
// dead after the wait.
eng::Routine StoryPageManager::LoadSpriteAndReplace(std::string url, eng::Ref<eng::ui::RawImage> image,
                                                    std::function<void(std::shared_ptr<eng::Texture>)> callBack) {
    auto fetch = framework::FetchStreamingFile(framework::ResManager::streamingAssetPath() + url);
    co_await eng::WaitFor(fetch->completion);
    // Emptied only when the fetch has ended, so the old picture stays during the wait. After a
    // failed load the image is left without a texture.
    if (image) image->texture = nullptr;
    std::shared_ptr<eng::Texture> texture;
    std::string error = fetch->error;
    if (error.empty()) texture = framework::DecodeImage(fetch->bytes, false, false, url, error);
    if (!texture) eng::LogError("{}: {}", url, error);
    if (image && texture) image->texture = texture;
    // Called after a failure as well, with a null texture, so the receiver must test it.
    if (callBack) callBack(texture);
}

}  // namespace story
