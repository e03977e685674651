// Notebook pages and their compaction.
#include "input_ui/BasePage.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

// Keeps a page's entries packed at the front by moving data between slots; the slots themselves
// keep their places. Removing an entry clears its slot and then closes the gap, while adding fills
// the first free slot. The static RemoveGaps does the same over several pages joined into one
// sequence and drops the pages this leaves empty. Both versions rely on SetEntryData copying the
// data, since the source is cleared straight after.
ENGINE_REGISTER_COMPONENT(BasePage)

namespace {
// Moves the source's data into the target; the source is cleared only when the target took it.
bool Move(BasePageEntry* target, BasePageEntry* source) {
    if (!target->SetEntryData(source->GetEntryData())) return false;
    source->Clear();
    return true;
}
}  // namespace

void BasePage::DescribeFields(engine::FieldTable<BasePage>& f) {
    ENGINE_FIELD(f, m_Entries);
}

void BasePage::Awake() {
    for (size_t i = m_Entries.size(); i-- > 0;) {
        if (BasePageEntry* e = m_Entries[i].Get()) e->GetGameObject()->SetActive(false);
    }
    // References without an object go here; LiveEntries still checks for null because a slot can
    // be destroyed later.
    std::erase_if(m_Entries, [](const engine::Ref<BasePageEntry>& e) { return !e; });
}

std::vector<BasePageEntry*> BasePage::LiveEntries() const {
    std::vector<BasePageEntry*> out;
    for (const auto& e : m_Entries) {
        if (BasePageEntry* p = e.Get()) out.push_back(p);
    }
    return out;
}

BasePageEntry* BasePage::GetFirstFreeEntry() {
    for (BasePageEntry* e : LiveEntries()) {
        if (e->IsFree()) return e;
    }
    return nullptr;
}

bool BasePage::AreThereAnyFreeEntries() {
    return GetFirstFreeEntry() != nullptr;
}

bool BasePage::IsEmpty() {
    for (BasePageEntry* e : LiveEntries()) {
        if (e->IsUsed()) return false;
    }
    return true;
}

int BasePage::GetIndexOfEntry(const BasePageEntry* entry) const {
    for (size_t i = 0; i < m_Entries.size(); ++i) {
        // The null check keeps a null entry from matching a reference whose object is gone.
        if (entry && m_Entries[i].Get() == entry) return static_cast<int>(i);
    }
    return -1;
}

bool BasePage::RemoveEntryByIndex(int i) {
    if (i < 0 || i >= static_cast<int>(m_Entries.size())) return false;
    if (BasePageEntry* e = m_Entries[i].Get()) e->Clear();
    RemoveGaps();
    return true;
}

bool BasePage::RemoveEntryByEntry(const BasePageEntry* entry) {
    const int i = GetIndexOfEntry(entry);
    return i >= 0 && RemoveEntryByIndex(i);
}

bool BasePage::AddNewEntry(const BaseEntryDataPackage* data) {
    BasePageEntry* e = GetFirstFreeEntry();
    return e && e->SetEntryData(data);
}

bool BasePage::RemoveGaps() {
    std::vector<BasePageEntry*> slots = LiveEntries();
    const size_t n = slots.size();
    if (n < 2) return false;
    bool moved = false;
    // t is the slot to fill and s, which stays ahead of it, the slot to take from. For [free, A,
    // free, B], A moves from 1 to 0, then t = 1 passes over the free slot 2 and takes B from 3.
    size_t t = 0, s = 1;
    while (s < n) {
        if (slots[t]->IsFree()) {
            if (slots[s]->IsUsed() && Move(slots[t], slots[s])) {
                moved = true;
                if (t + 1 == n - 1) break;
                ++t;
            }
            // After a refused move only s goes on, so the same free slot is offered the next
            // entry.
            ++s;
        } else {
            if (t + 1 == n - 1) break;
            ++t;
            if (t == s) ++s;
        }
    }
    return moved;
}

bool BasePage::RemoveGaps(std::vector<engine::Ref<BasePage>>& pages) {
    if (pages.empty()) return false;
    std::vector<BasePageEntry*> slots;
    for (const auto& page : pages) {
        if (BasePage* p = page.Get()) {
            std::vector<BasePageEntry*> live = p->LiveEntries();
            slots.insert(slots.end(), live.begin(), live.end());
        }
    }
    bool moved = false;
    size_t t = 0, s = 1;
    while (t < slots.size()) {
        if (slots[t]->IsFree()) {
            while (s < slots.size() && !slots[s]->IsUsed()) ++s;
            if (s >= slots.size()) break;
            if (Move(slots[t], slots[s])) moved = true;
            ++t;
            // Unlike the single-page version, both indexes go on here even when the move was
            // refused.
            ++s;
        } else {
            ++t;
            if (s <= t) s = t + 1;
        }
    }
    if (!moved) return false;
    // Going backwards, an erase shifts only pages already visited. References to destroyed pages
    // are taken out too.
    for (size_t i = pages.size(); i-- > 0;) {
        BasePage* p = pages[i].Get();
        if (p && !p->IsEmpty()) continue;
        if (p) engine::Destroy(p->GetGameObject());
        pages.erase(pages.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return true;
}
