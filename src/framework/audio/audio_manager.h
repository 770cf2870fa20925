#pragma once
// The game's one audio service, on the kept object "[AudioManager]". Sounds are played by
// resource path ("UI/button_common", "Vo/5") with a volume and a start delay:
// - one-shot sounds, each on a child object named after its clip, gone after the clip;
// - keyed sounds (loops, long cues), stopped later by key or by path;
// - the background music, on the service object itself.
// While the listener volume is below 0.01 plain one-shots are skipped; sounds with a completion
// callback, keyed sounds and the music start regardless, so a voiced line keeps its length.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/clip.h"
#include "engine/audio/source.h"
#include "engine/scene/routine.h"
#include "engine/scene/type.h"
#include "framework/services/service.h"

namespace framework {

class AudioManager final : public Service<AudioManager> {
public:
    static void Describe(eng::Type<AudioManager>& type);

    // The engine's listener volume: 0 silences everything, 1 is full.
    float volume() const;
    void SetVolume(float v);

    void PlaySoundEffect(const std::string& resourcePath, float volume = 1, float delay = 0);
    void PlaySoundEffect(std::shared_ptr<eng::SoundClip> clip, float volume = 1, float delay = 0);
    // Calls back when the sound has ended; returns delay plus the clip's length (0, and no call,
    // when there is no such clip).
    float PlaySoundEffectWithCallBack(const std::string& resourcePath, float volume, float delay,
                                      std::function<void()> callBack);
    float PlaySoundEffectWithCallBack(std::shared_ptr<eng::SoundClip> clip, float volume, float delay,
                                      std::function<void()> callBack);
    // Plays at volume 1 with probability p (0..1).
    void RandomPlaySoundEffect(const std::string& resourcePath, float p, float delay = 0);
    // Cuts the first one-shot whose object name contains the path.
    void StopSoundEffect(const std::string& resourcePath);

    // Keyed sounds: the key, or "" when there is no such clip.
    std::string PlayMusic(const std::string& resourcePath, float volume, bool isLoop, bool dontDestroy);
    std::string PlayMusic(std::shared_ptr<eng::SoundClip> clip, float volume, bool isLoop, bool dontDestroy);
    void StopMusicByGUID(const std::string& guid);
    void StopMusicByPath(const std::string& path);
    eng::SoundPlayer* GetMusicByGUID(const std::string& guid) const;
    eng::SoundPlayer* GetMusicByPath(const std::string& path) const;

    // With isContinue, the same clip already playing goes on without a restart.
    void PlayBgMusic(const std::string& resourcePath, bool isContinue);
    void PlayBgMusic(std::shared_ptr<eng::SoundClip> clip, bool isContinue);
    void StopBgMusic();
    float bgMusicVolume() const;
    void SetBgMusicVolume(float v);

    // Every keyed and one-shot sound; the music too when asked.
    void StopAll(bool stopBgMusic = false);
    // The sources of the direct children (the music is left alone): messages "Pause", "Resume".
    void Pause();
    void Resume();

    void OnWake() override;
    void OnPhysicsStep() override;

private:
    using Table = std::vector<std::pair<std::string, eng::Ref<eng::SoundPlayer>>>;
    static std::shared_ptr<eng::SoundClip> LoadClip(const std::string& path);
    eng::SoundPlayer* StartOneShot(const std::shared_ptr<eng::SoundClip>& clip, float volume, float delay);
    eng::Node* MakeChild(const std::string& name);
    std::string NewGuid();
    eng::Routine CallBack(float seconds, std::function<void()> callBack);

    eng::Ref<eng::SoundPlayer> m_musicAS;
    Table m_musicAudio;      // keyed sounds by key, in the order they started
    Table m_musicPathAudio;  // the same sources, by the path they were started with
    std::vector<std::string> m_removeGuids;
};

}  // namespace framework
