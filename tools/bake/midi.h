#pragma once
// A standard MIDI file of one instrument's notes, for FluidSynth to play.
#include <string>
#include <vector>

namespace bake {

struct MidiNote {
    int key = 60;                     // 60 is middle C
    double start = 0, length = 0.25;  // seconds
    int velocity = 100;
    int program = 0;  // General MIDI instrument
    bool drums = false;
};

// Format 0: instruments on the first channel, changing program where a note needs another
// (notes of different instruments must not overlap), drums on the tenth. The track ends at
// endSeconds so the last notes can ring out.
std::string MidiFile(const std::vector<MidiNote>& notes, double endSeconds);

}  // namespace bake
