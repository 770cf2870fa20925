/*
 * Turns a source sound into a levelled Opus file. FinishSound has outside programs convert the
 * input to a 48 kHz float WAV, levels it in memory with LevelAudio, then encodes it beside the
 * target and renames it. LevelAudio depends on its order: offset and quiet ends go before the
 * level is measured, and the limiter runs last, on the amplified samples. Samples are interleaved
 * by channel, with 1.0 as 0 dBFS.
 */
#include "sound.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <filesystem>
#include <limits>

#include "process.h"

namespace bake {

namespace fs = std::filesystem;

namespace {

// For amplitudes: -20 dB gives 0.1. Energies need the result squared.
double DbToGain(double db) { return std::pow(10.0, db / 20.0); }

// The loudest channel speaks for the frame, so trimming and limiting treat all channels alike and
// leave the stereo balance as it was.
double FrameAbs(const Audio& a, size_t frame) {
    double m = 0;
    for (int c = 0; c < a.channels; ++c) m = std::max(m, std::fabs(double(a.samples[frame * a.channels + c])));
    return m;
}

// Removes a constant offset and rumble that only eats headroom (a gentle 20 Hz high-pass).
void RemoveDc(Audio& a) {
    // How much of the previous output is carried on per sample; about 0.9974 at 48 kHz.
    double k = std::exp(-2.0 * M_PI * 20.0 / a.rate);
    for (int c = 0; c < a.channels; ++c) {
        double prevIn = 0, prevOut = 0;
        for (size_t f = 0; f < a.Frames(); ++f) {
            float& s = a.samples[f * a.channels + c];
            double out = k * (prevOut + s - prevIn);
            // The input must be saved before s is overwritten, as the next step needs the
            // unfiltered value.
            prevIn = s;
            prevOut = out;
            s = static_cast<float>(out);
        }
    }
}

// Cuts leading and trailing quiet, keeping a little air, and fades the cut edges.
void Trim(Audio& a, double trimDb) {
    size_t frames = a.Frames();
    // The threshold is relative to the sound's own peak: with a peak of -6 dBFS and trimDb -40,
    // frames under -46 dBFS (about 0.005) count as quiet. Pure silence gives a threshold of 0, so
    // nothing is cut.
    double threshold = DbToGain(PeakDb(a) + trimDb);
    size_t first = 0, last = frames;
    while (first < frames && FrameAbs(a, first) < threshold) ++first;
    while (last > first && FrameAbs(a, last - 1) < threshold) --last;
    // The air kept is 30 ms before and 60 ms after, about 1440 and 2880 frames at 48 kHz.
    size_t lead = static_cast<size_t>(0.030 * a.rate), tail = static_cast<size_t>(0.060 * a.rate);
    size_t start = first > lead ? first - lead : 0;
    size_t end = std::min(frames, last + tail);
    // The end is cut first; cutting the front first would shift the position that end refers to.
    a.samples.erase(a.samples.begin() + static_cast<long>(end * a.channels), a.samples.end());
    a.samples.erase(a.samples.begin(), a.samples.begin() + static_cast<long>(start * a.channels));
    frames = a.Frames();
    // A start that was not cut keeps its attack without a fade, while the end is faded in either
    // case.
    size_t fadeIn = start > 0 ? std::min(frames, static_cast<size_t>(0.004 * a.rate)) : 0;
    size_t fadeOut = std::min(frames, static_cast<size_t>(0.020 * a.rate));
    for (size_t f = 0; f < fadeIn; ++f)
        for (int c = 0; c < a.channels; ++c) a.samples[f * a.channels + c] *= static_cast<float>(f) / fadeIn;
    // Counts back from the end, so f = 0 silences the very last frame.
    for (size_t f = 0; f < fadeOut; ++f)
        for (int c = 0; c < a.channels; ++c)
            a.samples[(frames - 1 - f) * a.channels + c] *= static_cast<float>(f) / fadeOut;
}

// A peak limiter that never lets a sample through above the ceiling: the gain each sample
// needs, its minimum over a window around it, then a box average over half that window (which
// stays under the minimum at every sample), so the gain moves smoothly in about 10 ms.
void Limit(Audio& a, double ceiling) {
    size_t frames = a.Frames();
    if (frames == 0) return;
    std::vector<double> need(frames);
    for (size_t f = 0; f < frames; ++f) {
        double m = FrameAbs(a, f);
        // With a ceiling of 0.5, a frame peaking at 0.8 needs a gain of 0.625; quieter frames need
        // none and stay at 1.
        need[f] = m > ceiling ? ceiling / m : 1.0;
    }
    long radius = static_cast<long>(0.005 * a.rate);
    std::vector<double> held(frames);
    // The front holds the index of the smallest need in the window. An entry is dropped once a
    // later one is as small, since it can no longer be the minimum; each index enters and leaves
    // at most once, so the pass is linear.
    std::deque<long> window;  // indices of increasing need
    long n = static_cast<long>(frames);
    for (long i = 0, next = 0; i < n; ++i) {
        while (next < n && next <= i + radius) {
            while (!window.empty() && need[window.back()] >= need[next]) window.pop_back();
            window.push_back(next++);
        }
        while (window.front() < i - radius) window.pop_front();
        held[i] = need[window.front()];
    }
    // Half the radius keeps frame i inside the minimum window of each held value averaged for it,
    // so none of these exceeds need[i] and neither does their mean.
    long half = radius / 2;
    // Running totals: sum[hi + 1] - sum[lo] is the total of held from lo to hi inclusive, without
    // a loop per frame.
    std::vector<double> sum(frames + 1, 0.0);
    for (size_t f = 0; f < frames; ++f) sum[f + 1] = sum[f] + held[f];
    for (long i = 0; i < n; ++i) {
        long lo = std::max(0L, i - half), hi = std::min(n - 1, i + half);
        double g = (sum[hi + 1] - sum[lo]) / static_cast<double>(hi - lo + 1);
        g = std::min(g, need[i]);  // the edges of the sound, where the window is cut short
        for (int c = 0; c < a.channels; ++c) a.samples[i * a.channels + c] *= static_cast<float>(g);
    }
}

}  // namespace

const char* KindName(SoundKind kind) {
    switch (kind) {
        case SoundKind::Voice:
            return "voice";
        case SoundKind::Effect:
            return "effect";
        case SoundKind::Music:
            return "music";
    }
    return "?";
}

KindLevel LevelFor(SoundKind kind) {
    switch (kind) {
        case SoundKind::Voice:
            return {-20.0, 6.0, -40.0, 40000, 1};
        case SoundKind::Effect:
            return {-24.0, 6.0, -50.0, 64000, 1};
        case SoundKind::Music:
            // With no allowance for limiting, music is turned down until its peak fits under the
            // ceiling, which leaves its dynamics alone. Its trim value is unused, as LevelAudio
            // does not trim music.
            return {-32.0, 0.0, 0.0, 96000, 2};
    }
    return {};
}

double PeakDb(const Audio& a) {
    float peak = 0;
    for (float s : a.samples) peak = std::max(peak, std::fabs(s));
    // Silence gives minus infinity, which callers can still compare and add to.
    return peak > 0 ? 20.0 * std::log10(peak) : -std::numeric_limits<double>::infinity();
}

// Measures the mean energy of 50 ms blocks, leaving out pauses so that a voice with long gaps is
// not made too loud. One gate drops blocks below -70 dB, a second those more than 20 dB under the
// mean of the rest.
double GatedLevelDb(const Audio& a) {
    size_t block = std::max<size_t>(1, static_cast<size_t>(0.050 * a.rate));
    std::vector<double> energies;
    for (size_t start = 0; start < a.Frames(); start += block) {
        size_t end = std::min(a.Frames(), start + block);
        // A scrap under half a block is left out, unless it is all there is.
        if (end - start < block / 2 && !energies.empty()) break;  // a scrap at the end
        double e = 0;
        for (size_t i = start * a.channels; i < end * a.channels; ++i) e += double(a.samples[i]) * a.samples[i];
        energies.push_back(e / static_cast<double>((end - start) * a.channels));
    }
    auto mean = [](const std::vector<double>& v, double floor) {
        double sum = 0;
        int count = 0;
        for (double e : v)
            if (e > floor) sum += e, ++count;
        return count ? sum / count : 0.0;
    };
    double absolute = mean(energies, DbToGain(-70.0) * DbToGain(-70.0));
    // A factor of 0.01 in energy is 20 dB. Two blocks of 0.01 and 0.00001 average 0.005005, so the
    // gate is about 0.00005; only the first passes and the level is -20 dB, not -23.
    double gated = mean(energies, absolute * 0.01);
    return gated > 0 ? 10.0 * std::log10(gated) : -std::numeric_limits<double>::infinity();
}

// Changes a in place; a sound refused as silent is left untouched.
bool LevelAudio(Audio& a, SoundKind kind, std::string& error) {
    KindLevel level = LevelFor(kind);
    if (a.Frames() == 0 || PeakDb(a) < -60.0) {
        error = "silent (nothing above -60 dBFS)";
        return false;
    }
    if (kind != SoundKind::Music) {
        RemoveDc(a);  // not music: the filter's start would break a seamless loop
        Trim(a, level.trimDb);
    }
    double gainDb = level.target - GatedLevelDb(a);
    double peak = PeakDb(a);
    // Caps how hard the limiter has to work, at the price of ending below the target. A voice at
    // level -40 with its peak at -10 asks for 20 dB, but gets no more than kCeilingDb + 16.
    if (peak + gainDb > kCeilingDb + level.maxLimit) gainDb = kCeilingDb + level.maxLimit - peak;
    double gain = DbToGain(gainDb);
    for (float& s : a.samples) s = static_cast<float>(s * gain);
    Limit(a, DbToGain(kCeilingDb));
    return true;
}

bool FinishSound(const std::string& soundIn, SoundKind kind, const std::string& opusOut, double& seconds,
                 std::string& error) {
    KindLevel level = LevelFor(kind);
    // Removed with its contents on every return below, so the error paths need not clear the WAV
    // files.
    ScratchDir scratch(fs::temp_directory_path().string());
    std::error_code ec;
    if (fs::path(opusOut).has_parent_path()) fs::create_directories(fs::path(opusOut).parent_path(), ec);
    std::string source = soundIn;
    if (fs::path(soundIn).extension() == ".opus") {  // SoX reads the others
        source = scratch.File("decoded.wav");
        if (!RunProgram({"opusdec", "--quiet", "--rate", "48000", "--float", soundIn, source}, error)) return false;
    }
    // -G: SoX works in integers inside, so it keeps headroom rather than clip; levelling follows.
    std::string canonical = scratch.File("in.wav");
    if (!RunProgram({"sox", "-V1", "-G", source, "-r", "48000", "-c", std::to_string(level.channels), "-b", "32", "-e",
                     "floating-point", canonical},
                    error))
        return false;
    Audio audio;
    if (!ReadWav(canonical, audio, error)) return false;
    if (!LevelAudio(audio, kind, error)) return false;
    std::string levelled = scratch.File("levelled.wav");
    if (!WriteWav(levelled, audio, error)) return false;
    // Encoded next to the target and not in the scratch folder, because a rename cannot cross file
    // systems.
    std::string temp = TempNameFor(opusOut);
    // A fixed stream serial number makes the same sound the same file.
    if (!RunProgram(
            {"opusenc", "--quiet", "--serial", "1", "--bitrate", std::to_string(level.bitrate / 1000), levelled, temp},
            error)) {
        fs::remove(temp);
        return false;
    }
    fs::rename(temp, opusOut, ec);
    if (ec) {
        fs::remove(temp);
        error = "cannot write " + opusOut + ": " + ec.message();
        return false;
    }
    // The length after trimming, set only on success.
    seconds = audio.Seconds();
    return true;
}

}  // namespace bake
