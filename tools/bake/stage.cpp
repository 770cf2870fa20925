/*
 * Compiles a YAML stage (a cast, and shots with a camera and people) into rig texts: one for each
 * role, with an animation for each shot the role is in, and one for the backdrop. StageReader
 * fills roles and shots and collects faults as it goes; ComposeStage composes only when no fault
 * was added, so the later code relies on what the reader checked. ComposeShot lays a person's
 * actions over the idle, puts the face on top and turns place and camera into keys of the root
 * bone. StageText moves the backdrop by the same CameraAt, which keeps people and pictures
 * together.
 */
#include "stage.h"

#include <fmt/format.h>
#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <set>

namespace bake {

namespace {

using eng::AnimationData;
using eng::Color;
using eng::RigCurve;
using eng::RigData;
using eng::RigKey;
using eng::vec2;

// Places in the source are in design pixels, while keys in memory are in rig units. Place and
// StageText divide by this and AnimationText multiplies translations by it again: 250 pixels are
// held as 2.5 and written as 250.
constexpr float kPixelsPerUnit = 100;
constexpr float kDefaultLength = 6;
constexpr float kSampleStep = 0.25f;  // seconds between the keys of a move that is not one curve
constexpr const char* kStageRole = "stage";
constexpr eng::vec2 kViewHalf{384, 683};  // half the tallest view, in design pixels

// Collects faults with the line they belong to.
class Faults {
public:
    Faults(const std::string& source, std::vector<std::string>& errors) : source_(source), errors_(errors) {}
    void At(const YAML::Node& at, const std::string& what) {
        int line = at.IsDefined() && at.Mark().line >= 0 ? at.Mark().line + 1 : 1;
        errors_.push_back(fmt::format("{}:{}: {}", source_, line, what));
    }
    bool Known(const YAML::Node& y, const char* what, std::initializer_list<const char*> keys) {
        if (!y.IsMap()) {
            At(y, fmt::format("{} must be a map", what));
            return false;
        }
        // Goes on after an unknown key, so one run reports all of them. The callers then skip the
        // whole map.
        bool ok = true;
        for (auto it = y.begin(); it != y.end(); ++it) {
            std::string key = it->first.Scalar();
            if (std::none_of(keys.begin(), keys.end(), [&](const char* k) { return key == k; })) {
                std::string list;
                for (const char* k : keys) list += std::string(list.empty() ? "" : ", ") + k;
                At(it->first, fmt::format("unknown field '{}' in {} (known: {})", key, what, list));
                ok = false;
            }
        }
        return ok;
    }
    bool Number(const YAML::Node& y, float& out, const char* what) {
        // YAML can write infinity and not-a-number as floats; they are refused here, before they
        // spread through times and positions.
        if (y.IsScalar() && YAML::convert<float>::decode(y, out) && std::isfinite(out)) return true;
        At(y, fmt::format("{} must be a number", what));
        return false;
    }
    template <size_t N>
    bool Numbers(const YAML::Node& y, float (&out)[N], const char* what) {
        if (!y.IsSequence() || y.size() != N) {
            At(y, fmt::format("{} must be a list of {} numbers", what, N));
            return false;
        }
        // Stops at the first bad element with the earlier ones already stored, so callers use the
        // array only when the result is true.
        for (size_t i = 0; i < N; ++i)
            if (!Number(y[i], out[i], what)) return false;
        return true;
    }
    bool Name(const YAML::Node& y, std::string& out, const char* what) {
        if (y.IsScalar() && !y.Scalar().empty()) {
            out = y.Scalar();
            return true;
        }
        At(y, fmt::format("{} must be a name", what));
        return false;
    }

private:
    const std::string& source_;
    std::vector<std::string>& errors_;
};

// Without an end, ComposeShot works one out: the shot's end for an action that loops for ever,
// else the start plus its loops.
struct Action {
    const AnimationData* anim = nullptr;
    float start = 0;
    std::optional<float> end;
};

// A face worn from a moment of the shot until the next one.
struct FaceAt {
    float start = 0;
    const AnimationData* anim = nullptr;
};

// A person as a shot writes them; what it leaves out comes from the shot it is like.
struct Person {
    bool out = false;
    // An empty value means that neither this shot nor the one it is like wrote it. Place then uses
    // no walk, the whole shot as walking time, scale 1 and facing right. Only at has no fallback,
    // which is why the reader insists on it.
    std::optional<vec2> at, to, move;
    std::optional<float> scale;
    std::optional<bool> left;
    std::optional<std::vector<Action>> actions;
    std::vector<FaceAt> faces;  // by start; the first starts at 0
};

// The vectors hold the centre x, y and the zoom in z. The default is a still camera at the middle
// with zoom 1.
struct Camera {
    eng::vec3 from{0, 0, 1}, to{0, 0, 1};
    RigCurve ease{eng::RigCurveKind::Ease, eng::tween::Ease::InOutSine};
};

struct Shot {
    std::string name;
    std::vector<std::string> backdrop;
    std::vector<std::optional<vec2>> sizes;  // of the backdrop's pictures, when known
    Camera camera;
    float length = kDefaultLength;
    std::map<std::string, Person> people;
};

// The rig is shared and not copied, so the animation pointers in actions and faces stay good when
// a Role moves within the vector. A role that reaches the list has a rig and a root of 0 or more.
struct Role {
    std::string name, rigName;
    std::shared_ptr<RigData> rig;
    int root = -1;
    std::vector<const AnimationData*> shots;
    std::vector<AnimationData> composed;
};

// Channels -------------------------------------------------------------------

enum Kind { kTranslate, kRotate, kScale, kDisplay, kColor };

struct Channel {
    Kind kind;
    int index;  // bone or slot
};

const eng::BoneTimeline* BoneLine(const AnimationData& a, int bone) {
    for (auto& t : a.bones)
        if (t.bone == bone) return &t;
    return nullptr;
}
const eng::SlotTimeline* SlotLine(const AnimationData& a, int slot) {
    for (auto& t : a.slots)
        if (t.slot == slot) return &t;
    return nullptr;
}

// The value type picks the timeline: float is rotate, int is display, Color is color, and vec2 is
// translate or scale by c.kind. Type and kind must therefore agree. A timeline that is absent and
// one that is empty both give null, so callers have one case for "does not key this".
template <class T>
const std::vector<RigKey<T>>* Keys(const AnimationData& a, Channel c) {
    const std::vector<RigKey<T>>* keys = nullptr;
    if constexpr (std::is_same_v<T, vec2>) {
        if (auto* t = BoneLine(a, c.index)) keys = c.kind == kTranslate ? &t->translate : &t->scale;
    } else if constexpr (std::is_same_v<T, float>) {
        if (auto* t = BoneLine(a, c.index)) keys = &t->rotate;
    } else if constexpr (std::is_same_v<T, int>) {
        if (auto* t = SlotLine(a, c.index)) keys = &t->display;
    } else {
        if (auto* t = SlotLine(a, c.index)) keys = &t->color;
    }
    return keys && !keys->empty() ? keys : nullptr;
}

// Finds the timeline or adds it. The reference points into a vector of a, and adding a timeline
// for another bone or slot may move it.
template <class T>
std::vector<RigKey<T>>& Out(AnimationData& a, Channel c) {
    auto bone = [&]() -> eng::BoneTimeline& {
        for (auto& t : a.bones)
            if (t.bone == c.index) return t;
        a.bones.push_back({});
        a.bones.back().bone = c.index;
        return a.bones.back();
    };
    auto slot = [&]() -> eng::SlotTimeline& {
        for (auto& t : a.slots)
            if (t.slot == c.index) return t;
        a.slots.push_back({});
        a.slots.back().slot = c.index;
        return a.slots.back();
    };
    if constexpr (std::is_same_v<T, vec2>) {
        return c.kind == kTranslate ? bone().translate : bone().scale;
    } else if constexpr (std::is_same_v<T, float>) {
        return bone().rotate;
    } else if constexpr (std::is_same_v<T, int>) {
        return slot().display;
    } else {
        return slot().color;
    }
}

// A display number has no in-between, so the earlier picture stays until the next key.
template <class T>
T Lerp(const T& a, const T& b, float u) {
    if constexpr (std::is_same_v<T, int>) {
        return a;
    } else if constexpr (std::is_same_v<T, Color>) {
        return Color{a.r + (b.r - a.r) * u, a.g + (b.g - a.g) * u, a.b + (b.b - a.b) * u, a.a + (b.a - a.a) * u};
    } else {
        return a + (b - a) * u;
    }
}

// The value at time t of one pass through the keys, and the curve that leads on from there.
template <class T>
RigKey<T> Sample(const std::vector<RigKey<T>>& keys, float t) {
    // Outside the keys the nearest value holds; nothing is extrapolated.
    if (t <= keys.front().time) return {t, keys.front().value, keys.front().curve};
    if (t >= keys.back().time) return {t, keys.back().value, {}};
    size_t i = 0;
    while (i + 1 < keys.size() && keys[i + 1].time <= t) ++i;
    const auto& a = keys[i];
    const auto& b = keys[i + 1];
    float span = b.time - a.time;
    // With keys at 1 and 3 and a linear curve, t = 1.5 gives 0.25, a quarter of the way from a to
    // b. The key returned carries a's curve, so a cut inside an eased stretch starts that curve
    // afresh.
    float u = span > 0 ? a.curve.Apply((t - a.time) / span) : 1;
    return {t, Lerp(a.value, b.value, u), a.curve};
}

// One action (or the idle under them) over its part of the shot.
struct Layer {
    const AnimationData* anim;
    float start, end;

    // Turns shot time into the action's own time. With start 1, duration 2 and 3 loops, t = 4.5
    // gives 1.5, and from t = 7 on it stays at 2, the end pose. With loop 0 it wraps for ever, and
    // a duration of 0 or less is a still pose at 0.
    float Local(float t) const {
        float d = anim->duration, u = t - start;
        if (d <= 0) return 0;
        if (anim->loop > 0 && u >= anim->loop * d) return d;
        float w = std::fmod(u, d);
        return w;
    }
    int Passes(float length) const {
        float d = anim->duration;
        if (d <= 0) return 1;
        // Counts one pass more than needed, and callers drop keys and events by their time: start
        // 0, end 5 and duration 2 give 3 + 1 = 4. A finite action is held to its loops, so it does
        // not start again.
        int n = static_cast<int>(std::ceil((std::min(end, length) - start) / d)) + 1;
        return anim->loop > 0 ? std::min(n, anim->loop) : n;
    }
};

// How one face changes one channel. An empty face means that the face does not key the channel,
// and the action's value passes through unchanged.
template <class T>
struct Modifier {
    std::optional<T> face;  // the face's value for this channel
    T rest;

    T Apply(const T& v) const {
        if (!face) return v;
        if constexpr (std::is_same_v<T, int>) {
            return v == rest ? *face : v;  // the face's shape where the action rests
        } else if constexpr (std::is_same_v<T, Color>) {
            // A colour is replaced outright, whatever the action shows, while scales multiply and
            // rotations add: an action at 10 under a face of 5 gives 15.
            return *face;
        } else if constexpr (std::is_same_v<T, vec2>) {
            return v * *face;  // scale; translate is handled by the caller as an offset
        } else {
            return v + *face;
        }
    }
};

template <class T>
void Push(std::vector<RigKey<T>>& keys, RigKey<T> key) {
    // Expects keys in time order. One that comes less than 0.1 ms after the last replaces it, so
    // no two keys share a moment and the later push wins, which lets a new piece override the end
    // of the one before.
    if (!keys.empty() && key.time - keys.back().time < 1e-4f) keys.pop_back();
    keys.push_back(key);
}

template <class T>
bool Same(const T& a, const T& b) {
    if constexpr (std::is_same_v<T, Color>)
        return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    else
        return a == b;
}

// A channel that never changes needs one key.
template <class T>
void Settle(std::vector<RigKey<T>>& keys) {
    // An empty list passes too and stays empty. The comparison is exact, so a channel that moves
    // away and comes back to its first value keeps all its keys.
    if (std::all_of(keys.begin(), keys.end(), [&](const RigKey<T>& k) { return Same(k.value, keys[0].value); }))
        keys.resize(std::min<size_t>(keys.size(), 1));
}

// Composes one channel: at each moment the first action that moves it, else the idle, else
// its rest; the face worn at that moment shifts or replaces the values it keys, and a change of
// face is a cut, not a blend.
template <class T>
void ComposeChannel(Channel c, const std::vector<Layer>& layers, const std::vector<FaceAt>& faces, T rest, float length,
                    AnimationData& out) {
    // One entry for each face in the same order, so the index from faceAt fits both lists. Only
    // the face's first key is read: a face counts as a pose, not as a movement.
    std::vector<Modifier<T>> mods;
    for (auto& f : faces) {
        mods.push_back({std::nullopt, rest});
        if (auto* keys = Keys<T>(*f.anim, c)) mods.back().face = keys->front().value;
    }
    auto faceAt = [&](float t) {
        // Finds the last face that has started by t. This needs rising start times, which
        // ReadFaces enforces.
        size_t k = 0;
        while (k + 1 < faces.size() && faces[k + 1].start <= t) ++k;
        return k;
    };
    const Modifier<T>* mod = nullptr;
    auto apply = [&](T v) {
        if (!mod) return v;
        // Caught before Modifier::Apply, which multiplies vec2 values; a translation has to be
        // added instead.
        if constexpr (std::is_same_v<T, vec2>)
            if (c.kind == kTranslate) return mod->face ? v + *mod->face : v;
        return mod->Apply(v);
    };
    // Between two neighbouring cuts neither the set of running layers nor the face changes, so the
    // middle of a piece can decide for all of it. A shot of 6 s with an action from 1 to 3 and a
    // new face at 2 gives the edges 0, 1, 2, 3 and 6.
    std::set<float> cuts{0, length};
    for (auto& l : layers)
        for (float t : {l.start, l.end})
            if (t > 0 && t < length) cuts.insert(t);
    std::set<float> faceCuts;
    for (auto& f : faces)
        if (f.start > 0 && f.start < length) faceCuts.insert(f.start);
    cuts.insert(faceCuts.begin(), faceCuts.end());
    std::vector<float> edges(cuts.begin(), cuts.end());
    std::vector<RigKey<T>> keys;
    for (size_t i = 0; i + 1 < edges.size(); ++i) {
        float a = edges[i], b = edges[i + 1], mid = (a + b) / 2;
        mod = mods.empty() ? nullptr : &mods[faceAt(mid)];
        // The old face holds up to the moment the new one comes.
        auto holdToNextFace = [&](const std::vector<RigKey<T>>* source, const Layer* from) {
            if (!faceCuts.count(b)) return;
            // Puts the old value 1 ms before the change, leaving a blend of just 1 ms. That is
            // also the finest step Num writes, so the two keys keep different times in the text.
            float t = b - 1e-3f;
            Push(keys, {t, apply(source ? Sample(*source, from->Local(t)).value : rest), {}});
        };
        const Layer* from = nullptr;
        const std::vector<RigKey<T>>* source = nullptr;
        // The first match wins, so an action written earlier covers a later one. A layer that does
        // not key this channel is passed over, and a wave of the arm leaves the legs to the idle.
        for (auto& l : layers)
            if (l.start <= mid && mid < l.end && (source = Keys<T>(*l.anim, c))) {
                from = &l;
                break;
            }
        if (!from) {
            Push(keys, {a, apply(rest), {}});
            holdToNextFace(nullptr, nullptr);
            continue;
        }
        // The piece may begin in the middle of an action, so its first key is sampled there and
        // not taken from the action's list.
        auto first = Sample(*source, from->Local(a));
        Push(keys, {a, apply(first.value), first.curve});
        float d = from->anim->duration;
        if (d > 0) {
            // Skips the passes that are over before the piece begins: start 1, duration 1.5 and a
            // = 5 give pass 2, which runs from 4 to 5.5.
            int pass0 = std::max(0, static_cast<int>(std::floor((a - from->start) / d)));
            for (int pass = pass0; pass < from->Passes(length); ++pass)
                for (auto& k : *source) {
                    float t = from->start + pass * d + k.time;
                    // The key at a is already in place, and the last moment before b is kept free
                    // for the key that holds the old face.
                    if (t > a + 1e-4f && t < b - 1e-3f - 1e-4f) Push(keys, {t, apply(k.value), k.curve});
                }
        }
        holdToNextFace(source, from);
        // Only the last piece needs a key at its end; at an inner edge the next piece pushes its
        // own first key.
        if (i + 2 == edges.size()) {
            // A shot ends on a looping action's resting shape (a talking mouth closes), as the
            // person holds it until the next line.
            T last = Sample(*source, from->Local(b)).value;
            if constexpr (std::is_same_v<T, int>)
                if (from->anim->loop == 0) last = source->back().value;
            Push(keys, {b, apply(last), {}});
        }
    }
    Settle(keys);
    // A very early change of face can push a key that takes the place of the one at 0. There is at
    // least one key here, because the length is above 0 and so gives at least one piece.
    keys.front().time = 0;
    Out<T>(out, c) = std::move(keys);
}

bool KeysChannel(const RigData& rig, Channel c) {
    // Looks at all animations of the rig and not just those this shot plays. Every shot of a role
    // therefore keys the same channels, with the rest value where nothing moves them.
    for (auto& a : rig.animations) {
        bool keyed = false;
        switch (c.kind) {
            case kTranslate:
            case kScale:
                keyed = Keys<vec2>(a, c) != nullptr;
                break;
            case kRotate:
                keyed = Keys<float>(a, c) != nullptr;
                break;
            case kDisplay:
                keyed = Keys<int>(a, c) != nullptr;
                break;
            case kColor:
                keyed = Keys<Color>(a, c) != nullptr;
                break;
        }
        if (keyed) return true;
    }
    return false;
}

// The times at which a move is keyed: its start alone when nothing moves; else every quarter
// second and where a walk starts and stops, so that the camera's curve and the walk both hold.
std::vector<float> MoveTimes(const Shot& shot, bool moving, vec2 walk) {
    std::vector<float> times{0};
    if (!moving) return times;
    // For a shot of 1 s and a walk from 0.3 to 0.8 the times are 0, 0.25, 0.3, 0.5, 0.75, 0.8 and
    // 1. They are sorted before unique, which compares only neighbours and drops those closer than
    // 1 ms.
    for (float t = kSampleStep; t < shot.length - 1e-4f; t += kSampleStep) times.push_back(t);
    for (float t : {walk.x, walk.y})
        if (t > 0 && t < shot.length) times.push_back(t);
    times.push_back(shot.length);
    std::sort(times.begin(), times.end());
    times.erase(std::unique(times.begin(), times.end(), [](float a, float b) { return std::abs(a - b) < 1e-3f; }),
                times.end());
    return times;
}

// The camera at time t: centre x, y and zoom.
eng::vec3 CameraAt(const Shot& shot, float t) {
    // Divides by the length, which must be above 0. With a linear ease, 1.5 s into a shot of 6 s
    // gives u = 0.25, so a zoom from 1 to 2 stands at 1.25.
    float u = shot.camera.ease.Apply(std::clamp(t / shot.length, 0.0f, 1.0f));
    return Lerp(shot.camera.from, shot.camera.to, u);
}

// Where a person stands and how big they look, through the camera, over the shot.
void Place(const Person& p, const Shot& shot, int root, AnimationData& out) {
    // Reads at without a test: the reader reports a person on stage who has no place, and then
    // nothing is composed.
    vec2 at = *p.at, to = p.to.value_or(at);
    vec2 walk = p.move.value_or(vec2(0, shot.length));
    float scale = p.scale.value_or(1), facing = p.left.value_or(false) ? -1.0f : 1.0f;
    // Both references stay valid together because they belong to the same bone: the first call
    // adds its timeline and the second finds it, so the vector does not grow in between.
    auto& translate = Out<vec2>(out, {kTranslate, root});
    auto& scales = Out<vec2>(out, {kScale, root});
    for (float t : MoveTimes(shot, at != to || shot.camera.from != shot.camera.to, walk)) {
        // A walk from 1 to 3 is half done at 2; before and after it the person stands still. A
        // span that is empty or reversed puts them at the goal from the start.
        float walked = walk.y > walk.x ? std::clamp((t - walk.x) / (walk.y - walk.x), 0.0f, 1.0f) : 1;
        vec2 here = at + (to - at) * walked;
        eng::vec3 cam = CameraAt(shot, t);
        // A person at x 200 seen by a camera at x 50 with zoom 2 lands at 150 * 2 / 100 = 3 units
        // right of the middle.
        translate.push_back({t, (here - vec2(cam)) * cam.z / kPixelsPerUnit, {}});
        // Facing left turns only the x scale negative, which mirrors the figure without changing
        // its size.
        scales.push_back({t, vec2(facing * scale * cam.z, scale * cam.z), {}});
    }
    Settle(translate);
    Settle(scales);
}

AnimationData ComposeShot(const Role& role, const Shot& shot, const Person& p) {
    const RigData& rig = *role.rig;
    AnimationData out;
    out.name = shot.name;
    out.duration = shot.length;
    std::vector<Layer> layers;
    for (auto& a : p.actions.value_or(std::vector<Action>{})) {
        float d = a.anim->duration;
        // An action of 1.5 s with 2 loops that starts at 1 ends at 4, after which the idle shows
        // again. One that loops for ever lasts until the shot ends.
        float end = a.end ? *a.end : (a.anim->loop == 0 || d <= 0 ? shot.length : a.start + a.anim->loop * d);
        layers.push_back({a.anim, a.start, std::min(end, shot.length)});
        // Repeats the events for each pass and drops those at or after the end. Overlapping
        // actions all keep their events, even where another action covers their movement, while
        // the idle adds none.
        for (int pass = 0; pass < layers.back().Passes(shot.length); ++pass)
            for (auto& e : a.anim->events) {
                float t = a.start + pass * d + e.time;
                if (t < layers.back().end && t < shot.length) out.events.push_back({t, e.name});
            }
    }
    // Added last, because ComposeChannel takes the first layer that fits and the idle may only
    // show where no action does.
    if (auto* idle = rig.Animation("idle")) layers.push_back({idle, 0, shot.length});
    std::stable_sort(out.events.begin(), out.events.end(),
                     [](const eng::EventKey& a, const eng::EventKey& b) { return a.time < b.time; });
    for (int b = 0; b < static_cast<int>(rig.bones.size()); ++b) {
        // The root belongs to Place, so whatever an action or the idle keys on it is left out.
        if (b == role.root) continue;
        for (Kind k : {kTranslate, kRotate, kScale}) {
            Channel c{k, b};
            if (!KeysChannel(rig, c)) continue;
            if (k == kRotate)
                ComposeChannel<float>(c, layers, p.faces, 0.0f, shot.length, out);
            else
                ComposeChannel<vec2>(c, layers, p.faces, k == kScale ? vec2(1) : vec2(0), shot.length, out);
        }
    }
    // A slot rests at the display and colour its rig gives it, where a bone rests at 0, or at 1
    // for scale.
    for (int s = 0; s < static_cast<int>(rig.slots.size()); ++s) {
        if (KeysChannel(rig, {kDisplay, s}))
            ComposeChannel<int>({kDisplay, s}, layers, p.faces, rig.slots[s].display, shot.length, out);
        if (KeysChannel(rig, {kColor, s}))
            ComposeChannel<Color>({kColor, s}, layers, p.faces, rig.slots[s].color, shot.length, out);
    }
    Place(p, shot, role.root, out);
    return out;
}

// Writing rigs -----------------------------------------------------------------

std::string Num(float v) {
    // Rounds to three decimals: 1.23456 becomes 1.235, and -0.0004 becomes 0.
    float r = std::round(v * 1000) / 1000;
    if (r == 0) r = 0;  // no "-0"
    return fmt::format("{}", r);
}

std::string Quoted(const std::string& s) {
    std::string out = "\"";
    // Escapes only the quote and the backslash; other characters, line breaks included, go through
    // as they are.
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// The text starts with a comma because it is appended inside a key's brackets. A linear curve is
// written as nothing, and so is an ease that has no name in the table.
std::string CurveName(const RigCurve& c) {
    if (c.kind == eng::RigCurveKind::Linear) return "";
    if (c.kind == eng::RigCurveKind::Stepped) return ", stepped";
    for (auto& [name, value] : eng::EnumNames<eng::tween::Ease>::values)
        if (value == static_cast<int>(c.ease)) return fmt::format(", {}", name);
    return "";
}

// Only this overload uses the unit; the others take one so that WriteKeys can call them all alike.
std::string Value(vec2 v, float unit) { return Num(v.x * unit) + ", " + Num(v.y * unit); }
std::string Value(float v, float) { return Num(v); }
std::string Value(int v, float) { return std::to_string(v); }
std::string Value(const Color& c, float) {
    // Clamped first, so that each part fits two hex digits: 0.5 gives 127.5, rounded to 128 and
    // written as 80.
    auto byte = [](float f) { return static_cast<int>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255)); };
    return fmt::format("\"#{:02x}{:02x}{:02x}{:02x}\"", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

template <class T>
void WriteKeys(std::string& s, const char* what, const std::vector<RigKey<T>>& keys, float unit = 1) {
    if (keys.empty()) return;
    s += fmt::format("        {}: [", what);
    // The last key gets no curve, since there is no key after it to lead to.
    for (size_t i = 0; i < keys.size(); ++i)
        s += fmt::format("{}[{}, {}{}]", i ? ", " : "", Num(keys[i].time), Value(keys[i].value, unit),
                         i + 1 < keys.size() ? CurveName(keys[i].curve) : "");
    s += "]\n";
}

std::string AnimationText(const AnimationData& a, const RigData& rig) {
    std::string s = fmt::format("  - name: {}\n    duration: {}\n", Quoted(a.name), Num(a.duration));
    if (!a.bones.empty()) s += "    bones:\n";
    for (auto& t : a.bones) {
        s += fmt::format("      {}:\n", Quoted(rig.bones[t.bone].name));
        WriteKeys(s, "translate", t.translate, kPixelsPerUnit);
        WriteKeys(s, "rotate", t.rotate);
        WriteKeys(s, "scale", t.scale);
    }
    if (!a.slots.empty()) s += "    slots:\n";
    for (auto& t : a.slots) {
        s += fmt::format("      {}:\n", Quoted(rig.slots[t.slot].name));
        WriteKeys(s, "display", t.display);
        WriteKeys(s, "color", t.color);
    }
    if (!a.events.empty()) {
        s += "    events: [";
        for (size_t i = 0; i < a.events.size(); ++i)
            s += fmt::format("{}[{}, {}]", i ? ", " : "", Num(a.events[i].time), Quoted(a.events[i].name));
        s += "]\n";
    }
    return s;
}

// The backdrop's rig: one layer a depth, each a bone the camera moves, the further ones less.
std::string StageText(const std::vector<Shot>& shots, const std::string& from) {
    // The shot with the most pictures sets the number of layers. Layer i is slot i and bone i + 1,
    // because bone 0 is the root; the loops below count on that.
    size_t depth = 0;
    for (auto& s : shots) depth = std::max(depth, s.backdrop.size());
    RigData rig;
    rig.bones.push_back({"root"});
    std::vector<std::vector<std::string>> pictures(depth);
    for (size_t i = 0; i < depth; ++i) {
        rig.bones.push_back({fmt::format("layer{}", i), 0});
        rig.slots.push_back({fmt::format("backdrop{}", i), static_cast<int>(i) + 1});
        // Each picture is listed once for its layer. Its position in that list is the display
        // number the shots key below, so the order written to displays has to stay the same.
        for (auto& s : shots)
            if (i < s.backdrop.size() &&
                std::find(pictures[i].begin(), pictures[i].end(), s.backdrop[i]) == pictures[i].end())
                pictures[i].push_back(s.backdrop[i]);
    }
    std::string text =
        fmt::format("# Baked from {}: the backdrops of its shots and the camera's moves.\nbones:\n", from);
    for (auto& b : rig.bones)
        text += b.parent < 0 ? fmt::format("  - {{name: {}}}\n", b.name)
                             : fmt::format("  - {{name: {}, parent: root}}\n", b.name);
    text += "slots:\n";
    for (size_t i = 0; i < depth; ++i) {
        std::string list;
        for (auto& p : pictures[i]) list += (list.empty() ? "" : ", ") + Quoted(p);
        text += fmt::format("  - {{name: {}, bone: {}, displays: [{}], display: -1}}\n", rig.slots[i].name,
                            rig.bones[i + 1].name, list);
    }
    // The story plays a line's end animation on the backdrop too; this one leaves it as it is.
    text += "animations:\n  - name: idle\n";
    for (auto& s : shots) {
        AnimationData a;
        a.name = s.name;
        a.duration = s.length;
        // With three layers f is 0.6, 0.8 and 1.0 from back to front, and a single layer gets 1.
        // CheckFraming uses the same 0.6 for the back layer, so the two must change together.
        for (size_t i = 0; i < depth; ++i) {
            // Layers back to front move from 60 % to all of the camera's move.
            float f = depth > 1 ? 0.6f + 0.4f * static_cast<float>(i) / static_cast<float>(depth - 1) : 1.0f;
            Channel slot{kDisplay, static_cast<int>(i)}, bone{kTranslate, static_cast<int>(i) + 1};
            int shown = -1;
            if (i < s.backdrop.size())
                shown = static_cast<int>(std::find(pictures[i].begin(), pictures[i].end(), s.backdrop[i]) -
                                         pictures[i].begin());
            // Keyed in every shot, with -1, the slot's own rest, for a layer this shot does not
            // fill.
            Out<int>(a, slot).push_back({0, shown, {}});
            auto& translate = Out<vec2>(a, bone);
            auto& scale = Out<vec2>(a, {kScale, bone.index});
            for (float t : MoveTimes(s, s.camera.from != s.camera.to, vec2(0))) {
                auto cam = CameraAt(s, t);
                // A camera zoom of 1.5 at f = 0.6 gives 1.3, and a pan of 100 pixels then moves
                // the layer by -100 * 0.6 * 1.3 / 100 = -0.78 units. At f = 1 this equals what
                // Place gives a person standing at 0, 0.
                float zoom = 1 + (cam.z - 1) * f;
                translate.push_back({t, -vec2(cam) * f * zoom / kPixelsPerUnit, {}});
                scale.push_back({t, vec2(zoom), {}});
            }
            Settle(translate);
            Settle(scale);
        }
        text += AnimationText(a, rig);
    }
    return text;
}

// Reading ----------------------------------------------------------------------

class StageReader {
public:
    StageReader(const std::string& source, const StageInput& input, std::vector<std::string>& errors)
        : source_(source), input_(input), f_(source, errors) {}

    // The order counts: shots take their default length from the stage and look their people up in
    // the cast. True does not mean that the stage is free of faults; the caller judges by the
    // error list.
    bool Read(const YAML::Node& root) {
        if (!f_.Known(root, "the stage", {"cast", "length", "shots"})) return false;
        if (root["length"] && f_.Number(root["length"], length_, "length") && length_ <= 0)
            f_.At(root["length"], "length must be above 0");
        ReadCast(root["cast"], root);
        const auto& shots = root["shots"];
        if (!shots || !shots.IsSequence() || shots.size() == 0) {
            f_.At(shots ? shots : root, "a stage needs shots: a list of shots");
            return false;
        }
        for (const auto& s : shots) ReadShot(s);
        return true;
    }

    std::vector<Role> roles;
    std::vector<Shot> shots;

private:
    void ReadCast(const YAML::Node& cast, const YAML::Node& root) {
        if (!cast || !cast.IsMap() || cast.size() == 0) {
            f_.At(cast ? cast : root, "a stage needs a cast: a map of roles to their rigs");
            return;
        }
        for (auto it = cast.begin(); it != cast.end(); ++it) {
            Role role;
            role.name = it->first.Scalar();
            // ComposeStage gives the backdrop's text this name, so a role that had it would make a
            // second output of the same name.
            if (role.name == kStageRole) {
                f_.At(it->first, fmt::format("'{}' is the backdrop's rig; give the role another name", kStageRole));
                continue;
            }
            if (!f_.Name(it->second, role.rigName, "a rig")) continue;
            std::string error;
            role.rig = input_.loadRig ? input_.loadRig(role.rigName, error) : nullptr;
            if (!role.rig) {
                f_.At(it->second, fmt::format("the rig '{}' of {} cannot be used: {}", role.rigName, role.name,
                                              error.empty() ? "no such rig" : error));
                continue;
            }
            // Place keys this bone to put the person on the stage, so a rig without it cannot take
            // part.
            role.root = role.rig->FindBone("root");
            if (role.root < 0) {
                f_.At(it->second, fmt::format("the rig '{}' has no bone 'root' for the stage to move", role.rigName));
                continue;
            }
            // A role with a fault does not get this far, so shots that use it report it as not in
            // the cast as well.
            roles.push_back(std::move(role));
        }
    }

    Role* FindRole(const std::string& name) {
        for (auto& r : roles)
            if (r.name == name) return &r;
        return nullptr;
    }

    void ReadShot(const YAML::Node& y) {
        if (!f_.Known(y, "a shot", {"name", "like", "backdrop", "camera", "length", "people"})) return;
        Shot shot;
        if (!y["name"] || !f_.Name(y["name"], shot.name, "a shot name")) {
            if (!y["name"]) f_.At(y, "a shot needs a name (the line's animation)");
            return;
        }
        for (auto& s : shots)
            if (s.name == shot.name) return f_.At(y["name"], fmt::format("shot '{}' is listed twice", shot.name));
        // The length is the shot's own, else that of the shot it is like, else the stage's: the
        // copy below overwrites this value, and the shot's own length is read after that.
        shot.length = length_;
        if (const auto& like = y["like"]) {
            std::string name;
            if (!f_.Name(like, name, "a shot name")) return;
            // Searches only the shots already read, so shots cannot be like each other in a
            // circle. A shot refused for a fault was not added and cannot be found either.
            auto found = std::find_if(shots.begin(), shots.end(), [&](const Shot& s) { return s.name == name; });
            if (found == shots.end()) return f_.At(like, fmt::format("no shot '{}' before this one to be like", name));
            std::string own = shot.name;
            // Takes over everything: backdrop, camera, length and people with their actions. The
            // camera keeps its whole move and plays it again unless this shot writes its own.
            shot = *found;
            shot.name = own;
            // The next shot starts where the one it is like ended: whoever walked stands there,
            // wearing the face they ended with.
            for (auto& [name, p] : shot.people) {
                if (p.to) {
                    p.at = p.to;
                    p.to.reset();
                    p.move.reset();
                }
                if (p.faces.size() > 1) p.faces = {{0, p.faces.back().anim}};
            }
        }
        if (const auto& b = y["backdrop"]) {
            shot.backdrop.clear();
            if (b.IsScalar()) shot.backdrop.push_back(b.Scalar());
            for (size_t i = 0; b.IsSequence() && i < b.size(); ++i)
                if (std::string p; f_.Name(b[i], p, "a backdrop picture")) shot.backdrop.push_back(p);
            if (!b.IsScalar() && !b.IsSequence()) f_.At(b, "backdrop must be a picture or a list of pictures");
            // Rebuilt together with the backdrop so that both lists share their indexes;
            // CheckFraming pairs sizes[0] with backdrop[0].
            shot.sizes.clear();
            for (size_t i = 0; i < shot.backdrop.size(); ++i) {
                auto size = input_.pictureSize ? input_.pictureSize(shot.backdrop[i]) : std::nullopt;
                if (input_.pictureSize && !size)
                    f_.At(b.IsSequence() ? b[i] : b, fmt::format("no picture '{}'", shot.backdrop[i]));
                shot.sizes.push_back(size);
            }
        }
        if (shot.backdrop.empty()) f_.At(y, fmt::format("shot '{}' has no backdrop", shot.name));
        if (const auto& c = y["camera"]) ReadCamera(c, shot.camera);
        if (const auto& l = y["length"]; l && f_.Number(l, shot.length, "length") && shot.length <= 0)
            f_.At(l, "length must be above 0");
        // Waits until backdrop, camera and length are settled, as the answer depends on all three.
        // It also runs for a shot that took them all from another.
        CheckFraming(shot, y["camera"] ? y["camera"] : y);
        if (const auto& people = y["people"]) {
            if (!people.IsMap()) f_.At(people, "people must map roles to what they do");
            for (auto it = people.begin(); people.IsMap() && it != people.end(); ++it) {
                std::string name = it->first.Scalar();
                Role* role = FindRole(name);
                if (!role) {
                    f_.At(it->first, fmt::format("'{}' is not in the cast", name));
                    continue;
                }
                // The entry is either new or copied from the shot this one is like, so ReadPerson
                // changes only what is written here.
                ReadPerson(it->second, *role, shot.people[name]);
            }
        }
        // Checked after the merge, since a place may come from the earlier shot. FindRole cannot
        // return null here, because only names found in the cast were entered.
        for (auto& [name, p] : shot.people) {
            if (p.out) continue;
            Role& role = *FindRole(name);
            if (!p.at) f_.At(y, fmt::format("{} needs a place in shot '{}' (at: [x, y])", name, shot.name));
            if (role.rig->FindAnimation(shot.name) >= 0)
                f_.At(y["name"], fmt::format("shot '{}' has the name of an animation of {}'s rig", shot.name, name));
        }
        if (shot.name == "idle") f_.At(y["name"], "a shot may not be called 'idle': the backdrop's rig has that");
        shots.push_back(std::move(shot));
    }

    void ReadCamera(const YAML::Node& c, Camera& camera) {
        if (!f_.Known(c, "a camera", {"from", "to", "ease"})) return;
        float v[3];
        // Sets both ends, so a camera with only from stands still and a to copied from an earlier
        // shot is dropped. That is why from is read before to.
        if (c["from"] && f_.Numbers(c["from"], v, "from ([x, y, zoom])")) camera.from = camera.to = {v[0], v[1], v[2]};
        if (c["to"] && f_.Numbers(c["to"], v, "to ([x, y, zoom])")) camera.to = {v[0], v[1], v[2]};
        if (camera.from.z <= 0 || camera.to.z <= 0) f_.At(c, "a zoom must be above 0");
        if (const auto& e = c["ease"]) {
            auto curve = e.IsScalar() ? RigCurve::Named(e.Scalar()) : std::nullopt;
            if (curve)
                camera.ease = *curve;
            else
                f_.At(e, "unknown ease (linear, inOutSine, outQuad ...)");
        }
    }

    // The backdrop at the back fills the tallest view wherever the camera goes.
    void CheckFraming(const Shot& shot, const YAML::Node& at) {
        // The picture's size may be unknown, which skips the check. A length of 0 or less has
        // already been reported and would break the division in CameraAt.
        if (shot.sizes.empty() || !shot.sizes[0] || shot.length <= 0) return;
        vec2 size = *shot.sizes[0];
        float f = shot.backdrop.size() > 1 ? 0.6f : 1.0f;
        for (float t : MoveTimes(shot, true, vec2(0))) {
            eng::vec3 cam = CameraAt(shot, t);
            float zoom = 1 + (cam.z - 1) * f;
            // Half of what the back layer must cover, in its own pixels. At zoom 1 a camera at x
            // 100 with f = 0.6 reaches 384 + 60 = 444, so the picture needs a width of at least
            // 887, given the half pixel of tolerance. The first time that fails ends the check,
            // one fault a shot.
            vec2 reach = vec2(kViewHalf) / zoom + glm::abs(vec2(cam)) * f;
            if (reach.x > size.x / 2 + 0.5f || reach.y > size.y / 2 + 0.5f)
                return f_.At(at, fmt::format("in shot '{}' the camera sees past the edge of '{}' ({} x {}) at {} s: "
                                             "it must fill 768 x 1366 at the camera's pan and zoom",
                                             shot.name, shot.backdrop[0], size.x, size.y, Num(t)));
        }
    }

    const AnimationData* Animation(const Role& role, const YAML::Node& y, const char* what) {
        std::string name;
        if (!f_.Name(y, name, what)) return nullptr;
        if (auto* a = role.rig->Animation(name)) return a;
        std::string known;
        for (auto& a : role.rig->animations) known += (known.empty() ? "" : ", ") + a.name;
        f_.At(y, fmt::format("{}'s rig has no animation '{}' (it has: {})", role.name, name, known));
        return nullptr;
    }

    // A face, or a list of faces by time: [worried, {surprised: 1.4}, {happy: 2.4}].
    void ReadFaces(const YAML::Node& y, const Role& role, Person& p) {
        // A face written here replaces the whole list, including faces taken from the shot this
        // one is like.
        p.faces.clear();
        auto one = [&](const YAML::Node& item) {
            FaceAt f;
            if (item.IsMap() && item.size() == 1) {
                auto it = item.begin();
                f.anim = Animation(role, it->first, "a face");
                if (!f_.Number(it->second, f.start, "a start time")) return;
            } else {
                f.anim = Animation(role, item, "a face");
            }
            if (!f.anim) return;
            // Times must strictly rise, as faceAt searches them in order. A face without a time
            // starts at 0, so only the first can leave it out.
            if (!p.faces.empty() && f.start <= p.faces.back().start)
                return f_.At(item, "faces must follow one another in time");
            if (p.faces.empty() && f.start > 0) f_.At(item, "the first face starts at 0");
            p.faces.push_back(f);
        };
        if (y.IsSequence())
            for (const auto& item : y) one(item);
        else
            one(y);
    }

    void ReadPerson(const YAML::Node& y, const Role& role, Person& p) {
        if (y.IsScalar() && y.Scalar() == "out") {
            // Wipes everything known about the person, so coming back in a later shot like this
            // one needs a new place.
            p = Person{};
            p.out = true;
            return;
        }
        if (!f_.Known(y, "a person", {"at", "to", "move", "scale", "facing", "do", "face"})) return;
        p.out = false;
        float v[2];
        if (y["at"] && f_.Numbers(y["at"], v, "at ([x, y])")) p.at = vec2(v[0], v[1]);
        if (y["to"] && f_.Numbers(y["to"], v, "to ([x, y])")) p.to = vec2(v[0], v[1]);
        if (y["at"] && !y["to"]) p.to.reset();  // a new place ends the walk of the shot it is like
        if (y["at"] && !y["move"]) p.move.reset();
        if (y["move"] && f_.Numbers(y["move"], v, "move ([start, end])")) p.move = vec2(v[0], v[1]);
        if (const auto& s = y["scale"]) {
            float scale = 1;
            if (f_.Number(s, scale, "scale") && scale > 0)
                p.scale = scale;
            else if (scale <= 0)
                f_.At(s, "scale must be above 0");
        }
        if (const auto& facing = y["facing"]) {
            if (facing.IsScalar() && (facing.Scalar() == "left" || facing.Scalar() == "right"))
                p.left = facing.Scalar() == "left";
            else
                f_.At(facing, "facing must be left or right");
        }
        if (const auto& face = y["face"]) ReadFaces(face, role, p);
        // A person without a face wears "calm" when the rig has it; otherwise no face changes the
        // actions.
        if (p.faces.empty())
            if (auto* calm = role.rig->Animation("calm")) p.faces.push_back({0, calm});
        if (const auto& d = y["do"]) {
            std::vector<Action> actions;
            // Takes three forms: wave starts at 0, {wave: 1.5} starts at 1.5, and {wave: [1.5, 3]}
            // also ends at 3 whatever the animation's own length.
            auto one = [&](const YAML::Node& item) {
                Action a;
                if (item.IsMap() && item.size() == 1) {
                    auto it = item.begin();
                    a.anim = Animation(role, it->first, "an action");
                    float span[2];
                    if (it->second.IsSequence() && f_.Numbers(it->second, span, "a time span ([start, end])")) {
                        a.start = span[0];
                        a.end = span[1];
                        if (span[1] <= span[0]) f_.At(it->second, "a time span must end after it starts");
                    } else if (!it->second.IsSequence()) {
                        f_.Number(it->second, a.start, "a start time");
                    }
                } else {
                    a.anim = Animation(role, item, "an action");
                }
                if (a.anim) actions.push_back(a);
            };
            if (d.IsSequence())
                for (const auto& item : d) one(item);
            else
                one(d);
            // Replaces the actions of the shot this one is like instead of adding to them. An
            // empty list is kept as such and leaves the person with the idle alone.
            p.actions = std::move(actions);
        }
    }

    const std::string& source_;
    const StageInput& input_;
    Faults f_;
    float length_ = kDefaultLength;
};

}  // namespace

bool ComposeStage(const std::string& text, const std::string& source, const StageInput& input,
                  std::vector<StageOutput>& out, std::vector<std::string>& errors) {
    // The list may already hold faults from elsewhere; only those added from here on stop this
    // stage.
    size_t before = errors.size();
    StageReader reader(source, input, errors);
    try {
        YAML::Node root = YAML::Load(text);
        if (root.IsNull())
            errors.push_back(fmt::format("{}:1: the stage is empty", source));
        else
            reader.Read(root);
    } catch (const YAML::Exception& e) {
        errors.push_back(fmt::format("{}:{}: {}", source, e.mark.line + 1, e.msg));
    }
    // Returns before anything is appended, so a stage with faults adds nothing to out.
    if (errors.size() > before) return false;
    std::string from = std::filesystem::path(source).filename().string();
    for (auto& role : reader.roles) {
        std::string text =
            fmt::format("# Baked from {}: the shots {} is in.\nuse: {}\nanimations:\n", from, role.name, role.rigName);
        int count = 0;
        for (auto& shot : reader.shots) {
            auto it = shot.people.find(role.name);
            if (it == shot.people.end() || it->second.out) continue;
            text += AnimationText(ComposeShot(role, shot, it->second), *role.rig);
            ++count;
        }
        // A role that is in no shot still gets a text, but the heading is cut off again so that no
        // empty animations field remains.
        if (count == 0) text.resize(text.size() - std::string("animations:\n").size());
        out.push_back({role.name, text});
    }
    out.push_back({kStageRole, StageText(reader.shots, from)});
    return true;
}

}  // namespace bake
