#pragma once
// A running game over a small data folder of the test's own: templates written by the test (or
// copied from the game's content) and saved settings in a folder that outlives a restart.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/app/runtime.h"

namespace frameworktest {

class RunningGame {
public:
    RunningGame() {
        auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = std::filesystem::temp_directory_path() / ("mp_fw_" + std::string(info->test_suite_name()) + "_" +
                                                          info->name() + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "data");
    }
    ~RunningGame() {
        runtime_.reset();
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    // Before Start: a file of the data folder.
    void WriteData(const std::string& rel, const std::string& text) const {
        auto file = root_ / "data" / rel;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    // Before Start: a file of the game's content sources, at rel in the data folder.
    void CopyContent(const std::string& source, const std::string& rel) const {
        std::ifstream in(std::filesystem::path(CONTENT_DIR) / source, std::ios::binary);
        EXPECT_TRUE(in) << source;
        WriteData(rel, std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    }
    // (Re)starts the game: a fresh world and store, the saved settings read again from disk.
    eng::Runtime& Start() {
        runtime_.reset();
        runtime_ = std::make_unique<eng::Runtime>(eng::RuntimeOptions{root_ / "data", root_ / "save"});
        return *runtime_;
    }
    void Stop() { runtime_.reset(); }
    eng::Runtime& runtime() { return *runtime_; }
    std::filesystem::path settingsFile() const { return root_ / "save" / "settings.txt"; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime_->Frame();
    }

private:
    std::filesystem::path root_;
    std::unique_ptr<eng::Runtime> runtime_;
};

}  // namespace frameworktest
