/*
 * Carries out parsed commands as pointer calls and frames on a Game. Run passes them in order to
 * Exec and stops at the first that returns false. Step is the one place that counts a frame and
 * runs it, so waits, limits and timestamps are in game time, 60 frames a second, not clock time.
 * What the game reports comes back through OnTrace, which prints it and keeps it for a later until
 * command.
 */
#include "playtest/driver.h"

#include <cmath>
#include <cstdio>

namespace playtest {

namespace {
constexpr double kUntilLimit = 120;  // seconds
constexpr double kFindLimit = 30;    // seconds
constexpr double kTapHold = 0.1;     // a tap holds the finger down this long

std::string Stamp(double seconds) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", seconds);
    return buf;
}

// A trailing star makes the pattern a prefix: "level*" takes "level1" and "level", and a lone star
// takes any text. A star elsewhere is an ordinary character.
bool Matches(const std::string& pattern, const std::string& text) {
    if (!pattern.empty() && pattern.back() == '*') return text.rfind(pattern.substr(0, pattern.size() - 1), 0) == 0;
    return pattern == text;
}
}  // namespace

void Driver::OnTrace(const std::string& kind, const std::string& text) {
    out_ << Stamp(now()) << ' ' << kind << ' ' << text << std::endl;  // a person may be watching
    events_.push_back({kind, text});
    // An error marks the run as failed but does not stop it; the commands after it still run
    // unless one returns false.
    if (kind == "error") failed_ = true;
}

void Driver::Fail(const Command& c, const std::string& message) {
    OnTrace("error", c.file + ":" + std::to_string(c.line) + ": " + message);
}

void Driver::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        ++frames_;  // events during a frame carry that frame's time
        game_.Frame();
    }
}

// Rounds to whole frames: 0.1 s is 6 frames, and less than half a frame is none.
void Driver::StepSeconds(double seconds) { Step(static_cast<int>(std::lround(seconds * 60))); }

bool Driver::Resolve(const Command& c, const Target& t, Point& out) {
    if (t.isPoint) {
        out = {t.x, t.y};
        return true;
    }
    std::string why;
    // Tries once a frame for up to 30 s of game time, so a command may name a node that is yet to
    // appear or is still covered. On a timeout the message carries the reason from the last try.
    for (double waited = 0; waited <= kFindLimit; waited += 1.0 / 60) {
        if (auto p = game_.Locate(t.path, why)) {
            out = *p;
            return true;
        }
        Step();
    }
    Fail(c, "cannot touch " + t.path + ": " + why);
    return false;
}

void Driver::MoveTo(Point to, double seconds) {
    // At least one step, so that even a move of 0 s reaches its target; 0.3 s gives 18 steps, each
    // followed by a frame in which the game can see the new position.
    int steps = std::max(1, static_cast<int>(std::lround(seconds * 60)));
    Point from = pointer_;
    for (int i = 1; i <= steps; ++i) {
        float k = static_cast<float>(i) / steps;
        pointer_ = {from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k};
        game_.PointerMove(pointer_);
        Step();
    }
}

int Driver::Run(const std::vector<Command>& commands) {
    for (const Command& c : commands)
        if (!Exec(c)) break;
    // A script may end, or fail, between press and release; the finger is lifted either way.
    if (down_) game_.PointerUp();
    return failed_ ? 1 : 0;
}

bool Driver::Exec(const Command& c) {
    bool needsStart = c.op != Op::Pref && c.op != Op::Seed && c.op != Op::Size && c.op != Op::Start;
    if (needsStart && !started_) {
        Fail(c, "the game has not been started");
        return false;
    }
    Point a, b;
    switch (c.op) {
        case Op::Pref:
            prefs_[c.text] = static_cast<int>(c.a);
            return true;
        case Op::Seed:
            seed_ = static_cast<uint64_t>(c.a);
            return true;
        case Op::Size:
            width_ = static_cast<int>(c.a);
            height_ = static_cast<int>(c.b);
            return true;
        case Op::Start:
            if (started_) {
                Fail(c, "the game is already running");
                return false;
            }
            // Handed over before Start, and only here: a pref or size command after this point
            // changes nothing in the running game.
            game_.Configure(seed_, width_, height_, prefs_);
            started_ = true;
            if (!game_.Start(c.text)) {
                Fail(c, "cannot start " + (c.text.empty() ? std::string("the game") : c.text));
                return false;
            }
            return true;
        case Op::Wait:
            StepSeconds(c.a);
            return true;
        case Op::Until: {
            for (double waited = 0;; waited += 1.0 / 60) {
                // Goes on from the event after the last match, so events from before this command
                // count too, and none is matched twice. With A, B, A recorded, waiting for B and
                // then A takes the second A. An event already kept costs no frame, as the scan
                // comes before Step.
                for (; matched_ < events_.size(); ++matched_) {
                    if (events_[matched_].kind == c.text && Matches(c.text2, events_[matched_].text)) {
                        ++matched_;
                        return true;
                    }
                }
                if (waited > kUntilLimit) break;
                Step();
            }
            Fail(c, "timed out waiting for " + c.text + " " + c.text2);
            return false;
        }
        case Op::Tap:
            if (!Resolve(c, c.t1, a)) return false;
            pointer_ = a;
            game_.PointerDown(a);
            down_ = true;
            StepSeconds(kTapHold);
            game_.PointerUp();
            down_ = false;
            Step();
            return true;
        case Op::Press:
            if (!Resolve(c, c.t1, a)) return false;
            pointer_ = a;
            game_.PointerDown(a);
            down_ = true;
            Step();
            return true;
        case Op::Move:
            if (!Resolve(c, c.t1, a)) return false;
            MoveTo(a, c.hasNumber ? c.a : 0.3);
            return true;
        case Op::Release:
            game_.PointerUp();
            down_ = false;
            Step();
            return true;
        case Op::Drag:
            if (!Resolve(c, c.t1, a) || !Resolve(c, c.t2, b)) return false;
            pointer_ = a;
            game_.PointerDown(a);
            down_ = true;
            Step(2);
            MoveTo(b, c.hasNumber ? c.a : 0.6);
            Step(2);
            game_.PointerUp();
            down_ = false;
            Step();
            return true;
        case Op::Rub: {
            if (!Resolve(c, c.t1, a) || !Resolve(c, c.t2, b)) return false;
            pointer_ = a;
            game_.PointerDown(a);
            down_ = true;
            Step();
            double left = c.a;
            bool toB = true;
            // Goes back and forth in legs of at most 0.25 s: 0.6 s is a leg to b, one back to a,
            // and a last leg of 0.1 s to b that covers the whole distance faster.
            while (left > 0) {
                double leg = std::min(0.25, left);
                MoveTo(toB ? b : a, leg);
                left -= leg;
                toB = !toB;
            }
            game_.PointerUp();
            down_ = false;
            Step();
            return true;
        }
        case Op::Back:
            game_.Back();
            Step();
            return true;
        case Op::Tilt:
            game_.Tilt(c.a);
            Step();
            return true;
        case Op::Open:
            if (!game_.Open(c.text)) {
                Fail(c, "cannot open " + c.text);
                return false;
            }
            Step();
            return true;
        case Op::Shot:
            // A failed shot fails the run but lets the script go on.
            if (!game_.Shot(c.text)) Fail(c, "cannot write " + c.text);
            return true;
        case Op::Tree:
            out_ << game_.Tree();
            return true;
        case Op::Monkey:
            return Monkey(c);
        case Op::Play:
            game_.Play([this] { Step(); });
            return true;
    }
    return true;
}

bool Driver::Monkey(const Command& c) {
    // Its own stream, so the game's randomness is untouched by the monkey; a second monkey goes
    // on from where the first left it.
    if (!monkeySeeded_) {
        monkeyRng_.seed(seed_ * 7919 + 17);
        monkeySeeded_ = true;
    }
    std::mt19937_64& rng = monkeyRng_;
    auto uniform = [&](double lo, double hi) {
        // The top 53 bits over 2 to the 53rd give a fraction from 0 up to but not including 1.
        return lo + (hi - lo) * (static_cast<double>(rng() >> 11) / 9007199254740992.0);
    };
    auto anywhere = [&] { return Point{static_cast<float>(uniform(10, 758)), static_cast<float>(uniform(10, 1014))}; };
    double end = now() + c.a;
    while (now() < end) {
        Point from = anywhere();
        if (uniform(0, 1) < 0.5) {
            auto targets = game_.Touchables();
            if (!targets.empty())
                from = targets[static_cast<size_t>(uniform(0, static_cast<double>(targets.size()))) % targets.size()];
        }
        double kind = uniform(0, 1);
        pointer_ = from;
        game_.PointerDown(from);
        down_ = true;
        if (kind < 0.6) {
            StepSeconds(kTapHold);
        } else if (kind < 0.85) {
            MoveTo(anywhere(), uniform(0.2, 0.8));
        } else {
            Point other{from.x + static_cast<float>(uniform(-120, 120)),
                        from.y + static_cast<float>(uniform(-120, 120))};
            // Odd legs return, so the sixth ends where the finger went down.
            for (int i = 0; i < 6; ++i) MoveTo(i % 2 ? from : other, 0.15);
        }
        game_.PointerUp();
        down_ = false;
        StepSeconds(uniform(0.05, 0.6));
    }
    return true;
}

}  // namespace playtest
