// The table reader's dialect, case by case: rows and blank lines, carriage returns kept, quoted
// cells, the end of the text, and a missing script.
#include <gtest/gtest.h>

#include <string>

#include "engine/resources/text_asset.h"
#include "framework/data/csv.h"

using framework::CSV;

namespace {

// Rows as "[a|b] [c]", carriage returns as "<CR>" and line feeds as "<LF>".
std::string Show(const std::vector<CSV::Row>& rows) {
    std::string out;
    for (const auto& row : rows) {
        out += out.empty() ? "[" : " [";
        for (size_t i = 0; i < row.size(); ++i) {
            if (i) out += '|';
            for (char c : row[i]) out += c == '\r' ? "<CR>" : c == '\n' ? "<LF>" : std::string(1, c);
        }
        out += ']';
    }
    return out;
}

}  // namespace

TEST(CsvTest, DecodesTheDialect) {
    struct Case {
        const char* text;
        const char* rows;
    } cases[] = {
        {"a,b\nc", "[a|b] [c]"},
        {"a,b\n", "[a|b]"},
        {"a\n\nb", "[a] [b]"},
        {"a\n\n\nb", "[a] [] [b]"},
        {"\na", "[] [a]"},
        {"a,\nb", "[a|] [b]"},
        {"a,", "[a|]"},
        {",", "[|]"},
        {"a\r\nb\r\n", "[a<CR>] [b<CR>]"},
        {"a\r\n\r\nb", "[a<CR>] [<CR>] [b]"},
        {"\"x,y\",z", "[x,y|z]"},
        {"\"he said \"\"hi\"\"\"", "[he said \"hi\"]"},
        {"\"a\nb\"", "[a<LF>b]"},
        {"\"ab\"cd", "[abcd]"},
        {"a\"b\"c", "[a\"b\"c]"},
        {"a,\"\"", "[a|]"},
        {"\"\"", ""},
        {"\"\",b", "[|b]"},
        {"\"open,\nstill", "[open,<LF>still]"},  // the text ends inside quotes
        {"", ""},
        // A dialogue line as the scripts write them: an empty cell, a quoted text with a comma.
        {"direction,role,text\nLeft,Tessa,\"Hello, Mum!\"\n", "[direction|role|text] [Left|Tessa|Hello, Mum!]"},
    };
    for (const auto& c : cases) EXPECT_EQ(Show(CSV::Decode(std::string_view(c.text))), c.rows) << c.text;
}

TEST(CsvTest, AMissingScriptGivesNothingAndAnEmptyOneNoRows) {
    EXPECT_FALSE(CSV::Decode(static_cast<const eng::TextAsset*>(nullptr)).has_value());
    eng::TextAsset empty("empty.csv", {});
    auto rows = CSV::Decode(&empty);
    ASSERT_TRUE(rows.has_value());
    EXPECT_TRUE(rows->empty());
    eng::TextAsset script("lines.csv", {'a', ',', 'b'});
    EXPECT_EQ(Show(*CSV::Decode(&script)), "[a|b]");
}
