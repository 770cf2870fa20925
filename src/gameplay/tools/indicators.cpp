/*
 * Answers bus events with reusable hint nodes, and runs a modal tip dialog. ForEachListener holds
 * the one table of event names and handlers, used both to subscribe and to unsubscribe, and the
 * show handlers make their nodes through Place. The dialog passes from CreateAlert, which leaves
 * it invisible, to Show, which sends the pause event and opens it, then to Close and at last
 * Closed, which sends the resume event, runs the callback and destroys the node.
 */
#include "gameplay/tools/indicators.h"

#include "engine/app/runtime.h"
#include "engine/base/trace.h"
#include "engine/scene/world.h"
#include "engine/tween/tweens.h"
#include "engine/ui/tweens.h"
#include "framework/audio/audio_manager.h"
#include "framework/bus/messenger.h"
#include "framework/popups/popup_util.h"

namespace gameplay {

using framework::Listener;
using framework::Messenger;

void GameIndicatior::Describe(eng::Type<GameIndicatior>& type) {
    type.Field("tapIndicator", &GameIndicatior::tapIndicator)
        .Field("leanIndicator", &GameIndicatior::leanIndicator)
        .Field("starParticle", &GameIndicatior::starParticle)
        .Field("eatParticle", &GameIndicatior::eatParticle);
}

// Each event with its handler, handed to `each` (name, listener).
template <class F>
void GameIndicatior::ForEachListener(F each) {
    each("EVENT_SHOW_TAP", Listener<eng::vec3>(this, &GameIndicatior::ShowTap));
    each("EVENT_HIDE_TAP", Listener<>(this, &GameIndicatior::HideTap));
    // The argument types have to fit what the sender dispatches: GravityLeanTool sends a position
    // and a bool with this event.
    each("EVENT_SHOW_LEAN", Listener<eng::vec3, bool>(this, &GameIndicatior::ShowLean));
    each("EVENT_HIDE_LEAN", Listener<>(this, &GameIndicatior::HideLean));
    each("EVENT_SHOW_STAR", Listener<eng::vec3>(this, &GameIndicatior::ShowStar));
    each("EVENT_SHOW_EAT_PARTICLE", Listener<eng::vec3>(this, &GameIndicatior::ShowEatParticle));
}

void GameIndicatior::OnEnabled() {
    ForEachListener([](const char* name, auto listener) { Messenger::AddListener(name, std::move(listener)); });
}

void GameIndicatior::OnDisabled() {
    // The listeners are built anew here, so removal relies on their being matched by object and
    // method, not as the very instances that were added.
    ForEachListener([](const char* name, const auto& listener) { Messenger::RemoveListener(name, listener); });
}

// The reference is taken so that the first call can fill the caller's own field. When the template
// is missing it stays empty, and the next request tries again.
eng::Node* GameIndicatior::Place(eng::Ref<eng::Node>& held, const char* templateName, eng::vec3 position) {
    if (!held) {
        eng::Node* made = eng::MakeFromTemplate(templateName, node());
        if (!made) return nullptr;
        held = made;
        made->SetPosition(position);
        made->SetLocalScale(eng::vec3(1));
        return made;
    }
    held->Activate(true);
    held->SetPosition(position);
    return held.get();
}

void GameIndicatior::ShowTap(eng::vec3 position) { Place(tapIndicator, "TapIndicator", position); }

void GameIndicatior::HideTap() {
    if (tapIndicator) tapIndicator->Activate(false);
}

void GameIndicatior::ShowLean(eng::vec3 position, bool directionRight) {
    eng::Node* hand = Place(leanIndicator, "LeanIndicator", position);
    if (!hand) return;
    // A second request starts the rocking afresh instead of adding another on top.
    eng::tween::StopAll(hand);
    hand->SetLocalAngles({0, 0, directionRight ? -10.0f : 10.0f});
    // With -1 repeats the rocking has no end of its own; it runs until HideLean or another request
    // stops it.
    eng::tween::LocalRotate(hand, 20.0f, 0.5f)
        .ByAmount()
        .Repeat(-1, eng::tween::RepeatMode::Mirror)
        .Eased(eng::tween::Ease::InOutQuad);
    eng::vec3 scale = hand->localScale();
    // Written for both directions because the hand is reused: after a right tilt has left x at -1,
    // a left one must bring it back to 1.
    scale.x = directionRight ? -1.0f : 1.0f;
    hand->SetLocalScale(scale);
}

void GameIndicatior::HideLean() {
    if (!leanIndicator) return;
    // Hiding has to stop the endless rocking as well, or its tween would be left on the hidden
    // hand.
    eng::tween::StopAll(leanIndicator.get());
    leanIndicator->Activate(false);
}

void GameIndicatior::ShowStar(eng::vec3 position) {
    if (auto* audio = framework::AudioManager::Instance()) audio->PlaySoundEffect("Sounds/Magic zing", 1, 0);
    // The field holds the particle component, while Place works on nodes, so a temporary reference
    // carries its node. When that is empty, Place makes the star and the component is looked up
    // below it.
    eng::Ref<eng::Node> star(starParticle ? starParticle->node() : nullptr);
    eng::Node* made = Place(star, "KGUIStar", position);
    if (!made) return;
    if (!starParticle) starParticle = made->FindBelow<framework::Particle2DKGUI>(true);
    if (!starParticle) return;
    // A burst made just now has no emitter before its first frame: it plays from there.
    if (!starParticle->started())
        starParticle->playOnAwake = true;
    else
        starParticle->Play();
}

void GameIndicatior::ShowEatParticle(eng::vec3 position) {
    if (!eatParticle) {
        // Only the component found below the new node is kept, so this reference can be local. The
        // first request returns without calling Play; later ones restart the same particle.
        eng::Ref<eng::Node> made;
        if (!Place(made, "EatParticle", position)) return;
        eatParticle = made->FindBelow<eng::Particles>(true);
        return;
    }
    if (eatParticle->isPlaying()) return;
    eatParticle->Clear();
    eatParticle->Play();
    eatParticle->node()->Activate(true);
    eatParticle->node()->SetPosition(position);
}

// The tip dialog ---------------------------------------------------------------------------

void GameTipPopUpController::Describe(eng::Type<GameTipPopUpController>& type) {
    type.Field("mask", &GameTipPopUpController::mask)
        .Field("container", &GameTipPopUpController::container)
        .Field("word", &GameTipPopUpController::word)
        .Field("OnCallBack", &GameTipPopUpController::OnCallBack)
        .Handler("OnClickClose", &GameTipPopUpController::OnClickClose)
        .Handler("Close", &GameTipPopUpController::Close);
}

// The result is also null when no world is current or the opened node lacks this component, so
// callers must test it before calling Show.
GameTipPopUpController* GameTipPopUpController::CreateAlert() {
    if (!eng::World::HasCurrent()) return nullptr;
    eng::World& world = eng::World::Current();
    eng::Node* canvas = world.FindTagged("Canvas");
    eng::Node* copy = framework::OpenTemplate("GameTipAlertPop", canvas);
    return copy ? copy->Get<GameTipPopUpController>() : nullptr;
}

void GameTipPopUpController::OnWake() {
    instance = this;
    // Show animates from these zeros, the mask to an alpha of 0.5 and the container to full scale;
    // other starting values would let the dialog flash up before it opens.
    if (mask) mask->color.a = 0;
    if (container) container->SetLocalScale(eng::vec3(0));
}

void GameTipPopUpController::OnDestroyed() { instance = nullptr; }

void GameTipPopUpController::Show(const std::string& tip, std::function<void()> callBack) {
    Messenger::DispatchEvent(framework::Director::EVENT_PAUSE);
    Messenger::DispatchEvent(framework::GameManager::Instance().EVENT_POPUP);
    if (word) word->text = tip;
    eng::Trace("text", tip);
    if (mask) eng::tween::Fade(mask.get(), 0.5f, 0.25f);
    framework::PlayUiSound("UI/pop_up_open");
    // The container starts 0.2 s after the mask and takes 0.3 s, so the dialog is fully open after
    // half a second.
    if (container) eng::tween::Scale(container.get(), 1.0f, 0.3f).After(0.2f).Eased(eng::tween::Ease::OutBack);
    // An empty function is not added, since invoking one throws std::bad_function_call.
    if (callBack) OnCallBack.Add(this, std::move(callBack));
}

void GameTipPopUpController::OnClickClose() {
    // A disabled dialog is already closing, so a further click does not even sound.
    if (!enabled()) return;
    framework::PlayUiSound("UI/button_common");
    Close();
}

void GameTipPopUpController::Close() {
    if (!enabled()) return;
    // Set before the animation starts: this bars a second Close(), and with it a second resume
    // event and callback during the 0.3 s shrink.
    SetEnabled(false);
    if (mask) eng::tween::Fade(mask.get(), 0, 0.25f);
    framework::PlayUiSound("UI/pop_up_close");
    // The dialog may be destroyed before the animation ends, so the callback tests a reference
    // instead of using this.
    eng::Ref<GameTipPopUpController> self(this);
    auto closed = [self] {
        if (self) self->Closed();
    };
    if (container)
        eng::tween::Scale(container.get(), 0.0f, 0.3f).Eased(eng::tween::Ease::InBack).Done(closed);
    else
        eng::tween::CallAfter(node(), 0.3f, closed);
}

void GameTipPopUpController::Closed() {
    // Sent before the callback, so a callback that pauses the game again is not undone by it. The
    // node goes last because OnCallBack lives in its component.
    Messenger::DispatchEvent(framework::Director::EVENT_RESUME);
    if (OnCallBack.HasListeners()) OnCallBack.Invoke();
    eng::Destroy(node());
}

}  // namespace gameplay
