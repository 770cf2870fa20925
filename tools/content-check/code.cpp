/*
 * Finds sound paths in the game's C++ code and checks them against the list of sounds.
 * StringLiterals walks the text once, stepping over comments, include lines and character literals
 * so that a quote inside them does not open a string, and counting lines as it goes.
 * CheckCodeSounds runs it on the files under src and sorts the literals that begin with a sound
 * folder into whole names, starts of names and faults.
 */
#include <fmt/format.h>

#include "content-check/parts.h"

namespace contentcheck {

namespace {

const std::set<std::string> kCodeFiles = {".cpp", ".cc", ".h", ".hpp", ".inl"};

bool IsWordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

std::vector<Literal> StringLiterals(std::string_view s) {
    std::vector<Literal> out;
    int line = 1;
    bool lineStart = true;  // nothing but blanks since the last line break
    size_t i = 0;
    auto skipTo = [&](std::string_view end) {
        size_t at = s.find(end, i);
        size_t stop = at == std::string_view::npos ? s.size() : at + end.size();
        for (; i < stop; ++i)
            if (s[i] == '\n') ++line;
    };
    while (i < s.size()) {
        char c = s[i];
        if (c == '\n') {
            ++line;
            ++i;
            lineStart = true;
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        bool wasLineStart = lineStart;
        lineStart = false;
        if (s.substr(i, 2) == "//") {
            // find gives npos, the largest size_t, when no break follows, so min yields the end.
            // The break itself is left for the main loop to count.
            i = std::min(s.find('\n', i), s.size());
        } else if (s.substr(i, 2) == "/*") {
            i += 2;
            skipTo("*/");
        } else if (c == '#' && wasLineStart) {
            // Directives name headers, not sounds.
            size_t word = s.find_first_not_of(" \t", i + 1);
            // Other directives lose just their '#', so a literal inside a #define is still read.
            if (word != std::string_view::npos && s.substr(word, 7) == "include")
                i = std::min(s.find('\n', i), s.size());
            else
                ++i;
        } else if (c == '"') {
            size_t start = i;
            while (start > 0 && IsWordChar(s[start - 1])) --start;
            // The prefix's letters were already passed as plain characters, hence the look back
            // from the quote.
            std::string_view prefix = s.substr(start, i - start);
            int at = line;
            std::string text;
            if (prefix == "R" || prefix == "u8R" || prefix == "uR" || prefix == "UR" || prefix == "LR") {
                size_t open = s.find('(', i);
                if (open == std::string_view::npos) break;
                // The delimiter between quote and bracket is part of the end: R"x(a"b)x" closes at
                // )x" and yields a"b.
                std::string end = ")" + std::string(s.substr(i + 1, open - i - 1)) + "\"";
                i = open + 1;
                size_t close = s.find(end, i);
                if (close == std::string_view::npos) close = s.size();
                text = std::string(s.substr(i, close - i));
                // Finding close did not move i; skipTo goes over the same stretch to count its
                // line breaks.
                skipTo(end);
            } else {
                ++i;
                while (i < s.size() && s[i] != '"' && s[i] != '\n') {
                    // The backslash is dropped and the next character kept, so an escaped quote
                    // does not end the literal.
                    if (s[i] == '\\' && i + 1 < s.size()) ++i;
                    text += s[i++];
                }
                if (i < s.size() && s[i] == '"') ++i;
            }
            out.push_back({std::move(text), at});
        } else if (c == '\'' && !(i > 0 && IsWordChar(s[i - 1]))) {
            // A character literal (after a digit it is a separator: 1'000).
            ++i;
            while (i < s.size() && s[i] != '\'' && s[i] != '\n') i += s[i] == '\\' ? 2 : 1;
            ++i;
        } else {
            ++i;
        }
    }
    return out;
}

void CheckCodeSounds(const Options& options, const SoundList& sounds, Report& report) {
    fs::path src = options.root / "src";
    int whole = 0, starts = 0;
    for (auto& rel : FilesUnder(src, kCodeFiles)) {
        auto text = ReadText(src / rel);
        if (!text) continue;
        for (auto& literal : StringLiterals(*text)) {
            if (!StartsWithSoundFolder(literal.text)) continue;
            // "Vo/{}-{}" or "Vo/%d" is the start of a name the code builds; so is a literal
            // the code adds to ("Magic/magic" + n).
            size_t hole = literal.text.find_first_of("{%");
            std::string start = literal.text.substr(0, hole);
            // A literal with a hole is not tried as a whole name: "Vo/{}-{}" has hole = 3 and
            // looks up the start "Vo/". Without a hole, start is the full text, and "Magic/magic"
            // goes on to HasStart if no sound has exactly that name.
            if (hole == std::string::npos && sounds.Has(start)) {
                ++whole;
            } else if (sounds.HasStart(start)) {
                ++starts;
            } else {
                report.AtFile(src / rel, literal.line,
                              hole == std::string::npos ? "no sound '" + start + "' in sound.index"
                                                        : "no sound in sound.index starts with '" + start +
                                                              "' (from '" + literal.text + "')");
            }
        }
    }
    report.Note(
        fmt::format("sound paths in the code: {} name a listed sound; {} are the start of a name the code builds "
                    "(found when a listed sound's name starts with them)",
                    whole, starts));
}

}  // namespace contentcheck
