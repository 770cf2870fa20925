#pragma once
// The cast's voices: which engine speaks for a role and how (a table in YAML, one entry a
// voice), and speaking a line of words into a WAV file.
//
//   Tessa:  {engine: festival, pitch: 100}
//   Corvin: {engine: flite, voice: rms}
//   Ondine sealed: {engine: festival, pitch: -400, echo: true}
#include <map>
#include <string>

namespace bake {

struct Voice {
    std::string name;
    std::string engine;  // "festival" or "flite"
    std::string voice;   // the engine's voice
    int pitch = 0;       // cents, after synthesis
    double speed = 1.0;  // above 1 faster
    bool echo = false;   // a cave around the voice
    std::string where;   // file:line of the entry
};

class VoiceTable {
public:
    // false with "file:line: reason" for a fault in the table.
    bool Load(const std::string& path, std::string& error);
    const Voice* Find(const std::string& name) const;
    std::string Names() const;  // for a message: "Bram, Corvin, ..."

private:
    std::map<std::string, Voice> voices_;
};

// All that decides how a voice sounds, for the cache key (the programs' builds included).
std::string VoiceSettings(const Voice& voice);

// Speaks words into wavOut (any rate); scratch is a folder for intermediate files.
bool SpeakLine(const Voice& voice, const std::string& words, const std::string& wavOut, const std::string& scratch,
               std::string& error);

}  // namespace bake
