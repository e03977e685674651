// One text table read from its CSV text: the language names and the rows by key, with what the
// game has to leave out of it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Layout (engine::CsvReader does the cells, quotes, "\n" escapes and empty lines):
//   KEY,English,French,...        header; its first cell counts as "KEY" whatever it holds
//   Text.UI.On,On,Marche,...      a key, then one text per language
// A header of fewer than two cells means the text is not a table: no rows are read. A row of
// fewer than two cells, or whose key is shorter than two characters, is left out (a problem).
// Shorter rows are padded with empty texts; longer ones keep their extra cells (a problem too:
// usually a comma outside quotes). A key written twice is kept twice (a problem: only the first
// can be asked for by its exact key).
class LocalizationTable {
public:
    struct Row {
        std::string key;
        // At least one text per language.
        std::vector<std::string> texts;
        int line = 0;
    };
    struct Problem {
        int line = 0;
        std::string message;
    };

    static LocalizationTable Read(std::string_view text);

    bool IsTextTable() const { return m_IsTextTable; }
    // The header's language names, in column order.
    const std::vector<std::string>& Languages() const { return m_Languages; }
    const std::vector<Row>& Rows() const { return m_Rows; }
    // In line order; empty for a clean table.
    const std::vector<Problem>& Problems() const { return m_Problems; }

    // The key a row is filed under among variants: trailing decimal digits cut, then trailing
    // "." characters (Text.Tip1, Text.Tip.2 and Text.Tip become Text.Tip).
    static std::string Stem(std::string_view key);
    // Whether the key ends in a variant number; a key of one character never does. On true, stem
    // is Stem(key) and number the digits' value, capped at 2^31 - 1.
    static bool SplitVariant(std::string_view key, std::string& stem, int& number);

private:
    bool m_IsTextTable = false;
    std::vector<std::string> m_Languages;
    std::vector<Row> m_Rows;
    std::vector<Problem> m_Problems;
};
