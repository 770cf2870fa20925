/*
 * Implements the silent mixer as a table of voices and holds the audio state of the process.
 * GetMixer picks the host's mixer if one is set and the fallback otherwise, so callers always get
 * a usable reference.
 */
#include "engine/audio/mixer.h"

#include <algorithm>

namespace eng {

std::shared_ptr<SoundData> NullMixer::Load(const std::string& /*file*/) { return std::make_shared<SoundData>(this); }

VoiceId NullMixer::Play(const std::shared_ptr<SoundData>& data, float volume, bool loop, bool stream) {
    // Ids start at 1, which keeps 0 free to mean no voice.
    VoiceId id = next_++;
    voices_[id] = Voice{data, volume, loop, false, stream};
    return id;
}

void NullMixer::SetVolume(VoiceId voice, float volume) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = volume;
}

void NullMixer::SetLoop(VoiceId voice, bool loop, double /*remainingSeconds*/) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.loop = loop;
}

void NullMixer::Pause(VoiceId voice) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = true;
}

void NullMixer::Resume(VoiceId voice) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = false;
}

void NullMixer::Stop(VoiceId voice) { voices_.erase(voice); }

// No time passes here: a voice that does not loop also counts as playing until it is paused or
// stopped.
bool NullMixer::IsPlaying(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v && !v->paused;
}

const NullMixer::Voice* NullMixer::Find(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

namespace audio {
namespace {
struct Globals {
    NullMixer fallback;
    Mixer* mixer = nullptr;
    float listener = 1;
    StartObserver observer;
};
// Built on first use, so it is ready even for calls made during static initialisation.
Globals& G() {
    static Globals g;
    return g;
}
}  // namespace

// The mixer is not owned and must stay alive while set. The listener volume is passed on after the
// switch so that the new mixer, or the fallback after nullptr, takes it over.
void SetMixer(Mixer* mixer) {
    G().mixer = mixer;
    GetMixer().SetMasterVolume(G().listener);
}

Mixer& GetMixer() { return G().mixer ? *G().mixer : G().fallback; }

void SetListenerVolume(float volume) {
    G().listener = std::clamp(volume, 0.0f, 1.0f);
    GetMixer().SetMasterVolume(G().listener);
}

float ListenerVolume() { return G().listener; }

StartObserver SetStartObserver(StartObserver observer) {
    StartObserver old = std::move(G().observer);
    G().observer = std::move(observer);
    return old;
}

void ReportStart(const std::string& path, bool music) {
    if (G().observer) G().observer(path, music);
}

}  // namespace audio
}  // namespace eng
