// Fuzz target: the hint table reader; every hint it keeps is a well-formed row with a key of its own.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "items/HintManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    const HintManager::HintTable table = HintManager::ReadHintTable(text, "Hints.csv");
    if (table.hints.size() != table.lines.size()) std::abort();
    std::set<std::string> keys;
    int lastLine = 1;
    for (size_t i = 0; i < table.hints.size(); ++i) {
        const Hint& h = table.hints[i];
        if (table.lines[i] <= lastLine) std::abort();
        lastLine = table.lines[i];
        if (h.m_str_key.empty() || (h.m_str_key.back() >= '0' && h.m_str_key.back() <= '9')) std::abort();
        if (!keys.insert(h.m_str_key).second) std::abort();
        if (h.m_iCost < 0 || h.GetMapID() < 0) std::abort();
    }
    return 0;
}
