// The guards' duty of taking down bed sheets hung on bars: the list of hung sheets.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

// The list exists once a guard takes up the duty (StartList); until then adding and removing do
// nothing. The guard that takes a sheet down calls BarsInteraction::DestroyBedSheet.
class AIBedsheetRemoval {
public:
    // Adds the bars object (once) or removes it; nothing for none or without a list.
    static void AddBedSheet(engine::GameObject* bars);
    static void RemoveBedSheet(engine::GameObject* bars);

    static void StartList();
    static void ClearList() { s_BedSheets.reset(); }
    // The bars with a hung sheet; null without a list.
    static const std::vector<engine::Ref<engine::GameObject>>* BedSheets() {
        return s_BedSheets ? &*s_BedSheets : nullptr;
    }

private:
    static inline std::optional<std::vector<engine::Ref<engine::GameObject>>> s_BedSheets;
};
