#pragma once
// Paths inside the data folder. Code spells one folder in several ways, so lookups fold case;
// and no path from code or content may leave the folder.
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// ASCII lower case; other bytes (UTF-8) stay as they are.
std::string FoldCase(std::string_view path);

// A relative path with "/" separators and no empty, "." or ".." parts; nothing else is
// accepted: no absolute path, no drive letter, no backslash, no control character.
// Returns the path without a leading "./" or doubled slashes, or nothing when it is unsafe.
std::optional<std::string> SafeRelativePath(std::string_view path);

// The extension with its dot, lower case ("" when there is none).
std::string Extension(std::string_view path);
std::string_view WithoutExtension(std::string_view path);

}  // namespace eng
