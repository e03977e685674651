// The notebook's parent and its crafting notes.
#include "hud/PauseNotebook.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "framework/Localization.h"
#include "items/CraftedItemTracking.h"
#include "items/ItemManager.h"

// Drives the notebook's tabs and fills its journal and crafting entries. The parent turns clicks
// on three buttons into tab selections by sort index. When the crafting tab shows, it clears its
// volume, walks the recipes held by CraftedItemTracking and hands each one to AddEntry as a
// temporary package. An entry takes a package through SetEntryData, which makes its checks before
// it changes anything and then keeps its own copy in m_Data. CheckValid has to mark an entry valid
// first; until then it refuses data and ignores ShowHide.
ENGINE_REGISTER_COMPONENT(PauseJournalPanel)
ENGINE_REGISTER_COMPONENT(CraftingVolume)
ENGINE_REGISTER_COMPONENT(EntryCraftingNote)
ENGINE_REGISTER_COMPONENT(EntryJournal)
ENGINE_REGISTER_COMPONENT(PauseCraftingPanel)

void PauseJournalPanel::DescribeFields(engine::FieldTable<PauseJournalPanel>& f) {
    f.Inherit<TabbedParentPanel>();
    ENGINE_FIELD(f, m_JournalButton);
    ENGINE_FIELD(f, m_FavoursButton);
    ENGINE_FIELD(f, m_NotesButton);
}

void PauseJournalPanel::Awake() {
    auto bind = [this](engine::GameObject* go, void (PauseJournalPanel::*method)()) {
        if (auto* button = go ? go->GetComponent<engine::UIButton>() : nullptr)
            button->Clicked().Add(this, method);
    };
    bind(m_JournalButton.Get(), &PauseJournalPanel::SelectJournal);
    bind(m_FavoursButton.Get(), &PauseJournalPanel::SelectFavours);
    bind(m_NotesButton.Get(), &PauseJournalPanel::SelectNotes);
}

// OnSelectTab takes a position in Tabs(), not a sort index, so the index is searched for first.
// With only tabs 0 and 2 present, SelectNotes looks for 2, finds it at position 1 and calls
// OnSelectTab(1).
void PauseJournalPanel::SelectByIndex(int index) {
    for (size_t i = 0; i < Tabs().size(); ++i) {
        const TabbedPanel* tab = Tabs()[i].Get();
        if (tab && tab->m_iIndex == index) {
            OnSelectTab(static_cast<int>(i));
            return;
        }
    }
}

// --- the journal entry

void EntryJournal::DescribeFields(engine::FieldTable<EntryJournal>& f) {
    f.Inherit<BasePageEntry>();
    ENGINE_FIELD(f, m_Title);
}

void EntryJournal::CheckValid() {
    if (m_Title) SetValid();
}

void EntryJournal::ShowHide(bool bShow) {
    if (IsValid()) GetGameObject()->SetActive(bShow);
}

bool EntryJournal::SetEntryData(const BaseEntryDataPackage* data) {
    if (!data || !data->IsType(BaseEntryDataPackage::PackageType::Journal) || !IsValid()) return false;
    // The type tag and the cast must both agree, since m_strData is read through the derived type.
    // The refusals come before the copy, so a refused package leaves the entry's text as it was.
    const auto* entry = dynamic_cast<const JournalDataPackage*>(data);
    if (!entry || entry->m_strData.empty()) return false;
    m_Data.Copy(*data);
    m_Title->SetText(m_Data.m_strData);
    SetAsUsed();
    ShowHide(true);
    return true;
}

void EntryJournal::Clear() {
    // Read before the base Clear, so nothing the base does to the entry's state can change the
    // test below.
    const bool used = IsUsed();
    BasePageEntry::Clear();
    if (!used) return;
    ShowHide(false);
    if (engine::UILabel* label = m_Title.Get()) label->SetText("");
    m_Data.Clear();
    SetAsFree();
}

// --- the recipe package

void CraftingDataPackage::Copy(const BaseEntryDataPackage& data) {
    const auto* other = dynamic_cast<const CraftingDataPackage*>(&data);
    // A package of another kind leaves all four names untouched, so there is no partial copy.
    if (!other || !IsType(PackageType::Crafting) || !data.IsType(PackageType::Crafting)) return;
    m_strItemName = other->m_strItemName;
    m_Ingredient1 = other->m_Ingredient1;
    m_Ingredient2 = other->m_Ingredient2;
    m_Ingredient3 = other->m_Ingredient3;
}

// The type tag stays, so a cleared package can still take another recipe through Copy.
void CraftingDataPackage::Clear() {
    if (!IsType(PackageType::Crafting)) return;
    m_strItemName.clear();
    m_Ingredient1.clear();
    m_Ingredient2.clear();
    m_Ingredient3.clear();
}

// --- the note

void EntryCraftingNote::DescribeFields(engine::FieldTable<EntryCraftingNote>& f) {
    f.Inherit<BasePageEntry>();
    ENGINE_FIELD(f, m_ItemImage);
    ENGINE_FIELD(f, m_Title);
    ENGINE_FIELD(f, m_Ingredience);
}

void EntryCraftingNote::CheckValid() {
    // All three widgets are required because SetEntryData writes to them without testing them
    // again.
    if (m_ItemImage && m_Title && m_Ingredience) SetValid();
}

void EntryCraftingNote::ShowHide(bool bShow) {
    if (IsValid()) GetGameObject()->SetActive(bShow);
}

std::string EntryCraftingNote::IngredientsText(const CraftingDataPackage& recipe) {
    std::string text = Localization::GetItem(recipe.m_Ingredient1, false);
    // Each later ingredient brings its own separator, so a gap leaves no stray one: "A", an empty
    // second and "C" give "A - C".
    for (const std::string* more : {&recipe.m_Ingredient2, &recipe.m_Ingredient3})
        if (!more->empty()) text += " - " + Localization::GetItem(*more, false);
    return text;
}

bool EntryCraftingNote::SetEntryData(const BaseEntryDataPackage* data) {
    if (!data || !data->IsType(BaseEntryDataPackage::PackageType::Crafting) || !IsValid()) return false;
    const ItemManager* items = ItemManager::GetInstance();
    const auto* recipe = dynamic_cast<const CraftingDataPackage*>(data);
    // A missing ItemManager or a failed cast also leaves the product null, so the one test below
    // refuses those cases too.
    engine::GameObject* product = items && recipe ? items->GetItemByName(recipe->m_strItemName) : nullptr;
    if (!product || !product->GetComponent<engine::SpriteRenderer>()) return false;
    m_Data.Copy(*data);
    m_ItemImage->SetSprite2D(items->GetItemImage(m_Data.m_strItemName));
    m_Title->SetText(Localization::GetItem(m_Data.m_strItemName, false));
    m_Ingredience->SetText(IngredientsText(m_Data));
    SetAsUsed();
    ShowHide(true);
    return true;
}

void EntryCraftingNote::Clear() {
    const bool used = IsUsed();
    BasePageEntry::Clear();
    if (!used) return;
    ShowHide(false);
    m_Data.Clear();
    SetAsFree();
}

// --- the tab

void PauseCraftingPanel::DescribeFields(engine::FieldTable<PauseCraftingPanel>& f) {
    f.Inherit<TabbedVolumePanel>();
    ENGINE_FIELD(f, m_no_crafted_items);
    ENGINE_FIELD(f, m_ScrollViewPanel);
}

void PauseCraftingPanel::LayOutPages() {
    const BaseVolume* volume = m_Volume.Get();
    // The grid is looked for on the volume's pages parent, or on the volume's own object when no
    // parent is set.
    engine::Transform* parent =
        volume ? (volume->m_PagesParent ? volume->m_PagesParent.Get() : volume->GetTransform()) : nullptr;
    if (auto* grid = parent ? parent->GetGameObject()->GetComponent<engine::UIGrid>() : nullptr)
        grid->Reposition();
}

void PauseCraftingPanel::OnShow() {
    TabbedVolumePanel::OnShow();
    // The clipped view keeps its scene depth otherwise, below the notebook the stack raised.
    engine::UIPanel* own = GetUIPanel();
    // Worked out again at each show from the tab's current depth: a tab at 10 puts the view at 11,
    // and a tab without a panel counts as 0 and gives 1.
    if (engine::UIPanel* view = m_ScrollViewPanel.Get()) view->SetDepth((own ? own->GetDepth() : 0) + 1);
    SetupCraftingVolume();
}

void PauseCraftingPanel::SetupCraftingVolume() {
    // Reset before the validity test, so EntryCount gives 0 instead of an old figure when the
    // volume isn't valid.
    m_entries = 0;
    if (!IsValidVolume()) return;
    ClearVolume();
    const CraftedItemTracking* tracking = CraftedItemTracking::Instance();
    if (tracking && !tracking->GetCraftedItems().empty()) {
        if (engine::GameObject* none = m_no_crafted_items.Get()) none->SetActive(false);
        for (const CraftedItemTracking::ItemCombo& combo : tracking->GetCraftedItems()) {
            // Lives for one pass of the loop. EntryCraftingNote copies the names into m_Data, so
            // it doesn't depend on this object afterwards.
            CraftingDataPackage package;
            package.m_strItemName = combo.finalItem.value_or("");
            package.m_Ingredient1 = combo.itemIn1.value_or("");
            package.m_Ingredient2 = combo.itemIn2.value_or("");
            package.m_Ingredient3 = combo.itemIn3.value_or("");
            if (AddEntry(&package)) ++m_entries;
        }
        // Runs after the loop so the grid arranges the complete set of notes at once.
        LayOutPages();
        return;
    }
    if (engine::GameObject* none = m_no_crafted_items.Get()) none->SetActive(true);
}
