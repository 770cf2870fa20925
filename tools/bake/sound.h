#pragma once
// The last steps every baked sound shares, whatever made it: level it for its kind, trim the
// silence around it (not music, which loops), store it as Opus, and tell its length.
#include <string>

#include "wav.h"

namespace bake {

enum class SoundKind { Voice, Effect, Music };

const char* KindName(SoundKind kind);

// Levels in dBFS of the gated RMS: the voices are the reference, music sits 12 dB under them,
// effects in between. Nothing goes above the ceiling.
struct KindLevel {
    double target;    // gated RMS
    double maxLimit;  // how much the peak limiter may take off before the whole sound is lowered
    double trimDb;    // the edges are cut where the sound stays this far under its peak; 0: no trim
    int bitrate;      // Opus, bits per second
    int channels;
};
KindLevel LevelFor(SoundKind kind);
constexpr double kCeilingDb = -1.0;

// The loudness measure used for levelling: RMS over 50 ms blocks, leaving out blocks of near
// silence and those 20 dB under the mean, in dBFS (-inf for silence).
double GatedLevelDb(const Audio& audio);
double PeakDb(const Audio& audio);

// Levels, trims and fades in place. false when the sound is silent.
bool LevelAudio(Audio& audio, SoundKind kind, std::string& error);

// Reads a rendered or recorded sound (.wav, .flac, .ogg or .opus), levels it and writes
// opusOut through a temporary file; seconds is its length. On failure nothing is written.
bool FinishSound(const std::string& soundIn, SoundKind kind, const std::string& opusOut, double& seconds,
                 std::string& error);

}  // namespace bake
