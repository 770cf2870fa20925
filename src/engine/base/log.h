#pragma once
// One log for the engine and the game; the host or the playtest driver decides where it goes.
#include <fmt/format.h>

#include <functional>
#include <string_view>

namespace eng {

enum class LogLevel { Info, Warning, Error };

using LogSink = std::function<void(LogLevel, std::string_view)>;

// Replaces the sink; returns the previous one so tests can restore it.
LogSink SetLogSink(LogSink sink);
void Log(LogLevel level, std::string_view text);

template <class... A>
void LogInfo(fmt::format_string<A...> f, A&&... a) {
    Log(LogLevel::Info, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void LogWarning(fmt::format_string<A...> f, A&&... a) {
    Log(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void LogError(fmt::format_string<A...> f, A&&... a) {
    Log(LogLevel::Error, fmt::format(f, std::forward<A>(a)...));
}

}  // namespace eng
