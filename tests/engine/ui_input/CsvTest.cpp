// The CSV reader of the text tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/CsvReader.h"

namespace {
using engine::CsvReader;
using Rows = std::vector<std::vector<std::string>>;

// Runs the CSV reader over small texts and compares the rows it returns. The table covers quoting,
// escapes, line ends and empty input through ReadAll; the later tests read row by row to check
// line numbers and size limits.
struct CsvCase {
    const char* name;
    std::string text;
    Rows rows;
    bool keepEscapes = false;
};
void PrintTo(const CsvCase& c, std::ostream* os) {
    *os << c.name;
}

class CsvRead : public ::testing::TestWithParam<CsvCase> {};

TEST_P(CsvRead, GivesTheRows) {
    const CsvCase& c = GetParam();
    CsvReader::Options o;
    // The case flag is the reverse of the option, so cases that leave it out get the conversion of
    // backslash-n to a line break.
    o.convertEscapedNewlines = !c.keepEscapes;
    EXPECT_EQ(CsvReader::ReadAll(c.text, o), c.rows);
}

// An empty line gives no row, but a line with a single comma gives a row of two empty cells. A
// quote opens a quoted cell only at the cell's start, and a quoted line break is returned as a
// plain newline even when the text has CR LF.
INSTANTIATE_TEST_SUITE_P(
    Csv, CsvRead,
    ::testing::Values(
        CsvCase{"Plain", "KEY,English\nText.A,Hello\n", {{"KEY", "English"}, {"Text.A", "Hello"}}},
        CsvCase{"QuotedComma", "Text.A,\"Hello, world\",x\n", {{"Text.A", "Hello, world", "x"}}},
        CsvCase{"DoubledQuote", "Text.A,\"Say \"\"hi\"\"\"\n", {{"Text.A", "Say \"hi\""}}},
        CsvCase{"QuoteInsideACellIsText", "Text.A,5\" tall\n", {{"Text.A", "5\" tall"}}},
        CsvCase{"BackslashN", "Text.A,one\\ntwo\n", {{"Text.A", "one\ntwo"}}},
        CsvCase{"BackslashNKept", "Text.A,one\\ntwo\n", {{"Text.A", "one\\ntwo"}}, true},
        CsvCase{"BackslashOther", "Text.A,a\\tb\\\n", {{"Text.A", "a\\tb\\"}}},
        CsvCase{"QuotedLineBreak",
                "Text.A,\"one\r\ntwo\"\nText.B,x\n",
                {{"Text.A", "one\ntwo"}, {"Text.B", "x"}}},
        CsvCase{"EmptyLinesSkipped", "\n\nA,1\n\r\n\nB,2", {{"A", "1"}, {"B", "2"}}},
        CsvCase{"EmptyCells", "A,,\n,\n", {{"A", "", ""}, {"", ""}}},
        CsvCase{"Crlf", "A,1\r\nB,2\r\n", {{"A", "1"}, {"B", "2"}}},
        CsvCase{"LoneCr", "A,1\rB,2", {{"A", "1"}, {"B", "2"}}},
        CsvCase{"Bom", "\xEF\xBB\xBFKEY,English\n", {{"KEY", "English"}}},
        CsvCase{"Utf8", "Text.A,Побег,탈옥\n", {{"Text.A", "Побег", "탈옥"}}},
        CsvCase{"OpenQuoteAtTheEnd", "A,\"never closed\nB,2", {{"A", "never closed\nB,2"}}},
        CsvCase{"Empty", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Csv, RowsCarryTheLineTheyStartOn) {
    CsvReader r("KEY,English\n\n\"A\",\"two\nlines\"\nB,x\n");
    std::vector<std::string> row;
    std::vector<int> lines;
    while (r.ReadRow(row)) lines.push_back(r.GetLine());
    EXPECT_EQ(lines, (std::vector<int>{1, 3, 5}));
}

TEST(Csv, LimitsStopTheReadingWithTheLine) {
    std::string wide = "A";
    // Adds kMaxCells cells to the one already there, one more than allowed.
    for (size_t i = 0; i < CsvReader::kMaxCells; ++i) wide += ",x";
    const std::string cases[] = {
        "KEY,English\nB,\"" + std::string(CsvReader::kMaxCellBytes + 1, 'x') + "\"\nC,1\n",
        "KEY,English\n" + wide + "\nC,1\n"};
    for (const std::string& text : cases) {
        CsvReader r(text);
        std::vector<std::string> row;
        EXPECT_TRUE(r.ReadRow(row));
        EXPECT_FALSE(r.ReadRow(row));
        ASSERT_TRUE(r.HasError());
        EXPECT_EQ(r.GetError().Line, 2);
        EXPECT_FALSE(r.ReadRow(row)) << "the reading stays stopped";
    }
    std::string fits = "A";
    // Starting at 1 adds one comma fewer than kMaxCells, which gives exactly kMaxCells cells: the
    // limit itself is still accepted.
    for (size_t i = 1; i < CsvReader::kMaxCells; ++i) fits += ",";
    fits += "\n";
    CsvReader r(fits);
    std::vector<std::string> row;
    ASSERT_TRUE(r.ReadRow(row));
    EXPECT_EQ(row.size(), CsvReader::kMaxCells);
}

}  // namespace
