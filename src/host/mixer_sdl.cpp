/*
 * Plays sounds through SDL_mixer: decoded chunks on numbered channels, and one streamed piece at a
 * time on the music stream. Load keeps a file's bytes, and Play turns them into a voice whose id
 * the other calls take. voices_ maps each id to its channel and sound, while channelVoice_ and
 * musicVoice_ say which id holds a channel or the stream now; Live compares the two, so an old id
 * cannot touch a newer sound. Open must succeed before Load or Play gives anything.
 */
#include "host/mixer_sdl.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "engine/base/log.h"

namespace host {

using eng::VoiceId;

namespace {
// Files below this size are decoded when loaded (short sounds start at once); larger ones,
// usually music, are streamed or decoded on their first play.
constexpr size_t kDecodeAtLoad = 256 * 1024;

struct SdlSound final : eng::SoundData {
    using SoundData::SoundData;
    // Mix_FreeChunk halts a channel still playing the chunk, so a voice holds a reference to its
    // sound.
    ~SdlSound() override {
        if (chunk) Mix_FreeChunk(chunk);
    }
    // The encoded file. SDL_RWFromConstMem reads it in place, so it must stay unchanged while
    // music streams from it.
    std::vector<uint8_t> bytes;
    Mix_Chunk* chunk = nullptr;
    // Set after one failed decode, so later plays neither retry nor log again.
    bool decodeFailed = false;

    Mix_Chunk* Decode(const std::string& name) {
        if (!chunk && !decodeFailed) {
            chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
            if (!chunk) {
                decodeFailed = true;
                eng::LogError("sound {} cannot be decoded: {}", name, Mix_GetError());
            }
        }
        return chunk;
    }
    std::string name;
};

// Turns a 0 to 1 volume into SDL_mixer's integer scale, whose maximum is 128: 0.5 gives 64, and
// 1.7 is clamped to 128.
int ToMix(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

SdlMixer::~SdlMixer() {
    // Sources that outlive the mixer fall back to the silent one.
    if (&eng::audio::GetMixer() == this) eng::audio::SetMixer(nullptr);
    Close();
}

bool SdlMixer::Open(int frequency, int channels) {
    if (open_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (!failureLogged_) eng::LogWarning("no sound: {}", SDL_GetError());
        failureLogged_ = true;
        return false;
    }
    int flags = Mix_Init(MIX_INIT_OGG | MIX_INIT_OPUS);
    if ((flags & MIX_INIT_OPUS) == 0) eng::LogWarning("the mixer cannot decode Opus: {}", Mix_GetError());
    if (Mix_OpenAudio(frequency, AUDIO_S16SYS, 2, 1024) != 0) {
        if (!failureLogged_) eng::LogWarning("no sound: {}", Mix_GetError());
        failureLogged_ = true;
        // Undo the steps already taken, so that a later Open starts from the beginning.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(channels);
    channelVoice_.assign(static_cast<size_t>(channels), 0);
    open_ = true;
    // open_ must be true by now, or this would return before applying a volume set while closed.
    SetMasterVolume(master_);
    return true;
}

void SdlMixer::Close() {
    if (!open_) return;
    // Halt playback before the voices go: clearing them may drop the last reference to a sound.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(static_cast<Mix_Music*>(music_));
    music_ = nullptr;
    voices_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
}

std::shared_ptr<eng::SoundData> SdlMixer::Load(const std::string& file) {
    if (!open_) return nullptr;
    auto sound = std::make_shared<SdlSound>(this);
    sound->name = file;
    std::ifstream in(file, std::ios::binary);
    if (!in) return nullptr;
    sound->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // A small file that cannot be decoded gives null here; a large one is returned undecoded and
    // may still fail in Play.
    if (sound->bytes.size() < kDecodeAtLoad && !sound->Decode(file)) return nullptr;
    return sound;
}

VoiceId SdlMixer::Play(const std::shared_ptr<eng::SoundData>& data, float volume, bool loop, bool stream) {
    // The owner check is what makes the cast to SdlSound below valid.
    if (!open_ || !data || data->owner() != this) return 0;
    auto* sound = static_cast<SdlSound*>(data.get());
    VoiceId id = next_++;
    if (stream) {
        // There is one music stream, so the old piece is halted and freed first, while its voice
        // still keeps its bytes alive.
        if (musicVoice_) Stop(musicVoice_);
        SDL_RWops* rw = SDL_RWFromConstMem(sound->bytes.data(), static_cast<int>(sound->bytes.size()));
        Mix_Music* music = Mix_LoadMUS_RW(rw, 1);
        if (!music) {
            eng::LogError("music {} cannot be decoded: {}", sound->name, Mix_GetError());
            return 0;
        }
        music_ = music;
        musicVoice_ = id;
        voices_[id] = {-1, data, volume};
        ApplyMusicVolume();
        // Mix_PlayMusic counts plays, so 1 means once; Mix_PlayChannel counts repeats, so there 0
        // means once.
        Mix_PlayMusic(music, loop ? -1 : 1);
        return id;
    }
    Mix_Chunk* chunk = sound->Decode(sound->name);
    if (!chunk) return 0;
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) {
        // All channels busy: make more rather than cut a sound.
        int n = Mix_AllocateChannels(-1) * 2;
        Mix_AllocateChannels(n);
        // Keep one entry per channel: 32 channels become 64, the new ones with voice 0, meaning
        // none.
        channelVoice_.resize(static_cast<size_t>(n), 0);
        channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0) return 0;
    }
    // A finished voice stays in the map until its channel is reused; it is dropped here.
    if (VoiceId old = channelVoice_[static_cast<size_t>(channel)]) voices_.erase(old);
    channelVoice_[static_cast<size_t>(channel)] = id;
    voices_[id] = {channel, data, volume};
    Mix_Volume(channel, ToMix(volume));
    return id;
}

// Null for an id that is unknown or has lost its channel or the stream. A sound that has ended can
// still be live, so IsPlaying also asks SDL_mixer. The pointer lasts until the entry is erased.
const SdlMixer::Voice* SdlMixer::Live(VoiceId id) const {
    auto it = voices_.find(id);
    if (it == voices_.end()) return nullptr;
    const Voice& v = it->second;
    if (v.channel >= 0 && channelVoice_[static_cast<size_t>(v.channel)] != id) return nullptr;
    if (v.channel < 0 && musicVoice_ != id) return nullptr;
    return &v;
}

void SdlMixer::SetVolume(VoiceId voice, float volume) {
    auto it = voices_.find(voice);
    // Live also covers a failed find, so the iterator is valid below.
    if (!Live(voice)) return;
    it->second.volume = volume;
    if (it->second.channel >= 0)
        Mix_Volume(it->second.channel, ToMix(volume));
    else
        ApplyMusicVolume();
}

void SdlMixer::SetLoop(VoiceId voice, bool loop, double remainingSeconds) {
    const Voice* v = Live(voice);
    // SDL_mixer cannot change a loop while it plays; it can end the channel at the round's end.
    if (v && !loop && v->channel >= 0)
        Mix_ExpireChannel(v->channel, static_cast<int>(std::max(0.0, remainingSeconds) * 1000));
}

void SdlMixer::Pause(VoiceId voice) {
    if (const Voice* v = Live(voice)) v->channel >= 0 ? Mix_Pause(v->channel) : Mix_PauseMusic();
}

void SdlMixer::Resume(VoiceId voice) {
    if (const Voice* v = Live(voice)) v->channel >= 0 ? Mix_Resume(v->channel) : Mix_ResumeMusic();
}

void SdlMixer::Stop(VoiceId voice) {
    const Voice* v = Live(voice);
    if (v && v->channel >= 0) {
        Mix_HaltChannel(v->channel);
        channelVoice_[static_cast<size_t>(v->channel)] = 0;
    } else if (v) {
        Mix_HaltMusic();
        Mix_FreeMusic(static_cast<Mix_Music*>(music_));
        music_ = nullptr;
        musicVoice_ = 0;
    }
    // Comes last because v points into this entry, and erasing it may free the sound.
    voices_.erase(voice);
}

bool SdlMixer::IsPlaying(VoiceId voice) const {
    const Voice* v = Live(voice);
    if (!v) return false;
    if (v->channel >= 0) return Mix_Playing(v->channel) && !Mix_Paused(v->channel);
    return Mix_PlayingMusic() && !Mix_PausedMusic();
}

void SdlMixer::SetMasterVolume(float volume) {
    master_ = std::clamp(volume, 0.0f, 1.0f);
    if (!open_) return;
    Mix_MasterVolume(ToMix(master_));
    ApplyMusicVolume();
}

void SdlMixer::ApplyMusicVolume() {
    // The master volume does not reach the music stream, so it is multiplied in here.
    auto it = voices_.find(musicVoice_);
    // Without a music voice the factor is 1, leaving just the master volume. Music at 0.5 under a
    // master of 0.5 gives 0.25, or 32 of 128.
    float v = it == voices_.end() ? 1 : it->second.volume;
    Mix_VolumeMusic(ToMix(v * master_));
}

}  // namespace host
