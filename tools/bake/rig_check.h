#pragma once
// A rig is checked against the baked pictures before it lands in the data folder: every field,
// bone, slot and curve it names must exist, and so must every picture, as the game finds them.
#include <filesystem>
#include <string>
#include <vector>

namespace bake {

// errors: "source:line: what".
bool CheckRig(const std::string& text, const std::string& source, const std::filesystem::path& data,
              std::vector<std::string>& errors);

}  // namespace bake
