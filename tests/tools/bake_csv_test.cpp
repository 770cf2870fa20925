// The dialogue scripts' CSV: cells, quotes, line ends, and where each row starts.
#include <gtest/gtest.h>

#include "csv.h"

using bake::CsvRow;

namespace {

std::vector<std::vector<std::string>> Cells(const std::vector<CsvRow>& rows) {
    std::vector<std::vector<std::string>> out;
    for (auto& r : rows) out.push_back(r.cells);
    return out;
}

}  // namespace

TEST(BakeCsv, ReadsTheDialect) {
    struct Case {
        std::string text;
        std::vector<std::vector<std::string>> rows;
    } cases[] = {
        {"a,b\nc,d\n", {{"a", "b"}, {"c", "d"}}},
        {"a,b\nc,d", {{"a", "b"}, {"c", "d"}}},  // no line feed at the end
        {"a,,\n", {{"a", "", ""}}},
        {"\"x, y\",z\n", {{"x, y", "z"}}},                  // a comma inside quotes
        {"\"say \"\"hi\"\"\",z\n", {{"say \"hi\"", "z"}}},  // "" is one quote
        {"a\"b\",c\n", {{"a\"b\"", "c"}}},                  // a quote that does not open a cell is kept
        {"\"ab\"cd,e\n", {{"abcd", "e"}}},                  // the cell goes on after the closing quote
        {"a,b\r\n", {{"a", "b\r"}}},                        // a carriage return is a character
        {"a\n\n\nb\n", {{"a"}, {"b"}}},                     // empty rows are left out
        {"\"two\nlines\",x\n", {{"two\nlines", "x"}}},
    };
    for (auto& c : cases) {
        std::vector<CsvRow> rows;
        std::string error;
        ASSERT_TRUE(bake::ReadCsv(c.text, rows, error)) << c.text << ": " << error;
        EXPECT_EQ(Cells(rows), c.rows) << c.text;
    }
}

TEST(BakeCsv, CountsLinesAcrossQuotedLineFeeds) {
    std::vector<CsvRow> rows;
    std::string error;
    ASSERT_TRUE(bake::ReadCsv("h\n\"a\nb\",c\n\nd\n", rows, error));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].line, 1);
    EXPECT_EQ(rows[1].line, 2);
    EXPECT_EQ(rows[2].line, 5);
    EXPECT_FALSE(bake::ReadCsv("h\nx,\"never closed\n\n", rows, error));
    EXPECT_EQ(error.rfind("line 2:", 0), 0u) << error;
}
