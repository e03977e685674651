// Notebooks.
#include "input_ui/BaseVolume.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"

// Grows a notebook page by page and shrinks it again. AddEntry looks for room, copies the template
// when there is none and hands the data to the page found. RemoveItem lets the page close its own
// gap and then packs all pages together, so entries stay in reading order.
ENGINE_REGISTER_COMPONENT(BaseVolume)

void BaseVolume::DescribeFields(engine::FieldTable<BaseVolume>& f) {
    ENGINE_FIELD(f, m_PageTemplate);
    ENGINE_FIELD(f, m_PagesParent);
}

bool BaseVolume::IsValid() const {
    return m_PageTemplate || !m_Pages.empty();
}

int BaseVolume::FindFreeSlot() const {
    for (size_t i = 0; i < m_Pages.size(); ++i) {
        if (BasePage* p = m_Pages[i].Get(); p && p->AreThereAnyFreeEntries()) return static_cast<int>(i);
    }
    return -1;
}

bool BaseVolume::AddNewPage() {
    BasePage* source = m_PageTemplate.Get();
    if (!source) return false;
    engine::Transform* parent = m_PagesParent ? m_PagesParent.Get() : GetTransform();
    engine::InstantiateOptions options;
    options.parent = parent;
    options.active = true;
    BasePage* page = engine::Instantiate(source, options);
    if (!page) return false;
    // Places the copy at its parent's origin with unit scale, whatever the template's own values
    // are.
    page->GetTransform()->SetLocalPosition({});
    page->GetTransform()->SetLocalScale(engine::Vector3::one());
    m_Pages.emplace_back(page);
    return true;
}

bool BaseVolume::AddEntry(const BaseEntryDataPackage* data) {
    if (!data || !IsValid()) return false;
    int i = FindFreeSlot();
    if (i == -1) {
        if (!AddNewPage()) return false;
        // AddNewPage appends, so the new page is the last one.
        i = static_cast<int>(m_Pages.size()) - 1;
    }
    BasePage* page = m_Pages[i].Get();
    return page && page->AddNewEntry(data);
}

void BaseVolume::RemoveItem(const BasePageEntry* entry) {
    if (!entry) return;
    for (const auto& p : m_Pages) {
        if (BasePage* page = p.Get(); page && page->RemoveEntryByEntry(entry)) {
            // With pages [A, B] and [C, D], removing A gives [B, free] first, and this call then
            // makes [B, C] and [D, free]. It can erase from the list being looped over, so the
            // return must follow directly.
            BasePage::RemoveGaps(m_Pages);
            return;
        }
    }
}

void BaseVolume::Clear() {
    for (size_t i = m_Pages.size(); i-- > 0;) {
        if (BasePage* p = m_Pages[i].Get()) engine::Destroy(p->GetGameObject());
    }
    m_Pages.clear();
}
