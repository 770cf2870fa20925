/*
 * Turns a YAML rig text into a RigData whose cross references are plain indexes into its own
 * lists. Parse hands one Reading to ReadFile, which first recurses into the used rig and then
 * appends its own bones, slots, skins and animations, so names resolve against what has been read
 * so far. Faults are gathered in Reading instead of stopping the work, and a single one makes
 * Parse return nullptr. Slots asking for another draw position are moved last, once the indexes
 * held by skins and animations can be renumbered together with them.
 */
#include "engine/rig/rig_data.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <cctype>

#include "engine/base/log.h"
#include "engine/render/draw.h"

namespace eng {

namespace {

// Applied to bone positions and translate keys as they are read, so at: [40, 10] is stored as
// (0.4, 0.1). The drawing origin is kept in pixels.
constexpr float kPixelsPerUnit = 100;

// The sizes are compared first because std::equal is given no end for b and would run past a
// shorter one.
bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return std::tolower(x) == std::tolower(y); });
}

// What one reading shares across the rig and the rigs it uses.
struct Reading {
    // References into Parse's arguments and its new rig, so a Reading must not outlive that call.
    const PictureResolver& resolve;
    const RigTextReader& read;
    RigData& rig;
    std::vector<std::string> errors;
    // Stays unset until a file gives pictures. Outer files are read first, so once set it is not
    // replaced by a used file.
    std::optional<std::vector<std::string>> pictures;  // the outermost file's
    struct Named {
        std::string name, where;  // where: "source:line"
    };
    // Names from each file's `without`, kept with their place because Parse can only tell after
    // the last file whether such a slot exists.
    std::vector<Named> without;
    // Runs parallel to rig.slots: whoever adds a slot must add one entry here too, or PlaceSlots
    // would move the wrong slots.
    std::vector<Named> before;       // by slot index (empty name: stays where it is)
    // Runs parallel to rig.animations. 0 is the outermost file and each `use` adds 1; a file can
    // use only one rig, so the depth identifies the file.
    std::vector<int> animationFile;  // by animation: how deep in the uses it was read
    // Begins with the outermost source; a path found here again means the rigs use each other in a
    // circle.
    std::vector<std::string> open;   // the files being read, outermost first
};

// Collects errors with the line they belong to, for one file.
class Reader {
public:
    // Keeps a reference to source, so the caller's string has to live as long as the reader.
    Reader(const std::string& source, Reading& reading) : source_(source), reading_(reading) {}

    // Only records the fault and returns, so reading goes on and one run can report several
    // faults.
    void Error(const YAML::Node& at, const std::string& what) {
        reading_.errors.push_back(fmt::format("{}: {}", Where(at), what));
    }
    // yaml-cpp counts lines from 0, hence the + 1. A node without a position, such as a missing
    // field, gets the line noted last.
    std::string Where(const YAML::Node& at) const {
        int line = at.IsDefined() && at.Mark().line >= 0 ? at.Mark().line + 1 : lastLine_;
        return fmt::format("{}:{}", source_, line);
    }
    void Note(const YAML::Node& at) {
        if (at.IsDefined() && at.Mark().line >= 0) lastLine_ = at.Mark().line + 1;
    }
    const std::string& source() const { return source_; }
    Reading& reading() { return reading_; }

    bool Float(const YAML::Node& y, float& out, const char* what) {
        Note(y);
        if (y.IsScalar() && YAML::convert<float>::decode(y, out)) return true;
        Error(y, fmt::format("{} must be a number", what));
        return false;
    }
    bool Int(const YAML::Node& y, int& out, const char* what) {
        Note(y);
        if (y.IsScalar() && YAML::convert<int>::decode(y, out)) return true;
        Error(y, fmt::format("{} must be a whole number", what));
        return false;
    }
    // A blank value or ~ counts as empty text and succeeds, so callers that need a real name also
    // test for empty.
    bool Text(const YAML::Node& y, std::string& out, const char* what) {
        Note(y);
        if (y.IsScalar()) {
            out = y.Scalar();
            return true;
        }
        if (y.IsNull()) {
            out.clear();
            return true;
        }
        Error(y, fmt::format("{} must be a text", what));
        return false;
    }
    bool Vec2(const YAML::Node& y, vec2& out, const char* what) {
        Note(y);
        if (!y.IsSequence() || y.size() != 2) {
            Error(y, fmt::format("{} must be [x, y]", what));
            return false;
        }
        return Float(y[0], out.x, what) && Float(y[1], out.y, what);
    }
    // List parts are taken as they stand and a missing fourth is 1. Hex pairs are divided by 255:
    // "#ff000080" gives red 1, green 0, blue 0 and alpha 128/255, about 0.5.
    bool ColorValue(const YAML::Node& y, Color& out) {
        Note(y);
        if (y.IsSequence() && (y.size() == 3 || y.size() == 4)) {
            float v[4] = {1, 1, 1, 1};
            for (size_t i = 0; i < y.size(); ++i)
                if (!Float(y[i], v[i], "a colour part")) return false;
            out = {v[0], v[1], v[2], v[3]};
            return true;
        }
        if (y.IsScalar()) {
            const std::string& s = y.Scalar();
            // Length and digits are checked before part runs, because std::stoi throws on text
            // that is not a number.
            bool hex = s.size() > 1 && s[0] == '#' && (s.size() == 7 || s.size() == 9) &&
                       std::all_of(s.begin() + 1, s.end(), [](char c) { return std::isxdigit(c) != 0; });
            if (hex) {
                auto part = [&](size_t i) {
                    return static_cast<float>(std::stoi(s.substr(i, 2), nullptr, 16)) / 255.0f;
                };
                out = {part(1), part(3), part(5), s.size() == 9 ? part(7) : 1.0f};
                return true;
            }
        }
        Error(y, "a colour must be \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a]");
        return false;
    }

    // Fails on keys the map may not have, so a misspelt field is not silently ignored.
    bool Map(const YAML::Node& y, const char* what, std::initializer_list<const char*> known) {
        Note(y);
        if (!y.IsMap()) {
            Error(y, fmt::format("{} must be a map", what));
            return false;
        }
        // Goes through the remaining keys after a bad one so that each is reported. The false
        // result then makes callers drop the whole entry.
        bool ok = true;
        for (auto it = y.begin(); it != y.end(); ++it) {
            std::string key = it->first.Scalar();
            if (std::none_of(known.begin(), known.end(), [&](const char* k) { return key == k; })) {
                std::string list;
                for (const char* k : known) list += std::string(list.empty() ? "" : ", ") + k;
                Error(it->first, fmt::format("unknown field '{}' in {} (known: {})", key, what, list));
                ok = false;
            }
        }
        return ok;
    }

    // A slot's displays. "#group" is looked up in the rig's picture sets; in an optional slot a
    // picture that is not there shows nothing; a slot the rig is without shows nothing at all.
    std::vector<DisplayData> Displays(const YAML::Node& y, const std::string& slot, bool optional) {
        std::vector<DisplayData> out;
        Note(y);
        if (!y.IsSequence()) {
            Error(y, "displays must be a list of picture names");
            return out;
        }
        // Works because ReadFile collects `without` before it reads slots, including those of a
        // used rig.
        bool without = std::any_of(reading_.without.begin(), reading_.without.end(),
                                   [&](const Reading::Named& w) { return w.name == slot; });
        for (const auto& item : y) {
            DisplayData d;
            if (!Text(item, d.picture, "a display")) continue;
            // The entry stays in the list with an empty picture, so display indexes in slots and
            // animations still count the same number of displays.
            if (without) d.picture.clear();
            if (!d.picture.empty()) Resolve(item, d, optional);
            out.push_back(std::move(d));
        }
        return out;
    }

private:
    // Builds the candidate names and keeps the first that resolves, storing its full name. With
    // the sets cast/noor and cast/kids, "#wand" tries "cast/noor#wand" and then "cast/kids#wand".
    // A "#group" without sets to search is an error even in an optional slot.
    void Resolve(const YAML::Node& item, DisplayData& d, bool optional) {
        std::vector<std::string> names{d.picture};
        if (d.picture[0] == '#') {
            if (!reading_.pictures || reading_.pictures->empty()) {
                Error(item, fmt::format("display '{}' needs the rig's pictures (pictures: [set, ...])", d.picture));
                return;
            }
            names.clear();
            for (const auto& set : *reading_.pictures) names.push_back(set + d.picture);
        }
        // Without a resolver nothing can be looked up: the first candidate is kept as the name,
        // sprite stays null and a missing picture goes unnoticed.
        if (!reading_.resolve) {
            d.picture = names.front();
            return;
        }
        for (const auto& name : names)
            if ((d.sprite = reading_.resolve(name))) {
                d.picture = name;
                return;
            }
        // Clearing the name turns this into a display that shows nothing; it applies to full
        // picture names as well as to "#group".
        if (optional) {
            d.picture.clear();
            return;
        }
        // The separator carries the inner quotes and the message adds the outer pair, giving 'a',
        // 'b'.
        std::string tried;
        for (const auto& name : names) tried += std::string(tried.empty() ? "" : "', '") + name;
        Error(item, fmt::format("no picture '{}'", tried));
    }

    const std::string& source_;
    Reading& reading_;
    int lastLine_ = 1;
};

// A key is [time, values..., curve]; count is the number of values.
template <class T>
bool ReadKeys(Reader& r, const YAML::Node& y, int count, std::vector<RigKey<T>>& out, const char* what,
              const std::function<bool(const YAML::Node&, int, T&)>& value) {
    // Appends the good keys to out and skips bad ones after reporting them. An empty list is
    // accepted and leaves out empty, so callers must test that before they use back().
    r.Note(y);
    if (!y.IsSequence()) {
        r.Error(y, fmt::format("{} keys must be a list of [time, value...]", what));
        return false;
    }
    bool ok = true;
    for (const auto& key : y) {
        r.Note(key);
        // A key that is not a list gets size 0 and so fails the length test below with the same
        // message.
        size_t n = key.IsSequence() ? key.size() : 0;
        // Time plus values, with or without a curve: for translate, where count is 2, [1, 20, 0]
        // has 3 parts and [1, 20, 0, stepped] has 4.
        if (n != static_cast<size_t>(count) + 1 && n != static_cast<size_t>(count) + 2) {
            r.Error(key, fmt::format("a {} key must be [time, {} value{}, optional curve]", what, count,
                                     count == 1 ? "" : "s"));
            ok = false;
            continue;
        }
        RigKey<T> k;
        // The values start at index 1, behind the time; value reads as many parts as it needs from
        // there.
        if (!r.Float(key[0], k.time, "a key time") || !value(key, 1, k.value)) {
            ok = false;
            continue;
        }
        if (n == static_cast<size_t>(count) + 2) {
            auto curve = key[count + 1].IsScalar() ? RigCurve::Named(key[count + 1].Scalar()) : std::nullopt;
            if (!curve) {
                r.Error(key[count + 1],
                        fmt::format("unknown curve '{}'", key[count + 1].IsScalar() ? key[count + 1].Scalar() : "?"));
                ok = false;
                continue;
            }
            k.curve = *curve;
        }
        // Compared with the last key that was accepted. Equal times are allowed, and the order
        // kept here lets ReadAnimation take back() as the latest key.
        if (k.time < 0 || (!out.empty() && k.time < out.back().time)) {
            r.Error(key, "key times must not be negative and must not go back");
            ok = false;
            continue;
        }
        out.push_back(k);
    }
    return ok;
}

// Appends to the bones of a used rig, which are already in the list. A missing section is fine.
void ReadBones(Reader& r, const YAML::Node& y, RigData& rig) {
    if (!y) return;
    if (!y.IsSequence()) return r.Error(y, "bones must be a list");
    for (const auto& b : y) {
        if (!r.Map(b, "a bone", {"name", "parent", "at", "rotate", "scale"})) continue;
        BoneData bone;
        if (!b["name"] || !r.Text(b["name"], bone.name, "a bone name") || bone.name.empty()) {
            r.Error(b, "a bone needs a name");
            continue;
        }
        // The bone is still added, so later entries that name it do not raise further errors.
        if (rig.FindBone(bone.name) >= 0) r.Error(b["name"], fmt::format("bone '{}' is listed twice", bone.name));
        if (b["parent"]) {
            std::string parent;
            r.Text(b["parent"], parent, "a parent");
            // FindBone sees only bones added before this one, so a parent's index is lower than
            // its child's and a bone cannot be its own parent.
            bone.parent = rig.FindBone(parent);
            if (bone.parent < 0)
                r.Error(b["parent"], fmt::format("unknown parent bone '{}' (parents come first)", parent));
        }
        if (b["at"] && r.Vec2(b["at"], bone.position, "at")) bone.position /= kPixelsPerUnit;
        if (b["rotate"]) r.Float(b["rotate"], bone.rotation, "rotate");
        if (b["scale"]) r.Vec2(b["scale"], bone.scale, "scale");
        rig.bones.push_back(std::move(bone));
    }
}

// Adds each named slot even when its other fields are wrong, so that skins and animations can
// still find it. The rig is rejected anyway by the recorded errors.
void ReadSlots(Reader& r, const YAML::Node& y, RigData& rig) {
    if (!y) return;
    if (!y.IsSequence()) return r.Error(y, "slots must be a list");
    for (const auto& s : y) {
        if (!r.Map(s, "a slot", {"name", "bone", "displays", "display", "color", "optional", "before"})) continue;
        SlotData slot;
        if (!s["name"] || !r.Text(s["name"], slot.name, "a slot name") || slot.name.empty()) {
            r.Error(s, "a slot needs a name");
            continue;
        }
        if (rig.FindSlot(slot.name) >= 0) r.Error(s["name"], fmt::format("slot '{}' is listed twice", slot.name));
        std::string bone;
        if (!s["bone"] || !r.Text(s["bone"], bone, "a bone name")) {
            r.Error(s, fmt::format("slot '{}' needs a bone", slot.name));
        } else if ((slot.bone = rig.FindBone(bone)) < 0) {
            r.Error(s["bone"], fmt::format("slot '{}' names unknown bone '{}'", slot.name, bone));
        }
        bool optional = false;
        if (s["optional"] && !YAML::convert<bool>::decode(s["optional"], optional))
            r.Error(s["optional"], "optional must be true or false");
        // Kept in the slot because ReadSkins needs it later to look up the skin's pictures under
        // the same rule.
        slot.optional = optional;
        if (s["displays"]) slot.displays = r.Displays(s["displays"], slot.name, optional);
        // Has to follow the reading of displays, whose count is the upper limit: with three
        // displays, -1 to 2 are valid.
        if (s["display"] && r.Int(s["display"], slot.display, "display") &&
            (slot.display < -1 || slot.display >= static_cast<int>(slot.displays.size())))
            r.Error(s["display"], fmt::format("slot '{}' has no display {}", slot.name, slot.display));
        // The default index 0 would point past an empty list, so a slot with no displays and no
        // chosen one starts hidden.
        if (!s["display"] && slot.displays.empty()) slot.display = -1;
        if (s["color"]) r.ColorValue(s["color"], slot.color);
        Reading::Named before;
        if (s["before"] && r.Text(s["before"], before.name, "a slot name")) before.where = r.Where(s["before"]);
        // Pushed for each slot, with an empty name when there is no `before`, to keep the two
        // lists in step.
        r.reading().before.push_back(std::move(before));
        rig.slots.push_back(std::move(slot));
    }
}

void ReadSkins(Reader& r, const YAML::Node& y, RigData& rig) {
    if (!y) return;
    r.Note(y);
    if (!y.IsMap()) return r.Error(y, "skins must be a map of skin names");
    for (auto it = y.begin(); it != y.end(); ++it) {
        SkinData skin;
        skin.name = it->first.Scalar();
        r.Note(it->first);
        YAML::Node slots = it->second;
        if (!slots.IsMap()) {
            r.Error(it->first, fmt::format("skin '{}' must map slot names to displays", skin.name));
            continue;
        }
        for (auto s = slots.begin(); s != slots.end(); ++s) {
            std::string name = s->first.Scalar();
            int slot = rig.FindSlot(name);
            if (slot < 0) {
                r.Error(s->first, fmt::format("skin '{}' names unknown slot '{}'", skin.name, name));
                continue;
            }
            // Skin pictures pass through the same lookup as the slot's own, so a slot the rig is
            // without stays empty in its skins too. The index stored here is renumbered if
            // PlaceSlots moves the slot.
            skin.slots.emplace_back(slot, r.Displays(s->second, name, rig.slots[slot].optional));
        }
        rig.skins.push_back(std::move(skin));
    }
}

void ReadAnimation(Reader& r, const YAML::Node& a, RigData& rig, int depth) {
    if (!r.Map(a, "an animation", {"name", "duration", "loop", "bones", "slots", "events"})) return;
    AnimationData anim;
    if (!a["name"] || !r.Text(a["name"], anim.name, "an animation name") || anim.name.empty()) {
        r.Error(a, "an animation needs a name");
        return;
    }
    // Looked up before the new animation is stored. The same name at this depth is a duplicate; at
    // another depth it came from a used rig and is replaced at the end.
    int replaced = rig.FindAnimation(anim.name);
    auto& files = r.reading().animationFile;
    if (replaced >= 0 && files[replaced] == depth)
        r.Error(a["name"], fmt::format("animation '{}' is listed twice", anim.name));
    if (a["loop"] && r.Int(a["loop"], anim.loop, "loop") && anim.loop < 0)
        r.Error(a["loop"], "loop must be 0 (forever) or more");

    // The latest time among the keys and events: the duration when none is given, and the least
    // one allowed.
    float last = 0;
    // Returns a function that outlives this call, so the label is captured by value; only the
    // reader is held by reference.
    auto vec2Value = [&](const char* what) {
        return std::function<bool(const YAML::Node&, int, vec2&)>([&r, what](const YAML::Node& k, int i, vec2& v) {
            return r.Float(k[i], v.x, what) && r.Float(k[i + 1], v.y, what);
        });
    };
    std::function<bool(const YAML::Node&, int, float&)> floatValue = [&r](const YAML::Node& k, int i, float& v) {
        return r.Float(k[i], v, "an angle");
    };
    if (const auto& bones = a["bones"]) {
        r.Note(bones);
        if (!bones.IsMap()) r.Error(bones, "bones of an animation must map bone names to timelines");
        for (auto it = bones.begin(); bones.IsMap() && it != bones.end(); ++it) {
            BoneTimeline t;
            std::string name = it->first.Scalar();
            if ((t.bone = rig.FindBone(name)) < 0) {
                r.Error(it->first, fmt::format("animation '{}' names unknown bone '{}'", anim.name, name));
                continue;
            }
            YAML::Node tl = it->second;
            if (!r.Map(tl, "a bone timeline", {"translate", "rotate", "scale"})) continue;
            if (tl["translate"]) ReadKeys(r, tl["translate"], 2, t.translate, "translate", vec2Value("a position"));
            if (tl["rotate"]) ReadKeys(r, tl["rotate"], 1, t.rotate, "rotate", floatValue);
            if (tl["scale"]) ReadKeys(r, tl["scale"], 2, t.scale, "scale", vec2Value("a scale"));
            // Done once after reading, so a key of 20 pixels becomes 0.2 units. Scale keys are
            // factors and stay as written.
            for (auto& k : t.translate) k.value /= kPixelsPerUnit;
            // Keys are in time order, so the last one is the latest; the empty test is needed
            // because back() on an empty vector is undefined.
            if (!t.translate.empty()) last = std::max(last, t.translate.back().time);
            if (!t.rotate.empty()) last = std::max(last, t.rotate.back().time);
            if (!t.scale.empty()) last = std::max(last, t.scale.back().time);
            anim.bones.push_back(std::move(t));
        }
    }
    if (const auto& slots = a["slots"]) {
        r.Note(slots);
        if (!slots.IsMap()) r.Error(slots, "slots of an animation must map slot names to timelines");
        for (auto it = slots.begin(); slots.IsMap() && it != slots.end(); ++it) {
            SlotTimeline t;
            std::string name = it->first.Scalar();
            if ((t.slot = rig.FindSlot(name)) < 0) {
                r.Error(it->first, fmt::format("animation '{}' names unknown slot '{}'", anim.name, name));
                continue;
            }
            YAML::Node tl = it->second;
            if (!r.Map(tl, "a slot timeline", {"display", "color"})) continue;
            // Display keys are checked against this count, so slots must be read before
            // animations.
            int count = static_cast<int>(rig.slots[t.slot].displays.size());
            std::function<bool(const YAML::Node&, int, int&)> displayValue = [&](const YAML::Node& k, int i, int& v) {
                if (!r.Int(k[i], v, "a display index")) return false;
                if (v >= -1 && v < count) return true;
                r.Error(k[i], fmt::format("slot '{}' has no display {}", name, v));
                return false;
            };
            // A colour is one part of its key even when written as a list, as in [0, [1, 0, 0]],
            // which is why its key count is 1.
            std::function<bool(const YAML::Node&, int, Color&)> colorValue =
                [&r](const YAML::Node& k, int i, Color& v) { return r.ColorValue(k[i], v); };
            if (tl["display"]) ReadKeys(r, tl["display"], 1, t.display, "display", displayValue);
            if (tl["color"]) ReadKeys(r, tl["color"], 1, t.color, "color", colorValue);
            if (!t.display.empty()) last = std::max(last, t.display.back().time);
            if (!t.color.empty()) last = std::max(last, t.color.back().time);
            anim.slots.push_back(std::move(t));
        }
    }
    if (const auto& events = a["events"]) {
        r.Note(events);
        if (!events.IsSequence()) r.Error(events, "events must be a list of [time, name]");
        for (size_t i = 0; events.IsSequence() && i < events.size(); ++i) {
            const auto& e = events[i];
            EventKey key;
            if (!e.IsSequence() || e.size() != 2) {
                r.Error(e, "an event must be [time, name]");
                continue;
            }
            // Unlike keys, events may be listed in a different order from their times; the sort
            // below puts them right.
            if (r.Float(e[0], key.time, "an event time") && r.Text(e[1], key.name, "an event name")) {
                anim.events.push_back(key);
                last = std::max(last, key.time);
            }
        }
        // Stable, so events at the same time keep their order in the file.
        std::stable_sort(anim.events.begin(), anim.events.end(),
                         [](const EventKey& x, const EventKey& y) { return x.time < y.time; });
    }
    // Set first so that it stands when no duration is given. With the last key at 1 and an event
    // at 1.2, the result is 1.2; a stated 1 would then be an error, while 2 is accepted.
    anim.duration = last;
    if (a["duration"] && r.Float(a["duration"], anim.duration, "duration") && anim.duration < last)
        r.Error(a["duration"],
                fmt::format("animation '{}' is {} s long but has keys up to {} s", anim.name, anim.duration, last));
    // An animation of this file takes the place of a used one of the same name.
    if (replaced >= 0) {
        // Replacing in place keeps the index, so playing by index still follows the used rig's
        // order. The depth is updated as well, so a second animation of that name in this file is
        // reported as a duplicate.
        rig.animations[replaced] = std::move(anim);
        files[replaced] = depth;
    } else {
        rig.animations.push_back(std::move(anim));
        files.push_back(depth);
    }
}

}  // namespace

// Stepped gives 0 for the whole segment, which holds the first key's value until the next key
// takes over.
float RigCurve::Apply(float t) const {
    switch (kind) {
        case RigCurveKind::Linear:
            return t;
        case RigCurveKind::Stepped:
            return 0;
        case RigCurveKind::Ease:
            return tween::Evaluate(ease, t);
    }
    return t;
}

std::optional<RigCurve> RigCurve::Named(std::string_view name) {
    // These two are tested before the eases, so they win over an ease of the same name. The ease
    // member keeps its default, which Apply does not read for them.
    if (SameName(name, "linear")) return RigCurve{RigCurveKind::Linear};
    if (SameName(name, "stepped")) return RigCurve{RigCurveKind::Stepped};
    // Any of the tween eases, by name without regard to case ("inOutSine").
    for (auto& [n, e] : EnumNames<tween::Ease>::values)
        if (SameName(name, n)) return RigCurve{RigCurveKind::Ease, static_cast<tween::Ease>(e)};
    return std::nullopt;
}

// nullptr means the skin says nothing about the slot, which differs from an entry with an empty
// list. The pointer leads into slots and holds only while that list is unchanged.
const std::vector<DisplayData>* SkinData::For(int slot) const {
    for (auto& [index, displays] : slots)
        if (index == slot) return &displays;
    return nullptr;
}

// Case matters here, unlike in curve names. During reading it finds only the bones added so far,
// and the duplicate and parent checks rely on that.
int RigData::FindBone(std::string_view name) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == name) return static_cast<int>(i);
    return -1;
}

// The index is the slot's present place, so one taken before PlaceSlots may name another slot
// afterwards.
int RigData::FindSlot(std::string_view name) const {
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == name) return static_cast<int>(i);
    return -1;
}

int RigData::FindAnimation(std::string_view name) const {
    for (size_t i = 0; i < animations.size(); ++i)
        if (animations[i].name == name) return static_cast<int>(i);
    return -1;
}

// Points into animations, so adding to that list can leave the pointer dangling.
const AnimationData* RigData::Animation(std::string_view name) const {
    int i = FindAnimation(name);
    return i < 0 ? nullptr : &animations[i];
}

const SkinData* RigData::Skin(std::string_view name) const {
    for (auto& s : skins)
        if (s.name == name) return &s;
    return nullptr;
}

// Adds only what is missing, so "cast/body" and "rigs/cast/body.yaml" give the same path. The
// check for rigs that use themselves compares these strings.
std::string RigData::UsedPath(std::string_view name) {
    std::string path(name);
    if (path.rfind("rigs/", 0) != 0) path = "rigs/" + path;
    if (path.size() < 5 || path.compare(path.size() - 5, 5, ".yaml") != 0) path += ".yaml";
    return path;
}

namespace {

std::vector<std::string> TextList(Reader& r, const YAML::Node& y, const char* what) {
    std::vector<std::string> out;
    r.Note(y);
    // A single name counts as a list of one, so `pictures: cast/noor` works without brackets.
    if (y.IsScalar()) return {y.Scalar()};
    if (!y.IsSequence()) {
        r.Error(y, fmt::format("{} must be a name or a list of names", what));
        return out;
    }
    for (const auto& item : y) {
        std::string text;
        if (r.Text(item, text, what)) out.push_back(text);
    }
    return out;
}

// The order matters: pictures and `without` come before `use` because the used rig's displays are
// resolved while it is read. This file's own parts come after it, so they can refer to the used
// bones and slots and override its drawing and animations.
void ReadFile(Reading& reading, const YAML::Node& root, const std::string& source, int depth) {
    Reader r(source, reading);
    RigData& rig = reading.rig;
    if (root.IsNull()) return reading.errors.push_back(fmt::format("{}:1: the rig is empty", source));
    if (!r.Map(root, "the rig", {"use", "pictures", "without", "drawing", "bones", "slots", "skins", "animations"}))
        return;
    // What the outer file says of pictures holds for the files it uses, so it is read first.
    if (const auto& pictures = root["pictures"]; pictures && !reading.pictures)
        reading.pictures = TextList(r, pictures, "a picture set");
    // Unlike pictures, these names add up over the files.
    if (const auto& without = root["without"]) {
        std::vector<std::string> names = TextList(r, without, "a slot name");
        for (auto& name : names) reading.without.push_back({name, r.Where(without)});
    }
    if (const auto& use = root["use"]) {
        std::string name;
        if (r.Text(use, name, "a rig name") && !name.empty()) {
            std::string path = RigData::UsedPath(name);
            // Stays empty when the rig is circular or cannot be read, which skips the recursion
            // below.
            std::optional<std::string> text;
            if (std::find(reading.open.begin(), reading.open.end(), path) != reading.open.end())
                r.Error(use, fmt::format("rig '{}' uses itself", name));
            else if (!reading.read || !(text = reading.read(path)))
                r.Error(use, fmt::format("no rig '{}' to use ({})", name, path));
            if (text) {
                reading.open.push_back(path);
                // Caught here so that a syntax error is reported under the used file's path, the
                // path is still taken off open, and the rest of this file is read.
                try {
                    ReadFile(reading, YAML::Load(*text), path, depth + 1);
                } catch (const YAML::Exception& e) {
                    reading.errors.push_back(fmt::format("{}:{}: {}", path, e.mark.line + 1, e.msg));
                }
                reading.open.pop_back();
            }
        }
    }
    if (const auto& drawing = root["drawing"]) {
        vec2 origin{0};
        if (r.Vec2(drawing, origin, "drawing")) rig.drawingOrigin = origin;
    }
    // Bones, slots, then skins and animations: each step turns names into indexes of the lists
    // filled before it.
    ReadBones(r, root["bones"], rig);
    ReadSlots(r, root["slots"], rig);
    ReadSkins(r, root["skins"], rig);
    if (const auto& anims = root["animations"]) {
        r.Note(anims);
        if (!anims.IsSequence()) r.Error(anims, "animations must be a list");
        for (size_t i = 0; anims.IsSequence() && i < anims.size(); ++i) ReadAnimation(r, anims[i], rig, depth);
    }
}

// Moves each slot with "before" just behind the slot it names, and what refers to slots by
// their place with it.
void PlaceSlots(Reading& reading) {
    RigData& rig = reading.rig;
    // The old slot indexes in their new draw order. rig.slots itself is untouched during the loop,
    // so FindSlot and before[i] keep using old indexes.
    std::vector<int> order(rig.slots.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    for (size_t i = 0; i < rig.slots.size(); ++i) {
        const auto& before = reading.before[i];
        if (before.name.empty()) continue;
        int target = rig.FindSlot(before.name);
        // A slot naming itself is refused too; once erased from order it could not be found as its
        // own target.
        if (target < 0 || target == static_cast<int>(i)) {
            reading.errors.push_back(fmt::format("{}: slot '{}' cannot go before unknown slot '{}'", before.where,
                                                 rig.slots[i].name, before.name));
            continue;
        }
        // Erased first, and the target searched afterwards, because erasing shifts the positions.
        // Two slots placed before the same target keep their order: arm, a, b becomes a, b, arm.
        order.erase(std::find(order.begin(), order.end(), static_cast<int>(i)));
        order.insert(std::find(order.begin(), order.end(), target), static_cast<int>(i));
    }
    // The inverse of order, from old index to new. For arm, head, wand with wand before arm, order
    // is [2, 0, 1] and place is [1, 2, 0].
    std::vector<int> place(order.size());
    std::vector<SlotData> slots;
    for (size_t i = 0; i < order.size(); ++i) {
        place[order[i]] = static_cast<int>(i);
        slots.push_back(std::move(rig.slots[order[i]]));
    }
    rig.slots = std::move(slots);
    // Timelines and skins hold old indexes and must be renumbered in the same step as the slots.
    // Bones do not refer to slots, so they need no change.
    for (auto& anim : rig.animations)
        for (auto& t : anim.slots) t.slot = place[t.slot];
    for (auto& skin : rig.skins)
        for (auto& entry : skin.slots) entry.first = place[entry.first];
}

}  // namespace

std::shared_ptr<RigData> RigData::Parse(std::string_view yaml, const std::string& source,
                                        const PictureResolver& resolve, std::vector<std::string>* errors,
                                        const RigTextReader& read) {
    auto rig = std::make_shared<RigData>();
    rig->source = source;
    // Starts with the outermost source in open, so a used rig that leads back to a path equal to
    // it is stopped at once.
    Reading reading{resolve, read, *rig, {}, {}, {}, {}, {}, {source}};
    try {
        ReadFile(reading, YAML::Load(std::string(yaml)), source, 0);
    } catch (const YAML::Exception& e) {
        reading.errors.push_back(fmt::format("{}:{}: {}", source, e.mark.line + 1, e.msg));
    }
    // Checked after the last file, since the slot may come from a used rig or from the file that
    // names it.
    for (const auto& w : reading.without)
        if (rig->FindSlot(w.name) < 0)
            reading.errors.push_back(fmt::format("{}: no slot '{}' to go without", w.where, w.name));
    // Skipped when reading failed. It can add errors of its own, so the list is logged and tested
    // only after it.
    if (reading.errors.empty()) PlaceSlots(reading);
    for (auto& e : reading.errors) LogError("{}", e);
    // Replaces what the caller's list held, so it comes back empty on success.
    if (errors) *errors = reading.errors;
    return reading.errors.empty() ? rig : nullptr;
}

}  // namespace eng
