#pragma once
// The mixer on SDL_mixer. Without a sound device Open fails: that is logged once, and the
// mixer then plays nothing, like the NullMixer (clips still keep their time). The "dummy"
// SDL audio driver opens without a device.
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/mixer.h"

namespace host {

class SdlMixer final : public eng::Mixer {
public:
    SdlMixer() = default;
    ~SdlMixer() override;
    SdlMixer(const SdlMixer&) = delete;
    SdlMixer& operator=(const SdlMixer&) = delete;

    bool Open(int frequency = 48000, int channels = 32);
    void Close();
    bool isOpen() const { return open_; }

    std::shared_ptr<eng::SoundData> Load(const std::string& file) override;
    eng::VoiceId Play(const std::shared_ptr<eng::SoundData>& data, float volume, bool loop, bool stream) override;
    void SetVolume(eng::VoiceId voice, float volume) override;
    void SetLoop(eng::VoiceId voice, bool loop, double remainingSeconds) override;
    void Pause(eng::VoiceId voice) override;
    void Resume(eng::VoiceId voice) override;
    void Stop(eng::VoiceId voice) override;
    bool IsPlaying(eng::VoiceId voice) const override;
    void SetMasterVolume(float volume) override;
    float masterVolume() const override { return master_; }

private:
    struct Voice {
        int channel = -1;  // -1: the music stream
        std::shared_ptr<eng::SoundData> data;
        float volume = 1;
    };
    const Voice* Live(eng::VoiceId id) const;
    void ApplyMusicVolume();

    bool open_ = false;
    bool failureLogged_ = false;
    float master_ = 1;
    eng::VoiceId next_ = 1;
    std::map<eng::VoiceId, Voice> voices_;
    std::vector<eng::VoiceId> channelVoice_;  // which voice each channel plays
    eng::VoiceId musicVoice_ = 0;
    void* music_ = nullptr;  // Mix_Music
};

}  // namespace host
