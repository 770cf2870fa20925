/*
 * Checks each dialogue script cell by cell against the scenes, rigs, pictures and sounds that were
 * loaded before it. CheckScripts picks the scripts out of the CSV files by their first header cell
 * and gives each its own ScriptCheck. That one looks at the header and line endings, finds the
 * scenes that name the script, and then goes through the rows. The scenes have to come first,
 * because animations and tap objects are judged by them. Faults go to the shared Report at the
 * line where the row starts.
 */
#include <fmt/format.h>
#include <fmt/ranges.h>

#include <charconv>

#include "content-check/parts.h"
#include "engine/resources/paths.h"
#include "engine/rig/rig_data.h"
#include "framework/data/csv.h"

namespace contentcheck {

namespace {

// The order must match the Column enum below: these names check the header, while the enum picks
// the cells of a row. A new column has to go into both at the same place.
constexpr const char* kColumns[] = {"direction", "role",         "delay",       "filePath",    "text",
                                    "animation", "endAnimation", "interaction", "soundEffects"};
constexpr size_t kCells = std::size(kColumns);
// Longer words are too much for a child to wait through on one page.
constexpr size_t kMostCharacters = 99;

enum Column { kDirection, kRole, kDelay, kFilePath, kText, kAnimation, kEndAnimation, kInteraction, kSoundEffects };

// The whole text must be the number: "0.5" passes, while "0.5s" leaves a rest and fails. Negative
// values, a leading space or plus sign, NaN and empty text fail too.
bool IsSeconds(std::string_view text) {
    double v = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    return !text.empty() && ec == std::errc() && ptr == text.data() + text.size() && v >= 0;
}

// Counts code points by skipping UTF-8 continuation bytes, which have the form 10xxxxxx. "é" as C3
// A9 counts once: C3 is counted and A9 is not.
size_t Characters(std::string_view utf8) {
    size_t n = 0;
    for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
    return n;
}

bool RigsHave(const std::vector<std::shared_ptr<const eng::RigData>>& rigs, const std::string& animation) {
    for (auto& rig : rigs)
        if (rig->FindAnimation(animation) >= 0) return true;
    return false;
}

// The scenes whose files (or the templates they use) name the script, with or without ".csv".
std::vector<const SceneInfo*> ScenesNaming(const std::string& script, EngineContent& content) {
    // A scalar must equal the path as a whole, in any case: "Talk/Intro.csv" is named by
    // "talk/intro.csv" or "talk/intro", but not by a sentence that contains it. The pointers
    // returned point into content.scenes().
    std::string whole = eng::FoldCase(script);
    std::string stem(eng::WithoutExtension(whole));
    std::vector<const SceneInfo*> out;
    for (auto& scene : content.scenes()) {
        bool names = false;
        for (auto& file : scene.files)
            for (auto& scalar : content.ScalarsOf(file)) {
                std::string s = eng::FoldCase(scalar.text);
                names = names || s == whole || s == stem;
            }
        if (names) out.push_back(&scene);
    }
    return out;
}

// Checks one script and serves for a single Run, since lines_ is not reset. It holds references to
// the content, sounds and report, which must outlive it.
class ScriptCheck {
public:
    ScriptCheck(std::string path, EngineContent& content, const SoundList& sounds, Report& report)
        : path_(std::move(path)), content_(content), sounds_(sounds), report_(report) {}

    // Needs at least the header row, because it takes rows.front(); CheckScripts skips files
    // without one. The raw text is passed as well so that carriage returns can be found and placed
    // by line.
    void Run(const std::string& text, const std::vector<CsvRow>& rows) {
        const auto& header = rows.front().cells;
        bool headerOk = header.size() == kCells;
        for (size_t i = 0; headerOk && i < kCells; ++i)
            headerOk = eng::FoldCase(header[i]) == eng::FoldCase(kColumns[i]);
        if (!headerOk) Fault(1, "the header must be the nine columns " + fmt::format("{}", fmt::join(kColumns, ",")));
        int lineNumber = 1;
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\r')
                Fault(lineNumber, "a row must end in a line feed alone (this one has a carriage return)");
            if (text[i] == '\n') ++lineNumber;
        }
        // Must be set before the rows are read: Line and Animation take an empty list to mean that
        // no scene uses the script.
        scenes_ = ScenesNaming(path_, content_);
        if (scenes_.empty())
            report_.Note("script " + path_ +
                         " is named by no scene yet: its animations were looked for in every rig, its tap objects "
                         "not at all");
        for (size_t r = 1; r < rows.size(); ++r) {
            const CsvRow& row = rows[r];
            if (row.cells.size() == 1 && row.cells[0].empty()) continue;  // a blank line
            ++lines_;
            Line(row);
        }
    }
    int lines() const { return lines_; }

private:
    void Fault(int line, std::string what) { report_.AtData(path_, line, std::move(what)); }

    // A row with the wrong number of cells gets that one fault and no more, as the column indexes
    // below would read past its end or hit the wrong cell.
    void Line(const CsvRow& row) {
        int at = row.line;
        if (row.cells.size() != kCells)
            return Fault(at, fmt::format("expected {} cells, found {}", kCells, row.cells.size()));
        // A carriage return has been reported already; the cells are read as meant.
        std::vector<std::string> c = row.cells;
        if (c.back().ends_with('\r')) c.back().pop_back();
        // Unlike the header names, these values are compared with their case, so "left" is a
        // fault.
        if (c[kDirection] != "" && c[kDirection] != "None" && c[kDirection] != "Left" && c[kDirection] != "Right")
            Fault(at, "direction '" + c[kDirection] + "' must be None, Left, Right or empty");
        if (!c[kDelay].empty() && !IsSeconds(c[kDelay]))
            Fault(at, "delay '" + c[kDelay] + "' is not a number of seconds");
        if (!c[kRole].empty() && !content_.HasPicture("HeadIcon/" + c[kRole]))
            Fault(at, "no head icon 'HeadIcon/" + c[kRole] + "' for the role '" + c[kRole] + "'");
        if (!c[kFilePath].empty() && !sounds_.Has(c[kFilePath]))
            Fault(at, "no clip '" + c[kFilePath] + "' in sound.index");
        // Only words without a clip are a fault; a row with neither passes, for example one that
        // only plays an animation.
        if (c[kFilePath].empty() && !c[kText].empty()) Fault(at, "the line has words but no clip (filePath)");
        if (!c[kText].empty()) Words(at, c[kText]);
        for (Column k : {kAnimation, kEndAnimation})
            if (!c[k].empty()) Animation(at, c[k]);
        // Each scene that names the script must have the node, so one missing name can give a
        // fault for several scenes.
        if (!c[kInteraction].empty())
            for (const SceneInfo* scene : scenes_)
                if (!scene->nodeNames.count(c[kInteraction]))
                    Fault(at, "scene '" + scene->name + "' has no node '" + c[kInteraction] + "' to tap");
        if (!c[kSoundEffects].empty()) Cues(at, c[kSoundEffects]);
    }

    // Length and layout are judged apart, so a text can get both faults: a short one may still
    // wrap into too many lines.
    void Words(int at, const std::string& text) {
        size_t count = Characters(text);
        if (count > kMostCharacters)
            Fault(at, fmt::format("the words are {} characters long (at most {})", count, kMostCharacters));
        const EngineContent::Box& box = content_.box();
        EngineContent::Fit fit = content_.Measure(text);
        // Half a pixel of slack absorbs rounding in the measured height: in a box 120 px high,
        // 120.4 passes and 120.6 does not.
        if (fit.lines > box.maxLines || fit.height > box.height + 0.5f)
            Fault(at, fmt::format("the words do not fit the subtitle page: {} lines, {:.0f} px high, in {} "
                                  "({:.0f} x {:.0f} px, {} px type, at most {} lines)",
                                  fit.lines, fit.height, box.from, box.width, box.height, box.fontSize, box.maxLines));
    }

    // Within a scene one rig with the animation is enough, but every scene that names the script
    // needs such a rig.
    void Animation(int at, const std::string& name) {
        if (scenes_.empty()) {
            if (!RigsHave(content_.rigs(), name)) Fault(at, "no rig has the animation '" + name + "'");
            return;
        }
        for (const SceneInfo* scene : scenes_)
            if (!RigsHave(scene->rigs, name))
                Fault(at, "no rig in scene '" + scene->name + "' has the animation '" + name + "'");
    }

    // "0.5,Magic/magic1;1.2,UI/pop": seconds, a comma and a sound, joined by ";".
    void Cues(int at, const std::string& cell) {
        // For "0.5,Magic/magic1;1.2,UI/pop" the first cue is 0 to 16 and the second 17 to 27;
        // start then becomes 28, past the size of 27, and the loop ends. As start may equal the
        // size, a trailing ";" yields an empty cue, which is a fault.
        size_t start = 0;
        while (start <= cell.size()) {
            size_t end = std::min(cell.find(';', start), cell.size());
            std::string cue = cell.substr(start, end - start);
            size_t comma = cue.find(',');
            // The missing comma is tested first, so the later substr calls have a real position to
            // work with.
            if (comma == std::string::npos || !IsSeconds(cue.substr(0, comma)) || comma + 1 == cue.size())
                Fault(at, "sound cue '" + cue + "' must be seconds, a comma and a sound");
            else if (!sounds_.Has(cue.substr(comma + 1)))
                Fault(at, "no sound '" + cue.substr(comma + 1) + "' in sound.index (a sound cue)");
            start = end + 1;
        }
    }

    std::string path_;
    EngineContent& content_;
    const SoundList& sounds_;
    Report& report_;
    std::vector<const SceneInfo*> scenes_;
    int lines_ = 0;
};

}  // namespace

// The line comes from the decoder and not from the row's index, because a quoted cell may run over
// several lines.
std::vector<CsvRow> DecodeCsv(std::string_view text) {
    std::vector<int> lines;
    auto decoded = framework::CSV::Decode(text, &lines);
    std::vector<CsvRow> rows;
    for (size_t i = 0; i < decoded.size(); ++i) rows.push_back({std::move(decoded[i]), lines[i]});
    return rows;
}

void CheckScripts(const Options& options, EngineContent& content, const SoundList& sounds, Report& report) {
    int scripts = 0, lines = 0;
    for (auto& path : FilesUnder(options.data, {".csv"})) {
        auto text = ReadText(options.data / path);
        if (!text) continue;
        auto rows = DecodeCsv(*text);
        // Other tables (a chat, a list of rewards) have other columns.
        if (rows.empty() || rows[0].cells.empty() || eng::FoldCase(rows[0].cells[0]) != "direction") continue;
        ScriptCheck check(path, content, sounds, report);
        check.Run(*text, rows);
        ++scripts;
        lines += check.lines();
    }
    // Returns before box() is asked for, as there is no page to describe without a script.
    if (scripts == 0) return report.Note("no dialogue scripts");
    const EngineContent::Box& box = content.box();
    report.Note(
        fmt::format("{} dialogue scripts, {} lines; the subtitle page is {}, {:.0f} x {:.0f} px, {} px type, "
                    "at most {} lines",
                    scripts, lines, box.from, box.width, box.height, box.fontSize, box.maxLines));
}

}  // namespace contentcheck
