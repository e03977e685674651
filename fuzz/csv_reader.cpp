// Fuzz target: the CSV reader of the text tables, both newline modes; rows must cover the text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "engine/ui/CsvReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    for (bool convert : {true, false}) {
        engine::CsvReader::Options o;
        o.convertEscapedNewlines = convert;
        engine::CsvReader reader(text, o);
        std::vector<std::string> row;
        size_t bytes = 0;
        int lastLine = 0;
        while (reader.ReadRow(row)) {
            if (row.empty() || reader.GetLine() <= lastLine) std::abort();
            lastLine = reader.GetLine();
            for (const auto& cell : row) bytes += cell.size();
        }
        // Cells never hold more than the text did.
        if (bytes > size) std::abort();
    }
    return 0;
}
