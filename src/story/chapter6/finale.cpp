/*
 * Runs the last chapter from the moment the loading screen goes to the return to the map. The page
 * finds its view and UI layer by node name, blocks input while the view preloads, then asks it for
 * the story. The story's end shows the summary, and the summary's end or skip asks for the advert
 * and comes back to the page through its static Instance. Listeners are added before the step that
 * can fire them is started, so an event that comes at once is still heard.
 */
#include "story/chapter6/finale.h"

#include "engine/app/runtime.h"
#include "engine/rig/skeleton.h"
#include "engine/tween/node_tweens.h"
#include "engine/ui/tweens.h"
#include "framework/audio/audio_manager.h"
#include "framework/pages/loading.h"
#include "framework/platform/platform_calls.h"
#include "framework/progress/unlock_manager.h"
#include "framework/views/block_layer.h"

namespace story {

using framework::AudioManager;
using framework::BlockLayer;
namespace tween = eng::tween;

// ---- the final story

namespace Level6 {

eng::Routine LevelStartStory::StartDialogue() {
    // The story's first skeleton runs at its own pace again.
    for (eng::Skeleton* skeleton : node()->FindAllBelow<eng::Skeleton>())
        if (skeleton->node()->activeInTree()) {
            skeleton->pace = 1;
            // Only the first active skeleton is touched; the search passes over inactive ones.
            break;
        }
    return LevelStoryBase::StartDialogue();
}

void LevelStartStory::Skip() {
    if (!NextLineStarts()) return;
    // Reached only once NextLineStarts has agreed, so a refused press changes neither the music
    // nor the dialogue.
    if (SoundDatas().size() == 1) AudioManager::Instance()->PlayBgMusic("BGM/bgm_lv6_1", true);
    StartRoutine(StartDialogue());
}

}  // namespace Level6

// ---- the UI layer

eng::Routine FinishUIController::ShowUI(float delay) {
    // With a delay of 1 the first sound plays at 1.25 s, btnHome starts to move at 1.35 s, and
    // btnMoregame at 1.45 s together with the second sound.
    co_await eng::Wait(delay);
    co_await eng::Wait(0.25f);
    AudioManager::Instance()->PlaySoundEffect("UI/RopeSwing", 1, 0);
    if (btnHome) tween::AnchorPosY(btnHome.get(), -60, 0.2f).Eased(tween::Ease::OutBack).After(0.1f);
    if (btnMoregame) tween::AnchorPosY(btnMoregame.get(), -60, 0.2f).Eased(tween::Ease::OutBack).After(0.2f);
    AudioManager::Instance()->PlaySoundEffect("UI/RopeSwing", 1, 0.2f);
}

// ---- the view

void FinishGameViewController::Describe(eng::Type<FinishGameViewController>& type) {
    type.Base<framework::BaseView>()
        .Field("story", &FinishGameViewController::story)
        .Field("nextUI", &FinishGameViewController::nextUI)
        .Handler("OnGameDone", &FinishGameViewController::OnGameDone)
        .Handler("ShowMagicParticle", &FinishGameViewController::ShowMagicParticle);
}

void FinishGameViewController::ShowStory(std::function<void()> callBack) {
    if (nextUI) {
        auto summaryEnd = [this] {
            framework::PlatformCalls::ShowAds(framework::AdType::AdTypeCrosspromoAds);
            OnGameDone();
        };
        nextUI->OnFinished.Add(this, summaryEnd);
        nextUI->OnSkiped.Add(this, summaryEnd);
    }
    AudioManager::Instance()->PlaySoundEffect("UI/RopeSwing", 1, 0);
    if (!story) {
        if (callBack) callBack();
        return;
    }
    // Heard before it starts, so a story that ends at once is not missed.
    eng::Ref<SummaryDisplayUI> summary = nextUI;
    // The callback runs first, then the summary's node is activated before Show is called on it.
    // The listener holds its own reference to the summary, which may be none.
    story->OnStoryEnd.Add(this, [callBack, summary] {
        if (callBack) callBack();
        if (!summary) return;
        summary->node()->Activate(true);
        summary->Show();
    });
    story->StartStory();
}

void FinishGameViewController::OnGameDone() {
    if (Level6::FinishPageManager::Instance) Level6::FinishPageManager::Instance->SetLevelComplete();
}

void FinishGameViewController::ShowMagicParticle() {
    if (eng::Node* magic = eng::MakeFromTemplate("MagicParticle")) magic->Activate(true);
}

// ---- the page

namespace Level6 {

void FinishPageManager::OnWake() {
    framework::GamePageManager::OnWake();
    Instance = this;
    if (eng::Node* canvas = world().Find("Canvas")) uiController = canvas->Get<FinishUIController>();
    if (eng::Node* view = world().Find("GameView")) gameViewController = view->Get<FinishGameViewController>();
}

void FinishPageManager::OnLoadingRemoved() {
    framework::GamePageManager::OnLoadingRemoved();
    StartFinish();
}

void FinishPageManager::StartFinish() {
    // Checked before the block goes up: without a view, the listener that takes it down would
    // never be added.
    if (!gameViewController) return;
    BlockLayer::Show("BlockLayer2");
    gameViewController->node()->Activate(true);
    eng::Ref<FinishGameViewController> view = gameViewController;
    gameViewController->OnPreloaded.Add(this, [view] {
        BlockLayer::Remove(0);
        if (view) view->ShowStory([] {});
    });
    gameViewController->StartPreLoad();
}

void FinishPageManager::SetLevelComplete() {
    // The summary's end and a late skip both ask: the completion counts once.
    if (completed_) return;
    // Set before the routine starts, since that waits a second and another request can come in the
    // meantime.
    completed_ = true;
    StartRoutine(ShowLevelComplete());
}

eng::Routine FinishPageManager::ShowLevelComplete() {
    auto blocked = BlockLayer::Hold("BlockLayer2");
    // Saved before the wait, so the completion is already counted if the routine is cut short
    // during that second.
    framework::UnlockManager::instance()->SaveLvCompleteCount();
    co_await eng::Wait(1);
    blocked.Release();
    framework::Loading::Create("MapPage", 0);
}

}  // namespace Level6

}  // namespace story
