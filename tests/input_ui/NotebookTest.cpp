// The paged notebook: filling pages, compaction within and across pages, removal, refusals.
#include <gtest/gtest.h>

#include <string>

#include "PanelFixture.h"
#include "engine/core/ComponentRegistry.h"
#include "input_ui/BaseVolume.h"

namespace {

// Drives a paged slot container through its slot, page and volume layers and reads the layout back
// as letters. A test package carries one letter and a slot copies it in, so a whole volume can be
// compared as one string such as "ABCD|E---". The tests build pages inactive or active, add or
// remove entries, and check both the letters and which pages remain.
class NotePackage : public BaseEntryDataPackage {
public:
    explicit NotePackage(std::string t = {}, PackageType type = PackageType::Journal) : text(std::move(t)) {
        // m_Type belongs to the base class, so it can't go in the initializer list. The default
        // arguments let a slot hold a NotePackage that starts as an empty Journal one.
        m_Type = type;
    }
    void Copy(const BaseEntryDataPackage& data) override {
        // A package of another class gives a null cast, and one of another package type fails
        // IsType; in both cases the old text stays.
        if (auto* n = dynamic_cast<const NotePackage*>(&data); n && IsType(n->m_Type)) text = n->text;
    }
    void Clear() override { text.clear(); }
    std::string text;
};

// A journal slot that follows the slot contract.
class NotebookTestEntry : public BasePageEntry {
public:
    bool SetEntryData(const BaseEntryDataPackage* data) override {
        // Every refusal comes before the first change, so a false result leaves the slot as it
        // was. The null test must stay first, because IsType is called through the pointer.
        if (!data || !data->IsType(BaseEntryDataPackage::PackageType::Journal) || !IsValid()) return false;
        m_Data.Copy(*data);
        GetGameObject()->SetActive(true);
        SetAsUsed();
        return true;
    }
    const BaseEntryDataPackage* GetEntryData() const override { return &m_Data; }
    void CheckValid() override { SetValid(); }
    void Clear() override {
        // Read before the base call, so that the decision below rests on the state at entry
        // whatever the base does to it.
        const bool used = IsUsed();
        BasePageEntry::Clear();
        if (!used) return;
        m_Data.Clear();
        SetAsFree();
    }
    NotePackage m_Data;
};
ENGINE_REGISTER_COMPONENT(NotebookTestEntry)

using inputui::PanelTest;

class NotebookTest : public PanelTest {
public:
    // A page of n slots; the template one stays inactive.
    BasePage* MakePage(int n, bool active = true) {
        engine::GameObject* go = engine::GameObject::Create("Page");
        // The page stays inactive while its slots are added, and takes its final state once
        // m_Entries is complete.
        go->SetActive(false);
        auto* page = go->AddComponent<BasePage>();
        for (int i = 0; i < n; ++i) {
            engine::GameObject* slot =
                engine::GameObject::Create("Slot" + std::to_string(i), go->GetTransform());
            page->m_Entries.emplace_back(slot->AddComponent<NotebookTestEntry>());
        }
        go->SetActive(active);
        return page;
    }
    // Slots as letters, '-' for a free one, pages separated by '|'.
    static std::string Letters(const std::vector<engine::Ref<BasePage>>& pages) {
        std::string out;
        for (const auto& p : pages) {
            if (!out.empty()) out += '|';
            out += Letters(p.Get());
        }
        return out;
    }
    static std::string Letters(const BasePage* page) {
        std::string out;
        for (const auto& e : page->m_Entries) {
            // The cast is unchecked and relies on slots built by MakePage. Each used slot must
            // hold exactly one letter, or positions in the string no longer match slot numbers.
            auto* n = static_cast<NotebookTestEntry*>(e.Get());
            out += n->IsFree() ? "-" : n->m_Data.text;
        }
        return out;
    }
    // The string must not be longer than the page, since slots are indexed without a check. "-A-B"
    // fills slots 1 and 3 and leaves 0 and 2 free.
    static void Fill(BasePage* page, const std::string& letters) {
        for (size_t i = 0; i < letters.size(); ++i) {
            if (letters[i] == '-') continue;
            NotePackage p(std::string(1, letters[i]));
            page->m_Entries[i]->SetEntryData(&p);
        }
    }
    BaseVolume* MakeVolume() {
        auto* v = Make<BaseVolume>("Volume");
        v->m_PageTemplate = MakePage(4, false);
        return v;
    }
};

TEST_F(NotebookTest, NineEntriesFillFourSlotPagesInReadingOrder) {
    BaseVolume* v = MakeVolume();
    for (char c : std::string("ABCDEFGHI")) {
        NotePackage p(std::string(1, c));
        EXPECT_TRUE(v->AddEntry(&p));
    }
    EXPECT_EQ(Letters(v->m_Pages), "ABCD|EFGH|I---");
    EXPECT_EQ(v->m_Pages[0]->GetTransform()->GetParent(), v->GetTransform());
    EXPECT_FALSE(v->m_Pages[2]->m_Entries[1]->GetGameObject()->ActiveSelf()) << "free slots start hidden";
    v->Clear();
    EXPECT_TRUE(v->m_Pages.empty());
}

TEST_F(NotebookTest, CompactionKeepsTheOrderOfUsedSlots) {
    struct Case {
        std::string before, after;
        bool moved;
    };
    // The flag tells whether anything moved, not whether free slots exist: in "-A-B" A goes from 1
    // to 0 and B from 3 to 1, while "AB--" is already packed and gives false.
    const Case cases[] = {
        {"-A-B", "AB--", true},   {"AB--", "AB--", false}, {"--AB", "AB--", true},
        {"A-B-C", "ABC--", true}, {"----", "----", false}, {"-", "-", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        BasePage* page = MakePage(static_cast<int>(c.before.size()));
        Fill(page, c.before);
        EXPECT_EQ(page->RemoveGaps(), c.moved);
        EXPECT_EQ(Letters(page), c.after);
    }
}

TEST_F(NotebookTest, RemovingAcrossPagesDropsOnlyPagesThatWereEmptiedByAMove) {
    struct Case {
        char remove;
        std::string after;
        size_t pages;
    };
    // Removing B shifts C and D left and pulls E over from the second page, which is then dropped.
    // Removing E moves nothing, so its page stays although it is empty.
    for (const Case& c : {Case{'B', "ACDE", 1}, Case{'E', "ABCD|----", 2}}) {
        SCOPED_TRACE(std::string("removing ") + c.remove);
        BaseVolume* v = MakeVolume();
        for (char l : std::string("ABCDE")) {
            NotePackage p(std::string(1, l));
            v->AddEntry(&p);
        }
        const int index = std::string("ABCDE").find(c.remove);
        // With four slots a page, E at index 4 is page 1, slot 0, and B at index 1 is page 0, slot
        // 1.
        BasePageEntry* entry = v->m_Pages[index / 4]->m_Entries[index % 4].Get();
        // Fetched before the removal, because m_Pages may no longer hold this page afterwards.
        engine::GameObject* second = v->m_Pages[1]->GetGameObject();
        v->RemoveItem(entry);
        EXPECT_EQ(Letters(v->m_Pages), c.after);
        EXPECT_EQ(v->m_Pages.size(), c.pages);
        EXPECT_EQ(second->IsDestroyRequested(), c.pages == 1);
        v->RemoveItem(nullptr);
        v->Clear();
    }
}

TEST_F(NotebookTest, RefusalsAndPackageKinds) {
    EXPECT_TRUE(BaseEntryDataPackage().IsType(BaseEntryDataPackage::PackageType::NoneOfTheAbove));
    EXPECT_FALSE(BaseEntryDataPackage().IsType(BaseEntryDataPackage::PackageType::Journal));

    auto* bare = Make<BaseVolume>("Bare");
    NotePackage note("A");
    EXPECT_FALSE(bare->IsValid());
    EXPECT_FALSE(bare->AddEntry(&note));

    BaseVolume* v = MakeVolume();
    NotePackage recipe("R", BaseEntryDataPackage::PackageType::Crafting);
    // The slot refuses the Crafting type, but by then the volume has already added a page to look
    // for a free slot.
    EXPECT_FALSE(v->AddEntry(&recipe));
    EXPECT_EQ(Letters(v->m_Pages), "----") << "the page made for it stays";
    EXPECT_FALSE(v->AddEntry(nullptr));

    // A page whose slots refuse a move keeps the data where it was.
    BasePage* page = MakePage(3);
    Fill(page, "-A-");
    auto* broken = static_cast<NotebookTestEntry*>(page->m_Entries[0].Get());
    broken->m_Valid = false;
    // Both flags are set by hand, so the slot counts as already checked and found invalid. It then
    // refuses A, and the move from slot 1 to slot 0 must not clear the source.
    broken->m_ValidChecked = true;
    EXPECT_FALSE(page->RemoveGaps());
    EXPECT_EQ(Letters(page), "-A-");
}

}  // namespace
