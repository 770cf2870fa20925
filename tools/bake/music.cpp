#include "music.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace bake {
namespace {

// FluidSynth's master gain. Its own default leaves a few voices far below full scale; this keeps
// our thickest chords under it with room for the folded tail. Levelling comes later.
constexpr double kGain = 0.5;

std::string ReadFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// Starts a program from its argument list (never a shell), with its output in logPath. true only
// when it ran and exited with 0; log holds what it printed either way.
bool Run(const std::vector<std::string>& args, const std::string& logPath, std::string& log, std::string& error) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed) {
        error = "cannot run " + args[0] + ": " + std::strerror(failed);
        return false;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) {
            error = "lost " + args[0] + ": " + std::strerror(errno);
            return false;
        }
    log = ReadFile(logPath);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
    // The last thing it said is usually why it stopped.
    std::string last = log.substr(0, log.find_last_not_of("\n") + 1);
    last = last.substr(last.find_last_of('\n') + 1);
    error = args[0] + (WIFEXITED(status) ? " failed (exit " + std::to_string(WEXITSTATUS(status)) + ")"
                                         : std::string(" was killed"));
    if (!last.empty()) error += ": " + last;
    return false;
}

// The lines of a program's log that start with prefix, joined; abc2midi reports a bad source
// this way and still exits with 0.
std::string LinesStartingWith(const std::string& log, const std::string& prefix) {
    std::istringstream in(log);
    std::string line, found;
    while (std::getline(in, line))
        if (line.rfind(prefix, 0) == 0) found += (found.empty() ? "" : "; ") + line;
    return found;
}

// abc2abc's complaints, from the copy of the tune it prints with each one after the line it is
// about. Its bar numbers count from 0 and run on across voices, so the bar's own notes and its
// voice go with each.
std::string AbcChecks(const std::string& log) {
    std::istringstream in(log);
    std::string line, before, voice, found;
    while (std::getline(in, line)) {
        if (line.rfind("%Error : ", 0) == 0) {
            std::string bar = before.substr(before.find_last_of('|') + 1);
            bar = bar.substr(std::min(bar.size(), bar.find_first_not_of(' ')));
            found += (found.empty() ? "" : "; ") + line.substr(9);
            if (line.rfind("%Error : Bar ", 0) == 0)
                found += " ('" + bar + "'" + (voice.empty() ? ")" : " in " + voice + ")");
            continue;
        }
        if (line.rfind("V:", 0) == 0) voice = line.substr(0, line.find(' '));
        before = line;
    }
    return found;
}

// The small General MIDI font of musescore-general-soundfont-small, where Debian puts it.
std::string FindSoundFont() {
    for (const char* dir : {"/usr/share/sounds/sf3", "/usr/share/sounds/sf2"})
        for (const char* name : {"MuseScore_General_Lite.sf3", "MuseScore_General_Lite.sf2"}) {
            fs::path p = fs::path(dir) / name;
            if (fs::exists(p)) return p.string();
        }
    return "";
}

// The tune's length in seconds from the MIDI file: the end of its longest track through the
// tempo map. abc2midi ends each track a few ticks after the last bar line, so the end is rounded
// to the nearest sixteenth note, the finest step a tune of whole bars can end on, and must then
// be a whole number of bars of the opening meter.
bool MidiSeconds(const std::string& path, double& seconds, std::string& error) {
    std::string d = ReadFile(path);
    size_t p = 0;
    auto need = [&](size_t n) { return p + n <= d.size(); };
    auto u8 = [&] { return static_cast<uint8_t>(d[p++]); };
    auto be = [&](int n) {
        uint32_t v = 0;
        while (n--) v = v << 8 | u8();
        return v;
    };
    auto varLen = [&] {
        uint32_t v = 0;
        for (int i = 0; i < 4 && need(1); ++i) {
            uint8_t b = u8();
            v = v << 7 | (b & 0x7f);
            if (!(b & 0x80)) break;
        }
        return v;
    };
    error = "abc2midi wrote an unreadable MIDI file";
    if (!need(14) || d.compare(0, 4, "MThd") != 0) return false;
    p = 8;
    be(2);
    uint32_t tracks = be(2), division = be(2);
    if (division < 4 || division & 0x8000) return false;  // time code division: abc2midi never writes it
    std::vector<std::pair<uint64_t, uint32_t>> tempi;     // tick, microseconds a quarter note
    uint64_t end = 0, bar = 0;                            // bar: ticks of a bar in the opening meter
    for (uint32_t t = 0; t < tracks; ++t) {
        if (!need(8) || d.compare(p, 4, "MTrk") != 0) return false;
        p += 4;
        uint32_t length = be(4);
        size_t trackEnd = p + length;
        if (trackEnd > d.size()) return false;
        uint64_t tick = 0;
        uint8_t status = 0;
        while (p < trackEnd) {
            tick += varLen();
            if (!need(1)) return false;
            uint8_t b = static_cast<uint8_t>(d[p]);
            if (b == 0xff) {
                p++;
                if (!need(1)) return false;
                uint8_t type = u8();
                uint32_t len = varLen();
                if (!need(len)) return false;
                if (type == 0x51 && len == 3) {
                    tempi.emplace_back(tick, be(3));
                    continue;
                }
                if (type == 0x58 && len >= 2 && !bar) {
                    uint32_t beats = be(1), noteLog2 = std::min<uint32_t>(be(1), 8);
                    bar = beats * 4 * division >> noteLog2;
                    len -= 2;
                }
                p += len;
            } else if (b == 0xf0 || b == 0xf7) {
                p++;
                uint32_t len = varLen();
                if (!need(len)) return false;
                p += len;
            } else {
                if (b & 0x80) status = u8();  // otherwise the running status goes on
                int dataBytes = (status & 0xe0) == 0xc0 ? 1 : 2;
                if (!status || !need(dataBytes)) return false;
                p += dataBytes;
            }
        }
        end = std::max(end, tick);
    }
    uint64_t sixteenth = division / 4;
    end = (end + sixteenth / 2) / sixteenth * sixteenth;
    if (end == 0) {
        error = "the tune has no notes";
        return false;
    }
    // abc2abc lets the first bar through, as if it were a pickup; a loop has none.
    if (bar && end % bar) {
        error = "the tune is " + std::to_string(end / bar) + " bars and " + std::to_string(end % bar / sixteenth) +
                " sixteenths long: a loop must be whole bars";
        return false;
    }
    std::stable_sort(tempi.begin(), tempi.end(), [](auto& a, auto& b) { return a.first < b.first; });
    seconds = 0;
    uint64_t at = 0;
    double secondsPerTick = 0.5 / division;  // MIDI's default: 120 quarter notes a minute
    for (auto& [tick, us] : tempi) {
        if (tick >= end) break;
        seconds += (tick - at) * secondsPerTick;
        at = tick;
        secondsPerTick = us * 1e-6 / division;
    }
    seconds += (end - at) * secondsPerTick;
    return true;
}

void PutLe(std::string& s, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) s += static_cast<char>(v >> (8 * i) & 0xff);
}

bool WriteFloatWav(const std::string& path, const std::vector<float>& samples, int channels, std::string& error) {
    uint32_t dataBytes = static_cast<uint32_t>(samples.size() * sizeof(float));
    std::string h = "RIFF";
    PutLe(h, 4 + 26 + 8 + dataBytes, 4);
    h += "WAVEfmt ";
    PutLe(h, 18, 4);
    PutLe(h, 3, 2);  // IEEE float
    PutLe(h, channels, 2);
    PutLe(h, kTuneRate, 4);
    PutLe(h, kTuneRate * channels * 4, 4);
    PutLe(h, channels * 4, 2);
    PutLe(h, 32, 2);
    PutLe(h, 0, 2);  // no extension, and no "fact" chunk: the readers we feed need none
    h += "data";
    PutLe(h, dataBytes, 4);
    std::ofstream f(path, std::ios::binary);
    f.write(h.data(), static_cast<std::streamsize>(h.size()));
    static_assert(std::endian::native == std::endian::little, "WAV samples are little-endian, as kept here");
    f.write(reinterpret_cast<const char*>(samples.data()), dataBytes);
    if (!f) error = "cannot write " + path;
    return static_cast<bool>(f);
}

// A folder of intermediate files beside the output, so the final rename stays on one file system;
// it goes, with whatever is left in it, however the render ends.
struct WorkDir {
    fs::path path;
    ~WorkDir() {
        std::error_code ignored;
        if (!path.empty()) fs::remove_all(path, ignored);
    }
};

}  // namespace

bool RenderTune(const std::string& abcPath, const std::string& wavOut, std::string& error) {
    if (!fs::is_regular_file(abcPath)) {
        error = "no such file";
        return false;
    }
    std::string font = FindSoundFont();
    if (font.empty()) {
        error = "no sound font: install musescore-general-soundfont-small";
        return false;
    }
    std::string pattern = fs::absolute(wavOut).string() + ".XXXXXX";
    WorkDir work;
    if (!mkdtemp(pattern.data())) {
        error = "cannot make a work folder beside " + wavOut + ": " + std::strerror(errno);
        return false;
    }
    work.path = pattern;
    // Absolute paths, so no name can pass for an option.
    std::string abc = fs::absolute(abcPath).string(), log = (work.path / "log").string();
    std::string midi = (work.path / "tune.mid").string(), raw = (work.path / "tune.raw").string();
    std::string said;

    // abc2midi lets a bar of the wrong length through, which would shift every voice after it.
    if (!Run({"abc2abc", abc}, log, said, error)) return false;
    if (std::string bad = AbcChecks(said); !bad.empty()) {
        error = bad;
        return false;
    }
    if (!Run({"abc2midi", abc, "-o", midi}, log, said, error)) return false;
    if (std::string bad = LinesStartingWith(said, "Error"); !bad.empty() || !fs::exists(midi)) {
        error = bad.empty() ? "abc2midi wrote no tune" : bad;
        return false;
    }
    double seconds = 0;
    if (!MidiSeconds(midi, seconds, error)) return false;

    // Loading only the samples the tune plays is the slow part saved, and it keeps to one core.
    std::vector<std::string> play = {"fluidsynth", "-niq",
                                     "-o",         "synth.dynamic-sample-loading=1",
                                     "-r",         std::to_string(kTuneRate),
                                     "-g",         std::to_string(kGain),
                                     "-T",         "raw",
                                     "-O",         "float",
                                     "-E",         "little",
                                     "-F",         raw,
                                     font,         midi};
    if (!Run(play, log, said, error)) return false;
    std::string played = ReadFile(raw);
    if (played.empty()) {
        error = "fluidsynth played nothing" + (said.empty() ? "" : ": " + said);
        return false;
    }

    // Each pass of the loop hears the tail of the one before: fold everything past the end back
    // onto the start, as many times as the tail is long.
    const int channels = 2;
    size_t loop = static_cast<size_t>(std::lround(seconds * kTuneRate)) * channels;
    size_t count = played.size() / sizeof(float);
    std::vector<float> in(count), out(loop, 0.0f);
    std::memcpy(in.data(), played.data(), count * sizeof(float));
    for (size_t i = 0; i < count; ++i) out[i % loop] += in[i];

    std::string temp = (work.path / "tune.wav").string();
    if (!WriteFloatWav(temp, out, channels, error)) return false;
    std::error_code failed;
    fs::rename(temp, wavOut, failed);
    if (failed) {
        error = "cannot write " + wavOut + ": " + failed.message();
        return false;
    }
    return true;
}

}  // namespace bake
