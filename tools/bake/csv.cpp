/*
 * Splits CSV text into rows in one pass over its characters, with two flags as its state: whether
 * the reader is inside quotes and whether a quote here would open a cell.
 */
#include "csv.h"

namespace bake {

bool ReadCsv(const std::string& text, std::vector<CsvRow>& rows, std::string& error) {
    rows.clear();
    CsvRow row{1, {}};
    std::string cell;
    int line = 1, quoteLine = 0;
    bool quoted = false, atCellStart = true;
    // Ends the cell and the row. A row of one empty cell is a blank line and is dropped, while ","
    // gives two empty cells and is kept. The next row takes the current line number, so the caller
    // must count the line feed first.
    auto endRow = [&] {
        row.cells.push_back(std::move(cell));
        cell.clear();
        if (row.cells.size() > 1 || !row.cells[0].empty()) rows.push_back(std::move(row));
        row = CsvRow{line, {}};
        atCellStart = true;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                cell += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                // A line feed inside quotes belongs to the cell but still counts as a line, which
                // keeps later row numbers right.
                if (c == '\n') ++line;
                cell += c;
            }
            continue;
        }
        if (c == '"' && atCellStart) {
            quoted = true;
            quoteLine = line;
            atCellStart = false;
        } else if (c == ',') {
            row.cells.push_back(std::move(cell));
            cell.clear();
            atCellStart = true;
        } else if (c == '\n') {
            ++line;
            endRow();
        } else {
            cell += c;
            atCellStart = false;
        }
    }
    if (quoted) {
        error = "line " + std::to_string(quoteLine) + ": a quoted cell is never closed";
        return false;
    }
    // Takes in a last row without a line feed; after a final line feed nothing is pending and no
    // row is added.
    if (!cell.empty() || !row.cells.empty()) endRow();
    return true;
}

}  // namespace bake
