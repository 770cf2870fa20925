/*
 * Splits table text into rows in a single pass over its bytes. The state is the cell and row being
 * built, whether the walk is inside quotes, and whether a quote would still open a cell.
 */
#include "framework/data/csv.h"

#include "engine/resources/text_asset.h"

namespace framework {

std::vector<CSV::Row> CSV::Decode(std::string_view text, std::vector<int>* rowLines) {
    std::vector<Row> rows;
    Row row;
    std::string cell;
    bool atCellStart = true;
    bool inQuotes = false;
    int line = 1, rowLine = 1;
    auto endRow = [&] {
        rows.push_back(std::move(row));
        row.clear();
        // Pushed together with the row, so both vectors keep the same indexes.
        if (rowLines) rowLines->push_back(rowLine);
    };
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inQuotes) {
            if (c != '"') {
                cell += c;
                line += c == '\n';
            } else if (i + 1 < text.size() && text[i + 1] == '"') {
                cell += '"';
                ++i;
            } else {
                // atCellStart stays false, so a later quote is plain text: "a"b"c gives ab"c.
                inQuotes = false;
            }
            continue;
        }
        if (c == ',') {
            row.push_back(std::move(cell));
            cell.clear();
            atCellStart = true;
        } else if (c == '\n') {
            row.push_back(std::move(cell));
            cell.clear();
            endRow();
            atCellStart = true;
            ++line;
            if (i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
                ++line;
            }
            rowLine = line;
        } else if (c == '"' && atCellStart) {
            inQuotes = true;
            atCellStart = false;
        } else {
            cell += c;
            atCellStart = false;
        }
    }
    // A trailing comma leaves a last empty cell; a trailing line feed leaves no empty row.
    if (!cell.empty() || !row.empty()) row.push_back(std::move(cell));
    if (!row.empty()) endRow();
    return rows;
}

// No asset gives an empty optional, while an empty text gives a list without rows.
std::optional<std::vector<CSV::Row>> CSV::Decode(const eng::TextAsset* text) {
    if (!text) return std::nullopt;
    return Decode(text->text());
}

}  // namespace framework
