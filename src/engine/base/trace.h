#pragma once
// What the game does that a test may watch: scenes loaded, sounds and music started, texts
// shown, popups opened, settings written, native calls, touches. Each event is a kind and a
// text ("sound", "Vo/6-1"); the playtest driver prints them, the game never reads them back.
#include <functional>
#include <string>
#include <string_view>

namespace eng {

using TraceSink = std::function<void(std::string_view kind, std::string_view text)>;

// Replaces the sink; returns the previous one.
TraceSink SetTraceSink(TraceSink sink);
void Trace(std::string_view kind, std::string_view text);

}  // namespace eng
