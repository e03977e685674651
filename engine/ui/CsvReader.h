// Reads comma-separated text tables (the localisation tables) row by row.
//
// Format: cells separated by commas, rows by line breaks (LF or CRLF; a lone CR too). A cell in
// double quotes may hold commas and line breaks (kept as "\n"), and "" inside it stands for one
// quote; text after the closing quote up to the next comma is kept. A quote that does not start a
// cell is an ordinary character. The two characters backslash and n inside a cell become a line break unless
// told to keep them. Empty lines are skipped (a line of only commas is a row of empty cells). A
// UTF-8 byte-order mark at the start is dropped; bytes are passed through unchanged otherwise. A
// quote left open at the end of the text ends its cell there.
// Limits: a text of more than kMaxBytes, a row of more than kMaxCells cells or a cell of more than
// kMaxCellBytes bytes stops the reading with an error (by line) instead of a row.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SourceError.h"

namespace engine {

class CsvReader {
public:
    struct Options {
        bool convertEscapedNewlines = true;
    };

    static constexpr size_t kMaxBytes = size_t{64} << 20;
    static constexpr size_t kMaxCells = 1024;
    static constexpr size_t kMaxCellBytes = size_t{1} << 20;

    explicit CsvReader(std::string_view text);
    CsvReader(std::string_view text, Options options);

    // The next row; false at the end of the text or when a limit stopped the reading (HasError).
    bool ReadRow(std::vector<std::string>& cells);
    bool HasError() const { return !m_Error.Message.empty(); }
    // Names the line (no file: the reader is given text).
    const SourceError& GetError() const { return m_Error; }
    // The line (1-based) the last row started on.
    int GetLine() const { return m_RowLine; }
    // The last row's final cell opened a quote that the text never closed (the rest of the text
    // went into that cell).
    bool EndedInOpenQuote() const { return m_OpenQuote; }

    // Every row of the text.
    static std::vector<std::vector<std::string>> ReadAll(std::string_view text, Options options);
    static std::vector<std::vector<std::string>> ReadAll(std::string_view text) {
        return ReadAll(text, Options{});
    }

private:
    std::string Finish(std::string cell) const;

    std::string_view m_Text;
    size_t m_Pos = 0;
    Options m_Options;
    int m_Line = 1;
    int m_RowLine = 0;
    bool m_OpenQuote = false;
    SourceError m_Error;
};

}  // namespace engine
