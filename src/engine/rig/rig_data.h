#pragma once
// A rig as an asset: bones, slots with their displays, skins and keyframed animations, read
// from YAML. Positions are in pixels (100 to the world unit), angles in degrees.
//
//   use: cast/body                          # optional: the bones, slots, skins and animations of
//                                           # another rig (rigs/cast/body.yaml) come first; this
//                                           # file's bones and slots come after them, and its
//                                           # animations replace used ones of the same name
//   pictures: [cast/noor, cast/kids]        # optional: the sets a display "#group" is looked up
//                                           # in, first that has it; the outermost file's wins
//   without: [tail, fin]                    # optional: slots (used ones too) that show nothing
//   drawing: [240, 700]                     # optional: where the root stands in the drawing the
//                                           # pictures were cut from; each picture then shows
//                                           # where it was drawn, whatever bone carries it
//   bones:                                  # parents come before their children
//     - {name: body}
//     - {name: arm, parent: body, at: [40, 10], rotate: 15, scale: [1, 1]}
//   slots:                                  # listed in draw order, first drawn first
//     - {name: arm, bone: arm, displays: [hero#arm, hero#arm_up, ""], display: 0, color: "#ffffffff"}
//     - {name: wand, bone: arm, displays: ["#wand"], optional: true, before: arm}
//                                           # optional: a "#group" the sets lack shows nothing;
//                                           # before: drawn just behind that (used) slot
//   skins:                                  # per slot, the pictures that replace the default ones
//     red: {arm: [hero#arm_red, hero#arm_red_up]}
//   animations:                             # played by name or by index, in this order
//     - name: 1work
//       duration: 1                         # seconds; the last key when left out
//       loop: 1                             # times to play; 0 plays forever (default 1)
//       bones:
//         arm:
//           rotate: [[0, 0], [0.5, 45, inOutQuad], [1, 0]]    # [time, degrees, curve]
//           translate: [[0, 0, 0], [1, 20, 0, stepped]]      # [time, x, y, curve]
//           scale: [[0, 1, 1], [1, 2, 2]]                     # [time, x, y, curve]
//       slots:
//         arm:
//           display: [[0, 0], [0.5, 1], [0.9, -1]]           # [time, index]; -1 hides
//           color: [[0, "#ffffff"], [1, "#ff000080"]]         # [time, colour, curve]
//       events: [[0.5, stomp]]                               # [time, name]
//
// Bone keys are relative to the bone's own pose: translate adds, rotate adds, scale multiplies.
// Angles go between keys by value, so 0 to 350 turns most of the way round; a cross-fade
// between two animations takes the short way.
// A key's curve shapes the way to the next key: linear (default), stepped, or any tween ease by
// name, without regard to case (inQuad, outBack, inOutSine ...). An empty display ("") is a
// display that shows nothing.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/tween/ease.h"

namespace eng {

struct Sprite;

enum class RigCurveKind { Linear, Stepped, Ease };

struct RigCurve {
    RigCurveKind kind = RigCurveKind::Linear;
    tween::Ease ease = tween::Ease::OutQuad;
    // t in 0..1 along a segment, shaped by the curve.
    float Apply(float t) const;
    // Parses a curve name; nothing when the name is unknown.
    static std::optional<RigCurve> Named(std::string_view name);
};

template <class T>
struct RigKey {
    float time = 0;
    T value{};
    RigCurve curve;
};

struct BoneData {
    std::string name;
    int parent = -1;   // index into bones, or -1 for the rig's root
    vec2 position{0};  // world units
    float rotation = 0;
    vec2 scale{1};
};

struct DisplayData {
    std::string picture;  // empty: shows nothing
    std::shared_ptr<Sprite> sprite;
};

struct SlotData {
    std::string name;
    int bone = 0;
    std::vector<DisplayData> displays;
    int display = 0;        // the display shown at first; -1 hides
    bool optional = false;  // pictures its sets lack show nothing
    Color color = Color::White();
};

struct SkinData {
    std::string name;
    // slot index -> the displays this skin gives it
    std::vector<std::pair<int, std::vector<DisplayData>>> slots;
    const std::vector<DisplayData>* For(int slot) const;
};

struct BoneTimeline {
    int bone = 0;
    std::vector<RigKey<vec2>> translate;
    std::vector<RigKey<float>> rotate;
    std::vector<RigKey<vec2>> scale;
};

struct SlotTimeline {
    int slot = 0;
    std::vector<RigKey<int>> display;
    std::vector<RigKey<Color>> color;
};

struct EventKey {
    float time = 0;
    std::string name;
};

struct AnimationData {
    std::string name;
    float duration = 0;
    int loop = 1;  // 0: forever
    std::vector<BoneTimeline> bones;
    std::vector<SlotTimeline> slots;
    std::vector<EventKey> events;  // by time
};

using PictureResolver = std::function<std::shared_ptr<Sprite>(const std::string& name)>;
// The text of a data file by path ("rigs/cast/body.yaml"); nothing when there is none.
using RigTextReader = std::function<std::optional<std::string>(const std::string& path)>;

class RigData {
public:
    std::string source;                 // where it was read from, for messages
    std::optional<vec2> drawingOrigin;  // drawing pixels (y down) of the root, when pictures keep their place
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<SkinData> skins;  // "default" is the slots' own displays and needs no entry
    std::vector<AnimationData> animations;

    int FindBone(std::string_view name) const;
    int FindSlot(std::string_view name) const;
    int FindAnimation(std::string_view name) const;
    const AnimationData* Animation(std::string_view name) const;
    const SkinData* Skin(std::string_view name) const;

    // Reads a rig; nullptr when anything is wrong, with each error as "source:line: what" in
    // errors (also logged; an error in a used rig names that file). Pictures go through resolve
    // when it is given; one it cannot find is an error. Used rigs are read through read.
    static std::shared_ptr<RigData> Parse(std::string_view yaml, const std::string& source,
                                          const PictureResolver& resolve = {},
                                          std::vector<std::string>* errors = nullptr, const RigTextReader& read = {});
    // The data file of a rig named as `use:` names it: "cast/body" is "rigs/cast/body.yaml".
    static std::string UsedPath(std::string_view name);
};

}  // namespace eng
