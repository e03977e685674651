// The journal page and its entries.
#include "tutorial/JournalTab.h"

#include "engine/core/ComponentRegistry.h"
#include "framework/Localization.h"
#include "items/Hint.h"
#include "items/HintManager.h"

// Rebuilds the journal page from the unlocked tips whenever it is shown. The base panel's OnShow
// runs first, then the volume is cleared and refilled with one package per text.
ENGINE_REGISTER_COMPONENT(JournalTab)

void JournalDataPackage::Copy(const BaseEntryDataPackage& data) {
    // Both types are checked first, because the static_cast below is valid only for a journal
    // package.
    if (!IsType(PackageType::Journal) || !data.IsType(PackageType::Journal)) return;
    BaseEntryDataPackage::Copy(data);
    m_strData = static_cast<const JournalDataPackage&>(data).m_strData;
}

void JournalDataPackage::Clear() {
    if (!IsType(PackageType::Journal)) return;
    BaseEntryDataPackage::Clear();
    m_strData.clear();
}

void JournalTab::DescribeFields(engine::FieldTable<JournalTab>& f) {
    f.Inherit<TabbedVolumePanel>();
    ENGINE_FIELD(f, m_no_Journal_entries);
}

std::vector<std::string> JournalTab::JournalTexts() {
    std::vector<std::string> texts;
    const HintManager* tips = HintManager::Instance();
    if (!tips) return texts;
    for (const Hint* tip : tips->GetUnlockedHints()) {
        // Texts are localised at each call, so a rebuild picks up the current language.
        if (tip && !tip->m_hide_in_journal) texts.push_back(Localization::Get(tip->GetTextKey()));
    }
    return texts;
}

void JournalTab::OnShow() {
    TabbedVolumePanel::OnShow();
    SetupJournalVolume();
}

void JournalTab::SetupJournalVolume() {
    // Reset before the volume check, so EntryCount gives 0 when there is no valid volume.
    m_entries = 0;
    if (!IsValidVolume()) return;
    ClearVolume();
    for (const std::string& text : JournalTexts()) {
        JournalDataPackage package;
        package.m_strData = text;
        // Only entries that AddEntry accepts are counted, and that count decides whether the empty
        // notice shows.
        if (AddEntry(&package)) ++m_entries;
    }
    if (engine::GameObject* none = m_no_Journal_entries.Get()) none->SetActive(m_entries == 0);
}
