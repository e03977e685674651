// The pause menu's notebook on the first prison's UI root: the crafting notes from the known
// recipes, the journal from the unlocked tips, each with its empty line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FirstPrisonLevel.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "framework/Localization.h"
#include "hud/MainPauseMenuPanel.h"
#include "hud/PauseNotebook.h"
#include "input_ui/UIPanelManager.h"
#include "items/CraftedItemTracking.h"
#include "tutorial/JournalTab.h"

namespace {

// Feeds the notebook from its two sources and reads back the entries it shows. The tracker's
// recipe combos become crafting notes and the texts from JournalTexts become journal entries.
// OpenNotebook pushes the menu, SelectNotes or SelectJournal brings up the tab, and a frame later
// Used collects the visible entries. Changed recipes show once the notes are selected, so a test
// edits the combos first.
class PauseNotebook : public testing::Test {
public:
    void SetUp() override {
        ASSERT_TRUE(level.Start(500)) << "loading never finished";
        level.Frames(2);
        tracker = CraftedItemTracking::Instance();
        menu = engine::FindObjectOfType<MainPauseMenuPanel>(true);
        notebook = engine::FindObjectOfType<PauseJournalPanel>(true);
        notes = engine::FindObjectOfType<PauseCraftingPanel>(true);
        journal = engine::FindObjectOfType<JournalTab>(true);
        ASSERT_TRUE(tracker && menu && notebook && notes && journal);
        // The notes test takes front() of this list, which is undefined on an empty vector.
        ASSERT_FALSE(tracker->m_crafted_item_combos.empty()) << "the recipes shown by default";
    }
    void OpenNotebook() {
        MainPauseMenuPanel::SetPanelToOpen(MainPauseMenuPanel::EPanelType::Journal);
        UIPanelManager::Instance()->PushPanel(menu);
        level.Frames(2);
    }
    template <class Entry>
    static std::vector<Entry*> Used(engine::Component* tab) {
        // An entry can exist without being in use, and a used one can sit under a hidden parent,
        // so it must pass both conditions to count as shown.
        std::vector<Entry*> all, used;
        tab->GetGameObject()->GetComponentsInChildren(all, true);
        for (Entry* e : all)
            if (e->IsUsed() && e->GetGameObject()->ActiveInHierarchy()) used.push_back(e);
        return used;
    }
    // An unset reference counts as not shown and is never dereferenced.
    static bool Shows(const engine::Ref<engine::GameObject>& go) { return go && go->ActiveInHierarchy(); }

    test::FirstPrisonLevel level{0.02};
    CraftedItemTracking* tracker = nullptr;
    MainPauseMenuPanel* menu = nullptr;
    PauseJournalPanel* notebook = nullptr;
    PauseCraftingPanel* notes = nullptr;
    JournalTab* journal = nullptr;
};

TEST_F(PauseNotebook, NotesListTheKnownRecipesAndSkipProductsWithoutATemplate) {
    // A copy, not a reference: the assignment below replaces the list's contents, while the
    // expected texts are still built from this recipe afterwards.
    const CraftedItemTracking::ItemCombo known = tracker->m_crafted_item_combos.front();
    ASSERT_TRUE(known.itemIn1 && known.itemIn2);
    const std::string in1 = *known.itemIn1, in2 = *known.itemIn2;
    // Two combos go in and one note must come out. The first keeps a real product and two
    // ingredients, which the note joins with a dash; the second names a product that has no
    // template.
    tracker->m_crafted_item_combos = {CraftedItemTracking::ItemCombo(*known.finalItem, in1, in2, ""),
                                      CraftedItemTracking::ItemCombo("NoSuchProduct", in1, "", "")};
    OpenNotebook();
    notebook->SelectNotes();
    level.Frames(1);
    ASSERT_TRUE(notes->IsShowing());
    const auto entries = Used<EntryCraftingNote>(notes);
    ASSERT_EQ(entries.size(), 1u) << "a product without an item template gets no note";
    EXPECT_EQ(notes->EntryCount(), 1);
    EXPECT_EQ(entries[0]->m_Title->GetText(), Localization::GetItem(*known.finalItem, false));
    EXPECT_EQ(entries[0]->m_Ingredience->GetText(),
              Localization::GetItem(in1, false) + " - " + Localization::GetItem(in2, false));
    EXPECT_NE(entries[0]->m_ItemImage->GetSprite2D(), nullptr) << "the product's picture";
    EXPECT_FALSE(Shows(notes->m_no_crafted_items));
    // The view draws above the notebook the stack raised.
    EXPECT_GT(notes->m_ScrollViewPanel->GetDepth(), notebook->GetUIPanel()->GetDepth());

    // None known: only the empty line.
    tracker->m_crafted_item_combos.clear();
    // The tab is already showing, so selecting it again is what makes it read the emptied list.
    notebook->SelectNotes();
    level.Frames(1);
    EXPECT_TRUE(Used<EntryCraftingNote>(notes).empty());
    EXPECT_TRUE(Shows(notes->m_no_crafted_items));
}

TEST_F(PauseNotebook, TheJournalListsTheUnlockedTipsAndRefusesAnEmptyText) {
    OpenNotebook();
    notebook->SelectJournal();
    level.Frames(1);
    ASSERT_TRUE(journal->IsShowing());
    const std::vector<std::string> texts = JournalTab::JournalTexts();
    const auto entries = Used<EntryJournal>(journal);
    ASSERT_EQ(entries.size(), texts.size());
    // How many tips are unlocked is left open: with none the empty line must show, and with one or
    // more it must not.
    EXPECT_EQ(Shows(journal->m_no_Journal_entries), texts.empty());
    if (!texts.empty()) EXPECT_EQ(entries[0]->m_Title->GetText(), texts[0]);

    std::vector<EntryJournal*> all;
    journal->GetGameObject()->GetComponentsInChildren(all, true);
    ASSERT_FALSE(all.empty());
    JournalDataPackage empty;
    EntryJournal* entry = all.back();
    // Freed first, so that IsFree afterwards shows that the refused data did not claim the entry.
    entry->Clear();
    EXPECT_FALSE(entry->SetEntryData(&empty));
    EXPECT_TRUE(entry->IsFree());
}

}  // namespace
