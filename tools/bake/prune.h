#pragma once
// Clears the data folder of what no source makes any more, so that a removed drawing, rig or
// line does not live on in the baked data and hide its absence from the game and its checks.
#include <filesystem>
#include <string>
#include <vector>

namespace bake {

// Keeps every file the manifest names (one absolute path a line), every file named by a ".list"
// that it names (what a streaming drawing wrote), the pages of its picture sheets and every
// sound of DATA/sound.index; removes
// the rest of DATA and the folders left empty. An empty or unreadable manifest removes nothing.
bool PruneData(const std::filesystem::path& data, const std::filesystem::path& manifest,
               std::vector<std::filesystem::path>& removed, std::string& error);

}  // namespace bake
