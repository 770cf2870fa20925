#pragma once
// Spoken lines and where their words stand: the dialogue scripts of the stories (CSV, a header
// row, then nine cells a line: direction, role, delay, filePath, text, animation, endAnimation,
// interaction, soundEffects) and plain lists of lines that belong to no story (YAML, a sound
// path to {role, words}).
//
// A script may choose another voice of the table for a role in a file beside it,
// <script>.voices.yaml, e.g. {Ondine: Ondine sealed} while she is walled in: the role, and with
// it the head icon and the animations, stays the same.
//
// A chat script (the phone's messages) is a CSV too, told by its header's first cell
// "roleIndex": rows of roleIndex, voice clip and words. Its roles are its roleIndex values, and
// the file beside it names the voice of each: {1: Tessa, 0: Noor}.
#include <string>
#include <vector>

#include "voices.h"

namespace bake {

struct SpokenLine {
    std::string name;  // the clip, a data path without extension: "Vo/12-1"
    const Voice* voice = nullptr;
    std::string words;
    std::string where;  // file:line
};

// A clip name must stay inside the data folder: letters, digits, "_", "-", "." and "/",
// no empty, "." or ".." parts.
bool CheckSoundName(const std::string& name, std::string& reason);

// false with "file:line: reason" (unknown role, a row that is not nine cells, a bad clip path,
// one clip with two texts ...).
bool ReadDialogue(const std::string& path, const VoiceTable& table, std::vector<SpokenLine>& lines, std::string& error);
bool ReadVoiceList(const std::string& path, const VoiceTable& table, std::vector<SpokenLine>& lines,
                   std::string& error);

}  // namespace bake
