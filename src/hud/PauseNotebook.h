// The pause menu's notebook: its tabbed parent and the crafting-notes tab with its entries.
#pragma once

#include <string>

#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/UI2DSprite.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "input_ui/BaseEntryDataPackage.h"
#include "input_ui/BasePageEntry.h"
#include "input_ui/BaseVolume.h"
#include "input_ui/TabbedParentPanel.h"
#include "input_ui/TabbedVolumePanel.h"
#include "tutorial/JournalTab.h"

// The notebook: its tabs in the order of their index. Cancel is the menu's (it closes the whole
// menu), so the notebook ignores it.
class PauseJournalPanel : public TabbedParentPanel {
public:
    void OnCancel() override {}
    // The tab of sort index 0, 1 or 2, wherever it stands among the tabs present; a missing tab
    // is ignored.
    void SelectJournal() { SelectByIndex(0); }
    void SelectFavours() { SelectByIndex(1); }
    void SelectNotes() { SelectByIndex(2); }
    void SelectByIndex(int index);
    void Awake() override;
    static void DescribeFields(engine::FieldTable<PauseJournalPanel>& f);

    // Scene data: the tab buttons whose clicks the notebook binds (each may be missing).
    engine::Ref<engine::GameObject> m_JournalButton;
    engine::Ref<engine::GameObject> m_FavoursButton;
    engine::Ref<engine::GameObject> m_NotesButton;
};

// One journal entry: its text in the title label. An empty text is refused.
class EntryJournal : public BasePageEntry {
public:
    bool SetEntryData(const BaseEntryDataPackage* data) override;
    const BaseEntryDataPackage* GetEntryData() const override { return &m_Data; }
    void CheckValid() override;
    void Clear() override;
    void ShowHide(bool bShow);
    static void DescribeFields(engine::FieldTable<EntryJournal>& f);

    engine::Ref<engine::UILabel> m_Title;
    JournalDataPackage m_Data;
};

// One recipe: the product and up to three ingredients (item names; the second and third may be
// empty). Copies only from another crafting package.
class CraftingDataPackage : public BaseEntryDataPackage {
public:
    CraftingDataPackage() { m_Type = PackageType::Crafting; }
    void Copy(const BaseEntryDataPackage& data) override;
    void Clear() override;

    std::string m_strItemName;
    std::string m_Ingredient1;
    std::string m_Ingredient2;
    std::string m_Ingredient3;
};

// The volume of crafting notes.
class CraftingVolume : public BaseVolume {
public:
    static void DescribeFields(engine::FieldTable<CraftingVolume>& f) { f.Inherit<BaseVolume>(); }
};

// One crafting note: the product's picture and name, and its ingredients joined by " - ". A
// product without an item template or a picture is refused.
class EntryCraftingNote : public BasePageEntry {
public:
    bool SetEntryData(const BaseEntryDataPackage* data) override;
    const BaseEntryDataPackage* GetEntryData() const override { return &m_Data; }
    void CheckValid() override;
    void Clear() override;
    void ShowHide(bool bShow);
    // "A", "A - B" or "A - B - C" of the localised names; empty ingredients are left out.
    static std::string IngredientsText(const CraftingDataPackage& recipe);
    static void DescribeFields(engine::FieldTable<EntryCraftingNote>& f);

    engine::Ref<engine::UI2DSprite> m_ItemImage;
    engine::Ref<engine::UILabel> m_Title;
    engine::Ref<engine::UILabel> m_Ingredience;
    CraftingDataPackage m_Data;
};

// The notebook's crafting notes: one note per recipe the player knows, rebuilt whenever the tab
// shows; the "no notes" object shows when there is none.
class PauseCraftingPanel : public TabbedVolumePanel {
public:
    void OnShow() override;
    void SetupCraftingVolume();
    // The number of notes the last rebuild added.
    int EntryCount() const { return m_entries; }
    static void DescribeFields(engine::FieldTable<PauseCraftingPanel>& f);

    engine::Ref<engine::GameObject> m_no_crafted_items;
    // The clipped scroll view holding the notes (drawn just above the tab).
    engine::Ref<engine::UIPanel> m_ScrollViewPanel;

private:
    // Pages under a grid are laid out one below the other.
    void LayOutPages();
    int m_entries = 0;
};
