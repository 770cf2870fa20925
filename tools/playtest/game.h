#pragma once
// The real game behind the playtest driver: a game host over the baked data, with fresh
// settings in a temporary folder, touched only through the input a finger gives.
#include <filesystem>
#include <memory>

#include "host/game_host.h"
#include "playtest/driver.h"

namespace playtest {

struct GameOptions {
    std::filesystem::path data;
    bool window = false;         // a visible window the person can watch, and take over with `play`
    bool bench = false;          // draw and finish every frame, and measure
    std::filesystem::path save;  // settings kept here and left behind; empty: a fresh folder, removed after
};

class RealGame final : public Game {
public:
    RealGame(GameOptions options, Driver*& driver);
    ~RealGame() override;

    void Configure(uint64_t seed, int width, int height, const std::map<std::string, int>& prefs) override;
    bool Start(const std::string& scene) override;
    void Frame() override;
    void PointerDown(Point p) override;
    void PointerMove(Point p) override;
    void PointerUp() override;
    void Back() override;
    void Tilt(float x) override;
    std::optional<Point> Locate(const std::string& path, std::string& why) override;
    std::vector<Point> Touchables() override;
    bool Open(const std::string& templateName) override;
    bool Shot(const std::string& file) override;
    std::string Tree() override;
    bool Play(const std::function<void()>& frame) override;

    // "bench frames=N mean_ms=F p99_ms=F worst_ms=F logic_p99_ms=F draws_max=N peak_mb=N"
    std::string BenchLine() const;

private:
    eng::vec2 ToPixels(Point p) const;
    Point ToDesign(eng::vec2 bottomLeftPixels) const;
    void Draw();

    GameOptions options_;
    host::EventTranslator translator_;
    Driver*& driver_;
    std::filesystem::path saveFolder_;
    bool ownsSaveFolder_ = false;
    std::unique_ptr<host::GameHost> host_;
    Point pointer_;
    bool playing_ = false;  // the person has the window: its events reach the game
    bool closed_ = false;
    std::vector<double> frameMs_, logicMs_;
    int drawsMax_ = 0;
};

}  // namespace playtest
