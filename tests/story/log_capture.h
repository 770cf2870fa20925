#pragma once
// Keeps the error lines a test's code logs, and lets the others through as they were.
#include <string>
#include <vector>

#include "engine/base/log.h"

namespace storytest {

class LogCapture {
public:
    LogCapture()
        : previous_(eng::SetLogSink([this](eng::LogLevel level, std::string_view text) {
              if (level == eng::LogLevel::Error) errors.emplace_back(text);
              if (level == eng::LogLevel::Warning) warnings.emplace_back(text);
              if (level == eng::LogLevel::Info) infos.emplace_back(text);
          })) {}
    ~LogCapture() { eng::SetLogSink(previous_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool HasError(std::string_view part) const {
        for (auto& e : errors)
            if (e.find(part) != std::string::npos) return true;
        return false;
    }

    std::vector<std::string> errors, warnings, infos;

private:
    eng::LogSink previous_;
};

}  // namespace storytest
