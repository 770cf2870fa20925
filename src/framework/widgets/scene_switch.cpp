/*
 * Lets a scene show, hide or pop its parts through named handlers, and ties a looping sound to the
 * time its component is enabled. ScenePart reads its resting scale on waking, and PopIn grows back
 * to it.
 */
#include "framework/widgets/scene_switch.h"

#include "engine/tween/node_tweens.h"
#include "framework/audio/audio_manager.h"

namespace framework {

namespace tween = eng::tween;

void ScenePart::Describe(eng::Type<ScenePart>& type) {
    type.Field("popSeconds", &ScenePart::popSeconds)
        .Handler("Show", &ScenePart::Show)
        .Handler("Hide", &ScenePart::Hide)
        .Handler("PopIn", &ScenePart::PopIn)
        .Handler("PopOut", &ScenePart::PopOut);
}

void ScenePart::OnWake() {
    const eng::vec3 s = node()->localScale();
    // A part that waits at scale 0 pops in to full size.
    rest_ = (s.x == 0 || s.y == 0) ? eng::vec3(1) : s;
}

void ScenePart::Show() { node()->Activate(true); }

void ScenePart::Hide() { node()->Activate(false); }

void ScenePart::PopIn() {
    node()->Activate(true);
    tween::StopAll(node());
    node()->SetLocalScale(eng::vec3(0));
    tween::Scale(node(), rest_, popSeconds).Eased(tween::Ease::OutBack);
}

// Leaves the node active at scale 0; PopIn is what brings it back to size.
void ScenePart::PopOut() {
    tween::StopAll(node());
    tween::Scale(node(), eng::vec3(0), popSeconds).Eased(tween::Ease::InBack);
}

void LoopingSound::Describe(eng::Type<LoopingSound>& type) {
    type.Field("path", &LoopingSound::path).Field("volume", &LoopingSound::volume);
}

void LoopingSound::OnEnabled() {
    if (path.empty() || playing_) return;
    AudioManager::Instance()->PlayMusic(path, volume, true, false);
    playing_ = true;
}

void LoopingSound::OnDisabled() { Stop(); }
void LoopingSound::OnDestroyed() { Stop(); }

// Disabling and destroying both end here, and playing_ turns the second call into nothing. The
// sound is stopped by its path, so path must not change while it plays.
void LoopingSound::Stop() {
    if (!playing_) return;
    playing_ = false;
    if (AudioManager::IsInited()) AudioManager::Instance()->StopMusicByPath(path);
}

}  // namespace framework
