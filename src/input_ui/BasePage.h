// One notebook page: a fixed list of entry slots in reading order.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "input_ui/BaseEntryDataPackage.h"
#include "input_ui/BasePageEntry.h"

// Compaction is stable: used slots end up first in their old order ([free, A, free, B] gives
// [A, B, free, free]). A move that the target slot refuses leaves the data where it was.
class BasePage : public engine::Component {
public:
    // The page's set-up: every slot deactivated (last to first), missing slots dropped.
    void Awake() override;
    virtual BasePageEntry* GetFirstFreeEntry();
    virtual bool AreThereAnyFreeEntries();
    // Every slot free; true for a page without slots.
    virtual bool IsEmpty();

    int GetIndexOfEntry(const BasePageEntry* entry) const;
    // Clears slot i and closes the page's gaps; false when i is outside the list.
    bool RemoveEntryByIndex(int i);
    bool RemoveEntryByEntry(const BasePageEntry* entry);
    // Into the first free slot; false when the page is full or the slot refuses.
    bool AddNewEntry(const BaseEntryDataPackage* data);
    // Closes the gaps within the page; true when something moved.
    bool RemoveGaps();
    // Closes the gaps across the pages read as one sequence of slots; when something moved, the
    // pages left empty are destroyed and taken out of the list. False (pages untouched) when
    // nothing moved.
    static bool RemoveGaps(std::vector<engine::Ref<BasePage>>& pages);

    static void DescribeFields(engine::FieldTable<BasePage>& f);

    std::vector<engine::Ref<BasePageEntry>> m_Entries;

private:
    std::vector<BasePageEntry*> LiveEntries() const;
};
