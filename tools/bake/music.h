#pragma once
// Tunes from ABC notation: abc2midi writes the notes, FluidSynth plays them, and the ringing that
// runs on past the last bar is folded back onto the first, so the tune loops with no gap.
#include <string>

namespace bake {

// Opus's own rate, so encoding resamples nothing.
inline constexpr int kTuneRate = 48000;

// Renders the tune in abcPath to wavOut: stereo 32-bit float WAV at kTuneRate, exactly as long as the
// tune's bars at its tempo, with whatever still sounds after the end mixed into the start. It is not
// levelled; a float file keeps any peak the fold adds. Every bar is checked for its length first.
// false with the reason (abc2midi's or abc2abc's own messages for a bad source; the caller names the
// file); wavOut is then as it was before and no temporary file stays.
bool RenderTune(const std::string& abcPath, const std::string& wavOut, std::string& error);

}  // namespace bake
