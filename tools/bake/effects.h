#pragma once
// Sound effects from short recipes: layers of a few notes on an instrument (through FluidSynth
// and a soundfont) or of SoX's synthesiser (tones and shaped noise), mixed, then SoX effects.
// Related sounds share a recipe and give it other values:
//
//   recipes:
//     chime:
//       layers:
//         - {instrument: celesta, notes: "C6 G6:2", beat: 0.06}
//         - {sox: [synth, 0.4, sine, "{high}"], at: 0.02, gain: -12}
//       effects: [reverb, 30]
//   sounds:
//     Magic/magic1: {use: chime, high: 2093}
//     Magic/magic2: {use: chime, transpose: 2, high: 2349}
//
// A sound takes a recipe's fields (layers, effects, transpose, tempo, tail) or its own; its other
// fields fill the recipe's {placeholders}. Notes are separated by spaces: a pitch (C5, F#4, Bb3
// or a MIDI key), chords joined by "+", "-" a rest, ":N" the length in beats.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "midi.h"
#include "wav.h"

namespace bake {

struct EffectLayer {
    int program = -1;  // an instrument (General MIDI program), or -1 for a SoX layer
    bool drums = false;
    std::string notes;
    double beat = 0.125, legato = 1.0;
    int velocity = 100;
    std::vector<std::string> sox;  // the arguments after "sox -n OUT": a synth and its effects
    double at = 0, gain = 0;       // start in seconds, level in dB
    std::vector<std::string> effects;
};

struct Effect {
    std::string name, where;
    std::vector<EffectLayer> layers;
    std::vector<std::string> effects;  // SoX effects on the mix
    int transpose = 0;                 // semitones, for every notes layer
    double tempo = 1.0;                // above 1 faster
    double tail = 2.0;                 // seconds after the last note for the instrument to ring
};

// false with "file:line: reason".
bool ReadEffects(const std::string& path, std::vector<Effect>& effects, std::string& error);

// A layer's notes as MIDI notes; false with the reason. end is when the last note ends.
bool ParseNotes(const EffectLayer& layer, int transpose, double tempo, std::vector<MidiNote>& out, double& end,
                std::string& reason);

// All that decides the sound, for the cache key (the programs' builds and the soundfont included).
std::string EffectSettings(const Effect& effect, const std::string& soundfont);

// The notes layers of many effects played in one run of FluidSynth (loading the soundfont is
// most of its time), each layer in a slot of its own, then cut apart: mono, by (effect, layer).
using LayerSounds = std::map<std::pair<const Effect*, size_t>, Audio>;
bool PlayNoteLayers(const std::vector<const Effect*>& effects, const std::string& soundfont, const std::string& scratch,
                    LayerSounds& out, std::string& error);

// Mixes the layers (those played already taken from ready) and applies the effects.
bool RenderEffect(const Effect& effect, const std::string& soundfont, const std::string& scratch,
                  const std::string& wavOut, const LayerSounds& ready, std::string& error);

}  // namespace bake
