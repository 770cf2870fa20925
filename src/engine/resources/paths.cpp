/*
 * Cleans, checks and splits path strings without touching the disk, so links have to be checked
 * elsewhere.
 */
#include "engine/resources/paths.h"

namespace eng {

std::string FoldCase(std::string_view path) {
    std::string out(path);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::optional<std::string> SafeRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/') return std::nullopt;
    if (path.size() >= 2 && path[1] == ':') return std::nullopt;  // a drive letter
    for (char c : path)
        if (c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return std::nullopt;
    std::string out;
    size_t pos = 0;
    // Rebuilds the path part by part: "./a//b/" becomes "a/b". Any ".." is refused, even in
    // "a/../b", which would stay inside. After the last part pos passes the size, which ends the
    // loop.
    while (pos <= path.size()) {
        size_t slash = path.find('/', pos);
        if (slash == std::string_view::npos) slash = path.size();
        std::string_view part = path.substr(pos, slash - pos);
        pos = slash + 1;
        if (part.empty() || part == ".") continue;
        if (part == "..") return std::nullopt;
        if (!out.empty()) out += '/';
        out += part;
    }
    if (out.empty()) return std::nullopt;
    return out;
}

std::string Extension(std::string_view path) {
    size_t slash = path.rfind('/');
    size_t dot = path.rfind('.');
    // A dot in a folder name or at the start of a file name is no extension: "v1.2/readme" and
    // "a/.hidden" both give "".
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash) || dot == 0 ||
        dot == slash + 1)
        return {};
    return FoldCase(path.substr(dot));
}

// Folding keeps the length, so the size of the folded extension also fits the original spelling.
// The result is a view into the caller's string.
std::string_view WithoutExtension(std::string_view path) {
    std::string ext = Extension(path);
    return path.substr(0, path.size() - ext.size());
}

}  // namespace eng
