#pragma once
// The game's one reader of tables: dialogue and chat scripts. Its dialect is fixed, and scripts
// are written for it:
// - "," ends a cell; a line feed ends a row, and one line feed right after it is swallowed,
//   so a single blank line between rows gives nothing and a second one a row of one empty cell;
// - a carriage return is an ordinary character and stays in its cell;
// - a double quote opens a quoted cell only at the start of a cell; inside, two double quotes
//   stand for one and a single one closes it, after which the cell goes on as ordinary text.
// Only these characters mean anything, and none of them is part of a longer UTF-8 sequence, so
// the text is walked byte by byte.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class TextAsset;
}

namespace framework {

class CSV {
public:
    using Row = std::vector<std::string>;

    // Rows in text order; rows may differ in length. An empty text gives no rows. With rowLines,
    // the line of the text each row starts on (from 1), for whoever reports faults in a script.
    static std::vector<Row> Decode(std::string_view text, std::vector<int>* rowLines = nullptr);
    // A script asset that is not there gives nothing at all.
    static std::optional<std::vector<Row>> Decode(const eng::TextAsset* text);
};

}  // namespace framework
