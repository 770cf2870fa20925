#pragma once
// Plays one clip on a node. Whether it plays, and where in the clip it is, follow the clip's
// length and game time: unscaled time while it plays (time scale 0 pauses no sound; the game
// pauses sources itself), scaled time for the delay of PlayAfter.
#include <memory>
#include <vector>

#include "engine/audio/clip.h"
#include "engine/scene/component.h"
#include "engine/scene/type.h"

namespace eng {

class SoundPlayer : public Component {
public:
    static void Describe(Type<SoundPlayer>& type);
    ~SoundPlayer() override;

    // Fields. Changes to volume and loop reach a playing voice by the next frame, or at once
    // through the setters.
    std::shared_ptr<SoundClip> clip;
    float volume = 1;
    bool loop = false;
    bool playAtStart = true;
    // Background music: reported as music to the start observer and streamed by the mixer.
    bool music = false;

    void SetClip(std::shared_ptr<SoundClip> c);
    void SetVolume(float v);
    void SetLoop(bool l);

    // Starts the clip from the beginning; a paused source goes on where it was instead.
    void Play();
    // Starts after that many seconds of scaled time; until then isPlaying is true and time 0.
    void PlayAfter(float seconds);
    // An extra sound on this source; it does not touch clip or isPlaying, and Stop ends it.
    void PlayOnce(std::shared_ptr<SoundClip> c, float volumeScale = 1);
    void Pause();
    void Resume();
    void Stop();

    // Scheduled or playing (not paused), and not past the end of a clip that does not loop.
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    // Seconds into the clip.
    float time() const;

    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    enum class State { Stopped, Scheduled, Playing };
    double Now() const;
    double Position() const;
    void StartNow();
    void StopVoice();
    void Refresh();

    State state_ = State::Stopped;
    bool paused_ = false;
    VoiceId voice_ = 0;
    std::shared_ptr<SoundClip> playing_;  // the clip the voice plays
    double playedBefore_ = 0;             // seconds played before the last resume
    double resumedAt_ = 0;                // unscaled time of the last start or resume
    double dueAt_ = 0;                    // scaled time at which a scheduled start is due
    double dueLeft_ = 0;                  // the rest of the delay while paused
    float appliedVolume_ = 1;
    bool appliedLoop_ = false;

    struct OneShot {
        VoiceId voice;
        double endsAt;  // unscaled time
        double left;    // while paused
    };
    std::vector<OneShot> oneShots_;
};

}  // namespace eng
