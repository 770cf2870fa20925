#pragma once
// A world over a data folder of silent clips of known lengths, with no sound device: what the
// voiced lines and the stories are timed by. It notes each sound that starts, with the game
// time it started at.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/mixer.h"
#include "engine/resources/loaders.h"
#include "engine/resources/store.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"

namespace frameworktest {

class ClipWorld {
public:
    // Clips by path without extension ("Vo/5") and length in seconds.
    explicit ClipWorld(std::vector<std::pair<std::string, float>> clips) {
        auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = std::filesystem::temp_directory_path() / ("mp_clips_" + std::string(info->test_suite_name()) + "_" +
                                                            info->name() + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder_);
        std::ofstream index;
        std::filesystem::create_directories(folder_);
        index.open(folder_ / "sound.index");
        for (auto& [path, seconds] : clips) {
            auto file = folder_ / (path + ".wav");
            std::filesystem::create_directories(file.parent_path());
            std::ofstream(file) << "RIFF";
            index << path << ".wav\t" << seconds << '\n';
        }
        index.close();
        eng::audio::SetMixer(&mixer_);
        eng::audio::SetListenerVolume(1);
        previous_ = eng::audio::SetStartObserver(
            [this](const std::string& name, bool) { started.emplace_back(name, world.time().time); });
        store_ = std::make_unique<eng::ResourceStore>(folder_);
        eng::AddStandardLoaders(*store_);
        store_->MakeCurrent();
        eng::tween::Install(world);
    }
    ~ClipWorld() {
        eng::audio::SetStartObserver(std::move(previous_));
        eng::audio::SetListenerVolume(1);
        eng::audio::SetMixer(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    ClipWorld(const ClipWorld&) = delete;
    ClipWorld& operator=(const ClipWorld&) = delete;

    double Now() const { return world.time().time; }
    // Runs frames until the game time reaches t (seconds since the world began).
    void RunTo(double t) {
        while (world.time().time < t - 1e-6) world.Frame();
    }
    void Run(double seconds) { RunTo(Now() + seconds); }
    // When that sound last started, or -1.
    double StartedAt(const std::string& name) const {
        for (auto it = started.rbegin(); it != started.rend(); ++it)
            if (it->first == name) return it->second;
        return -1;
    }

    eng::World world;
    std::vector<std::pair<std::string, double>> started;

private:
    std::filesystem::path folder_;
    eng::NullMixer mixer_;
    std::unique_ptr<eng::ResourceStore> store_;
    eng::audio::StartObserver previous_;
};

}  // namespace frameworktest
