// Fuzz target: the text-table reader on top of the CSV reader; rows and stems must stay consistent.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "framework/LocalizationTable.h"

// Reads one table from the input and checks its rows: a text that is no text table has none, keys
// have at least two characters, each row has a text for every language, and line numbers rise
// strictly.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    const LocalizationTable table = LocalizationTable::Read(text);
    if (!table.IsTextTable() && !table.Rows().empty()) std::abort();
    int lastLine = 0;
    for (const LocalizationTable::Row& row : table.Rows()) {
        if (row.key.size() < 2 || row.texts.size() < table.Languages().size()) std::abort();
        if (row.line <= lastLine) std::abort();
        lastLine = row.line;
        const std::string stem = LocalizationTable::Stem(row.key);
        if (stem.size() > row.key.size() || row.key.compare(0, stem.size(), stem) != 0) std::abort();
        std::string split;
        int n = -1;
        // n starts at -1, so a successful split that leaves it unset is caught as well as one
        // whose stem differs.
        if (LocalizationTable::SplitVariant(row.key, split, n) && (split != stem || n < 0)) std::abort();
    }
    return 0;
}
