/*
 * Holds a button that opens an address and a sprite that bounces when pressed. The button works
 * through UI clicks and a delayed routine; the sprite polls the pointer each frame and tests its
 * own collider, as it is no UI element.
 */
#include "platform/widgets/more_game.h"

#include "engine/physics/layers.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/tween/node_tweens.h"
#include "engine/tween/sequence.h"
#include "framework/audio/audio_manager.h"
#include "framework/effects/effect.h"
#include "framework/platform/platform_calls.h"
#include "gameplay/input/input_util.h"
#include "gameplay/input/pointer_poll.h"

namespace platform {

void MoreGameButton::Describe(eng::Type<MoreGameButton>& type) {
    type.Field("androidUrl", &MoreGameButton::androidUrl)
        .Field("autoShow", &MoreGameButton::autoShow)
        .Field("showDelay", &MoreGameButton::showDelay)
        .Handler("OnClick", &MoreGameButton::OnClick);
}

void MoreGameButton::OnFirstFrame() {
    _button = Get<eng::ui::Button>();
    if (_button) _button->onClick.Add(this, [this] { OnClick(); });
    if (autoShow) {
        StartRoutine(DelayCallFunc(showDelay, [this] {
            // An object without a UIEffect just stays as it is.
            if (auto* effect = Get<framework::UIEffect>()) effect->show();
        }));
    }
}

void MoreGameButton::OnClick() {
    if (!androidUrl.empty()) framework::PlatformCalls::OpenUrl(androidUrl);
}

// Both arguments are taken by value: the routine outlives the call that starts it, and references
// would dangle after the wait.
eng::Routine MoreGameButton::DelayCallFunc(float delay, std::function<void()> callBack) {
    co_await eng::Wait(delay);
    if (callBack) callBack();
}

void MoreGameAnim::Describe(eng::Type<MoreGameAnim>& type) {
    type.Field("changeScale", &MoreGameAnim::changeScale).Field("during", &MoreGameAnim::during);
}

bool MoreGameAnim::PointerHitsMe() const {
    eng::QueryFilter filter;
    int everything = eng::NameToLayer("Everything");
    // A negative number means no layer has that name, and then all layers are searched.
    filter.mask = everything < 0 ? eng::LayerMask::All() : eng::LayerMask::Layer(everything);
    eng::vec3 point = gameplay::PointerWorldPoint(world(), eng::Camera::MainOf(world()));
    // Every collider under the pointer is looked at, so the sprite answers even when another one
    // overlaps it.
    for (eng::Collider* hit : eng::Physics::AllAtPoint(eng::vec2(point), filter))
        if (hit->node() == node()) return true;
    return false;
}

void MoreGameAnim::OnFrame() {
    gameplay::PointerFrame pointer = gameplay::PollPointer(world());
    // The collider search comes last, so it runs only on the frame of a press by a single finger
    // that is not on the UI.
    if (pointer.touchCount > 1 || !pointer.wentDown || gameplay::InputUtil::CheckMouseOnUI() || !PointerHitsMe())
        return;
    if (auto* audio = framework::AudioManager::Instance()) audio->PlaySoundEffect("UI/button_common", 1, 0);
    // Read once, at rest; 0 means not yet taken. Read during a bounce, it would make each tap
    // swell the sprite further. With a base of 1 and the default values it grows to 1.07 in 0.2 s
    // and returns to 1 in 0.2 s.
    if (_baseScale == 0) _baseScale = node()->localScale().x;
    eng::tween::StopAll(node());
    // From wherever a bounce left it, towards the same two targets: never a scale on a scale.
    eng::tween::Sequence::Make(node())
        .Add(eng::tween::Scale(node(), eng::vec3(_baseScale * (1 + changeScale)), during / 2))
        .Add(eng::tween::Scale(node(), eng::vec3(_baseScale, _baseScale, 1), during / 2));
}

}  // namespace platform
