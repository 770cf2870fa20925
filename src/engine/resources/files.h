#pragma once
// Writing files so that a failure or a kill never leaves half a file: the bytes go to a
// temporary file in the same folder, are synced, then renamed over the old file.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace eng {

// Writes file whole or not at all; false (and a log line) on failure, the old file intact.
bool WriteFileAtomic(const std::filesystem::path& file, std::span<const uint8_t> bytes);
bool WriteFileAtomic(const std::filesystem::path& file, std::string_view text);

// A file under the game's persistent folder; relative must stay inside it (see SafeRelativePath).
// Missing folders on the way are made.
bool WriteDataFile(const std::filesystem::path& dataFolder, std::string_view relative, std::span<const uint8_t> bytes);

// Makes folder (and its parents) and writes a file of that name in it; name is one plain
// file name, without folders.
bool WriteFileInFolder(const std::filesystem::path& folder, std::string_view name, std::span<const uint8_t> bytes);

}  // namespace eng
