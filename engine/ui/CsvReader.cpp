// CSV rows.
#include "engine/ui/CsvReader.h"

namespace engine {

// Walks a view of the text with one cursor, turning each ReadRow call into the cells of one row.
// The cursor, the line count and any error carry over between calls, so rows come strictly in
// order and an error ends the reading for good. ReadAll loops over ReadRow until it returns false,
// so rows read before an error are still returned. The text is not copied and must outlive the
// reader.
CsvReader::CsvReader(std::string_view text) : CsvReader(text, Options{}) {}

CsvReader::CsvReader(std::string_view text, Options options) : m_Text(text), m_Options(options) {
    if (m_Text.size() >= 3 && m_Text.substr(0, 3) == "\xEF\xBB\xBF") m_Pos = 3;
}

// Scans left to right and replaces each backslash followed by n. The four characters a, \, n, b
// become three, while a backslash at the very end is kept.
std::string CsvReader::Finish(std::string cell) const {
    if (!m_Options.convertEscapedNewlines) return cell;
    std::string out;
    out.reserve(cell.size());
    for (size_t i = 0; i < cell.size(); ++i) {
        if (cell[i] == '\\' && i + 1 < cell.size() && cell[i + 1] == 'n') {
            out.push_back('\n');
            ++i;
        } else {
            out.push_back(cell[i]);
        }
    }
    return out;
}

bool CsvReader::ReadRow(std::vector<std::string>& cells) {
    cells.clear();
    m_OpenQuote = false;
    const size_t n = m_Text.size();
    // Skip empty lines.
    while (m_Pos < n && (m_Text[m_Pos] == '\n' || m_Text[m_Pos] == '\r')) {
        // CRLF counts as one line break, so both characters are passed but the line number rises
        // once.
        if (m_Text[m_Pos] == '\r' && m_Pos + 1 < n && m_Text[m_Pos + 1] == '\n') ++m_Pos;
        ++m_Pos;
        ++m_Line;
    }
    if (HasError() || m_Pos >= n) return false;
    m_RowLine = m_Line;
    if (n > kMaxBytes) {
        m_Error = {.Line = m_Line,
                   .Message = "the table is larger than " + std::to_string(kMaxBytes) + " bytes"};
        return false;
    }
    std::string cell;
    bool inQuotes = false;
    bool cellStart = true;
    while (m_Pos < n) {
        if (cell.size() > kMaxCellBytes || cells.size() >= kMaxCells) {
            const bool big = cell.size() > kMaxCellBytes;
            m_Error = {.Line = m_RowLine,
                       .Message = big ? "a cell longer than " + std::to_string(kMaxCellBytes) + " bytes"
                                      : "a row of more than " + std::to_string(kMaxCells) + " cells"};
            // Moving to the end, with the error set, makes every later call return false. The
            // cells gathered so far are dropped so no partial row gets out.
            m_Pos = n;
            cells.clear();
            return false;
        }
        char c = m_Text[m_Pos];
        if (inQuotes) {
            if (c == '"') {
                if (m_Pos + 1 < n && m_Text[m_Pos + 1] == '"') {
                    cell.push_back('"');
                    m_Pos += 2;
                } else {
                    inQuotes = false;
                    ++m_Pos;
                }
            } else if (c == '\r' || c == '\n') {
                if (c == '\r' && m_Pos + 1 < n && m_Text[m_Pos + 1] == '\n') ++m_Pos;
                ++m_Pos;
                ++m_Line;
                cell.push_back('\n');
            } else {
                cell.push_back(c);
                ++m_Pos;
            }
            continue;
        }
        if (c == ',') {
            cells.push_back(Finish(std::move(cell)));
            // A moved-from string has unspecified content, so it is cleared before the next cell
            // uses it.
            cell.clear();
            cellStart = true;
            ++m_Pos;
            continue;
        }
        if (c == '\r' || c == '\n') {
            if (c == '\r' && m_Pos + 1 < n && m_Text[m_Pos + 1] == '\n') ++m_Pos;
            ++m_Pos;
            ++m_Line;
            break;
        }
        // Only a cell's first character can open quotes: "a"b"c" reads as ab"c", because cellStart
        // is already false at the third quote.
        if (c == '"' && cellStart) {
            inQuotes = true;
            cellStart = false;
            ++m_Pos;
            continue;
        }
        cellStart = false;
        cell.push_back(c);
        ++m_Pos;
    }
    m_OpenQuote = inQuotes;
    // The last cell has no comma after it, so it is added here. The row a, therefore gives two
    // cells, the second empty.
    cells.push_back(Finish(std::move(cell)));
    return true;
}

std::vector<std::vector<std::string>> CsvReader::ReadAll(std::string_view text, Options options) {
    std::vector<std::vector<std::string>> rows;
    CsvReader reader(text, options);
    std::vector<std::string> row;
    while (reader.ReadRow(row)) rows.push_back(row);
    return rows;
}

}  // namespace engine
