#pragma once
// Saved settings: whole numbers by key, kept in a text file of "key=value" lines. Callers
// Save right after each change. A damaged file keeps what can be read; a save never leaves
// half a file (see files.h).
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace eng {

class Preferences {
public:
    // Reads the file; a missing one is an empty set of settings. An empty or damaged file
    // keeps what can be read and logs one warning.
    explicit Preferences(std::filesystem::path file);

    int Get(std::string_view key, int fallback = 0) const;
    // A key must be non-empty and hold no "=" and no line break; others are refused and logged.
    bool Set(std::string_view key, int value);
    bool Has(std::string_view key) const;
    void Delete(std::string_view key);
    void DeleteAll();
    // Writes the file (making its folder); false, logged and the old file whole on failure.
    bool Save() const;

    const std::filesystem::path& file() const { return file_; }
    const std::map<std::string, int, std::less<>>& values() const { return values_; }

    // Reads "key=value" lines. Lines that are not that (no "=", a number that is not a whole
    // number in range) are skipped and counted in damaged; so is a repeated key, whose later
    // line wins.
    static std::map<std::string, int, std::less<>> Parse(std::string_view text, int* damaged = nullptr);
    static std::string Format(const std::map<std::string, int, std::less<>>& values);

    // Told of every Set, as written (the playtest driver prints it).
    using WriteObserver = std::function<void(const std::string& key, int value)>;
    static WriteObserver SetWriteObserver(WriteObserver observer);

private:
    std::filesystem::path file_;
    std::map<std::string, int, std::less<>> values_;
};

// The folder of saved settings and files: $XDG_DATA_HOME/moonpearl, else $HOME/.local/share/moonpearl.
// Either variable may be null or empty; a relative XDG_DATA_HOME is ignored, as the standard says.
// Empty when neither gives a folder.
std::filesystem::path PersistentFolder(const char* xdgDataHome, const char* home);

}  // namespace eng
