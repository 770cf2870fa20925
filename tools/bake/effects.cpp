/*
 * Reads sound effects from a YAML file of recipes and renders them with fluidsynth and sox.
 * ReadEffects builds and checks the effects; PlayNoteLayers plays the note layers of many effects
 * in a single fluidsynth run and cuts the result apart; RenderEffect makes the sox layers, mixes
 * all layers and applies the final effects. Played layers are keyed by the address of their
 * Effect, so the effects must not be moved or copied between those two calls. The reading helpers
 * report faults by throwing, while the public functions return false with a message.
 */
#include "effects.h"

#include <yaml-cpp/yaml.h>

#include <cctype>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "process.h"
#include "wav.h"

namespace bake {

namespace {

// The instruments a recipe may name (General MIDI programs); a number names any other.
const std::map<std::string, int> kInstruments = {
    {"piano", 0},      {"celesta", 8},     {"glockenspiel", 9}, {"musicbox", 10},  {"vibraphone", 11}, {"marimba", 12},
    {"xylophone", 13}, {"bells", 14},      {"guitar", 24},      {"pizzicato", 45}, {"harp", 46},       {"timpani", 47},
    {"strings", 48},   {"choir", 52},      {"trumpet", 56},     {"horn", 60},      {"brass", 61},      {"oboe", 68},
    {"clarinet", 71},  {"piccolo", 72},    {"flute", 73},       {"panflute", 75},  {"ocarina", 79},    {"pad", 88},
    {"kalimba", 108},  {"steeldrum", 114}, {"woodblock", 115},
};

// These names also divide a sound's entries: a name in this set is a field, and any other is a
// value for the recipe's "{name}". A placeholder therefore cannot share a field's name.
const std::set<std::string> kSoundFields = {"use", "layers", "effects", "transpose", "tempo", "tail"};

// Thrown by the reading helpers and turned into "where: reason" by ReadEffects, so they must not
// be called outside its try block.
struct Fault {
    std::string where, reason;
};

// Reads a recipe's scalars with the sound's values put in for "{name}".
class Filler {
public:
    Filler(std::string path, const std::map<std::string, std::string>& values)
        : path_(std::move(path)), values_(values) {}

    // With the value oct = 5, "C{oct}:2" reads as "C5:2". Text put in is not searched for further
    // names, and a "{" with no "}" after it stays as it stands. A name without a value is a fault.
    std::string Text(const YAML::Node& node) {
        if (!node.IsScalar()) throw Fault{At(node), "expects a single value"};
        std::string in = node.Scalar(), out;
        for (size_t i = 0; i < in.size(); ++i) {
            size_t close = in.find('}', i);
            if (in[i] != '{' || close == std::string::npos) {
                out += in[i];
                continue;
            }
            std::string name = in.substr(i + 1, close - i - 1);
            auto it = values_.find(name);
            if (it == values_.end()) throw Fault{At(node), "no value for {" + name + "}"};
            // Remembered so that ReadEffect can find values that no placeholder took.
            used_.insert(name);
            out += it->second;
            i = close;
        }
        return out;
    }
    double Number(const YAML::Node& node, double lo, double hi) {
        std::string s = Text(node);
        char* end = nullptr;
        double v = std::strtod(s.c_str(), &end);
        // The whole text must be a number, so "2x" fails. The range test is written as a negation
        // so that NaN, which fails every comparison, is refused too.
        if (s.empty() || *end != '\0' || !(v >= lo && v <= hi))
            throw Fault{At(node), "'" + s + "' is not a number in " + Short(lo) + ".." + Short(hi)};
        return v;
    }
    std::vector<std::string> List(const YAML::Node& node) {
        if (!node.IsSequence()) throw Fault{At(node), "expects a list"};
        std::vector<std::string> out;
        for (auto item : node) out.push_back(Text(item));
        return out;
    }
    // The line of the node itself: a fault in a recipe's field points into the recipe, not at the
    // sound that uses it.
    std::string At(const YAML::Node& node) const { return path_ + ":" + std::to_string(node.Mark().line + 1); }
    const std::set<std::string>& used() const { return used_; }

private:
    static std::string Short(double v) {
        std::ostringstream s;
        s << v;
        return s.str();
    }
    std::string path_;
    // A reference, not a copy: the map must outlive the Filler.
    const std::map<std::string, std::string>& values_;
    std::set<std::string> used_;
};

// Reads one layer and checks its fields. Each scalar goes through the Filler, so a placeholder may
// stand for a number as well as for text; the ranges are checked after it is filled in.
EffectLayer ReadLayer(const YAML::Node& node, Filler& fill) {
    if (!node.IsMap()) throw Fault{fill.At(node), "a layer is a map"};
    EffectLayer layer;
    for (auto field : node) {
        std::string key = field.first.Scalar();
        const YAML::Node& v = field.second;
        if (key == "instrument") {
            std::string name = fill.Text(v);
            auto it = kInstruments.find(name);
            if (it != kInstruments.end()) {
                layer.program = it->second;
            } else {
                // What is not a known name must be a number from 0 to 127; a fraction is cut off.
                layer.program = static_cast<int>(fill.Number(v, 0, 127));
            }
        } else if (key == "drums") {
            layer.drums = fill.Text(v) == "true";
            layer.program = 0;
        } else if (key == "notes") {
            layer.notes = fill.Text(v);
        } else if (key == "beat") {
            layer.beat = fill.Number(v, 0.005, 4);
        } else if (key == "legato") {
            layer.legato = fill.Number(v, 0.05, 8);
        } else if (key == "velocity") {
            layer.velocity = static_cast<int>(fill.Number(v, 1, 127));
        } else if (key == "sox") {
            layer.sox = fill.List(v);
        } else if (key == "at") {
            layer.at = fill.Number(v, 0, 30);
        } else if (key == "gain") {
            layer.gain = fill.Number(v, -60, 20);
        } else if (key == "effects") {
            layer.effects = fill.List(v);
        } else {
            throw Fault{fill.At(field.first), "unknown layer field '" + key +
                                                  "' (instrument, drums, notes, beat, legato, velocity, sox, at, "
                                                  "gain, effects)"};
        }
    }
    bool notes = layer.program >= 0 || layer.drums;
    // The first test is true when both kinds are given and when neither is, so just one must be
    // present. Notes without any text are refused as well.
    if (notes == !layer.sox.empty() || (notes && layer.notes.empty()))
        throw Fault{fill.At(node), "a layer is either an instrument with notes or a sox synth"};
    return layer;
}

// Gathers the fields of a sound and its recipe, fills in the values and reads the result. The
// Filler is made after the values are complete, and the check for unused values comes last, when
// all fields have been through it.
Effect ReadEffect(const std::string& path, const YAML::Node& key, const YAML::Node& body,
                  const std::map<std::string, YAML::Node>& recipes) {
    Effect e;
    e.name = key.Scalar();
    e.where = path + ":" + std::to_string(key.Mark().line + 1);
    if (!body.IsMap()) throw Fault{e.where, "a sound is a map: {use: RECIPE, ...} or {layers: [...]}"};
    // The recipe's fields, then the sound's own over them.
    std::map<std::string, YAML::Node> fields;
    std::map<std::string, std::string> values;
    if (body["use"]) {
        auto it = recipes.find(body["use"].Scalar());
        if (it == recipes.end()) throw Fault{e.where, "no recipe '" + body["use"].Scalar() + "'"};
        for (auto f : it->second) fields[f.first.Scalar()] = f.second;
    }
    for (auto f : body) {
        std::string name = f.first.Scalar();
        if (kSoundFields.count(name)) {
            fields[name] = f.second;
        } else {
            // Values are put into the recipe as text, so a list or map cannot serve as one.
            if (!f.second.IsScalar())
                throw Fault{path + ":" + std::to_string(f.first.Mark().line + 1),
                            "'" + name + "' is a value for the recipe: one scalar"};
            values[name] = f.second.Scalar();
        }
    }
    Filler fill(path, values);
    // The map is sorted, so fields are read in the order of their names and not as the file has
    // them; no field may depend on another having been read.
    for (auto& [name, node] : fields) {
        if (name == "use") continue;
        // Only a recipe can bring in an unknown field, since the sound's own unknown names were
        // taken as values above.
        if (!kSoundFields.count(name)) throw Fault{fill.At(node), "unknown field '" + name + "'"};
        if (name == "layers") {
            if (!node.IsSequence() || node.size() == 0) throw Fault{fill.At(node), "layers is a list of layers"};
            for (auto l : node) e.layers.push_back(ReadLayer(l, fill));
        } else if (name == "effects") {
            e.effects = fill.List(node);
        } else if (name == "transpose") {
            e.transpose = static_cast<int>(fill.Number(node, -48, 48));
        } else if (name == "tempo") {
            e.tempo = fill.Number(node, 0.1, 10);
        } else if (name == "tail") {
            e.tail = fill.Number(node, 0, 10);
        }
    }
    if (e.layers.empty()) throw Fault{e.where, "no layers"};
    // A value that no placeholder used is most likely misspelt, so it is a fault and not ignored.
    for (auto& [name, v] : values)
        if (!fill.used().count(name)) throw Fault{e.where, "the recipe has no {" + name + "}"};
    return e;
}

// Turns a pitch into a MIDI key, or returns -1 and sets reason. F#4 is (4 + 1) * 12 + 5 + 1 = 66,
// Bb3 is (3 + 1) * 12 + 11 - 1 = 58, and C5 is 72.
int PitchKey(const std::string& token, std::string& reason) {
    if (!token.empty() && std::isdigit(static_cast<unsigned char>(token[0]))) {
        char* end = nullptr;
        long key = std::strtol(token.c_str(), &end, 10);
        if (*end == '\0' && key >= 0 && key <= 127) return static_cast<int>(key);
    } else if (token.size() >= 2) {
        // Semitones above C. Octaves start at C, so A and B have the highest steps although their
        // letters come first.
        static const int kSteps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
        char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(token[0])));
        size_t i = 1;
        int shift = 0;
        // Only the second character can be an accidental, so "bb5" is B flat and "b5" is plain B.
        if (token[i] == '#')
            shift = 1, ++i;
        else if (token[i] == 'b')
            shift = -1, ++i;
        char* end = nullptr;
        long octave = std::strtol(token.c_str() + i, &end, 10);
        // The letter is checked before it is used as an index into kSteps. An octave must be there
        // and must end the token.
        if (letter >= 'A' && letter <= 'G' && end != token.c_str() + i && *end == '\0') {
            int key = static_cast<int>((octave + 1) * 12) + kSteps[letter - 'A'] + shift;
            if (key >= 0 && key <= 127) return key;
        }
    }
    reason = "'" + token + "' is not a pitch (C5, F#4, Bb3 or 0..127)";
    return -1;
}

}  // namespace

// Lays out the notes of a layer in seconds from 0 and adds them to out, which callers pass in
// empty. With a beat of 0.25, tempo 1 and legato 1, "C5 E5:2 -" gives C5 from 0 to 0.25 and E5
// from 0.25 to 0.75. The end is then 0.75: it marks when the last note stops, and the rest does
// not move it.
bool ParseNotes(const EffectLayer& layer, int transpose, double tempo, std::vector<MidiNote>& out, double& end,
                std::string& reason) {
    std::istringstream in(layer.notes);
    // A higher tempo makes shorter beats. ReadEffect keeps tempo at 0.1 or more, so this does not
    // divide by zero.
    double beat = layer.beat / tempo, now = 0;
    end = 0;
    for (std::string token; in >> token;) {
        double beats = 1;
        size_t colon = token.find(':');
        if (colon != std::string::npos) {
            char* stop = nullptr;
            beats = std::strtod(token.c_str() + colon + 1, &stop);
            // "C5:" with nothing after the colon reads as 0 beats and is refused here.
            if (*stop != '\0' || !(beats > 0 && beats <= 64)) {
                reason = "'" + token + "': a length is a number of beats after ':'";
                return false;
            }
            token.resize(colon);
        }
        if (token != "-") {
            std::istringstream chord(token);
            // The pitches of a chord such as "C4+E4+G4" all start at the same time.
            for (std::string pitch; std::getline(chord, pitch, '+');) {
                int key = PitchKey(pitch, reason);
                if (key < 0) return false;
                // A drum's key chooses which drum sounds, so shifting it would change the
                // instrument and not the pitch.
                if (!layer.drums) key += transpose;
                // Legato stretches how long the note sounds but not when the next one starts:
                // above 1 the notes overlap, below 1 they leave gaps.
                double length = beats * beat * layer.legato;
                out.push_back({key, now, length, layer.velocity, layer.program, layer.drums});
                // A maximum, since with a long legato an earlier note may outlast the last one.
                end = std::max(end, now + length);
            }
        }
        now += beats * beat;
    }
    if (out.empty()) {
        reason = "no notes";
        return false;
    }
    return true;
}

// Adds the sounds of the file to effects. After a failure, the sounds read before the fault are
// still in the list.
bool ReadEffects(const std::string& path, std::vector<Effect>& effects, std::string& error) {
    try {
        YAML::Node root = YAML::LoadFile(path);
        if (!root.IsMap() || !root["sounds"]) throw Fault{path + ":1", "needs sounds: (and may have recipes:)"};
        // All recipes are gathered before any sound is read, so the two sections may stand in
        // either order.
        std::map<std::string, YAML::Node> recipes;
        for (auto top : root) {
            std::string key = top.first.Scalar();
            if (key == "recipes") {
                for (auto r : top.second) recipes[r.first.Scalar()] = r.second;
            } else if (key != "sounds") {
                throw Fault{path + ":" + std::to_string(top.first.Mark().line + 1), "unknown section '" + key + "'"};
            }
        }
        for (auto s : root["sounds"]) {
            Effect e = ReadEffect(path, s.first, s.second, recipes);
            for (auto& layer : e.layers) {
                // These notes are thrown away: parsing them now reports a bad pitch or length with
                // the line of its sound, before anything is played.
                std::vector<MidiNote> notes;
                double end = 0;
                std::string reason;
                if (!layer.sox.empty()) continue;
                if (!ParseNotes(layer, e.transpose, e.tempo, notes, end, reason)) throw Fault{e.where, reason};
            }
            effects.push_back(std::move(e));
        }
    } catch (const YAML::Exception& x) {
        error = path + ":" + std::to_string(x.mark.line + 1) + ": " + x.msg;
        return false;
    } catch (const Fault& f) {
        error = f.where + ": " + f.reason;
        return false;
    }
    return true;
}

// Puts into one string the stamps of fluidsynth and the soundfont and all the values of the effect
// that shape its sound. The name and place are left out, as they change nothing that is heard. A
// new field that affects rendering has to be added here too, or a change to it will not show.
std::string EffectSettings(const Effect& e, const std::string& soundfont) {
    std::ostringstream s;
    s << ProgramStamp("fluidsynth") << "|" << ProgramStamp(soundfont) << "|transpose " << e.transpose << " tempo "
      << e.tempo << " tail " << e.tail << " fx";
    for (auto& a : e.effects) s << " " << a;
    for (auto& l : e.layers) {
        s << "|layer " << l.program << " " << l.drums << " [" << l.notes << "] " << l.beat << " " << l.legato << " "
          << l.velocity << " at " << l.at << " gain " << l.gain << " sox";
        for (auto& a : l.sox) s << " " << a;
        s << " fx";
        for (auto& a : l.effects) s << " " << a;
    }
    return s.str();
}

// Puts all note layers one after another on a single timeline, plays it once and cuts out each
// layer's stretch as mono sound. Sox layers are passed over. The result holds one entry per note
// layer, found by its effect and index.
bool PlayNoteLayers(const std::vector<const Effect*>& effects, const std::string& soundfont, const std::string& scratch,
                    LayerSounds& out, std::string& error) {
    struct Slot {
        const Effect* effect;
        size_t layer;
        double start, length;
    };
    std::vector<Slot> slots;
    std::vector<MidiNote> all;
    double now = 0;
    for (const Effect* e : effects)
        for (size_t i = 0; i < e->layers.size(); ++i) {
            if (!e->layers[i].sox.empty()) continue;
            std::vector<MidiNote> notes;
            double end = 0;
            if (!ParseNotes(e->layers[i], e->transpose, e->tempo, notes, end, error)) return false;
            // ParseNotes starts each layer at 0; this moves its notes to where the slot begins.
            for (auto& n : notes) n.start += now;
            all.insert(all.end(), notes.begin(), notes.end());
            // The slot keeps the tail asked for, but not the longer gap that follows it.
            slots.push_back({e, i, now, end + e->tail});
            // Rounding up makes each slot start on a whole second: with an end of 2.3 and a tail
            // of 0.5, the next starts 5 seconds later.
            now += std::ceil(end + e->tail + 1.5);  // the reverb dies away before the next slot
        }
    // With no notes to play, fluidsynth is not needed at all.
    if (slots.empty()) return true;
    std::string midi = scratch + "/notes.mid", played = scratch + "/notes.wav";
    {
        // The block closes the file, so that all of it is on disk before fluidsynth reads it.
        std::ofstream file(midi, std::ios::binary);
        file << MidiFile(all, now);
    }
    // Only the samples the notes use are loaded.
    if (!RunProgram({"fluidsynth", "-ni", "-q", "-g", "0.5", "-r", "48000", "-O", "float", "-o",
                     "synth.dynamic-sample-loading=1", "-F", played, soundfont, midi},
                    error))
        return false;
    Audio audio;
    if (!ReadWav(played, audio, error)) return false;
    // The cuts below are counted in frames at 48000 a second; another rate would put them in the
    // wrong places.
    if (audio.rate != 48000) {
        error = "fluidsynth played at " + std::to_string(audio.rate) + " Hz";
        return false;
    }
    for (auto& slot : slots) {
        Audio mono{48000, 1, {}};
        size_t from = static_cast<size_t>(std::lround(slot.start * 48000));
        size_t frames = static_cast<size_t>(std::lround(slot.length * 48000));
        // Stops at the end of the recording, so a slot that reaches past it comes out shorter.
        for (size_t f = from; f < std::min(audio.Frames(), from + frames); ++f) {
            double sum = 0;
            // The channels are averaged, not just added, so the mono sound cannot be louder than
            // the loudest channel.
            for (int c = 0; c < audio.channels; ++c) sum += audio.samples[f * audio.channels + c];
            mono.samples.push_back(static_cast<float>(sum / audio.channels));
        }
        out[{slot.effect, slot.layer}] = std::move(mono);
    }
    return true;
}

// Renders one effect to wavOut. Note layers are taken from ready when they are there and are
// played here otherwise, so ready may be empty. The files in scratch have the same names for every
// effect, so effects rendered at the same time need separate folders.
bool RenderEffect(const Effect& e, const std::string& soundfont, const std::string& scratch, const std::string& wavOut,
                  const LayerSounds& ready, std::string& error) {
    LayerSounds own;
    const LayerSounds* played = &ready;
    // One missing note layer is enough to play all of this effect's note layers again into own,
    // which then replaces ready completely. The lookup with at() further down relies on this:
    // whichever map is chosen has every note layer.
    for (size_t i = 0; i < e.layers.size(); ++i)
        if (e.layers[i].sox.empty() && !ready.count({&e, i})) {
            if (!PlayNoteLayers({&e}, soundfont, scratch, own, error)) return false;
            played = &own;
            break;
        }
    Audio mix{48000, 1, {}};
    for (size_t i = 0; i < e.layers.size(); ++i) {
        const EffectLayer& layer = e.layers[i];
        std::string made = scratch + "/layer" + std::to_string(i) + ".wav";
        // No guard against clipping here: it would change the balance the recipe gives the layers.
        std::vector<std::string> sox = {"sox", "-V1"};
        Audio audio;
        if (layer.sox.empty()) {
            // A copy, since ready is shared with other calls and must stay unchanged.
            audio = played->at({&e, i});
            // Without effects the notes go into the mix directly, and sox keeps its two starting
            // words, which the size test below takes as nothing to run.
            if (!layer.effects.empty()) {
                std::string notes = scratch + "/notes" + std::to_string(i) + ".wav";
                if (!WriteWav(notes, audio, error)) return false;
                sox.insert(sox.end(), {notes, "-b", "32", "-e", "floating-point", made});
            }
        } else {
            sox.insert(sox.end(), {"-n", "-r", "48000", "-c", "1", "-b", "32", "-e", "floating-point", made});
            // Sox expects effects after the output file, and synth is one of them, so the layer's
            // words come after the file name.
            sox.insert(sox.end(), layer.sox.begin(), layer.sox.end());
        }
        if (sox.size() > 2) {  // a synth, or notes with effects
            sox.insert(sox.end(), layer.effects.begin(), layer.effects.end());
            if (!RunProgram(sox, error) || !ReadWav(made, audio, error)) return false;
        }
        // A layer's own effects may include one that changes rate or channels, and the mix is
        // 48000 Hz mono.
        if (audio.rate != 48000 || audio.channels != 1) {
            error = "layer " + std::to_string(i + 1) + " changed its rate or channels";
            return false;
        }
        // Gain is in decibels: 0 leaves the layer as it is, and -20 scales it by 0.1.
        MixInto(mix, audio, layer.at, std::pow(10.0, layer.gain / 20.0));
    }
    std::string mixed = scratch + "/mix.wav";
    if (!WriteWav(mixed, mix, error)) return false;
    // Clipping is guarded against here, with -G, where any gain change applies to the whole mix
    // and leaves the balance between layers alone.
    std::vector<std::string> sox = {"sox", "-V1", "-G", mixed, "-b", "32", "-e", "floating-point", wavOut};
    sox.insert(sox.end(), e.effects.begin(), e.effects.end());
    return RunProgram(sox, error);
}

}  // namespace bake
