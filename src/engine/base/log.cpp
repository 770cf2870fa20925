/*
 * Sends log text through one replaceable sink, by default to stderr.
 */
#include "engine/base/log.h"

#include <cstdio>

namespace eng {
namespace {
LogSink& Sink() {
    static LogSink sink = [](LogLevel level, std::string_view text) {
        const char* tag = level == LogLevel::Error ? "error" : level == LogLevel::Warning ? "warning" : "log";
        // The length is given explicitly because a string_view need not end in a null character.
        std::fprintf(stderr, "%s: %.*s\n", tag, static_cast<int>(text.size()), text.data());
    };
    return sink;
}
}  // namespace

LogSink SetLogSink(LogSink sink) {
    LogSink old = std::move(Sink());
    Sink() = std::move(sink);
    return old;
}

void Log(LogLevel level, std::string_view text) {
    // An empty sink drops the message.
    if (Sink()) Sink()(level, text);
}

}  // namespace eng
