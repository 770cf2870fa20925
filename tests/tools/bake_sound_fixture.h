#pragma once
// A scratch folder for the sound baker's tests, with helpers to write sources and sounds.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "wav.h"

class SoundBakeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process and the whole test name: tests of one name in two suites run side by side.
        auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::temp_directory_path() /
               ("sound-test-" + std::to_string(::getpid()) + "-" + test->test_suite_name() + "-" + test->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    std::string Write(const std::string& name, const std::string& text) const {
        std::ofstream(Path(name), std::ios::binary) << text;
        return Path(name);
    }
    // A tone of the given peak, with silence around it.
    std::string Tone(const std::string& name, double peak, double seconds = 0.5) const {
        bake::Audio a;
        for (int i = 0; i < 4800; ++i) a.samples.push_back(0);
        for (int i = 0; i < static_cast<int>(seconds * 48000); ++i)
            a.samples.push_back(static_cast<float>(peak * std::sin(i * 2 * M_PI * 440 / 48000)));
        for (int i = 0; i < 4800; ++i) a.samples.push_back(0);
        std::string error;
        EXPECT_TRUE(bake::WriteWav(Path(name), a, error)) << error;
        return Path(name);
    }

    std::filesystem::path dir_;
};
