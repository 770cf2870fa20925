#pragma once
// The playtest script: one command a line, `#` starts a comment. Parsing checks every line
// before anything runs, so a typo fails at once with its file and line.
#include <optional>
#include <string>
#include <vector>

namespace playtest {

// A touch target: a point in design pixels from the top left, or the end of a node's path.
struct Target {
    bool isPoint = false;
    float x = 0, y = 0;
    std::string path;
};

enum class Op {
    Pref,
    Seed,
    Size,
    Start,
    Wait,
    Until,
    Tap,
    Press,
    Move,
    Release,
    Drag,
    Rub,
    Back,
    Tilt,
    Open,
    Shot,
    Tree,
    Monkey,
    Play
};

struct Command {
    Op op;
    std::string file;
    int line = 0;
    std::string text;    // KEY, SCENE, KIND, TEMPLATE, FILE
    std::string text2;   // the TEXT of until
    float a = 0, b = 0;  // numbers: N, W H, SECONDS, X
    bool hasNumber = false;
    Target t1, t2;
};

struct ParseResult {
    std::vector<Command> commands;
    std::vector<std::string> errors;  // "file:line: message"
};

// Reads a script; include lines are read through `read` relative to the including file.
using ScriptReader = std::optional<std::string> (*)(const std::string& path);
ParseResult ParseScript(const std::string& text, const std::string& file, ScriptReader read, int depth = 0);

}  // namespace playtest
