/*
 * Test helpers that put the machine back as it was through their destructors: one owns a folder on
 * disk, the other holds the engine's log sink. Both work by scope, so a test declares them as
 * locals before the code that needs them.
 */
#pragma once
// A fresh folder per test, removed afterwards, and a log catcher.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/log.h"

namespace testutil {

// One per test at a time: the path is built from suite, test and process id, so a second instance
// in the same test would empty the first one's folder. It needs a running test, as
// current_test_info() is null outside one.
class TempFolder {
public:
    TempFolder() {
        auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = std::filesystem::temp_directory_path() /
                ("mp_" + std::string(info->test_suite_name()) + "_" + info->name() + "_" + std::to_string(::getpid()));
        // Clears what an earlier run that ended without its destructor may have left under the
        // same process id.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        // Gives the owner access again in case a test took it away, since removal would fail
        // without it. Errors go to ec, because a destructor must not throw.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path Write(const std::string& rel, const std::string& content) const {
        auto file = path_ / rel;
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the caller gets its path. Binary mode keeps line ends as written.
        std::ofstream(file, std::ios::binary) << content;
        return file;
    }
    // A file that cannot be opened reads as an empty string, just like an empty one.
    std::string Read(const std::string& rel) const {
        std::ifstream in(path_ / rel, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::filesystem::path path_;
};

// Nested catchers must go in reverse order of creation, as each puts back the sink it replaced.
// The sink captures this, so the object has to stay where it was built.
class LogCatcher {
public:
    LogCatcher() {
        old_ = eng::SetLogSink([this](eng::LogLevel level, std::string_view text) {
            lines.push_back(std::string(level == eng::LogLevel::Error     ? "error: "
                                        : level == eng::LogLevel::Warning ? "warning: "
                                                                          : "info: ") +
                            std::string(text));
        });
    }
    ~LogCatcher() { eng::SetLogSink(std::move(old_)); }
    std::vector<std::string> lines;

private:
    eng::LogSink old_;
};

}  // namespace testutil
