/*
 * Turns script text into one flat list of commands in the order they are to run. Each line is cut
 * into words, the first word picks the operation from a table, and a switch checks the remaining
 * words and stores them in the command. An included file is parsed by a recursive call and its
 * commands are spliced in where the include stood. A bad line adds an error and no command, and
 * parsing goes on, so the caller has to look at the errors before using the commands.
 */
#include "playtest/script.h"

#include <cstdlib>
#include <sstream>

namespace playtest {

namespace {

struct OpName {
    const char* name;
    Op op;
};
// A new operation needs a row here and a case in the switch of ParseScript; without the case its
// arguments would go unchecked. The word include has no row because it is handled before the
// lookup.
constexpr OpName kOps[] = {{"pref", Op::Pref}, {"seed", Op::Seed},       {"size", Op::Size}, {"start", Op::Start},
                           {"wait", Op::Wait}, {"until", Op::Until},     {"tap", Op::Tap},   {"press", Op::Press},
                           {"move", Op::Move}, {"release", Op::Release}, {"drag", Op::Drag}, {"rub", Op::Rub},
                           {"back", Op::Back}, {"tilt", Op::Tilt},       {"open", Op::Open}, {"shot", Op::Shot},
                           {"tree", Op::Tree}, {"monkey", Op::Monkey},   {"play", Op::Play}};

// The whole word must be a number: "1.5" passes, "12px" stops before the end and fails. The
// classic locale keeps the point as decimal sign on every machine.
bool Number(const std::string& s, float& out) {
    if (s.empty()) return false;
    std::istringstream in(s);
    in.imbue(std::locale::classic());
    in >> out;
    return !in.fail() && in.eof();
}

// A comma makes the word a point, so a node path cannot contain one. "120,80" gives x 120 and y
// 80, "120," fails on its empty half, and a bare "120" is taken as a path.
bool ParseTarget(const std::string& s, Target& t) {
    if (s.empty()) return false;
    size_t comma = s.find(',');
    if (comma != std::string::npos) {
        t.isPoint = true;
        return Number(s.substr(0, comma), t.x) && Number(s.substr(comma + 1), t.y);
    }
    t.path = s;
    return true;
}

// Keeps the slash, so a file name can be appended directly: "a/b.txt" gives "a/", and "b.txt"
// gives an empty string.
std::string Dir(const std::string& file) {
    size_t slash = file.rfind('/');
    return slash == std::string::npos ? "" : file.substr(0, slash + 1);
}

}  // namespace

ParseResult ParseScript(const std::string& text, const std::string& file, ScriptReader read, int depth) {
    ParseResult result;
    std::istringstream lines(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(lines, raw)) {
        ++lineNo;
        // The cut happens wherever the # stands, so no argument can contain one. Blank and comment
        // lines have already been counted, which keeps the reported line numbers true.
        if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::istringstream words(raw);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (w.empty()) continue;
        // Only records the message; the calling code must still skip the line or clear ok.
        auto fail = [&](const std::string& message) {
            result.errors.push_back(file + ":" + std::to_string(lineNo) + ": " + message);
        };
        if (w[0] == "include") {
            if (w.size() != 2) {
                fail("include takes one file");
                continue;
            }
            // Ends the recursion when a file includes itself, directly or through others. The
            // outermost script has depth 0, so includes work down to nine levels.
            if (depth > 8) {
                fail("includes nest too deep");
                continue;
            }
            std::string path = Dir(file) + w[1];
            auto body = read ? read(path) : std::nullopt;
            if (!body) {
                fail("cannot read '" + w[1] + "'");
                continue;
            }
            // Passing the joined path makes the inner file's own includes relative to it, and its
            // errors carry its name.
            auto inner = ParseScript(*body, path, read, depth + 1);
            result.commands.insert(result.commands.end(), inner.commands.begin(), inner.commands.end());
            result.errors.insert(result.errors.end(), inner.errors.begin(), inner.errors.end());
            continue;
        }
        const OpName* op = nullptr;
        for (auto& o : kOps)
            if (w[0] == o.name) op = &o;
        if (!op) {
            fail("unknown command '" + w[0] + "'");
            continue;
        }
        Command c{op->op, file, lineNo};
        // Leaves out the command word, so argument i is w[i] for i from 1 to n. In the chains
        // below need comes first, because num and target index w without a check of their own.
        size_t n = w.size() - 1;
        auto need = [&](size_t min, size_t max, const char* usage) {
            if (n < min || n > max) {
                fail(std::string("usage: ") + usage);
                return false;
            }
            return true;
        };
        auto num = [&](size_t i, float& out) {
            if (!Number(w[i], out)) {
                fail("'" + w[i] + "' is not a number");
                return false;
            }
            return true;
        };
        auto target = [&](size_t i, Target& t) {
            if (!ParseTarget(w[i], t)) {
                fail("'" + w[i] + "' is neither X,Y nor a node");
                return false;
            }
            return true;
        };
        bool ok = true;
        switch (c.op) {
            case Op::Pref:
                ok = need(2, 2, "pref KEY N") && num(2, c.a);
                c.text = ok ? w[1] : "";
                break;
            case Op::Seed:
                ok = need(1, 1, "seed N") && num(1, c.a);
                break;
            case Op::Size:
                ok = need(2, 2, "size W H") && num(1, c.a) && num(2, c.b);
                break;
            case Op::Start:
                ok = need(0, 1, "start [SCENE]");
                if (ok && n == 1) c.text = w[1];
                break;
            case Op::Wait:
                ok = need(1, 1, "wait SECONDS") && num(1, c.a);
                break;
            case Op::Until:
                ok = need(2, 99, "until KIND TEXT");
                if (ok) {
                    c.text = w[1];
                    // The words are joined again with single spaces, so a run of spaces in the
                    // script shrinks to one.
                    for (size_t i = 2; i < w.size(); ++i) c.text2 += (i > 2 ? " " : "") + w[i];
                }
                break;
            case Op::Tap:
            case Op::Press:
                ok = need(1, 1, "tap T") && target(1, c.t1);
                break;
            case Op::Move:
                ok = need(1, 2, "move T [SECONDS]") && target(1, c.t1) && (n < 2 || num(2, c.a));
                // Tells an omitted time from a written 0, since a is 0 in both cases.
                c.hasNumber = n == 2;
                break;
            case Op::Drag:
                ok = need(2, 3, "drag T T [SECONDS]") && target(1, c.t1) && target(2, c.t2) && (n < 3 || num(3, c.a));
                c.hasNumber = n == 3;
                break;
            case Op::Rub:
                ok = need(3, 3, "rub T T SECONDS") && target(1, c.t1) && target(2, c.t2) && num(3, c.a);
                break;
            case Op::Tilt:
                ok = need(1, 1, "tilt X") && num(1, c.a);
                break;
            case Op::Open:
                ok = need(1, 1, "open TEMPLATE");
                if (ok) c.text = w[1];
                break;
            case Op::Shot:
                ok = need(1, 1, "shot FILE.png");
                // The length test refuses a bare ".png" and also keeps the subtraction from
                // wrapping below zero on shorter words.
                if (ok && (w[1].size() < 5 || w[1].substr(w[1].size() - 4) != ".png")) {
                    fail("a shot is a .png file");
                    ok = false;
                }
                if (ok) c.text = w[1];
                break;
            case Op::Monkey:
                ok = need(1, 1, "monkey SECONDS") && num(1, c.a);
                break;
            case Op::Release:
            case Op::Back:
            case Op::Tree:
            case Op::Play:
                ok = need(0, 0, w[0].c_str());
                break;
        }
        // A failed check may leave c half filled, so it is dropped here.
        if (ok) result.commands.push_back(c);
    }
    return result;
}

}  // namespace playtest
