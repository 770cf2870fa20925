#pragma once
// Walks a text line by line: "\n" or "\r\n" ends a line; the last line needs no ending.
#include <string_view>

namespace eng {

template <class F>
void ForEachLine(std::string_view text, F&& fn) {
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        fn(line);
    }
}

}  // namespace eng
