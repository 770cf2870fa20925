/*
 * Turns a list of sound jobs into finished files in the data folder and merges what the sources
 * made into one index. BakeSounds sorts its jobs into those a recorded file stands for, those
 * whose file or cache entry still fits their key, and those to render, which it spreads over
 * threads. It writes the source's part last, once no job has failed. That part is what the next
 * run compares keys with, and what MergeSoundIndex reads to build the index and to find stale
 * files.
 */
#include "sound_bake.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <filesystem>
#include <map>
#include <sstream>
#include <thread>

#include "cache.h"
#include "process.h"

namespace bake {

namespace fs = std::filesystem;

namespace {

struct PartLine {
    std::string path;
    double seconds = 0;
    std::string key;
};

// A part: "# source FILE", then "path<TAB>seconds<TAB>key" lines.
bool ReadPart(const std::string& file, std::string& source, std::vector<PartLine>& lines) {
    std::string text;
    if (!ReadText(file, text)) return false;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("# source ", 0) == 0) source = line.substr(9);
        if (line.empty() || line[0] == '#') continue;
        std::istringstream cells(line);
        PartLine p;
        // Lines without a number after the first tab are skipped without a message. In
        // "UI/a.opus<TAB>0.250<TAB>k1" the number ends at the second tab, ignore steps over that
        // tab, and the rest is the key, which stays empty when there is none.
        if (std::getline(cells, p.path, '\t') && cells >> p.seconds) {
            cells.ignore(1);
            std::getline(cells, p.key);
            lines.push_back(p);
        }
    }
    return true;
}

std::string Seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", s);
    return text;
}

}  // namespace

std::string Lower(std::string s) {
    // The cast matters: tolower is undefined for negative values, which a plain char can hold.
    // Bytes are folded one by one, so UTF-8 letters of several bytes are not folded.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool BakeSounds(const std::vector<SoundJob>& jobs, const SoundPlaces& places, BakeCounts& counts, std::string& error,
                const PrepareJobs& prepare) {
    // Two names that differ only in case clash here, before any work is done. emplace keeps the
    // first job, so the message can tell where that one stands.
    std::map<std::string, const SoundJob*> byName;
    for (auto& job : jobs) {
        auto [it, fresh] = byName.emplace(Lower(job.name), &job);
        if (!fresh) {
            error = job.where + ": '" + job.name + "' is made twice (also at " + it->second->where + ")";
            return false;
        }
    }
    // What this source made last time: a sound whose key has not changed is left where it is.
    std::string oldSource;
    std::vector<PartLine> old;
    // The result is ignored on purpose: on a first run there is no part, nothing counts as made
    // before, and the cache or a render supplies each sound.
    ReadPart(places.partPath, oldSource, old);
    std::map<std::string, PartLine> before;
    for (auto& p : old) before[p.path] = p;

    // Part of every key, so a changed stamp of one of these programs changes all keys and no old
    // file or cache entry matches.
    const std::string programs = ProgramStamp("sox") + "|" + ProgramStamp("opusenc") + "|" + ProgramStamp("opusdec");
    SoundCache cache(places.cacheDir);
    enum class State { Recorded, Ready, Make };
    struct Result {
        State state = State::Make;
        double seconds = 0;
        std::string key, error;
    };
    // Sized once before the threads start. Each worker writes only the element of the job it drew,
    // so the results need no lock.
    std::vector<Result> results(jobs.size());
    std::vector<size_t> toMake;
    std::vector<const SoundJob*> toMakeJobs;
    for (size_t i = 0; i < jobs.size(); ++i) {
        const SoundJob& job = jobs[i];
        Result& r = results[i];
        std::string out = places.dataDir + "/" + job.name + ".opus";
        r.key = HashKey({KindName(job.kind), job.settings, programs});
        auto was = before.find(job.name + ".opus");
        // Tested first, so that the recorded file is not overwritten. Such a job is also left out
        // of the part below; listed there, it would clash in MergeSoundIndex with the part of the
        // recording.
        if (places.recorded.count(Lower(job.name))) {
            r.state = State::Recorded;
        } else if (was != before.end() && was->second.key == r.key && fs::exists(out) && !cache.Differs(r.key, out)) {
            // Still the file this source made: another source of the same name may have
            // written over it since (a clash that has been mended).
            r.seconds = was->second.seconds;
            r.state = State::Ready;
        } else if (cache.Fetch(r.key, out, r.seconds)) {
            r.state = State::Ready;
        } else {
            toMake.push_back(i);
            toMakeJobs.push_back(&job);
        }
    }
    // Runs once on the calling thread, before the workers exist, so they can read what it
    // prepared. Its failure belongs to no single job and is reported under the source.
    if (prepare && !toMake.empty() && !prepare(toMakeJobs, error)) {
        error = places.source + ": " + error;
        return false;
    }
    std::atomic<size_t> next{0};
    auto work = [&] {
        // fetch_add hands each index to one thread. A failed job does not stop the others, so
        // their finished sounds still reach the cache for the next run.
        for (size_t n; (n = next.fetch_add(1)) < toMake.size();) {
            const SoundJob& job = jobs[toMake[n]];
            Result& r = results[toMake[n]];
            ScratchDir scratch(fs::temp_directory_path().string());
            std::string made, finished = scratch.File("finished.opus");
            bool ok = job.render(scratch.path(), made, r.error) &&
                      FinishSound(made, job.kind, finished, r.seconds, r.error) &&
                      cache.Store(r.key, finished, r.seconds, r.error) &&
                      CommitFile(finished, places.dataDir + "/" + job.name + ".opus", r.error);
            // The loop after the join takes any error text as a failure. Text left by a job that
            // succeeded must go, and a failure without text needs some.
            if (ok)
                r.error.clear();
            else if (r.error.empty())
                r.error = "failed";
        }
    };
    std::vector<std::thread> threads;
    // The calling thread works too, so n - 1 threads are started: parallel 4 with 2 sounds gives n
    // = 2 and one extra thread. With nothing to make n is 1 and work returns at once.
    int n = std::max(1, std::min<int>(places.parallel, static_cast<int>(toMake.size())));
    for (int t = 1; t < n; ++t) threads.emplace_back(work);
    work();
    for (auto& t : threads) t.join();

    std::string part = "# source " + places.source + "\n";
    for (size_t i = 0; i < jobs.size(); ++i) {
        const Result& r = results[i];
        // Goes in job order, so the failure named does not depend on which thread finished first.
        // Returning here leaves the old part as it was.
        if (!r.error.empty()) {
            error = jobs[i].where + ": " + jobs[i].name + ": " + r.error;
            return false;
        }
        if (r.state == State::Recorded) {
            ++counts.recorded;
            continue;
        }
        ++(r.state == State::Make ? counts.rendered : counts.reused);
        part += jobs[i].name + ".opus\t" + Seconds(r.seconds) + "\t" + r.key + "\n";
    }
    return WriteTextAtomic(places.partPath, part, error);
}

bool ReadNameList(const std::string& path, std::set<std::string>& names, std::string& error) {
    std::string text;
    if (!ReadText(path, text)) {
        error = path + ": cannot read";
        return false;
    }
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') names.insert(Lower(line));
    return true;
}

bool MergeSoundIndex(const std::vector<std::string>& parts, const std::string& indexPath, std::string& error) {
    struct Entry {
        std::string path, source;
        double seconds;
    };
    std::map<std::string, Entry> entries;  // by lower-case path: the store folds case
    for (auto& file : parts) {
        // Names the part file itself in messages when the part has no source line.
        std::string source = file;
        std::vector<PartLine> lines;
        if (!ReadPart(file, source, lines)) {
            error = file + ": cannot read";
            return false;
        }
        for (auto& p : lines) {
            auto [it, fresh] = entries.emplace(Lower(p.path), Entry{p.path, source, p.seconds});
            if (!fresh) {
                error = source + ": makes " + p.path + ", which " + it->second.source + " makes too";
                return false;
            }
        }
    }
    std::string index = "# path relative to the data folder, a tab, the length in seconds\n";
    for (auto& [key, e] : entries) index += e.path + "\t" + Seconds(e.seconds) + "\n";
    // The index is written before anything is deleted, so a failed write leaves the sounds in
    // place.
    if (!WriteTextAtomic(indexPath, index, error)) return false;
    // Every sound of the data folder comes from a part: one that none lists any more (a line
    // taken out of a script) goes, so what the game finds is what the content says.
    fs::path data = fs::path(indexPath).parent_path();
    std::error_code ec;
    // Collected first and removed afterwards, so the folder does not change under the iterator.
    // generic_string gives forward slashes, as in the keys of entries.
    std::vector<fs::path> stale;
    for (auto it = fs::recursive_directory_iterator(data, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".opus" &&
            !entries.count(Lower(it->path().lexically_relative(data).generic_string())))
            stale.push_back(it->path());
    for (auto& path : stale) fs::remove(path, ec);
    return true;
}

}  // namespace bake
