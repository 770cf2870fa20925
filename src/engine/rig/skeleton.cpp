/*
 * Plays animations on numbered tracks and turns their progress into a blended pose and a list of
 * events. Calls such as PlayOnTrack only change the track state; Advance then moves each track on,
 * has Apply write the pose and has Dispatch send the events. Every entry's completion is completed
 * when it is replaced, stopped or released, so code waiting on it is not left hanging.
 */
#include "engine/rig/skeleton.h"

#include <algorithm>

#include "engine/base/log.h"

namespace eng {

const std::string& TrackItem::name() const {
    static const std::string none;
    return animation ? animation->name : none;
}

void Skeleton::Describe(Type<Skeleton>& type) {
    type.Base<RigBody>()
        .Field("animation", &Skeleton::animation)
        .Field("loop", &Skeleton::loop)
        .Field("skin", &Skeleton::skin)
        .Field("defaultFade", &Skeleton::defaultFade);
}

void Skeleton::OnWake() {
    RigBody::OnWake();
    if (!skin.empty()) SetSkin(skin);
    // A track set before waking wins over the default animation.
    if (!animation.empty() && tracks_.empty()) PlayOnTrack(0, animation.value, loop);
}

void Skeleton::ReleaseAll() {
    for (auto& t : tracks_) {
        if (t.current) t.current->completion->Complete();
        for (auto& q : t.queue) q->completion->Complete();
    }
    tracks_.clear();
    // Events not yet sent are dropped too, and no end events are raised for the released entries.
    pending_.clear();
}

// The entries point into the old rig's data.
void Skeleton::OnBuilt() { ReleaseAll(); }

void Skeleton::OnDestroyed() { ReleaseAll(); }

const RigData& Skeleton::data() {
    static const RigData empty;
    EnsureBuilt();
    return rig ? *rig : empty;
}

Skeleton::Track& Skeleton::TrackAt(int track) {
    // Growing the list can move the tracks, so a Track reference must not be kept across a call
    // with a higher index. The index must not be negative; Make checks that for its callers.
    if (static_cast<int>(tracks_.size()) <= track) tracks_.resize(track + 1);
    return tracks_[track];
}

std::shared_ptr<TrackItem> Skeleton::current(int track) const {
    return track >= 0 && track < static_cast<int>(tracks_.size()) ? tracks_[track].current : nullptr;
}

std::shared_ptr<TrackItem> Skeleton::Make(int track, const std::string& name, bool looping) {
    // Building comes first because OnBuilt clears the tracks and the lookup below needs the rig's
    // data.
    EnsureBuilt();
    if (track < 0 || track > 64) {
        LogError("skeleton '{}': no track {}", node()->name(), track);
        return nullptr;
    }
    const AnimationData* anim = rig ? rig->Animation(name) : nullptr;
    if (!anim) {
        LogError("skeleton '{}' has no animation '{}'", node()->name(), name);
        return nullptr;
    }
    auto entry = std::make_shared<TrackItem>();
    entry->track = track;
    entry->animation = anim;
    entry->loop = looping;
    entry->fadeTime = defaultFade;
    entry->head_.anim = anim;
    entry->head_.loops = looping ? 0 : 1;
    return entry;
}

std::shared_ptr<TrackItem> Skeleton::PlayOnTrack(int track, const std::string& name, bool looping) {
    auto entry = Make(track, name, looping);
    if (!entry) return nullptr;
    Track& t = TrackAt(track);
    for (auto& q : t.queue) q->completion->Complete();
    t.queue.clear();
    if (auto old = t.current) {
        // Only an entry that has begun can fade out. If A is playing and B then C are set before
        // the next step, B never started, so previous stays A and C fades in from A.
        if (old->started_) t.previous = old;
        End(old);
    }
    t.current = entry;
    return entry;
}

std::shared_ptr<TrackItem> Skeleton::QueueOnTrack(int track, const std::string& name, bool looping, float delay) {
    auto entry = Make(track, name, looping);
    if (!entry) return nullptr;
    Track& t = TrackAt(track);
    if (!t.current) {
        entry->delay = delay;
        // With nothing before it to count from, the entry waits out the delay itself, and a
        // negative delay counts as none.
        entry->wait_ = std::max(delay, 0.0f);
        t.current = entry;
        return entry;
    }
    const TrackItem& before = t.queue.empty() ? *t.current : *t.queue.back();
    // After an entry lasting 2 seconds, a delay of -0.5 becomes 1.5 and a delay of 0 becomes 2.
    // For a looping entry the duration is that of one loop.
    if (delay <= 0) delay += before.duration();
    entry->delay = std::max(delay, 0.0f);
    t.queue.push_back(entry);
    return entry;
}

void Skeleton::StopTrack(int track) {
    if (track < 0 || track >= static_cast<int>(tracks_.size())) return;
    Track& t = tracks_[track];
    for (auto& q : t.queue) q->completion->Complete();
    if (t.current) End(t.current);
    // The track is emptied but stays in the list, so the other tracks keep their indices.
    t = Track{};
}

void Skeleton::StopAllTracks() {
    for (int i = 0; i < static_cast<int>(tracks_.size()); ++i) StopTrack(i);
}

void Skeleton::End(const std::shared_ptr<TrackItem>& entry) {
    // An entry that never began raised no start event, so it gets no end event either.
    if (entry->started_) Raise(Kind::End, *entry);
    entry->completion->Complete();
}

void Skeleton::Raise(Kind kind, const TrackItem& entry, std::string name) {
    // Events are stored rather than sent, so no listener can change the tracks while they are
    // being stepped.
    pending_.push_back({kind, SkeletonEvent{entry.track, entry.name(), std::move(name)}});
}

void Skeleton::Begin(Track& t, const std::shared_ptr<TrackItem>& entry, double dt) {
    entry->started_ = true;
    Raise(Kind::Start, *entry);
    if (t.previous && entry->fadeTime > 0) {
        t.fadeTime = 0;
        t.snapshot = core_.Snapshot(*entry->animation);
    } else {
        t.previous = nullptr;
        t.snapshot.clear();
    }
    core_.Forget();
    StepEntry(t, dt);
}

void Skeleton::StepEntry(Track& t, double dt) {
    // A few entries may begin and end within one step when they are short.
    for (int guard = 0; guard < 8; ++guard) {
        // This copy keeps the entry alive after the hand-over below replaces t.current.
        std::shared_ptr<TrackItem> entry = t.current;
        if (t.previous) {
            // The fade and the outgoing entry run on the step already scaled by the current
            // entry's pace, so a pace of 0 halts them too.
            t.fadeTime += static_cast<float>(dt);
            t.previous->head_.Advance(dt);
        }
        Playhead::Step step = entry->head_.Advance(dt);
        entry->trackTime_ += dt;
        for (const EventKey* e : step.events) Raise(Kind::Custom, *entry, e->name);
        // A long step over a very short loop raises at most 8 complete events.
        for (int i = 0; i < std::min(step.loopsCompleted, 8); ++i) Raise(Kind::Complete, *entry);
        if (step.finished) entry->completion->Complete();
        if (t.queue.empty()) return;
        std::shared_ptr<TrackItem> next = t.queue.front();
        // The small tolerance keeps rounding in the summed time from holding the next entry back
        // for another frame.
        if (entry->trackTime_ + 1e-6 < next->delay) return;
        // Time past the hand-over goes to the next entry: at 1.03 seconds with a delay of 1.0, it
        // begins 0.03 seconds in.
        dt = std::max(0.0, entry->trackTime_ - next->delay);
        t.queue.pop_front();
        End(entry);
        t.previous = entry;
        t.current = next;
        next->started_ = true;
        Raise(Kind::Start, *next);
        if (next->fadeTime > 0) {
            t.fadeTime = 0;
            t.snapshot = core_.Snapshot(*next->animation);
        } else {
            t.previous = nullptr;
            t.snapshot.clear();
        }
        core_.Forget();
    }
}

void Skeleton::Advance(float dt) {
    for (size_t i = 0; i < tracks_.size(); ++i) {
        Track& t = tracks_[i];
        if (!t.current) continue;
        TrackItem& e = *t.current;
        double step = static_cast<double>(dt) * e.pace;
        if (e.started_) {
            StepEntry(t, step);
            continue;
        }
        if (e.wait_ > 0) {
            e.wait_ -= static_cast<float>(step);
            if (e.wait_ > 0) continue;
            // What is left of the step after the wait goes to the entry: a wait of 0.01 and a step
            // of 0.016 start it 0.006 in.
            step = -e.wait_;
            e.wait_ = 0;
        }
        Begin(t, t.current, step);
    }
    // The pose is written before the listeners run, so they see this frame's pose and their
    // changes to the tracks take effect from the next step.
    Apply();
    Dispatch();
}

void Skeleton::Apply() {
    core_.Begin();
    for (auto& t : tracks_) {
        if (!t.current || !t.current->started_) continue;
        float mix = t.current->fadeTime;
        // With 0.1 seconds gone of a 0.4 second fade, alpha is 0.25. It is below 1 only when there
        // is a previous entry, which the next line relies on.
        float alpha = t.previous && mix > 0 ? std::min(1.0f, t.fadeTime / mix) : 1.0f;
        core_.Blend(t.current->head_, alpha < 1 ? &t.previous->head_ : nullptr, alpha, t.snapshot);
        if (alpha >= 1) {
            t.previous = nullptr;
            t.snapshot.clear();
        }
    }
    core_.Write();
}

void Skeleton::Dispatch() {
    Ref<Skeleton> self(this);
    // Listeners may set animations, which raise more events; those go out in this pass too.
    for (size_t i = 0; i < pending_.size() && i < 10000; ++i) {
        // The event is copied because a listener may add to pending_ and move its contents.
        auto [kind, event] = pending_[i];
        switch (kind) {
            case Kind::Start:
                onStart.Invoke(event);
                break;
            case Kind::Complete:
                onComplete.Invoke(event);
                break;
            case Kind::End:
                onEnd.Invoke(event);
                break;
            case Kind::Custom:
                onEvent.Invoke(event);
                break;
        }
        // A listener may have destroyed this skeleton, so no member may be touched after that.
        if (!self) return;
    }
    pending_.clear();
}

}  // namespace eng
