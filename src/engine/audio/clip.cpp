/*
 * Reads the text index of sound lengths into a map keyed by case-folded path. Read loads the file
 * and hands its text to Parse, which stores good lines through Set; Length folds its argument the
 * same way, so both sides must keep using FoldCase.
 */
#include "engine/audio/clip.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/base/lines.h"
#include "engine/base/log.h"
#include "engine/resources/paths.h"

namespace eng {

SoundIndex SoundIndex::Parse(std::string_view text, int* badLines) {
    SoundIndex index;
    int bad = 0;
    ForEachLine(text, [&](std::string_view line) {
        if (line.empty() || line.front() == '#') return;
        // The last tab splits the line, so a path may itself contain tabs.
        size_t tab = line.rfind('\t');
        double seconds = -1;
        if (tab == std::string_view::npos || tab == 0) {
            ++bad;
            return;
        }
        std::string_view number = line.substr(tab + 1);
        auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), seconds);
        // The whole rest must be a number: "1.5" passes, "1.5s" leaves text over and fails.
        // from_chars also accepts "inf" and "nan", hence the isfinite test.
        if (ec != std::errc() || ptr != number.data() + number.size() || !std::isfinite(seconds) || seconds < 0) {
            ++bad;
            return;
        }
        index.Set(line.substr(0, tab), seconds);
    });
    if (badLines) *badLines = bad;
    return index;
}

SoundIndex SoundIndex::Read(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    std::stringstream ss;
    ss << in.rdbuf();
    int bad = 0;
    SoundIndex index = Parse(ss.str(), &bad);
    if (bad) LogWarning("{}: {} malformed line(s) skipped", file, bad);
    return index;
}

double SoundIndex::Length(std::string_view path) const {
    auto it = lengths_.find(FoldCase(path));
    return it == lengths_.end() ? -1 : it->second;
}

// A path listed twice, even in different case, keeps the later length.
void SoundIndex::Set(std::string_view path, double seconds) { lengths_[FoldCase(path)] = seconds; }

}  // namespace eng
