// The notebook's journal page: the payphone tips the player has unlocked.
#pragma once

#include <string>
#include <vector>

#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "input_ui/BaseEntryDataPackage.h"
#include "input_ui/TabbedVolumePanel.h"

// One journal entry's text. Copies only from another journal package.
class JournalDataPackage : public BaseEntryDataPackage {
public:
    JournalDataPackage() { m_Type = PackageType::Journal; }
    void Copy(const BaseEntryDataPackage& data) override;
    void Clear() override;

    std::string m_strData;
};

// Rebuilt from the tips each time it shows; keeps no state of its own.
class JournalTab : public TabbedVolumePanel {
public:
    // The texts the journal lists: the unlocked tips not hidden from it, localised, in the tips'
    // order. Empty without a tip manager.
    static std::vector<std::string> JournalTexts();

    void OnShow() override;
    void SetupJournalVolume();
    // The number of entries the last rebuild added.
    int EntryCount() const { return m_entries; }

    static void DescribeFields(engine::FieldTable<JournalTab>& f);

    // Shown when the journal is empty; may be unset.
    engine::Ref<engine::GameObject> m_no_Journal_entries;

private:
    int m_entries = 0;
};
