/*
 * Builds a single-track MIDI file in memory from timed notes. Each note becomes an on and an off
 * event in ticks; these are sorted, then written with the time since the previous event, with
 * program changes put in where the instrument changes.
 */
#include "midi.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace bake {

namespace {

constexpr int kTicksPerQuarter = 480;
// 960 ticks a second; it holds because the track sets no tempo.
constexpr double kTicksPerSecond = kTicksPerQuarter * 2.0;  // at the default 120 beats a minute

// Big-endian, as MIDI files require: 480 in two bytes is 01 E0.
void Put(std::string& s, uint32_t v, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) s.push_back(static_cast<char>(v >> (8 * i)));
}

void PutDelta(std::string& s, uint32_t v) {
    char bytes[5];
    int n = 0;
    // Seven bits a byte, collected lowest first and written in reverse; all but the last carry the
    // high bit. 480 becomes 83 60.
    bytes[n++] = static_cast<char>(v & 0x7f);
    while (v >>= 7) bytes[n++] = static_cast<char>((v & 0x7f) | 0x80);
    while (n) s.push_back(bytes[--n]);
}

uint32_t Ticks(double seconds) { return static_cast<uint32_t>(std::lround(std::max(0.0, seconds) * kTicksPerSecond)); }

}  // namespace

std::string MidiFile(const std::vector<MidiNote>& notes, double endSeconds) {
    struct Event {
        uint32_t tick;
        int order;  // note-offs, then program changes, then note-ons at one tick
        unsigned char status, a, b;
        int program;
    };
    std::vector<Event> events;
    for (auto& n : notes) {
        unsigned char channel = n.drums ? 9 : 0;
        auto key = static_cast<unsigned char>(std::clamp(n.key, 0, 127));
        // At least 1, since a note-on with velocity 0 means note-off.
        auto velocity = static_cast<unsigned char>(std::clamp(n.velocity, 1, 127));
        int program = n.drums ? -1 : std::clamp(n.program, 0, 127);
        events.push_back({Ticks(n.start), 1, static_cast<unsigned char>(0x90 | channel), key, velocity, program});
        events.push_back({Ticks(n.start + n.length), 0, static_cast<unsigned char>(0x80 | channel), key, 0, -1});
    }
    // Offs go first, so a key repeated at once is not silenced by its earlier note's end.
    std::stable_sort(events.begin(), events.end(), [](const Event& x, const Event& y) {
        return x.tick != y.tick ? x.tick < y.tick : x.order < y.order;
    });
    std::string track;
    uint32_t now = 0;
    int current = -1;
    for (auto& e : events) {
        if (e.program >= 0 && e.program != current) {
            PutDelta(track, e.tick - now);
            // The note after the program change then gets a delta of 0.
            now = e.tick;
            track.push_back(static_cast<char>(0xC0));
            track.push_back(static_cast<char>(e.program));
            current = e.program;
        }
        PutDelta(track, e.tick - now);
        now = e.tick;
        track.push_back(static_cast<char>(e.status));
        track.push_back(static_cast<char>(e.a));
        track.push_back(static_cast<char>(e.b));
    }
    // The max keeps the unsigned difference from wrapping when notes outlast endSeconds.
    PutDelta(track, std::max(now, Ticks(endSeconds)) - now);
    track += "\xFF\x2F";
    // Pushed separately, as appending a C string stops at its first zero byte.
    track.push_back('\0');

    std::string file = "MThd";
    Put(file, 6, 4);
    Put(file, 0, 2);
    Put(file, 1, 2);
    Put(file, kTicksPerQuarter, 2);
    file += "MTrk";
    Put(file, static_cast<uint32_t>(track.size()), 4);
    return file + track;
}

}  // namespace bake
