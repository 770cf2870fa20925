/*
 * Turns a table of voices into commands for outside speech programs and runs them. Loading checks
 * an entry fully before storing it, so the command builder can rely on a known engine, a plain
 * voice name and numbers within range. The same builder serves both speaking and the settings
 * text, which keeps a cache key in step with what is run. Speaking goes through two files: the
 * engine reads the words and writes raw speech, then sox shapes that into the output.
 */
#include "voices.h"

#include <yaml-cpp/yaml.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <vector>

#include "process.h"

namespace bake {

namespace {

// The story keeps voices low enough to be understood: raised further they are heard badly.
constexpr int kHighestPitch = 100, kLowestPitch = -600;
// The message for a bad speed spells these numbers out, so change both together.
constexpr double kSlowest = 0.75, kFastest = 1.25;
constexpr const char* kFestivalVoice = "cmu_us_slt_arctic_hts";

std::string Where(const std::string& path, const YAML::Node& node) {
    return path + ":" + std::to_string(node.Mark().line + 1);
}

// The voice name is pasted into a Scheme expression for text2wave, where a bracket or space would
// change the meaning. The cast is needed because isalnum is undefined for negative char values.
bool PlainWord(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    return true;
}

}  // namespace

// Stops at the first fault; entries stored before it stay in the table.
bool VoiceTable::Load(const std::string& path, std::string& error) {
    YAML::Node root;
    try {
        root = YAML::LoadFile(path);
    } catch (const YAML::Exception& e) {
        error = path + ":" + std::to_string(e.mark.line + 1) + ": " + e.msg;
        return false;
    }
    if (!root.IsMap()) {
        error = path + ":1: the voice table maps names to voices";
        return false;
    }
    for (auto entry : root) {
        Voice v;
        v.name = entry.first.as<std::string>();
        v.where = Where(path, entry.first);
        const YAML::Node& body = entry.second;
        if (!body.IsMap()) {
            error = v.where + ": voice '" + v.name + "' needs {engine: ..., ...}";
            return false;
        }
        for (auto field : body) {
            std::string key = field.first.as<std::string>();
            std::string at = Where(path, field.second);
            try {
                if (key == "engine") {
                    v.engine = field.second.as<std::string>();
                } else if (key == "voice") {
                    v.voice = field.second.as<std::string>();
                } else if (key == "pitch") {
                    v.pitch = field.second.as<int>();
                } else if (key == "speed") {
                    v.speed = field.second.as<double>();
                } else if (key == "echo") {
                    v.echo = field.second.as<bool>();
                } else {
                    error = at + ": unknown field '" + key + "' (engine, voice, pitch, speed, echo)";
                    return false;
                }
            } catch (const YAML::Exception&) {
                error = at + ": bad value for '" + key + "'";
                return false;
            }
            // Checked only as the field is read; the defaults, 0 cents and speed 1, lie within the
            // limits.
            if (key == "pitch" && (v.pitch > kHighestPitch || v.pitch < kLowestPitch)) {
                error = at + ": pitch " + std::to_string(v.pitch) + " is out of " + std::to_string(kLowestPitch) +
                        ".." + std::to_string(kHighestPitch) + " cents (higher is not understood)";
                return false;
            }
            if (key == "speed" && !(v.speed >= kSlowest && v.speed <= kFastest)) {
                error = at + ": speed must lie in 0.75..1.25";
                return false;
            }
        }
        // Judged after all fields are read, since voice may stand before engine in the entry.
        if (v.engine == "festival") {
            if (v.voice.empty()) v.voice = kFestivalVoice;
            if (v.voice != kFestivalVoice) {
                error = v.where + ": festival has only the voice " + kFestivalVoice;
                return false;
            }
        } else if (v.engine == "flite") {
            // No default here: a flite entry that leaves out the voice is refused.
            if (v.voice != "rms" && v.voice != "awb" && v.voice != "slt" && v.voice != "kal") {
                error = v.where + ": flite voice must be rms, awb, slt or kal";
                return false;
            }
        } else {
            error = v.where + ": engine must be festival or flite";
            return false;
        }
        if (!PlainWord(v.voice)) {
            error = v.where + ": bad voice name";
            return false;
        }
        // A name that occurs twice keeps its later entry.
        voices_[v.name] = v;
    }
    return true;
}

// The pointer leads into the table, so a later load of the same name changes what it shows. Null
// for an unknown name.
const Voice* VoiceTable::Find(const std::string& name) const {
    auto it = voices_.find(name);
    return it == voices_.end() ? nullptr : &it->second;
}

std::string VoiceTable::Names() const {
    std::string names;
    for (auto& [name, v] : voices_) names += (names.empty() ? "" : ", ") + name;
    return names;
}

namespace {

// The commands that speak a line and shape the voice; WORDS and OUT stand for the files.
std::vector<std::vector<std::string>> Commands(const Voice& v, const std::string& words, const std::string& raw,
                                               const std::string& out) {
    char speed[32];
    std::vector<std::vector<std::string>> commands;
    if (v.engine == "festival") {
        std::snprintf(speed, sizeof speed, "%.3f", v.speed);
        std::vector<std::string> args = {"text2wave", "-eval", "(voice_" + v.voice + ")"};
        // The engine's own rate: the speed of speech, not of the pitch.
        if (v.speed != 1.0)
            args.insert(args.end(),
                        {"-eval",
                         std::string("(set! hts_engine_params (append hts_engine_params '((\"-r\" ") + speed + "))))"});
        args.insert(args.end(), {words, "-o", raw});
        commands.push_back(args);
    } else {
        // flite stretches durations, so it needs the inverse: speed 1.25 becomes 0.800, 0.75
        // becomes 1.333.
        std::snprintf(speed, sizeof speed, "%.3f", 1.0 / v.speed);
        commands.push_back(
            {"flite", "-voice", v.voice, "--setf", std::string("duration_stretch=") + speed, "-f", words, "-o", raw});
    }
    // sox takes its effects after the output file, so they are appended below; -G guards against
    // clipping.
    std::vector<std::string> sox = {"sox", "-V1", "-G", raw, "-b", "32", "-e", "floating-point", out};
    if (v.pitch != 0) sox.insert(sox.end(), {"pitch", std::to_string(v.pitch)});
    // Walled in stone: the room of a small cave around her. A distinct echo is heard as more
    // words, so this stays a short, quiet reverberation.
    if (v.echo) sox.insert(sox.end(), {"pad", "0", "0.4", "reverb", "25", "50", "40", "100", "10", "-8"});
    commands.push_back(sox);
    return commands;
}

}  // namespace

// Built with fixed words in place of paths, so the key does not vary with the scratch folder. A
// pitch of -400 adds "pitch -400" to it, a pitch of 0 adds nothing.
std::string VoiceSettings(const Voice& v) {
    std::string settings;
    for (auto& command : Commands(v, "WORDS", "RAW", "OUT")) {
        settings += ProgramStamp(command[0]) + ":";
        for (auto& arg : command) settings += " " + arg;
        settings += "|";
    }
    if (v.engine == "festival") settings += ProgramStamp("festival");  // text2wave is its script
    return settings;
}

// The scratch folder must exist, and since the file names in it are fixed, two lines spoken at
// once need a folder each.
bool SpeakLine(const Voice& v, const std::string& words, const std::string& wavOut, const std::string& scratch,
               std::string& error) {
    // The words travel in a file, so nothing in them can reach a command line or a program.
    std::string text = scratch + "/words.txt", raw = scratch + "/spoken.wav";
    {
        std::ofstream out(text, std::ios::binary);
        out << words << "\n";
        // The flush shows a failed open as well as a failed write; the block's end then closes the
        // file before a program reads it.
        if (!out.flush()) {
            error = "cannot write " + text;
            return false;
        }
    }
    // The second command reads what the first wrote, so a failure ends the run.
    for (auto& command : Commands(v, text, raw, wavOut))
        if (!RunProgram(command, error)) return false;
    return true;
}

}  // namespace bake
