/*
 * Places what the checks find at a file and a line and keeps a list of distinct faults. The
 * constructor builds two maps, first the data files by folded path and then the content source
 * each was copied from, and the reporting methods name files through them, so one data path is
 * shown the same way everywhere. Engine messages enter through EngineErrors, which takes the
 * position from the message or searches the files for the name it quotes. New faults go through
 * Add into result_, which Take moves out, so Take comes last.
 */
#include <algorithm>
#include <cctype>
#include <fstream>
#include <regex>
#include <sstream>

#include "content-check/parts.h"
#include "engine/resources/paths.h"

namespace contentcheck {

namespace {

// The folders content is baked from, as cmake/content.cmake reads them.
constexpr const char* kContentFolders[] = {"content", "tests/scenes"};
// Kinds the baker copies as they are, so their lines are the source's lines.
const std::set<std::string> kCopiedKinds = {".yaml", ".csv", ".txt", ".json", ".xml"};

// The last name a message quotes: "rig 'rigs/a.yaml' has no animation 'swim'" -> swim.
std::string LastQuoted(const std::string& message) {
    // Searches backwards, so the last pair of quotes counts. With a lone quote at position 0,
    // close - 1 would wrap round and search the whole text again, hence the early return. An empty
    // result means "no name" to EngineErrors.
    size_t close = message.rfind('\'');
    if (close == std::string::npos || close == 0) return {};
    size_t open = message.rfind('\'', close - 1);
    if (open == std::string::npos) return {};
    return message.substr(open + 1, close - open - 1);
}

}  // namespace

bool StartsWithSoundFolder(std::string_view text) {
    return std::any_of(std::begin(kSoundFolders), std::end(kSoundFolders),
                       [&](std::string_view folder) { return text.starts_with(folder); });
}

// Binary mode keeps carriage returns, which the script check looks for, and lets files be compared
// byte for byte. An empty file gives an empty string; only one that cannot be opened gives
// nullopt.
std::optional<std::string> ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// An empty set of extensions takes every regular file. Extensions are folded before the lookup, so
// the set must hold them in lower case with their dot. A folder that does not exist gives an empty
// list.
std::vector<std::string> FilesUnder(const fs::path& folder, const std::set<std::string>& extensions) {
    std::vector<std::string> out;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return out;
    // increment(ec) reports a failure through ec where ++ would throw; the walk then ends with the
    // paths found so far.
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        if (!extensions.empty() && !extensions.count(eng::FoldCase(it->path().extension().string()))) continue;
        out.push_back(fs::relative(it->path(), folder, ec).generic_string());
    }
    // Directory order is unspecified; sorting keeps the order of faults the same from run to run.
    std::sort(out.begin(), out.end());
    return out;
}

std::string ToString(const Fault& fault) {
    if (fault.line > 0) return fault.file + ":" + std::to_string(fault.line) + ": " + fault.what;
    return fault.file + ": " + fault.what;
}

// Only a reference to the options is kept, so they must outlive the report. dataFiles_ has to be
// filled before the loop below, because DataFile looks there.
Report::Report(const Options& options) : options_(options) {
    for (auto& path : FilesUnder(options.data, {})) dataFiles_[eng::FoldCase(path)] = path;
    // A data file copied from content shows as that content file: find the source whose path
    // ends in the data path and whose bytes are the same.
    for (const char* folder : kContentFolders) {
        fs::path base = options.root / folder;
        for (auto& rel : FilesUnder(base, kCopiedKinds)) {
            // Drops leading folders one at a time, longest path first: "level1/scenes/a.yaml",
            // then "scenes/a.yaml", then "a.yaml". A data file keeps the first source that matches
            // it, so "content" goes before "tests/scenes".
            std::string suffix = rel;
            for (;;) {
                auto data = DataFile(suffix);
                if (data && !sources_.count(*data) && ReadText(base / rel) == ReadText(options.data / *data)) {
                    sources_[*data] = Shown(base / rel);
                    break;
                }
                size_t slash = suffix.find('/');
                if (slash == std::string::npos) break;
                suffix = suffix.substr(slash + 1);
            }
        }
    }
}

std::optional<std::string> Report::DataFile(const std::string& path) const {
    auto it = dataFiles_.find(eng::FoldCase(path));
    if (it == dataFiles_.end()) return std::nullopt;
    return it->second;
}

// Both paths are made canonical first, or a "./" or a symbolic link would make a file inside the
// root look foreign. A file outside the root, whose relative path starts with "..", is shown as
// given.
std::string Report::Shown(const fs::path& file) const {
    std::error_code ec;
    fs::path full = fs::weakly_canonical(file, ec);
    fs::path root = fs::weakly_canonical(options_.root, ec);
    fs::path rel = full.lexically_relative(root);
    if (!rel.empty() && *rel.begin() != "..") return rel.generic_string();
    return file.generic_string();
}

// A fault equal to an earlier one is dropped, for instance when two scenes load the same broken
// template. faultCount() does not grow then.
void Report::Add(Fault fault) {
    if (std::find(result_.faults.begin(), result_.faults.end(), fault) == result_.faults.end())
        result_.faults.push_back(std::move(fault));
}

// A path the data folder does not hold is used as given, so a fault about an absent file can still
// be shown.
void Report::AtData(const std::string& dataPath, int line, std::string what) {
    std::string disk = DataFile(dataPath).value_or(dataPath);
    auto source = sources_.find(disk);
    std::string shown = source != sources_.end() ? source->second : Shown(options_.data / disk);
    Add({shown, line, std::move(what)});
}

void Report::AtFile(const fs::path& file, int line, std::string what) { Add({Shown(file), line, std::move(what)}); }

// Must work out the shown name just as AtData does, since it is compared with the names stored in
// the faults.
bool Report::HasFaultAtData(const std::string& dataPath, int line) const {
    std::string disk = DataFile(dataPath).value_or(dataPath);
    auto source = sources_.find(disk);
    std::string shown = source != sources_.end() ? source->second : Shown(options_.data / disk);
    return std::any_of(result_.faults.begin(), result_.faults.end(),
                       [&](const Fault& f) { return f.file == shown && f.line == line; });
}

std::optional<int> Report::LineNaming(const std::string& dataPath, const std::string& name, int from) const {
    auto text = ReadText(options_.data / DataFile(dataPath).value_or(dataPath));
    if (!text) return std::nullopt;
    std::string stem = fs::path(name).replace_extension().generic_string();
    auto wordChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    // The name as a whole word, so "swim" is not found in "swims".
    auto holds = [&](const std::string& row, const std::string& word) {
        // A hit inside a longer word moves the search on by one. For "swim" in "swims swim", the
        // hit at 0 is followed by "s" and fails; the one at 6 ends the row and counts. An empty
        // word matches nothing.
        for (size_t at = row.find(word); !word.empty() && at != std::string::npos; at = row.find(word, at + 1)) {
            size_t end = at + word.size();
            if ((at == 0 || !wordChar(row[at - 1])) && (end == row.size() || !wordChar(row[end]))) return true;
        }
        return false;
    };
    std::istringstream lines(*text);
    std::string row;
    for (int n = 1; std::getline(lines, row); ++n) {
        // Comment rows cannot match but still count, so n stays the line number in the file.
        size_t first = row.find_first_not_of(" \t");
        bool comment = first != std::string::npos && row[first] == '#';
        if (n > from && !comment && (holds(row, name) || holds(row, stem))) return n;
    }
    return std::nullopt;
}

void Report::EngineErrors(const std::vector<std::string>& messages, const std::vector<std::string>& files) {
    static const std::regex located(R"(^([^:]+):(\d+): (.*)$)");
    // Two passes: every located message is placed first, so a bare one is recognised as a repeat
    // even if it was logged earlier.
    std::set<std::string> placedNames;
    std::vector<std::string> bare;
    for (auto& message : messages) {
        std::smatch m;
        if (std::regex_match(message, m, located) && DataFile(m[1].str())) {
            std::string name = LastQuoted(message);
            int line = std::stoi(m[2].str());
            // The copies of a repeated node have lost their lines and say line 1.
            if (line == 1 && !name.empty()) line = LineNaming(m[1].str(), name, 0).value_or(1);
            AtData(m[1].str(), line, m[3].str());
            placedNames.insert(name);
        } else {
            bare.push_back(message);
        }
    }
    // A bare message often repeats a placed one ("no picture 'x'" after "rig.yaml:4: no picture 'x'").
    for (auto& message : bare) {
        std::string name = LastQuoted(message);
        if (!name.empty() && placedNames.count(name)) continue;
        std::string file = files.empty() ? std::string("?") : files.front();
        int line = 0;
        for (auto& candidate : files)
            if (auto found = name.empty() ? std::nullopt : LineNaming(candidate, name, 0)) {
                file = candidate;
                line = *found;
                break;
            }
        AtData(file, line, message);
    }
}

}  // namespace contentcheck
