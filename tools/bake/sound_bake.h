#pragma once
// Baking a source's sounds into the data folder: each through the cache, unless a recorded
// file stands for it, and a part of the sound index listing what the source made. One rule
// merges the parts into sound.index.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "sound.h"

namespace bake {

struct SoundJob {
    std::string name;  // a data path without extension: "UI/button"
    SoundKind kind = SoundKind::Effect;
    std::string where;     // file:line, for messages
    std::string settings;  // everything that decides the sound: the cache key is made of it
    // Makes the sound in scratch and names the file (which FinishSound then takes).
    std::function<bool(const std::string& scratch, std::string& made, std::string& error)> render;
};

struct SoundPlaces {
    std::string source;              // the file the jobs come from
    std::string dataDir;             // sounds land at dataDir/<name>.opus
    std::string cacheDir;            // finished sounds by the hash of their settings
    std::string partPath;            // this source's part of the sound index
    std::set<std::string> recorded;  // names (lower case) that a recorded file stands for
    int parallel = 1;                // jobs at once
};

struct BakeCounts {
    int rendered = 0, reused = 0, recorded = 0;
};

// Called once with the jobs that must be made (in order), before any is: work they share.
using PrepareJobs = std::function<bool(const std::vector<const SoundJob*>& toMake, std::string& error)>;

// false with "file:line: reason" of the first job that failed; the part is written only when
// every job is done, so the build tries again.
bool BakeSounds(const std::vector<SoundJob>& jobs, const SoundPlaces& places, BakeCounts& counts, std::string& error,
                const PrepareJobs& prepare = {});

// The names a recorded file stands for, one a line (a list the build writes).
bool ReadNameList(const std::string& path, std::set<std::string>& names, std::string& error);

// Merges parts into the sound index; a path that two sources make (whatever its case) is an
// error. Sounds of the data folder (the index's folder) that no part lists are removed.
bool MergeSoundIndex(const std::vector<std::string>& parts, const std::string& indexPath, std::string& error);

std::string Lower(std::string s);

}  // namespace bake
