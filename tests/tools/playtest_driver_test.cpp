// The playtest driver against a small stand-in game.
#include <gtest/gtest.h>

#include <sstream>

#include "playtest/driver.h"

using namespace playtest;

namespace {

// A button that appears after one second and reports its taps.
class FakeGame : public Game {
public:
    // RunScript sets this before it calls Run, because the driver is built from the game and so
    // cannot exist first. It points at a local of RunScript and is good just until that call
    // returns.
    Driver* driver = nullptr;
    int frame = 0;
    std::vector<std::string> log;
    bool down = false;

    void Configure(uint64_t seed, int w, int h, const std::map<std::string, int>& prefs) override {
        // A pref that the script leaves out is logged as -1, which tells it apart from an audio of
        // 0.
        log.push_back("configure " + std::to_string(seed) + " " + std::to_string(w) + "x" + std::to_string(h) +
                      " audio=" + std::to_string(prefs.count("audio") ? prefs.at("audio") : -1));
    }
    bool Start(const std::string& scene) override {
        driver->OnTrace("scene", scene.empty() ? "Launch" : scene);
        return scene != "Broken";
    }
    void Frame() override {
        ++frame;
        // At 60 frames a second, frame 90 is the 1.50 that the first test expects for the sound.
        if (frame == 90) driver->OnTrace("sound", "Vo/1");
    }
    void PointerDown(Point p) override {
        down = true;
        if (p.x == 100 && p.y == 100) driver->OnTrace("touch", "Button");
    }
    void PointerMove(Point) override {}
    void PointerUp() override { down = false; }
    void Back() override { driver->OnTrace("log", "back"); }
    void Tilt(float) override {}
    std::optional<Point> Locate(const std::string& path, std::string& why) override {
        // The button cannot be found before frame 60, so a tap asked for at 0.00 has to wait, and
        // its touch is traced at 1.00. The text left in why ends up in the driver's message, as in
        // "cannot touch Nothing: no such node".
        if (path == "Button" && frame >= 60) return Point{100, 100};
        why = path == "Button" ? "hidden behind Loading" : "no such node";
        return std::nullopt;
    }
    std::vector<Point> Touchables() override { return {{100, 100}}; }
    bool Open(const std::string&) override { return false; }
    bool Shot(const std::string&) override { return true; }
    std::string Tree() override { return "Button (100,100) reachable\n"; }
    bool Play(const std::function<void()>&) override { return false; }
};

int RunScript(const std::string& text, FakeGame& game, std::string& out) {
    std::ostringstream stream;
    Driver driver(game, stream);
    game.driver = &driver;
    // There is no reader for includes here, so the scripts of these tests have to stand alone.
    auto parsed = ParseScript(text, "t.play", nullptr);
    EXPECT_TRUE(parsed.errors.empty());
    int status = driver.Run(parsed.commands);
    out = stream.str();
    return status;
}

}  // namespace

TEST(PlaytestDriver, TouchesWaitForTheirNodeAndUntilFindsLaterEvents) {
    FakeGame game;
    std::string out;
    int status = RunScript("seed 5\npref audio 0\nstart\ntap Button\nuntil sound Vo/*\nback\n", game, out);
    EXPECT_EQ(status, 0) << out;
    EXPECT_EQ(game.log[0], "configure 5 768x1024 audio=0");
    // The back command adds no time of its own: it runs at the 1.50 at which the awaited sound
    // came.
    EXPECT_EQ(out, "0.00 scene Launch\n1.00 touch Button\n1.50 sound Vo/1\n1.50 log back\n");
}

TEST(PlaytestDriver, FailuresGiveStatusOne) {
    struct Case {
        const char* script;
        const char* message;
    };
    // In the first two cases the node or sound never comes, so the driver itself must end the
    // wait. The number after "t.play:" is the line of the failing command.
    const Case cases[] = {
        {"start\ntap Nothing\n", "t.play:2: cannot touch Nothing: no such node"},
        {"start\nuntil sound Vo/99\n", "t.play:2: timed out waiting for sound Vo/99"},
        {"tap 1,1\n", "t.play:1: the game has not been started"},
        {"start Broken\n", "t.play:1: cannot start Broken"},
        {"start\nopen RateUsPopUp\n", "t.play:2: cannot open RateUsPopUp"},
    };
    for (const Case& c : cases) {
        FakeGame game;
        std::string out;
        EXPECT_EQ(RunScript(c.script, game, out), 1) << c.script;
        // This searches rather than compares, since trace lines such as the scene may stand before
        // the message.
        EXPECT_NE(out.find(c.message), std::string::npos) << out;
    }
}

TEST(PlaytestDriver, MonkeyIsTheSameForOneSeed) {
    std::string first, second;
    FakeGame a, b;
    RunScript("seed 3\nstart\nwait 1\nmonkey 20\n", a, first);
    RunScript("seed 3\nstart\nwait 1\nmonkey 20\n", b, second);
    EXPECT_EQ(first, second);
    EXPECT_NE(first.find("touch Button"), std::string::npos);
    // Whatever the monkey pressed last must also have been released.
    EXPECT_FALSE(a.down);
}
