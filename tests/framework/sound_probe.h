#pragma once
// The sounds a test world asked the audio service for. With no data folder every clip is
// missing, and the service names each one in a warning; the probe keeps those names.
#include <string>
#include <vector>

#include "engine/base/log.h"

namespace frameworktest {

class SoundProbe {
public:
    SoundProbe()
        : previous_(eng::SetLogSink([this](eng::LogLevel, std::string_view text) {
              constexpr std::string_view kMissing = "Sound not found: ";
              if (text.starts_with(kMissing)) asked.emplace_back(text.substr(kMissing.size()));
          })) {}
    ~SoundProbe() { eng::SetLogSink(previous_); }
    SoundProbe(const SoundProbe&) = delete;
    SoundProbe& operator=(const SoundProbe&) = delete;

    std::vector<std::string> asked;

private:
    eng::LogSink previous_;
};

}  // namespace frameworktest
