// Text tables from CSV.
#include "framework/LocalizationTable.h"

#include <climits>
#include <set>

#include "engine/core/Utf8.h"
#include "engine/ui/CsvReader.h"

namespace {

// The index of the first byte that does not start a well-formed UTF-8 sequence, or npos.
size_t FirstBadUtf8(std::string_view s) {
    // DecodeUtf8 moves i on by itself, so start keeps the position to report when a sequence turns
    // out malformed.
    size_t i = 0;
    while (i < s.size()) {
        const size_t start = i;
        if (engine::DecodeUtf8(s, i) < 0) return start;
    }
    return std::string_view::npos;
}

}  // namespace

std::string LocalizationTable::Stem(std::string_view key) {
    // Digits are cut first, then dots, and neither loop runs twice: "Tip1.2" becomes "Tip1", and a
    // key made only of digits becomes empty.
    size_t end = key.size();
    while (end > 0 && key[end - 1] >= '0' && key[end - 1] <= '9') --end;
    while (end > 0 && key[end - 1] == '.') --end;
    return std::string(key.substr(0, end));
}

bool LocalizationTable::SplitVariant(std::string_view key, std::string& stem, int& number) {
    if (key.size() < 2) return false;
    size_t start = key.size();
    while (start > 0 && key[start - 1] >= '0' && key[start - 1] <= '9') --start;
    // Without a trailing digit, stem and number keep whatever the caller had in them.
    if (start == key.size()) return false;
    long long n = 0;
    for (size_t i = start; i < key.size(); ++i) {
        n = n * 10 + (key[i] - '0');
        // Checked after each digit, so n never grows beyond ten times INT_MAX plus nine and cannot
        // overflow; "2147483648" gives 2147483647.
        if (n > INT_MAX) {
            n = INT_MAX;
            break;
        }
    }
    number = static_cast<int>(n);
    stem = Stem(key);
    return true;
}

LocalizationTable LocalizationTable::Read(std::string_view text) {
    LocalizationTable table;
    auto problem = [&table](int line, std::string message) {
        table.m_Problems.push_back({line, std::move(message)});
    };
    engine::CsvReader reader(text);
    std::vector<std::string> cells;
    if (!reader.ReadRow(cells)) {
        // ReadRow also returns false on plain empty input, so only HasError tells a broken header
        // from a missing one.
        if (reader.HasError()) {
            problem(reader.GetError().Line, reader.GetError().Message);
            return table;
        }
        problem(0, "empty: no header row");
        return table;
    }
    if (cells.size() < 2) {
        problem(reader.GetLine(),
                "the header has a single cell: not a text table (KEY and at least one language)");
        return table;
    }
    table.m_IsTextTable = true;
    table.m_Languages.assign(cells.begin() + 1, cells.end());
    // Taken now because cells is reused for each row. It counts the key column, so a table has
    // width - 1 languages.
    const size_t width = cells.size();
    std::set<std::string, std::less<>> seen;
    while (reader.ReadRow(cells)) {
        const int line = reader.GetLine();
        // Only reported: the row still goes through the checks below and can be stored.
        if (reader.EndedInOpenQuote()) {
            problem(line, "a quote opened in this row is never closed: the rest of the table is one cell");
        }
        for (size_t i = 0; i < cells.size(); ++i) {
            if (FirstBadUtf8(cells[i]) != std::string_view::npos) {
                problem(line, "cell " + std::to_string(i + 1) + " is not valid UTF-8");
                // One report per row is enough, and a badly encoded row is not dropped for it.
                break;
            }
        }
        if (cells.size() < 2) {
            problem(line, "a row with only one cell is left out");
            continue;
        }
        // Tested before the key enters seen, so a row left out here never counts as the first use
        // of a key.
        if (cells[0].size() < 2) {
            problem(line, "key \"" + cells[0] + "\" is shorter than two characters: row left out");
            continue;
        }
        if (cells.size() > width) {
            problem(line, "key \"" + cells[0] + "\": " + std::to_string(cells.size()) +
                              " cells, the header has " + std::to_string(width) +
                              " (a comma outside quotes?)");
        }
        // A repeated key is still stored, because its place in the row order matters for numbered
        // variants.
        if (!seen.insert(cells[0]).second) {
            problem(line, "key \"" + cells[0] +
                              "\" is written twice: the later row is only reachable as a variant");
        }
        Row row;
        // The key is moved out here, so every message that quotes cells[0] has to come before
        // this.
        row.key = std::move(cells[0]);
        row.texts.assign(std::make_move_iterator(cells.begin() + 1), std::make_move_iterator(cells.end()));
        // With the header KEY,English,French width is 3, so a row with one text grows to two, the
        // second empty. Longer rows are not cut.
        if (row.texts.size() < width - 1) row.texts.resize(width - 1);
        row.line = line;
        table.m_Rows.push_back(std::move(row));
    }
    // Rows read before the error stay in the table.
    if (reader.HasError())
        problem(reader.GetError().Line, reader.GetError().Message + ": the rest is left out");
    return table;
}
