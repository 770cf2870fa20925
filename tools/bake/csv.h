#pragma once
// The CSV of the dialogue scripts: "," ends a cell and a line feed ends a row; a double quote
// opens a quoted cell only at the start of a cell, where "" stands for one quote and a lone
// one closes it (what follows, up to the next "," or line feed, still belongs to the cell).
// A carriage return is an ordinary character. Rows holding nothing are left out.
#include <string>
#include <vector>

namespace bake {

struct CsvRow {
    int line = 0;  // where the row starts, from 1
    std::vector<std::string> cells;
};

// false with "line N: reason" for a quoted cell that never closes.
bool ReadCsv(const std::string& text, std::vector<CsvRow>& rows, std::string& error);

}  // namespace bake
