/*
 * Loads integer settings from a text file into a sorted map, answers lookups from that map, and
 * writes it back whole on Save. Set, Delete and DeleteAll change memory only, so a change is lost
 * unless Save follows. Parse and Format are the two halves of the file format, and ValidKey keeps
 * out keys that would not survive the round trip.
 */
#include "engine/resources/prefs.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include "engine/base/lines.h"
#include "engine/base/log.h"
#include "engine/resources/files.h"

namespace fs = std::filesystem;

namespace eng {

namespace {
// One observer for the whole process, shared by all Preferences objects; empty until one is set.
Preferences::WriteObserver& Observer() {
    static Preferences::WriteObserver observer;
    return observer;
}

bool ValidKey(std::string_view key) { return !key.empty() && key.find_first_of("=\n\r") == std::string_view::npos; }
}  // namespace

std::map<std::string, int, std::less<>> Preferences::Parse(std::string_view text, int* damaged) {
    std::map<std::string, int, std::less<>> out;
    int bad = 0;
    ForEachLine(text, [&](std::string_view line) {
        if (line.empty()) return;
        // Splits at the first "=", so "a=b=3" has the number "b=3" and counts as damaged. An empty
        // key is damage too.
        size_t eq = line.find('=');
        if (eq == std::string_view::npos || eq == 0) {
            ++bad;
            return;
        }
        std::string_view number = line.substr(eq + 1);
        int value = 0;
        auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
        // The number must use up the rest of the line: "12" and "-5" pass, while "12x", "+5" and a
        // value too large for int do not.
        if (number.empty() || ec != std::errc() || ptr != number.data() + number.size()) {
            ++bad;
            return;
        }
        // A saved file never repeats a key, so a repeat is damage too; the later line wins.
        auto [it, inserted] = out.insert_or_assign(std::string(line.substr(0, eq)), value);
        if (!inserted) ++bad;
    });
    if (damaged) *damaged = bad;
    return out;
}

std::string Preferences::Format(const std::map<std::string, int, std::less<>>& values) {
    std::string out;
    // The map is sorted by key, so equal settings always give the same text.
    for (auto& [key, value] : values) out += key + "=" + std::to_string(value) + "\n";
    return out;
}

Preferences::Preferences(fs::path file) : file_(std::move(file)) {
    std::ifstream in(file_, std::ios::binary);
    if (!in) return;
    std::stringstream ss;
    ss << in.rdbuf();
    std::string text = ss.str();
    int damaged = 0;
    values_ = Parse(text, &damaged);
    // Parse skips empty text without counting damage, so this case needs its own warning.
    if (text.empty()) {
        LogWarning("{} is empty: every setting is back to its default", file_.string());
    } else if (damaged)
        LogWarning("{}: {} damaged line(s) skipped, their settings are back to defaults", file_.string(), damaged);
}

int Preferences::Get(std::string_view key, int fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

bool Preferences::Set(std::string_view key, int value) {
    if (!ValidKey(key)) {
        LogError("setting key '{}' cannot be stored", key);
        return false;
    }
    values_[std::string(key)] = value;
    // Called after the value is stored, and only for keys that were accepted.
    if (Observer()) Observer()(std::string(key), value);
    return true;
}

bool Preferences::Has(std::string_view key) const { return values_.find(key) != values_.end(); }

void Preferences::Delete(std::string_view key) {
    if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
}

void Preferences::DeleteAll() { values_.clear(); }

bool Preferences::Save() const {
    std::error_code ec;
    // A bare file name has no parent folder to make; ec then stays clear and the save goes on.
    if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), ec);
    if (ec) {
        LogError("cannot make {}: {}", file_.parent_path().string(), ec.message());
        return false;
    }
    return WriteFileAtomic(file_, std::string_view(Format(values_)));
}

Preferences::WriteObserver Preferences::SetWriteObserver(WriteObserver observer) {
    // The old observer is handed back so that a caller can put it in place again later.
    WriteObserver old = std::move(Observer());
    Observer() = std::move(observer);
    return old;
}

fs::path PersistentFolder(const char* xdgDataHome, const char* home) {
    // Only an absolute XDG path counts; "data" or "" falls through to HOME. With neither, the
    // empty path tells the caller there is no folder.
    if (xdgDataHome && xdgDataHome[0] == '/') return fs::path(xdgDataHome) / "moonpearl";
    if (home && home[0]) return fs::path(home) / ".local" / "share" / "moonpearl";
    return {};
}

}  // namespace eng
