#pragma once
// The keyframe core shared by the armature and the skeleton: it samples animations, mixes
// one into the next and writes the result to the rig's nodes. It writes only the channels an
// animation keys, and a channel only when its value changed since its last write, so a tween
// on an unkeyed (or held) part and a display chosen by code stay as they are.
#include <functional>
#include <optional>
#include <vector>

#include "engine/rig/rig_data.h"
#include "engine/scene/node.h"
#include "engine/scene/ref.h"

namespace eng {

class RigSlot;

// A channel is one animated property: per bone translate, rotate, scale; per slot display and
// colour. Values travel as vec4 in key space (relative to the bone's own pose).
struct ChannelValue {
    int channel = 0;
    vec4 value{0};
};

// Where one animation stands: the time since it began and how often it plays.
struct Playhead {
    const AnimationData* anim = nullptr;
    double time = 0;
    int loops = 1;         // 0: forever
    bool stepped = false;  // has advanced at least once (events at time 0 fire on the first step)

    float duration() const { return anim ? anim->duration : 0; }
    bool finished() const;
    // The time inside the animation: wrapped while looping, held at the end once finished.
    float local() const;
    int completedLoops() const;

    struct Step {
        int loopsCompleted = 0;  // loop ends passed in this step
        bool finished = false;   // the last loop ended in this step
        std::vector<const EventKey*> events;
    };
    Step Advance(double dt);
};

class RigCore {
public:
    void Bind(const RigData* data, std::vector<Ref<Node>> bones, std::vector<Ref<RigSlot>> slots);
    const RigData* data() const { return data_; }

    int channelCount() const;
    // What the animation keys at that time.
    void Sample(const AnimationData& anim, float time, std::vector<ChannelValue>& out) const;
    // The channel's present value, read back from the nodes.
    vec4 Read(int channel) const;
    // The present values of every channel the animation keys (a fade starts from them).
    std::vector<ChannelValue> Snapshot(const AnimationData& anim) const;

    // One frame: Begin, then Blend each layer (later ones win), then Write.
    void Begin();
    // Puts `to` mixed in by alpha over `from` (when fading) or over the snapshot.
    void Blend(const Playhead& to, const Playhead* from, float alpha, const std::vector<ChannelValue>& snapshot);
    void Write();
    // The next Write writes every pending channel, changed or not (a new play starts clean).
    void Forget();

private:
    void Put(int channel, vec4 value);
    void WriteChannel(int channel, vec4 value);
    static vec4 Mix(int kind, vec4 a, vec4 b, float t);
    int Kind(int channel) const;

    const RigData* data_ = nullptr;
    std::vector<Ref<Node>> bones_;
    std::vector<Ref<RigSlot>> slots_;
    std::vector<std::optional<vec4>> pending_;
    std::vector<std::optional<vec4>> written_;
    std::vector<int> touched_;
    mutable std::vector<ChannelValue> scratchTo_, scratchFrom_;
};

}  // namespace eng
