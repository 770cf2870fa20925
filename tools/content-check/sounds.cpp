/*
 * Compares sound.index with the sound files on disk and with what the Opus clips really contain.
 * SoundList::Read has to run before the lookups; it folds paths to lower case, and each lookup
 * folds its argument the same way. CheckSoundFiles first reports unlisted files, then decodes the
 * clips on several threads, and writes the faults only after those have ended. So the report is
 * used by one thread, and faults come in path order.
 */
#include <fmt/format.h>
#include <opusfile.h>

#include <atomic>
#include <charconv>
#include <cmath>
#include <thread>

#include "content-check/parts.h"
#include "engine/resources/paths.h"

namespace contentcheck {

namespace {

// A clip must leave a little headroom, and must be heard at all.
constexpr double kPeakCeilingDb = -0.1;
// Compared with the RMS of the whole clip: -45 dBFS is about 0.0056 of full scale.
constexpr double kLoudnessFloorDb = -45;
// How far sound.index may be from the clip's real length; timing follows the index.
constexpr double kLengthSlack = 0.05;

// Lower case, because FilesUnder folds a file's extension before looking it up here.
const std::set<std::string> kSoundFiles = {".opus", ".ogg", ".wav"};

// Quieter than -120 dBFS is no sound at all, however small the decoder's rounding noise.
double Decibels(double amplitude) { return std::max(-120.0, 20 * std::log10(std::max(amplitude, 1e-7))); }

// What decoding one clip gave. When error is set, the numbers cover at most the part before the
// failure, and CheckSoundFiles does not judge them.
struct Levels {
    double peakDb = 0, rmsDb = 0, seconds = 0;
    std::string error;
};

// Uses no shared state and opens its own decoder, so several threads can call it at once.
Levels Measure(const fs::path& file) {
    Levels out;
    int error = 0;
    OggOpusFile* clip = op_open_file(file.c_str(), &error);
    if (!clip) {
        out.error = "cannot be decoded as Opus (error " + std::to_string(error) + ")";
        return out;
    }
    // Room for 120 ms at 48 kHz, the longest Opus packet, in each of eight channels. op_read_float
    // takes the size as a total of floats, not per channel.
    std::vector<float> pcm(5760 * 8);
    double peak = 0, squares = 0;
    long long samples = 0, frames = 0;
    for (;;) {
        // A file can chain several streams with different channel counts, so the count is asked
        // for the link each read came from.
        int link = 0;
        int got = op_read_float(clip, pcm.data(), static_cast<int>(pcm.size()), &link);
        if (got == 0) break;
        if (got < 0) {
            out.error = "breaks off while decoding (error " + std::to_string(got) + ")";
            // Leaves the loop instead of returning, so that op_free below still runs.
            break;
        }
        int channels = op_channel_count(clip, link);
        for (int i = 0; i < got * channels; ++i) {
            double v = pcm[static_cast<size_t>(i)];
            peak = std::max(peak, std::abs(v));
            squares += v * v;
        }
        // The RMS needs the values of all channels, the length only those of one: a second of
        // stereo is 96000 samples but 48000 frames.
        samples += static_cast<long long>(got) * channels;
        frames += got;
    }
    op_free(clip);
    out.peakDb = Decibels(peak);
    // A clip without samples would divide by zero here; it gets the floor of -120 dB instead.
    out.rmsDb = samples ? Decibels(std::sqrt(squares / static_cast<double>(samples))) : Decibels(0);
    // opusfile decodes at 48 kHz whatever the rate of the original recording was.
    out.seconds = static_cast<double>(frames) / 48000.0;
    return out;
}

}  // namespace

// Without a sound.index the list stays empty and no fault is added here; exists() tells the
// caller.
void SoundList::Read(const fs::path& data, Report& report) {
    auto text = ReadText(data / "sound.index");
    exists_ = text.has_value();
    if (!text) return;
    std::map<std::string, int> firstLine;
    size_t pos = 0;
    // number also counts comments, blanks and malformed lines, so faults show the line as an
    // editor does. A last line without a line feed is still read.
    for (int number = 1; pos < text->size(); ++number) {
        size_t end = text->find('\n', pos);
        if (end == std::string::npos) end = text->size();
        std::string_view line(text->data() + pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        // Splits at the last tab, so the path itself may hold spaces or tabs.
        size_t tab = line.rfind('\t');
        double seconds = -1;
        std::string_view length = tab == std::string_view::npos ? std::string_view() : line.substr(tab + 1);
        auto [ptr, ec] = std::from_chars(length.data(), length.data() + length.size(), seconds);
        // from_chars also accepts "inf" and "nan", so isfinite has to turn them away; either would
        // spoil the length comparison later.
        if (tab == std::string_view::npos || tab == 0 || ec != std::errc() || ptr != length.data() + length.size() ||
            !std::isfinite(seconds) || seconds < 0) {
            report.AtData("sound.index", number, "expected a path, a tab and a length in seconds");
            continue;
        }
        std::string path(line.substr(0, tab));
        std::string folded = eng::FoldCase(path);
        if (auto first = firstLine.find(folded); first != firstLine.end()) {
            report.AtData("sound.index", number,
                          "'" + path + "' is listed twice (first on line " + std::to_string(first->second) + ")");
            continue;
        }
        firstLine[folded] = number;
        // The entry is kept even when its file is absent, so Has still finds it and its users get
        // no second fault.
        if (!report.DataFile(path)) report.AtData("sound.index", number, "lists '" + path + "', which is not there");
        entries_.push_back({path, seconds, number});
        files_.insert(folded);
        names_.insert(std::string(eng::WithoutExtension(folded)));
    }
}

bool SoundList::Has(std::string_view path) const {
    std::string folded = eng::FoldCase(path);
    return files_.count(folded) || names_.count(folded);
}

// In the sorted set, names with this start lie together from lower_bound on, so testing the first
// is enough: with "ui/pop" listed, "UI/p" lands on it and matches. An empty start matches as soon
// as anything is listed.
bool SoundList::HasStart(std::string_view start) const {
    std::string folded = eng::FoldCase(start);
    auto it = names_.lower_bound(folded);
    return it != names_.end() && it->starts_with(folded);
}

// Needs the extension, unlike Has. The pointer goes into entries_, so a later Read could leave it
// dangling.
const SoundList::Entry* SoundList::Find(std::string_view path) const {
    std::string folded = eng::FoldCase(path);
    for (auto& e : entries_)
        if (eng::FoldCase(e.path) == folded) return &e;
    return nullptr;
}

void CheckSoundFiles(const Options& options, const SoundList& sounds, Report& report) {
    std::vector<std::string> clips;
    for (auto& path : FilesUnder(options.data, kSoundFiles)) {
        if (!sounds.Has(path)) report.AtData(path, 0, "is not in sound.index, so it would play with no length");
        if (eng::Extension(path) == ".opus") clips.push_back(path);
    }
    // Decoding takes a while (a frame for a few seconds of sound): one clip a worker at a time.
    std::vector<Levels> levels(clips.size());
    // Each next++ hands an index to one worker, which writes only that slot of levels. The vector
    // has its full size already, so no lock is needed.
    std::atomic<size_t> next{0};
    // hardware_concurrency() may return 0 when the count is unknown, hence the floor of one.
    unsigned workers = options.threads ? options.threads : std::max(1u, std::thread::hardware_concurrency());
    // No more workers than clips: 3 clips on 8 cores start 3. With no clips one worker starts and
    // ends at once.
    workers = std::min<unsigned>(workers, static_cast<unsigned>(std::max<size_t>(clips.size(), 1)));
    std::vector<std::thread> pool;
    for (unsigned w = 0; w < workers; ++w)
        pool.emplace_back([&] {
            for (size_t i = next++; i < clips.size(); i = next++) levels[i] = Measure(options.data / clips[i]);
        });
    // The workers use next, levels and clips by reference, so they must end before the results are
    // read.
    for (auto& t : pool) t.join();

    std::string firstFaulty;
    for (size_t i = 0; i < clips.size(); ++i) {
        const Levels& l = levels[i];
        // Compared with the count afterwards to see whether this clip added a fault. Since clips
        // are sorted, firstFaulty is the first by path, not the first decoded.
        size_t before = report.faultCount();
        if (!l.error.empty()) {
            report.AtData(clips[i], 0, l.error);
        } else {
            if (l.peakDb >= kPeakCeilingDb)
                report.AtData(clips[i], 0,
                              fmt::format("is clipped: its peak is {:.2f} dBFS (it must stay below {} dBFS)", l.peakDb,
                                          kPeakCeilingDb));
            if (l.rmsDb <= kLoudnessFloorDb)
                report.AtData(clips[i], 0,
                              fmt::format("is silent: its loudness (RMS) is {:.1f} dBFS (it must be above {} dBFS)",
                                          l.rmsDb, kLoudnessFloorDb));
            // An unlisted clip has no length to compare. For a listed 1.20 s, a real 1.24 s passes
            // and 1.26 s is a fault.
            const SoundList::Entry* listed = sounds.Find(clips[i]);
            if (listed && std::abs(listed->length - l.seconds) > kLengthSlack)
                report.AtData(clips[i], 0,
                              fmt::format("lasts {:.2f} s, but sound.index line {} gives {:.2f} s", l.seconds,
                                          listed->line, listed->length));
        }
        if (firstFaulty.empty() && report.faultCount() > before) firstFaulty = clips[i];
    }
    std::string summary = fmt::format("{} Opus clips decoded (peak below {} dBFS, RMS above {} dBFS)", clips.size(),
                                      kPeakCeilingDb, kLoudnessFloorDb);
    if (!firstFaulty.empty()) summary += "; the first faulty one is " + firstFaulty;
    if (!sounds.exists()) summary += "; there is no sound.index";
    report.Note(summary);
}

}  // namespace contentcheck
