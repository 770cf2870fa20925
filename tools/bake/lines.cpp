/*
 * Turns dialogue scripts and voice lists into spoken lines, each with a clip name, a voice, its
 * words and its place in the source. ReadDialogue loads the voices beside the script first, then
 * walks the CSV rows; ReadVoiceList walks a YAML map. Both look the voice up in the table and hand
 * the line to AddLine, which checks the clip path and settles repeats. The first problem stops the
 * reading with a located reason, and lines added before it stay in the vector. Lines keep the
 * Voice pointers the table returned, so these must outlive them.
 */
#include "lines.h"

#include <yaml-cpp/yaml.h>

#include <cctype>
#include <filesystem>
#include <map>

#include "csv.h"
#include "process.h"

namespace bake {

namespace {

// ReadDialogue checks each row against this count before it indexes cells by Column.
constexpr size_t kCells = 9;
enum Column { kRole = 1, kFilePath = 3, kText = 4 };

std::string Where(const std::string& path, int line) { return path + ":" + std::to_string(line); }

// Which voice speaks for each role of one script: the role's own, or the script's choice.
bool ReadScriptVoices(const std::string& script, const VoiceTable& table, std::map<std::string, std::string>& chosen,
                      std::string& error) {
    // Swaps the script's own extension: "a/b.csv" looks for "a/b.voices.yaml". Having no such file
    // is normal and leaves chosen empty.
    std::filesystem::path side = std::filesystem::path(script).replace_extension(".voices.yaml");
    if (!std::filesystem::exists(side)) return true;
    try {
        YAML::Node root = YAML::LoadFile(side.string());
        // An empty file loads as a null node, not a map, so it is refused too.
        if (!root.IsMap()) {
            error = side.string() + ":1: maps roles to voices of the table";
            return false;
        }
        for (auto entry : root) {
            std::string voice = entry.second.as<std::string>();
            if (!table.Find(voice)) {
                // YAML marks count lines from zero, hence the + 1.
                error = Where(side.string(), entry.second.Mark().line + 1) + ": no voice '" + voice +
                        "' in the table (" + table.Names() + ")";
                return false;
            }
            chosen[entry.first.as<std::string>()] = voice;
        }
    } catch (const YAML::Exception& e) {
        // A parse error and a key or value that is not a plain string both end here, since
        // as<std::string>() throws a YAML::Exception as well.
        error = Where(side.string(), e.mark.line + 1) + ": " + e.msg;
        return false;
    }
    return true;
}

// Adds a line; the same clip twice is fine only with the same words and voice.
bool AddLine(SpokenLine line, std::vector<SpokenLine>& lines, std::string& error) {
    std::string reason;
    if (!CheckSoundName(line.name, reason)) {
        error = line.where + ": bad clip path '" + line.name + "': " + reason;
        return false;
    }
    // Searches all lines gathered so far. A caller that passes the same vector for several files
    // thus has repeats found across them. Voices are compared by pointer, not by content.
    for (auto& other : lines)
        if (other.name == line.name) {
            if (other.words == line.words && other.voice == line.voice) return true;
            error = line.where + ": clip '" + line.name + "' is already spoken with other words at " + other.where;
            return false;
        }
    lines.push_back(std::move(line));
    return true;
}

}  // namespace

bool CheckSoundName(const std::string& name, std::string& reason) {
    if (name.empty() || name.front() == '/' || name.back() == '/') {
        reason = "needs a relative path";
        return false;
    }
    // A space may stand inside a name ("Sounds/Magic zing"), never at either end of a part.
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.' || c == '/' ||
              c == ' ')) {
            reason = "only letters, digits, spaces, '_', '-', '.' and '/'";
            return false;
        }
    // Takes the name apart at each '/'. For "Vo/12-1" the parts are "Vo" (start 0, end 2) and
    // "12-1" (start 3, end 7); start then becomes 8, past the size, and the loop ends.
    for (size_t start = 0; start <= name.size();) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        std::string part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") {
            reason = "empty, '.' and '..' parts leave the data folder";
            return false;
        }
        if (part.front() == ' ' || part.back() == ' ') {
            reason = "a space only inside a name";
            return false;
        }
        start = end + 1;
    }
    return true;
}

bool ReadDialogue(const std::string& path, const VoiceTable& table, std::vector<SpokenLine>& lines,
                  std::string& error) {
    std::string text;
    if (!ReadText(path, text)) {
        error = path + ": cannot read";
        return false;
    }
    std::vector<CsvRow> rows;
    if (!ReadCsv(text, rows, error)) {
        error = path + ":" + error.substr(5);  // "line N: ..." -> "file:N: ..."
        return false;
    }
    std::map<std::string, std::string> chosen;
    if (!ReadScriptVoices(path, table, chosen, error)) return false;
    for (size_t r = 1; r < rows.size(); ++r) {  // the first row is the header
        const CsvRow& row = rows[r];
        std::string where = Where(path, row.line);
        // Must come before the cells are indexed below.
        if (row.cells.size() != kCells) {
            error = where + ": " + std::to_string(row.cells.size()) + " cells; a line has nine";
            return false;
        }
        // Looks at every cell, also in rows that are skipped further down for want of a clip or
        // words.
        for (auto& cell : row.cells)
            if (cell.find('\r') != std::string::npos) {
                error = where + ": a carriage return; rows end with a line feed alone";
                return false;
            }
        const std::string& role = row.cells[kRole];
        const std::string& clip = row.cells[kFilePath];
        const std::string& words = row.cells[kText];
        // A clip without words is a sound effect that the line plays, baked elsewhere.
        if (clip.empty() || words.empty()) continue;
        // A choice from the side file replaces the role as the name to look up; without one the
        // role itself must be a voice of the table. Rows without a clip or words never get here,
        // so their role may be unknown.
        auto pick = chosen.find(role);
        const Voice* voice = table.Find(pick != chosen.end() ? pick->second : role);
        if (!voice) {
            error = where + ": unknown role '" + role + "' (the voice table has " + table.Names() + ")";
            return false;
        }
        if (!AddLine({clip, voice, words, where}, lines, error)) return false;
    }
    return true;
}

// Checks each entry's shape before reading it, then shares AddLine with the scripts. Unlike there,
// missing words are an error, because an entry has no other purpose than to be spoken.
bool ReadVoiceList(const std::string& path, const VoiceTable& table, std::vector<SpokenLine>& lines,
                   std::string& error) {
    YAML::Node root;
    try {
        root = YAML::LoadFile(path);
    } catch (const YAML::Exception& e) {
        error = Where(path, e.mark.line + 1) + ": " + e.msg;
        return false;
    }
    if (!root.IsMap()) {
        error = path + ":1: maps sound paths to {role, words}";
        return false;
    }
    for (auto entry : root) {
        std::string where = Where(path, entry.first.Mark().line + 1);
        const YAML::Node& body = entry.second;
        // With both keys present, a size other than 2 means an extra key, so a stray field is
        // reported instead of ignored.
        if (!body.IsMap() || !body["role"] || !body["words"] || body.size() != 2) {
            error = where + ": a line is {role: ..., words: ...}";
            return false;
        }
        std::string role = body["role"].as<std::string>(), words = body["words"].as<std::string>();
        const Voice* voice = table.Find(role);
        if (!voice) {
            error = where + ": unknown role '" + role + "' (the voice table has " + table.Names() + ")";
            return false;
        }
        if (words.empty()) {
            error = where + ": no words";
            return false;
        }
        if (!AddLine({entry.first.as<std::string>(), voice, words, where}, lines, error)) return false;
    }
    return true;
}

}  // namespace bake
