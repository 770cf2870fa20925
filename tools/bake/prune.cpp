/*
 * Works out which files to keep, walks the data folder, and deletes the rest only once the walk
 * has finished without error. Paths are compared as normalised text, with no links resolved, so
 * the manifest and data must spell the same root alike.
 */
#include "prune.h"

#include <fstream>
#include <set>

namespace bake {
namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives no lines, just like an empty one.
std::vector<std::string> Lines(const fs::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

}  // namespace

bool PruneData(const fs::path& data, const fs::path& manifest, std::vector<fs::path>& removed, std::string& error) {
    std::set<fs::path> kept;
    for (const std::string& line : Lines(manifest)) {
        fs::path path = fs::path(line).lexically_normal();
        kept.insert(path);
        // Index files stay themselves and also keep what they name. For a sheet line "sheet
        // ui-1.png 512" the space is found at 14, so 8 characters from position 6 give "ui-1.png",
        // taken relative to the sheet's folder.
        if (path.extension() == ".list")
            for (const std::string& written : Lines(path)) kept.insert(fs::path(written).lexically_normal());
        // A sheet too big for one page goes on in further pages, which it names.
        if (path.extension() == ".sheet")
            for (const std::string& entry : Lines(path))
                if (entry.rfind("sheet ", 0) == 0)
                    kept.insert(path.parent_path() / entry.substr(6, entry.find(' ', 6) - 6));
    }
    // Tested before the sounds are added, so a filled sound index cannot make up for an empty
    // manifest.
    if (kept.empty()) {
        error = manifest.string() + ": lists nothing, so nothing is cleared";
        return false;
    }
    // The index itself is not added to the kept set here: it survives only if the manifest names
    // it.
    const fs::path index = (data / "sound.index").lexically_normal();
    for (const std::string& line : Lines(index)) {
        if (line[0] == '#') continue;
        kept.insert((data / line.substr(0, line.find('\t'))).lexically_normal());
    }

    std::error_code failed;
    std::vector<fs::path> folders;
    for (auto it = fs::recursive_directory_iterator(data, failed); !failed && it != fs::recursive_directory_iterator();
         it.increment(failed)) {
        fs::path path = it->path().lexically_normal();
        if (it->is_directory()) {
            // The walk reaches a folder before its children, which the reversed loop at the end
            // relies on.
            folders.push_back(path);
        } else if (!kept.count(path)) {
            removed.push_back(path);
        }
    }
    if (failed) {
        error = data.string() + ": " + failed.message();
        return false;
    }
    // On a failure here, removed lists what was due to go, not what went.
    for (const fs::path& path : removed)
        if (!fs::remove(path, failed)) {
            error = path.string() + ": " + failed.message();
            return false;
        }
    // Deepest first, so a folder emptied by its children goes too.
    for (auto it = folders.rbegin(); it != folders.rend(); ++it)
        if (fs::is_empty(*it, failed)) fs::remove(*it, failed);
    return true;
}

}  // namespace bake
