/*
 * Adds a checklist page, hint hands and a reward wheel to the base popup. The checklist hooks into
 * the base's opening sequence and the hints wait to be called, while the wheel runs its own chain:
 * a tap picks the reward, Spin turns the wheel to it, LiftReward makes it pulse and
 * ShowRewardAnimation sends it to the lit spot. _rewardIndex links these steps, so it is drawn
 * before the wheel moves and must not change until the last step has looked the reward up.
 */
#include "framework/popups/extra_popups.h"

#include "engine/tween/node_tweens.h"
#include "framework/effects/hand_hint.h"
#include "framework/popups/popup_util.h"

namespace framework {

namespace tween = eng::tween;
using eng::vec3;

// ---- the check list

void CheckListPopup::Describe(eng::Type<CheckListPopup>& type) {
    type.Base<BasePopUp>()
        .Field("bg", &CheckListPopup::bg)
        .Field("step1", &CheckListPopup::step1)
        .Field("step2", &CheckListPopup::step2)
        .Field("step3", &CheckListPopup::step3)
        .Field("step4", &CheckListPopup::step4)
        .Field("step5", &CheckListPopup::step5);
}

eng::Routine CheckListPopup::Opening() {
    // Folded before the base routine starts, so the steps are not seen at full size while the
    // picture loads.
    for (auto* step : {&step1, &step2, &step3, &step4, &step5})
        if (*step) (*step)->node()->SetLocalScale(vec3(0));
    BasePageManager::Asset book;
    book.path = kBookPicture;
    book.folder = BasePageManager::AssetPath::StreamingAssets;
    book.type = BasePageManager::AssetType::Sprite;
    // Queued before the base routine runs, since that is what starts the preloading; a record
    // added afterwards could miss it.
    preLoadTextures.push_back(book);
    co_await BasePopUp::Opening();
}

void CheckListPopup::OnStart() {
    BasePopUp::OnStart();
    // Preloading is over by now, so the picture is looked up by its path; if it did not load, bg
    // keeps the template's own sprite.
    if (auto page = loadedSprite.Get(kBookPicture); page && bg) bg->sprite = page;
}

// ---- the common hints

void CommonPopup::Describe(eng::Type<CommonPopup>& type) {
    type.Base<BasePopUp>().Field("particle", &CommonPopup::particle);
}

void CommonPopup::OnWake() {
    handTip = node()->Find("Container/Content/Help/HandUITip");
    clickTip = node()->Find("Container/Content/HandClickTip");
}

void CommonPopup::ShowHandTip(vec3 start, vec3 end, float during) {
    // Ends a loop already running; otherwise two loops would pull the same hand towards different
    // points.
    m_HandTipQue.Stop();
    if (handTip) m_HandTipQue = LoopHand(handTip.get(), start, end, during);
}

void CommonPopup::HideHandTip() { StopHand(m_HandTipQue, handTip.get()); }

void CommonPopup::ShowClickTip(vec3 position) { ShowTapHand(clickTip.get(), position); }

void CommonPopup::HideClickTip() {
    if (clickTip) clickTip->Activate(false);
}

void CommonPopup::PlayParticle(vec3 position) {
    if (particle) {
        particle->node()->SetPosition(position);
        particle->Play();
    }
    // Outside the check, so the chime sounds even when the template has no particle system.
    PlayUiSound("UI/shiny");
}

// ---- the reward wheel

void FinishRewardPopUp::Describe(eng::Type<FinishRewardPopUp>& type) {
    type.Base<BasePopUp>()
        .Field("bg", &FinishRewardPopUp::bg)
        .Field("btnSpin", &FinishRewardPopUp::btnSpin)
        .Field("spinContent", &FinishRewardPopUp::spinContent)
        .Field("content", &FinishRewardPopUp::content)
        .Field("ossaCurveEase", &FinishRewardPopUp::ossaCurveEase)
        .Field("particles", &FinishRewardPopUp::particles)
        .Field("finishMask", &FinishRewardPopUp::finishMask)
        .Field("lightImage", &FinishRewardPopUp::lightImage)
        .Field("csv", &FinishRewardPopUp::csv)
        .Field("datas", &FinishRewardPopUp::datas)
        .Field("autoMap", &FinishRewardPopUp::autoMap)
        .Field("OnComplete", &FinishRewardPopUp::OnComplete)
        .Handler("OnClickSpin", &FinishRewardPopUp::OnClickSpin)
        .Handler("OnSpinComplete", &FinishRewardPopUp::OnSpinComplete)
        .Handler("ShowRewardAnimation", &FinishRewardPopUp::ShowRewardAnimation);
}

void FinishRewardPopUp::PlayParticles(bool play) {
    for (auto& p : particles)
        if (p) play ? p->Play() : p->Stop();
}

void FinishRewardPopUp::OnClickSpin() {
    // One spin: the button takes no more touches once it has turned the wheel.
    if (!enabled() || spun_ || !spinContent) return;
    spun_ = true;
    _rewardIndex = world().random().Range(0, kRewards);
    if (btnSpin) {
        btnSpin->takesTouches = false;
        tween::StopAll(btnSpin->node());
    }
    PlayParticles(true);
    StartRoutine(Spin());
}

eng::Routine FinishRewardPopUp::Spin() {
    eng::Node* wheel = spinContent->node();
    // Six full turns (2160 degrees) plus 60 for each index: index 2 gives -120 - 2160 = -2280,
    // which stops the wheel 120 degrees beyond its starting angle.
    vec3 turn(0, 0, -60.0f * _rewardIndex - 2160.0f);
    auto spin =
        tween::LocalRotate(wheel, wheel->localAngles() + turn, 8, tween::RotateMode::Beyond).Eased(ossaCurveEase);
    co_await spin;
    OnSpinComplete();
}

void FinishRewardPopUp::OnSpinComplete() { StartRoutine(LiftReward()); }

eng::Routine FinishRewardPopUp::LiftReward() {
    // The same index picks the wheel's angle and this child, so the order of content's children
    // has to match the wheel's 60-degree steps.
    eng::Node* reward = content ? content->child(_rewardIndex) : nullptr;
    if (!reward) co_return;
    auto grow = tween::Scale(reward, 1.2f, 0.5f);
    co_await grow;
    auto settle = tween::Scale(reward, 1.0f, 0.5f);
    co_await settle;
    ShowRewardAnimation();
}

void FinishRewardPopUp::ShowRewardAnimation() {
    eng::Node* reward = content ? content->child(_rewardIndex) : nullptr;
    if (!reward || !finishMask || !lightImage) return;
    finishMask->Activate(true);
    // Takes the reward out of content, so child(_rewardIndex) no longer finds it there; the lookup
    // has to come before this line.
    reward->SetParent(finishMask.get());
    // Not awaited: the flight and the growth to 1.2 run side by side over the same 0.5 s.
    tween::Move(reward, lightImage->position(), 0.5f);
    tween::Scale(reward, 1.2f, 0.5f);
}

}  // namespace framework
