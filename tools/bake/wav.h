#pragma once
// Sound as the baker handles it between programs: interleaved float samples, read from and
// written to WAV files (integer or float PCM in, 32-bit float out).
#include <string>
#include <vector>

namespace bake {

struct Audio {
    int rate = 48000;
    int channels = 1;
    std::vector<float> samples;  // interleaved, -1..1

    size_t Frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
    double Seconds() const { return rate > 0 ? static_cast<double>(Frames()) / rate : 0; }
};

bool ReadWav(const std::string& path, Audio& out, std::string& error);
bool WriteWav(const std::string& path, const Audio& audio, std::string& error);

// Adds b into a from the given second, times gain (linear); a grows to hold it. Same rate and
// channels.
void MixInto(Audio& a, const Audio& b, double atSeconds, double gain);

}  // namespace bake
