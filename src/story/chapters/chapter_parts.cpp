/*
 * Thin helpers over the audio manager, the particle systems and the rigs, keeping no state of
 * their own: the chime counter belongs to the caller. A missing tool, node or particle system is
 * passed over quietly, while a missing rig throws.
 */
#include "story/chapters/chapter_parts.h"

#include <stdexcept>

#include "engine/particles/particle_system.h"
#include "framework/audio/audio_manager.h"
#include "gameplay/tools/tool_complete_check.h"

namespace story {

void PlayEffect(const std::string& path, float delay, float volume) {
    framework::AudioManager::Instance()->PlaySoundEffect(path, volume, delay);
}

void SetTouchable(gameplay::KGUIDrag* tool, bool on) {
    if (!tool) return;
    if (auto* check = tool->node()->Get<gameplay::UIToolCompleteCheck>()) check->SetTouchEnable(on);
}

void PlayParticles(eng::Node* node) {
    if (auto* particles = node ? node->FindBelow<eng::Particles>() : nullptr) particles->Play();
}

void StopParticles(eng::Node* node, bool clear) {
    auto* particles = node ? node->FindBelow<eng::Particles>() : nullptr;
    if (!particles) return;
    particles->Stop();
    if (clear) particles->Clear();
}

// An index of 9 plays magic10 and wraps to 0, so an index that starts within 0 to 9 stays there.
void PlayNextChime(int& index) {
    PlayEffect("Magic/magic" + std::to_string(index + 1));
    index = (index + 1) % 10;
}

eng::CompletionPtr PlayToEnd(eng::Armature* rig, const std::string& name) {
    if (!rig) throw std::runtime_error("no rig to play '" + name + "'");
    // Shared by the callback and the caller, so it stays alive whichever lets go first.
    auto ended = std::make_shared<eng::Completion>();
    rig->Play(name, [ended] { ended->Complete(); });
    return ended;
}

eng::CompletionPtr PlayToEnd(eng::Armature* rig, int index) {
    if (!rig) throw std::runtime_error("no rig to play animation " + std::to_string(index));
    auto ended = std::make_shared<eng::Completion>();
    rig->Play(index, [ended] { ended->Complete(); });
    return ended;
}

void StopStorySounds() {
    if (framework::AudioManager::IsInited()) framework::AudioManager::Instance()->StopAll(false);
}

}  // namespace story
