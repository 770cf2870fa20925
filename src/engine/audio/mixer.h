#pragma once
// What the engine needs of a sound device. The host gives one on SDL_mixer; without a device
// (or in tests) the NullMixer stands in. Sources never ask the mixer whether a sound is still
// playing: their timing follows the clip's baked length and game time, so a muted game or
// one with no device behaves the same.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace eng {

class Mixer;

// Decoded or loadable sound data of one file, owned by the mixer that made it.
class SoundData {
public:
    explicit SoundData(const Mixer* owner) : owner_(owner) {}
    virtual ~SoundData() = default;
    const Mixer* owner() const { return owner_; }

private:
    const Mixer* owner_;
};

using VoiceId = uint32_t;  // 0: no voice

class Mixer {
public:
    virtual ~Mixer() = default;
    // Opus, OGG Vorbis or WAV by file path; nullptr when it cannot be read or decoded.
    virtual std::shared_ptr<SoundData> Load(const std::string& file) = 0;
    // stream: long sounds (music) that are decoded while they play rather than up front.
    virtual VoiceId Play(const std::shared_ptr<SoundData>& data, float volume, bool loop, bool stream) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    // Turning looping off lets the voice finish its present round; turning it on may be ignored.
    virtual void SetLoop(VoiceId voice, bool loop, double remainingSeconds) = 0;
    virtual void Pause(VoiceId voice) = 0;
    virtual void Resume(VoiceId voice) = 0;
    virtual void Stop(VoiceId voice) = 0;
    // What the device reports; for diagnostics only.
    virtual bool IsPlaying(VoiceId voice) const = 0;
    virtual void SetMasterVolume(float volume) = 0;
    virtual float masterVolume() const = 0;
};

// Plays nothing; remembers its voices so that tests can see what was asked.
class NullMixer : public Mixer {
public:
    struct Voice {
        std::shared_ptr<SoundData> data;
        float volume = 1;
        bool loop = false;
        bool paused = false;
        bool stream = false;
    };
    std::shared_ptr<SoundData> Load(const std::string& file) override;
    VoiceId Play(const std::shared_ptr<SoundData>& data, float volume, bool loop, bool stream) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetLoop(VoiceId voice, bool loop, double remainingSeconds) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetMasterVolume(float volume) override { master_ = volume; }
    float masterVolume() const override { return master_; }

    const std::map<VoiceId, Voice>& voices() const { return voices_; }
    const Voice* Find(VoiceId voice) const;

private:
    std::map<VoiceId, Voice> voices_;
    VoiceId next_ = 1;
    float master_ = 1;
};

// The module's globals: the mixer in use, the listener volume and the start observer.
namespace audio {

// The host sets its mixer at start-up; nullptr returns to the built-in NullMixer.
void SetMixer(Mixer* mixer);
Mixer& GetMixer();

// 0 silences everything, 1 is full; timing is not affected.
void SetListenerVolume(float volume);
float ListenerVolume();

// Called whenever a source starts a clip: the clip's name (the path the code asked for) and
// whether the source plays music. The playtest driver prints these.
using StartObserver = std::function<void(const std::string& path, bool music)>;
StartObserver SetStartObserver(StartObserver observer);
void ReportStart(const std::string& path, bool music);

}  // namespace audio
}  // namespace eng
