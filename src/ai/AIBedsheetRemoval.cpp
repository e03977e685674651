// The list of hung bed sheets.
#include "ai/AIBedsheetRemoval.h"

#include <algorithm>

void AIBedsheetRemoval::StartList() {
    if (!s_BedSheets) s_BedSheets.emplace();
}

void AIBedsheetRemoval::AddBedSheet(engine::GameObject* bars) {
    if (!bars || !s_BedSheets) return;
    auto& list = *s_BedSheets;
    std::erase_if(list, [](const auto& r) { return !r.Get(); });
    if (std::none_of(list.begin(), list.end(), [&](const auto& r) { return r.Get() == bars; }))
        list.emplace_back(bars);
}

void AIBedsheetRemoval::RemoveBedSheet(engine::GameObject* bars) {
    if (!bars || !s_BedSheets) return;
    std::erase_if(*s_BedSheets, [&](const auto& r) { return !r.Get() || r.Get() == bars; });
}
