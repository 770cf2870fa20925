#pragma once
// Runs a playtest script against the game, acting only as a finger can, and prints one line
// an event: "SECONDS KIND TEXT".
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "playtest/script.h"

namespace playtest {

struct Point {
    float x = 0, y = 0;  // design pixels from the top left
};

// The running game as the driver sees it.
class Game {
public:
    virtual ~Game() = default;
    // Before start: the seed, the view size and saved settings.
    virtual void Configure(uint64_t seed, int width, int height, const std::map<std::string, int>& prefs) = 0;
    virtual bool Start(const std::string& scene) = 0;  // empty: the start-up scene
    virtual void Frame() = 0;                          // one frame of 1/60 s
    virtual void PointerDown(Point p) = 0;
    virtual void PointerMove(Point p) = 0;
    virtual void PointerUp() = 0;
    virtual void Back() = 0;
    virtual void Tilt(float x) = 0;
    // Where a finger touches the node whose path ends with `path`, when it is visible, on
    // screen and reachable; otherwise nothing, with the reason (what is in the way).
    virtual std::optional<Point> Locate(const std::string& path, std::string& why) = 0;
    // Points of things that take touches now, for the monkey.
    virtual std::vector<Point> Touchables() = 0;
    virtual bool Open(const std::string& templateName) = 0;
    virtual bool Shot(const std::string& file) = 0;
    virtual std::string Tree() = 0;
    // Hands over to the person until they close the window, calling frame once every 1/60 s;
    // false without a window.
    virtual bool Play(const std::function<void()>& frame) = 0;
};

class Driver {
public:
    Driver(Game& game, std::ostream& out) : game_(game), out_(out) {}

    // Call for every trace event of the game; errors make the run fail.
    void OnTrace(const std::string& kind, const std::string& text);
    // Runs the commands; returns the exit status (0 passed, 1 failed).
    int Run(const std::vector<Command>& commands);

    double now() const { return static_cast<double>(frames_) / 60.0; }

private:
    bool Exec(const Command& c);
    void Step(int frames = 1);
    void StepSeconds(double seconds);
    bool Resolve(const Command& c, const Target& t, Point& out);
    void MoveTo(Point to, double seconds);
    void Fail(const Command& c, const std::string& message);
    bool Monkey(const Command& c);

    Game& game_;
    std::ostream& out_;
    uint64_t frames_ = 0;
    bool started_ = false;
    bool failed_ = false;
    uint64_t seed_ = 1;
    int width_ = 768, height_ = 1024;
    std::map<std::string, int> prefs_;
    Point pointer_;
    bool down_ = false;
    struct Event {
        std::string kind, text;
    };
    std::vector<Event> events_;
    size_t matched_ = 0;  // `until` looks on from here
    std::mt19937_64 monkeyRng_;
    bool monkeySeeded_ = false;
};

}  // namespace playtest
