/*
 * Samples keyframes, mixes two animations and writes the result to bones and slots. A pose is made
 * in three steps: Begin clears the last one, Blend samples at the playheads' times and collects
 * values per channel through Put, and Write passes on those that changed. Bone values are relative
 * to the setup pose, and Read and WriteChannel convert in opposite directions. Bind must come
 * first, as it sizes the channel tables. Playhead keeps the time, counts loops and gathers the
 * events a step passes.
 */
#include "engine/rig/rig_core.h"

#include <cmath>

#include "engine/rig/rig_slot.h"

namespace eng {

namespace {

// Accumulated frame times fall a hair short of round values; this keeps loop ends on time.
constexpr double kEpsilon = 1e-6;

// The order is part of the channel numbering: the first three are a bone's channels, the last two
// a slot's.
enum Kind { kTranslate, kRotate, kScale, kDisplay, kColor };

// Every key type is widened to a vec4, so sampling, mixing and storing need one path only. Unused
// parts are 0.
vec4 ToVec(vec2 v) { return {v.x, v.y, 0, 0}; }
vec4 ToVec(float v) { return {v, 0, 0, 0}; }
vec4 ToVec(int v) { return {static_cast<float>(v), 0, 0, 0}; }
vec4 ToVec(const Color& c) { return c.ToVec4(); }

// Needs at least one key, sorted by time. Outside the keys the first or last value holds. Whole
// numbers do not mix: with 1 at time 0 and 2 at time 1, 0.9 still gives 1. Other values follow the
// curve: from 10 to 20, a curve result of 0.25 gives 12.5.
template <class T>
vec4 SampleKeys(const std::vector<RigKey<T>>& keys, float t) {
    if (t <= keys.front().time) return ToVec(keys.front().value);
    if (t >= keys.back().time) return ToVec(keys.back().value);
    size_t i = 0;
    while (i + 1 < keys.size() && keys[i + 1].time <= t) ++i;
    const auto& a = keys[i];
    const auto& b = keys[i + 1];
    if constexpr (std::is_same_v<T, int>) {
        return ToVec(a.value);
    } else {
        float span = b.time - a.time;
        float u = span > 0 ? a.curve.Apply((t - a.time) / span) : 1;
        vec4 va = ToVec(a.value), vb = ToVec(b.value);
        return va + (vb - va) * u;
    }
}

}  // namespace

// Playhead ---------------------------------------------------------------------

int Playhead::completedLoops() const {
    float d = duration();
    // Before the first step nothing counts as played, not even an animation without length.
    if (!stepped) return 0;
    if (d <= 0) return loops > 0 ? loops : 0;
    // With a length of 0.5, a time of 0.9999999 counts as two loops; without the margin it would
    // count as one.
    int n = static_cast<int>(std::floor((time + kEpsilon) / d));
    return loops > 0 ? std::min(n, loops) : n;
}

// A loops of 0 never finishes.
bool Playhead::finished() const { return loops > 0 && stepped && completedLoops() >= loops; }

float Playhead::local() const {
    float d = duration();
    if (d <= 0) return 0;
    // At the end fmod would give 0 and jump back to the first pose; returning the length holds the
    // last one.
    if (finished()) return d;
    double wrapped = std::fmod(time, static_cast<double>(d));
    if (wrapped > d - kEpsilon) wrapped = d;
    return static_cast<float>(wrapped);
}

Playhead::Step Playhead::Advance(double dt) {
    Step step;
    if (!anim) return step;
    bool wasFinished = finished();
    int before = completedLoops();
    // Starting below 0 lets events keyed at time 0 fire on the first step.
    double prev = stepped ? time : -1.0;
    bool first = !stepped;
    stepped = true;
    if (wasFinished) return step;
    double d = duration();
    time += dt;
    // Stops time exactly at the end: two loops of 1 s at 1.9 with a step of 0.3 stand at 2, not
    // 2.2.
    if (loops > 0 && d > 0) time = std::min(time, loops * d);
    if (d <= 0) {
        // An instant: its events fire and it ends on its first step; looping forever it holds.
        if (first)
            for (auto& e : anim->events) step.events.push_back(&e);
        if (loops > 0 && first) {
            step.loopsCompleted = 1;
            step.finished = true;
        }
        return step;
    }
    // The cycles this step touches: from 0.9 to 2.3 with a length of 1 they are 0, 1 and 2.
    int firstCycle = static_cast<int>(std::floor(std::max(prev, 0.0) / d));
    int lastCycle = static_cast<int>(std::floor((time + kEpsilon) / d));
    // At the very end the division gives a cycle that is not played. With two loops of length 1,
    // time 2 gives cycle 2, whose events at time 0 must not fire, so it is cut to 1.
    if (loops > 0) lastCycle = std::min(lastCycle, loops - 1);
    lastCycle = std::min(lastCycle, firstCycle + 1000);  // a huge step never spins
    for (int c = firstCycle; c <= lastCycle; ++c)
        for (auto& e : anim->events) {
            double at = c * d + e.time;
            if (at > prev && at <= time + kEpsilon) step.events.push_back(&e);
        }
    step.loopsCompleted = completedLoops() - before;
    step.finished = finished();
    return step;
}

// RigCore ----------------------------------------------------------------------

void RigCore::Bind(const RigData* data, std::vector<Ref<Node>> bones, std::vector<Ref<RigSlot>> slots) {
    // Kept as a bare pointer: whoever binds must keep the rig alive until the next Bind.
    data_ = data;
    bones_ = std::move(bones);
    slots_ = std::move(slots);
    // Sized after bones_ and slots_ are set, because channelCount reads them. Empty entries in
    // written_ make the next Write pass on every value it has.
    pending_.assign(channelCount(), std::nullopt);
    written_.assign(channelCount(), std::nullopt);
    touched_.clear();
}

// Three channels per bone, then two per slot. With 4 bones and 2 slots there are 16: channel 5 is
// the scale of bone 1, and channel 13 the colour of slot 0.
int RigCore::channelCount() const { return static_cast<int>(bones_.size() * 3 + slots_.size() * 2); }

int RigCore::Kind(int channel) const {
    int boneChannels = static_cast<int>(bones_.size()) * 3;
    if (channel < boneChannels) return channel % 3;
    return kDisplay + (channel - boneChannels) % 2;
}

// Gives values only for channels that have keys, so an animation leaves the rest of the rig as it
// is.
void RigCore::Sample(const AnimationData& anim, float t, std::vector<ChannelValue>& out) const {
    out.clear();
    if (!data_) return;
    int boneChannels = static_cast<int>(data_->bones.size()) * 3;
    for (auto& tl : anim.bones) {
        if (!tl.translate.empty()) out.push_back({tl.bone * 3 + kTranslate, SampleKeys(tl.translate, t)});
        if (!tl.rotate.empty()) out.push_back({tl.bone * 3 + kRotate, SampleKeys(tl.rotate, t)});
        if (!tl.scale.empty()) out.push_back({tl.bone * 3 + kScale, SampleKeys(tl.scale, t)});
    }
    for (auto& tl : anim.slots) {
        if (!tl.display.empty()) out.push_back({boneChannels + tl.slot * 2, SampleKeys(tl.display, t)});
        if (!tl.color.empty()) out.push_back({boneChannels + tl.slot * 2 + 1, SampleKeys(tl.color, t)});
    }
}

vec4 RigCore::Read(int channel) const {
    int boneChannels = static_cast<int>(bones_.size()) * 3;
    if (channel < boneChannels) {
        const BoneData& setup = data_->bones[channel / 3];
        Node* bone = bones_[channel / 3].get();
        // A destroyed bone reads as unchanged from its setup: factor 1 for scale, offset 0 for the
        // others.
        if (!bone) return Kind(channel) == kScale ? vec4(1, 1, 0, 0) : vec4(0);
        switch (Kind(channel)) {
            case kTranslate:
                return ToVec(vec2(bone->localPosition()) - setup.position);
            case kRotate:
                return ToVec(bone->localAngles().z - setup.rotation);
            default: {
                vec2 s = vec2(bone->localScale());
                // Scale is a factor, not an offset: a node at 3 with a setup of 2 reads 1.5. A
                // setup of 0 reads 1, which avoids dividing by it.
                return ToVec(
                    vec2(setup.scale.x != 0 ? s.x / setup.scale.x : 1, setup.scale.y != 0 ? s.y / setup.scale.y : 1));
            }
        }
    }
    RigSlot* slot = slots_[(channel - boneChannels) / 2].get();
    if (!slot) return vec4(0);
    return Kind(channel) == kDisplay ? ToVec(slot->displayIndex()) : ToVec(slot->color());
}

std::vector<ChannelValue> RigCore::Snapshot(const AnimationData& anim) const {
    std::vector<ChannelValue> out;
    // Sampled only to learn which channels the animation uses; the values are then replaced by
    // what the nodes show now.
    Sample(anim, 0, out);
    for (auto& c : out) c.value = Read(c.channel);
    return out;
}

void RigCore::Begin() {
    // Clears just the channels the last pose set, not the whole table.
    for (int c : touched_) pending_[c].reset();
    touched_.clear();
}

void RigCore::Put(int channel, vec4 value) {
    if (channel < 0 || channel >= static_cast<int>(pending_.size())) return;
    // Each channel is listed once per pose, however often it is set; the last value wins, which
    // Blend relies on.
    if (!pending_[channel]) touched_.push_back(channel);
    pending_[channel] = value;
}

vec4 RigCore::Mix(int kind, vec4 a, vec4 b, float t) {
    if (t >= 1) return b;
    switch (kind) {
        case kRotate:
            // The step comes from DeltaAngle rather than from a plain b - a.
            return {a.x + DeltaAngle(a.x, b.x) * t, 0, 0, 0};
        case kDisplay:
            // A display cannot be halfway, so it switches as soon as the fade has moved off 0.
            return t > 0 ? b : a;
        default:
            return a + (b - a) * t;
    }
}

void RigCore::Blend(const Playhead& to, const Playhead* from, float alpha, const std::vector<ChannelValue>& snapshot) {
    if (!to.anim || !data_) return;
    Sample(*to.anim, to.local(), scratchTo_);
    // With the fade over, or nothing to fade from, the new animation is taken as it is. Channels
    // only the old one used are no longer written and keep their last value.
    if (alpha >= 1 || (!from && snapshot.empty())) {
        for (auto& c : scratchTo_) Put(c.channel, c.value);
        return;
    }
    scratchFrom_.clear();
    if (from && from->anim) Sample(*from->anim, from->local(), scratchFrom_);
    // The old animation keeps its own channels while it fades out.
    for (auto& c : scratchFrom_) Put(c.channel, c.value);
    // Runs after the old values are put, so shared channels end up mixed. The start is the old
    // animation's value if it has that channel, else the snapshot's. From 10 to 20 at alpha 0.25
    // gives 12.5.
    for (auto& c : scratchTo_) {
        const vec4* start = nullptr;
        for (auto& f : scratchFrom_)
            if (f.channel == c.channel) start = &f.value;
        if (!start)
            for (auto& s : snapshot)
                if (s.channel == c.channel) start = &s.value;
        Put(c.channel, start ? Mix(Kind(c.channel), *start, c.value, alpha) : c.value);
    }
}

void RigCore::Write() {
    for (int c : touched_) {
        const vec4& v = *pending_[c];
        // A value that stands still is not written again, so a change other code makes to that
        // node lasts until the animated value moves or Forget is called.
        if (written_[c] && *written_[c] == v) continue;
        written_[c] = v;
        WriteChannel(c, v);
    }
}

void RigCore::Forget() {
    for (auto& w : written_) w.reset();
}

void RigCore::WriteChannel(int channel, vec4 v) {
    int boneChannels = static_cast<int>(bones_.size()) * 3;
    if (channel < boneChannels) {
        const BoneData& setup = data_->bones[channel / 3];
        Node* bone = bones_[channel / 3].get();
        if (!bone) return;
        switch (Kind(channel)) {
            case kTranslate: {
                // The animation is flat: z here, and the x and y angles and z scale below, are
                // read back and kept.
                vec3 p = bone->localPosition();
                bone->SetLocalPosition({setup.position.x + v.x, setup.position.y + v.y, p.z});
                break;
            }
            case kRotate: {
                vec3 e = bone->localAngles();
                bone->SetLocalAngles({e.x, e.y, setup.rotation + v.x});
                break;
            }
            default: {
                vec3 s = bone->localScale();
                bone->SetLocalScale({setup.scale.x * v.x, setup.scale.y * v.y, s.z});
                break;
            }
        }
        return;
    }
    RigSlot* slot = slots_[(channel - boneChannels) / 2].get();
    if (!slot) return;
    if (Kind(channel) == kDisplay)
        slot->SetDisplayIndex(static_cast<int>(std::lround(v.x)));
    else
        slot->SetColor({v.x, v.y, v.z, v.w});
}

}  // namespace eng
