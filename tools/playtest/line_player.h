#pragma once
// A look scene's stand-in for a story: LinePlayer plays a dialogue script over the rigs below it,
// a line at a time, with its words, voices and cues (see line_player.cpp).
namespace playtest {

void RegisterLinePlayer();

}  // namespace playtest
