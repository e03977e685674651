// A notebook: pages made from a page template, filled with entries in reading order.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "input_ui/BaseEntryDataPackage.h"
#include "input_ui/BasePage.h"

// Entries go into the first free slot of the first page with room; a page is added (a copy of
// the template under m_PagesParent, else under the volume) only when every page is full, so 9
// entries on 4-slot pages fill 4, 4 and 1. Without a template the volume fills only the pages
// it has.
class BaseVolume : public engine::Component {
public:
    // The template is set or some page exists.
    bool IsValid() const;
    // The first page with a free slot; -1 when none has.
    int FindFreeSlot() const;
    bool AddNewPage();
    // False for null, an invalid volume, a failed page copy or a refused package (a page made
    // for it stays).
    bool AddEntry(const BaseEntryDataPackage* data);
    // Takes the entry off the first page that has it, closing that page's gaps and then the
    // gaps across the pages (which drops pages left empty). An entry on no page does nothing.
    void RemoveItem(const BasePageEntry* entry);
    // Destroys every page, last to first.
    void Clear();

    static void DescribeFields(engine::FieldTable<BaseVolume>& f);

    // Data fields.
    engine::Ref<BasePage> m_PageTemplate;
    engine::Ref<engine::Transform> m_PagesParent;

    // State.
    std::vector<engine::Ref<BasePage>> m_Pages;
};
