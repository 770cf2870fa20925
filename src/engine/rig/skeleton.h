#pragma once
// The track face of a rig: each track plays one entry and holds a queue; higher tracks win
// where they key the same channel.
//
//   skeleton->PlayOnTrack(0, "intro", false);
//   skeleton->QueueOnTrack(0, "idle", true, 0);   // after intro ends
//   co_await skeleton->current(0)->completion;
//
// A queued entry starts `delay` seconds after the entry before it started; a delay of 0 or
// less counts from that entry's end (its duration plus the delay). Entries fade in over their
// fadeTime (defaultFade when set). Events are raised in the animation phase: start when an
// entry begins, complete at the end of each loop (once for an entry that does not loop), end
// when it is replaced or cleared, and the animation's own event keys.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/rig/rig_body.h"
#include "engine/scene/event.h"

namespace eng {

struct TrackItem {
    int track = 0;
    const AnimationData* animation = nullptr;
    bool loop = false;
    float delay = 0;
    float fadeTime = 0;
    float pace = 1;
    // Done when the entry completes without looping, or when it ends.
    CompletionPtr completion = std::make_shared<Completion>();

    const std::string& name() const;
    float duration() const { return animation ? animation->duration : 0; }
    bool started() const { return started_; }
    double trackTime() const { return trackTime_; }

private:
    friend class Skeleton;
    Playhead head_;
    double trackTime_ = 0;  // since it began, past its end too, so queued delays can count on it
    float wait_ = 0;        // left before an entry queued on an empty track begins
    bool started_ = false;
};

struct SkeletonEvent {
    int track = 0;
    std::string animation;
    std::string name;  // the key's name, for custom events
};

class Skeleton final : public RigBody {
public:
    static void Describe(Type<Skeleton>& type);

    // Set on track 0 when the skeleton wakes.
    AnimationName animation;
    bool loop = true;
    std::string skin;
    float defaultFade = 0;

    // Replaces what plays on the track (and drops its queue); nullptr for an unknown name.
    std::shared_ptr<TrackItem> PlayOnTrack(int track, const std::string& name, bool loop);
    std::shared_ptr<TrackItem> QueueOnTrack(int track, const std::string& name, bool loop, float delay);
    void StopTrack(int track);
    void StopAllTracks();
    std::shared_ptr<TrackItem> current(int track) const;

    // The rig's data (animations with their names and durations); empty without a rig.
    const RigData& data();

    Event<const SkeletonEvent&> onStart, onComplete, onEnd, onEvent;

    void OnWake() override;
    void OnDestroyed() override;

protected:
    void Advance(float dt) override;
    void OnBuilt() override;

private:
    struct Track {
        std::shared_ptr<TrackItem> current;
        std::shared_ptr<TrackItem> previous;  // fading out
        float fadeTime = 0;
        std::vector<ChannelValue> snapshot;
        std::deque<std::shared_ptr<TrackItem>> queue;
    };
    enum class Kind { Start, Complete, End, Custom };

    std::shared_ptr<TrackItem> Make(int track, const std::string& name, bool loop);
    Track& TrackAt(int track);
    void Begin(Track& t, const std::shared_ptr<TrackItem>& entry, double time);
    void StepEntry(Track& t, double dt);
    void End(const std::shared_ptr<TrackItem>& entry);
    void Raise(Kind kind, const TrackItem& entry, std::string name = {});
    void Apply();
    void Dispatch();
    void ReleaseAll();

    std::vector<Track> tracks_;
    std::vector<std::pair<Kind, SkeletonEvent>> pending_;
};

}  // namespace eng
