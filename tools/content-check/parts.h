#pragma once
// The pieces of the content check, shared by its files.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "content-check/check.h"

namespace eng {
class RigData;
}

namespace contentcheck {

namespace fs = std::filesystem;

// The folders the code names sounds under; a text that starts with one is a sound path.
inline constexpr std::string_view kSoundFolders[] = {"UI/", "Magic/", "Vo/", "BGM/", "Home/", "Sounds/", "sounds/"};
bool StartsWithSoundFolder(std::string_view text);

std::optional<std::string> ReadText(const fs::path& file);
// Files under folder (recursively) whose extension is one of these, as paths relative to it, sorted.
std::vector<std::string> FilesUnder(const fs::path& folder, const std::set<std::string>& extensions);

// Collects faults. Data files are shown at the content file they were copied from, when there is one.
class Report {
public:
    explicit Report(const Options& options);

    // A fault in a file of the data folder (path relative to it, any case).
    void AtData(const std::string& dataPath, int line, std::string what);
    // A fault in any other file.
    void AtFile(const fs::path& file, int line, std::string what);
    // Engine errors logged while `context` (a data path) loaded; each "path:line: what" is
    // placed where it says, a bare one in the first of `files` that holds the name it quotes.
    void EngineErrors(const std::vector<std::string>& messages, const std::vector<std::string>& files);
    bool HasFaultAtData(const std::string& dataPath, int line) const;
    // The data path as on disk, when the data folder holds it.
    std::optional<std::string> DataFile(const std::string& path) const;
    void Note(std::string text) { result_.notes.push_back(std::move(text)); }
    size_t faultCount() const { return result_.faults.size(); }

    const Options& options() const { return options_; }
    Result Take() { return std::move(result_); }

private:
    void Add(Fault fault);
    std::string Shown(const fs::path& file) const;
    // The first line after `from` of a data file that holds the name (or the name without its extension).
    std::optional<int> LineNaming(const std::string& dataPath, const std::string& name, int from) const;

    const Options& options_;
    std::map<std::string, std::string> dataFiles_;  // lower case -> as on disk
    std::map<std::string, std::string> sources_;    // data path on disk -> source shown
    Result result_;
};

// sound.index, read for lookups by whole path and by the start of a built name.
class SoundList {
public:
    // Malformed lines, double entries and entries with no file are faults.
    void Read(const fs::path& data, Report& report);
    bool exists() const { return exists_; }
    // The path as code or content writes it: with or without its extension, any case.
    bool Has(std::string_view path) const;
    // Some listed sound's path (without its extension) starts with this.
    bool HasStart(std::string_view start) const;
    struct Entry {
        std::string path;  // as listed, with its extension
        double length = 0;
        int line = 0;
    };
    const std::vector<Entry>& entries() const { return entries_; }
    const Entry* Find(std::string_view path) const;

private:
    bool exists_ = false;
    std::vector<Entry> entries_;
    std::set<std::string> names_;  // lower case, without extension
    std::set<std::string> files_;  // lower case, with extension
};

// Sound files of the data folder that sound.index does not list; Opus clips that are silent,
// clipped or of another length than listed.
void CheckSoundFiles(const Options& options, const SoundList& sounds, Report& report);

// Sound paths written as string literals in the code under src/.
void CheckCodeSounds(const Options& options, const SoundList& sounds, Report& report);
struct Literal {
    std::string text;
    int line = 0;
};
// The string literals of C++ source, comments left out.
std::vector<Literal> StringLiterals(std::string_view source);

// One scene as built by the engine.
struct SceneInfo {
    std::string name;                // "level1/Story"
    std::string file;                // "scenes/level1/Story.yaml"
    std::vector<std::string> files;  // it and the templates it uses
    std::set<std::string> nodeNames;
    std::vector<std::shared_ptr<const eng::RigData>> rigs;
};

// A text scalar of a scene or template file, with its line.
struct Scalar {
    std::string text;
    int line = 0;
};

// The data folder loaded through the engine: pictures, rigs, scenes and templates, each a
// fault where it does not load. It stays up for the checks that need the engine after it.
class EngineContent {
public:
    EngineContent(const Options& options, Report& report);
    ~EngineContent();

    void CheckAll(const SoundList& sounds);

    const std::vector<SceneInfo>& scenes() const { return scenes_; }
    const std::vector<std::shared_ptr<const eng::RigData>>& rigs() const { return rigs_; }
    const std::vector<Scalar>& ScalarsOf(const std::string& file);
    bool HasPicture(const std::string& name);

    // How a subtitle lays out in the subtitle bar's text box.
    struct Fit {
        int lines = 0;
        float height = 0;
    };
    Fit Measure(const std::string& text);
    struct Box {
        float width = 0, height = 0;
        int fontSize = 0;
        int maxLines = 3;
        std::string from;  // the template it was read from, or "the default"
    };
    const Box& box();

private:
    struct Engine;
    void CheckScene(const std::string& name);
    void CheckTemplate(const std::string& name);
    void CheckNamedSounds(const std::string& file, const SoundList& sounds);
    std::vector<std::string> TakeErrors();

    Report& report_;
    std::unique_ptr<Engine> engine_;
    std::vector<SceneInfo> scenes_;
    std::vector<std::shared_ptr<const eng::RigData>> rigs_;
    std::map<std::string, std::vector<Scalar>> scalars_;
};

// Dialogue scripts: every line's clip, head icon, animation, tap object and sound cues, and
// whether its words fit the subtitle page.
void CheckScripts(const Options& options, EngineContent& content, const SoundList& sounds, Report& report);

struct CsvRow {
    std::vector<std::string> cells;
    int line = 0;
};
// A script read as the game reads it (framework::CSV), with the line each row starts on.
std::vector<CsvRow> DecodeCsv(std::string_view text);

}  // namespace contentcheck
