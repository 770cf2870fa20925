/*
 * Keeps a playback clock for a clip and lets the mixer voice follow it. Play, or a delay from
 * PlayAfter running out in OnFrame, leads to StartNow, which starts the clock and, if the clip has
 * data, a voice. Refresh then passes changed fields to the voice and ends what has run out.
 * One-shots sit in their own list with their own end times, but share the pause and Stop.
 */
#include "engine/audio/source.h"

#include <cmath>

#include "engine/scene/world.h"

namespace eng {

namespace {
// Slack in seconds for comparing times, so that rounding in sums of doubles does not delay an end
// or a start by a frame.
constexpr double kEpsilon = 1e-9;
}

void SoundPlayer::Describe(Type<SoundPlayer>& type) {
    type.Field("clip", &SoundPlayer::clip)
        .Field("volume", &SoundPlayer::volume)
        .Field("loop", &SoundPlayer::loop)
        .Field("playAtStart", &SoundPlayer::playAtStart)
        .Field("music", &SoundPlayer::music);
    // No handlers: messages by name reach every component of a node, and a game's own "Pause"
    // or "Stop" must not silence a source that happens to share its node.
}

SoundPlayer::~SoundPlayer() {
    // A source destroyed without its hooks (the world going down) must still silence its voices.
    StopVoice();
    for (auto& s : oneShots_) audio::GetMixer().Stop(s.voice);
}

double SoundPlayer::Now() const { return node() ? world().time().realTime : 0; }

double SoundPlayer::Position() const {
    if (state_ != State::Playing) return 0;
    return playedBefore_ + (paused_ ? 0 : Now() - resumedAt_);
}

bool SoundPlayer::isPlaying() const {
    if (paused_) return false;
    if (state_ == State::Scheduled) return true;
    if (state_ != State::Playing || !playing_) return false;
    return loop || Position() < playing_->length() - kEpsilon;
}

float SoundPlayer::time() const {
    if (state_ != State::Playing || !playing_) return 0;
    double length = playing_->length();
    double p = Position();
    if (length <= 0) return 0;
    // A looping clip of 4 s at position 9 reports 1; without looping it would report 4.
    return static_cast<float>(loop ? std::fmod(p, length) : std::min(p, length));
}

void SoundPlayer::SetClip(std::shared_ptr<SoundClip> c) {
    // Setting the same clip again does not interrupt it.
    if (c == clip) return;
    // A new clip silences the old one, as a device source would.
    Stop();
    clip = std::move(c);
}

void SoundPlayer::SetVolume(float v) {
    volume = v;
    Refresh();
}

void SoundPlayer::SetLoop(bool l) {
    loop = l;
    Refresh();
}

void SoundPlayer::Play() {
    // The clip field can be assigned directly while paused; dropping the pause here makes the new
    // clip start from the beginning instead of resuming the old one.
    if (paused_ && state_ == State::Playing && playing_ != clip) paused_ = false;  // the clip was swapped
    if (paused_ && state_ != State::Stopped) {
        if (state_ == State::Scheduled) {
            // A start that was waiting for its delay comes at once.
            paused_ = false;
            StartNow();
            return;
        }
        Resume();
        return;
    }
    paused_ = false;
    StartNow();
}

void SoundPlayer::PlayAfter(float seconds) {
    if (seconds <= 0) return Play();
    // Ends only the main voice; one-shots play on through the delay.
    StopVoice();
    state_ = State::Scheduled;
    paused_ = false;
    dueAt_ = (node() ? world().time().time : 0) + seconds;
}

void SoundPlayer::StartNow() {
    StopVoice();
    if (!clip) {
        state_ = State::Stopped;
        return;
    }
    // Holds its own reference, so a later change of the clip field does not affect the length or
    // timing of what is playing.
    playing_ = clip;
    state_ = State::Playing;
    playedBefore_ = 0;
    resumedAt_ = Now();
    appliedVolume_ = volume;
    appliedLoop_ = loop;
    // Without data voice_ stays 0, yet the state and clock set above run as usual and the start is
    // still reported.
    if (clip->data()) voice_ = audio::GetMixer().Play(clip->data(), volume, loop, music);
    audio::ReportStart(clip->name(), music);
}

void SoundPlayer::PlayOnce(std::shared_ptr<SoundClip> c, float volumeScale) {
    if (!c) return;
    VoiceId v = c->data() ? audio::GetMixer().Play(c->data(), volume * volumeScale, false, false) : 0;
    // The third value is the full length because Resume computes the end from it, also for a
    // one-shot added during a pause. The volume is fixed at the start; Refresh does not update
    // one-shots.
    oneShots_.push_back({v, Now() + c->length(), c->length()});
    audio::ReportStart(c->name(), music);
}

void SoundPlayer::Pause() {
    if (paused_) return;
    paused_ = true;
    if (state_ == State::Playing) {
        playedBefore_ += Now() - resumedAt_;
        if (voice_) audio::GetMixer().Pause(voice_);
    } else if (state_ == State::Scheduled) {
        // The delay runs on scaled time, unlike the clocks of the sounds, so its remainder must be
        // taken from the same clock.
        dueLeft_ = dueAt_ - (node() ? world().time().time : 0);
    }
    for (auto& s : oneShots_) {
        s.left = s.endsAt - Now();
        if (s.voice) audio::GetMixer().Pause(s.voice);
    }
}

void SoundPlayer::Resume() {
    if (!paused_) return;
    paused_ = false;
    if (state_ == State::Playing) {
        resumedAt_ = Now();
        if (voice_) audio::GetMixer().Resume(voice_);
    } else if (state_ == State::Scheduled) {
        dueAt_ = (node() ? world().time().time : 0) + dueLeft_;
    }
    for (auto& s : oneShots_) {
        s.endsAt = Now() + s.left;
        if (s.voice) audio::GetMixer().Resume(s.voice);
    }
}

void SoundPlayer::Stop() {
    StopVoice();
    state_ = State::Stopped;
    paused_ = false;
    for (auto& s : oneShots_)
        if (s.voice) audio::GetMixer().Stop(s.voice);
    oneShots_.clear();
}

// Leaves state_, paused_ and the one-shots alone; the caller sets the state that follows.
void SoundPlayer::StopVoice() {
    if (voice_) audio::GetMixer().Stop(voice_);
    voice_ = 0;
    playing_.reset();
    playedBefore_ = 0;
}

void SoundPlayer::Refresh() {
    if (state_ == State::Playing && playing_) {
        double length = playing_->length();
        if (loop != appliedLoop_) {
            double p = Position();
            // Looping ends at the end of the present round.
            if (!loop && length > 0) {
                // Example: a 4 s clip at position 9 when looping is turned off. The position
                // becomes 1, so 3 s remain; left at 9 it would count as past its end at once.
                playedBefore_ = std::fmod(p, length);
                resumedAt_ = Now();
            }
            // The lower bound keeps fmod from dividing by zero for a clip of length 0.
            if (voice_) audio::GetMixer().SetLoop(voice_, loop, length - std::fmod(p, std::max(length, kEpsilon)));
            appliedLoop_ = loop;
        }
        if (volume != appliedVolume_) {
            if (voice_) audio::GetMixer().SetVolume(voice_, volume);
            appliedVolume_ = volume;
        }
        if (!paused_ && !loop && Position() >= length - kEpsilon) {
            StopVoice();
            state_ = State::Stopped;
        }
    }
    if (!paused_) {
        double now = Now();
        for (size_t i = 0; i < oneShots_.size();) {
            if (now >= oneShots_[i].endsAt - kEpsilon) {
                if (oneShots_[i].voice) audio::GetMixer().Stop(oneShots_[i].voice);
                // The index stays put, as the next entry has moved into this place.
                oneShots_.erase(oneShots_.begin() + static_cast<long>(i));
            } else {
                ++i;
            }
        }
    }
}

void SoundPlayer::OnFrame() {
    // Starting comes before Refresh, so a clip of no length can start and end within the same
    // frame.
    if (state_ == State::Scheduled && !paused_ && world().time().time >= dueAt_ - kEpsilon) StartNow();
    Refresh();
}

void SoundPlayer::OnEnabled() {
    // OnDisabled stops the source fully, so enabling it again starts the clip from the beginning.
    if (playAtStart && clip) Play();
}

void SoundPlayer::OnDisabled() { Stop(); }

void SoundPlayer::OnDestroyed() { Stop(); }

}  // namespace eng
