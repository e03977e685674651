// The item manager's record "Item_Manager": the tracked items waiting for their containers in
// both formats, and in typed text the stocking timers and the vendors' offers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "SaveLevel.h"
#include "ToolRun.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "framework/BasicJSon.h"
#include "framework/SaveContainer.h"
#include "items/ItemContainer.h"
#include "items/ItemManager.h"
#include "items/ItemObject.h"

namespace {

using Format = SaveGame::SaveType;

// Fixture for the manager's part of a save. Shelf builds containers the manager can find again by
// id, Hold puts an item straight into one, Record cuts the manager's record out of a freshly
// written save, and Queue turns the waiting list into plain strings to compare. The tests change
// the manager's public fields directly between a write and a load.
class ItemManagerRecord : public savetest::SaveLevel {
protected:
    void SetUp() override {
        // The base set-up comes first, since m_Maps is used on the next line.
        SaveLevel::SetUp();
        // These three prefabs are the whole item list of the tests: a name such as "Rocket" is no
        // item here.
        m_Maps->MapsInfo[0].AllowedItems = {
            engine::Resources::Load<engine::Template>("Prefabs/Items/Sock"),
            engine::Resources::Load<engine::Template>("Prefabs/Items/Comb"),
            engine::Resources::Load<engine::Template>("Prefabs/Items/DuctTape")};
        m_Items = engine::GameObject::Create("Managers")->AddComponent<ItemManager>();
        m_Items->LoadItemPrefabs();
        m_Items->Register();
    }

    // A map container with a record of its own, mapped by its save id ("Shelf_x_y").
    ItemContainer* Shelf(float x, int capacity = 4) {
        engine::GameObject* go = engine::GameObject::Create("Shelf");
        // The position decides the save id, with each coordinate rounded down: x 1.5 and y -2.5
        // give "Shelf_1_-3", x 3.5 gives "Shelf_3_-3". Two shelves in one test therefore need
        // different whole x values.
        go->GetTransform()->SetPosition({x, -2.5f, 0.0f});
        auto* items = go->AddComponent<ItemContainer>();
        items->iMaxNumItems = capacity;
        // Added before the mapping below, because the container's id comes from this component.
        go->AddComponent<SaveContainer>();
        m_Items->AddItemContainerToSIDMapping(items);
        return items;
    }
    // The assertion inside returns from this helper only; the calling test is marked as failed but
    // runs on.
    void Hold(ItemContainer* container, const std::string& name) {
        ASSERT_TRUE(container->AddItem(m_Items->InstantiateItemByName(name, false), true, true, true))
            << name;
    }
    // What the record holds in one format.
    std::string Record(Format format) {
        // Writes the complete save and cuts the record out of it. If the record can't be found the
        // whole text is returned, so a failing comparison shows what was written instead.
        std::string out, error;
        EXPECT_TRUE(m_Save->WriteSaveText(format, out, error)) << error;
        if (format == Format::Original) {
            // The closing tag is 15 characters long, which is added so that the cut includes it.
            // Without a closing tag the cut runs to the end of the text.
            const size_t from = out.find("<Item_Manager"), to = out.find("</Item_Manager>");
            return from == std::string::npos
                       ? out
                       : out.substr(from, to == std::string::npos ? to : to - from + 15);
        }
        // Typed text is parsed and only the one node is written out again. The record pointer
        // belongs to root, so its text is taken before root goes out of scope.
        std::unique_ptr<BasicJSon> root = BasicJSon::CreateFromText(out);
        const BasicJSon* record = root ? root->GetObject("Item_Manager") : nullptr;
        return record ? record->OutputText(true) : out;
    }
    // Gives each waiting entry as "item@container id", in the order of the list itself and not in
    // the order of the file.
    std::vector<std::string> Queue() const {
        std::vector<std::string> names;
        for (const auto& [container, name] : m_Items->m_ItemContainer_TrackedItems)
            names.push_back(name + "@" + m_Items->GetSIDByTrackedItemContainer(container.Get()));
        return names;
    }

    // A member, so it already collects messages while SetUp runs.
    engine::MemoryLogSink m_Log;
    ItemManager* m_Items = nullptr;
};

TEST_F(ItemManagerRecord, TheQueueIsWrittenLastFirstAndReadBackInItsOwnOrder) {
    ItemContainer* a = Shelf(1.5f);
    ItemContainer* b = Shelf(3.5f, 1);
    // Eight offers with repeats and an empty one at index 2, so that both duplicates and a sold
    // slot have to survive the round trip.
    m_Items->m_CurrentVendorItems = {"Sock", "Comb", "", "Sock", "Duct Tape", "Duct Tape", "Comb", "Sock"};
    // Puts the same state back before each write. The timer values are exact in binary, so they
    // can be compared without a tolerance after going through text.
    auto queueAThenB = [&] {
        m_Items->m_fVendorTimer = 12.5f;
        m_Items->m_fTimer = 170.25f;
        m_Items->m_ItemContainer_TrackedItems.clear();
        m_Items->AddTrackedItemToItemContainer(a, "Sock");
        m_Items->AddTrackedItemToItemContainer(b, "Comb");
    };
    queueAThenB();
    // The stored files pin the order on disk. The round trip below can't do that alone: it would
    // also pass if writer and reader both kept the list's order.
    test::ExpectGolden("saves/item_manager.bjsn.txt", Record(Format::BasicJSon));
    test::ExpectGolden("saves/item_manager.xml", Record(Format::Original));

    for (Format format : {Format::Original, Format::BasicJSon}) {
        SCOPED_TRACE(format == Format::Original ? "XML" : "typed text");
        queueAThenB();
        // Record and Write both run on the same state, so "written" is the record that the loaded
        // save contains.
        const std::string written = Record(format);
        const std::string save = Write(format);
        // What the level was waiting for when the game is loaded over it is replaced.
        m_Items->m_ItemContainer_TrackedItems.clear();
        // A different item for B and timers of 1 make it visible which values the load replaces
        // and which it leaves.
        m_Items->AddTrackedItemToItemContainer(b, "Duct Tape");
        m_Items->m_fVendorTimer = m_Items->m_fTimer = 1.0f;
        // A copy, because the load may change the manager's own list.
        const std::vector<std::string> offers = m_Items->m_CurrentVendorItems;
        ASSERT_TRUE(Load(format, save));
        EXPECT_EQ(Queue(), (std::vector<std::string>{"Sock@Shelf_1_-3", "Comb@Shelf_3_-3"}))
            << "read back A, B: the queue as it was saved";
        // Writing turns the list round and reading turns it back, so a second write must give the
        // same text. A reader that kept the file's order would swap Sock and Comb here.
        EXPECT_EQ(Record(format), written) << "and written again as it was read";
        if (format == Format::BasicJSon) {
            EXPECT_EQ(m_Items->m_fVendorTimer, 12.5f);
            EXPECT_EQ(m_Items->m_fTimer, 170.25f);
            EXPECT_EQ(m_Items->m_CurrentVendorItems, offers) << "slot 2 stays sold";
        } else {
            EXPECT_EQ(m_Items->m_fVendorTimer, 1.0f) << "XML keeps no timers";
            EXPECT_EQ(m_Items->m_fTimer, 1.0f);
            EXPECT_EQ(m_Items->m_CurrentVendorItems, offers) << "nor offers: the level's stay";
        }
    }

    // The pass walks from the end, as in the game that was saved: B first. B's shelf is full of a
    // plain item, which B replaces, and that ends the pass: A waits.
    Hold(b, "Duct Tape");
    m_Items->SpawnTrackedItemsIntoItemContainers();
    // The shelf has room for one item, so a count of 1 with the name Comb shows a replacement and
    // not an addition.
    EXPECT_EQ(b->GetItems().size(), 1u);
    EXPECT_EQ(b->GetItems()[0]->GetName(), "Comb");
    EXPECT_TRUE(a->GetItems().empty());
    // Only B's entry has left the list; A's stays for a later pass although its shelf is empty.
    EXPECT_EQ(Queue(), (std::vector<std::string>{"Sock@Shelf_1_-3"}));
}

TEST_F(ItemManagerRecord, EntriesWithoutAContainerIdOrNameAreLeftOutAndNumCountsTheRest) {
    ItemContainer* mapped = Shelf(1.5f);
    // It gets no SaveContainer, so it has no save id even though it is handed to the mapping like
    // the others.
    auto* loose = engine::GameObject::Create("Loose")->AddComponent<ItemContainer>();
    m_Items->AddItemContainerToSIDMapping(loose);
    m_Items->AddTrackedItemToItemContainer(mapped, "Sock");
    m_Items->AddTrackedItemToItemContainer(loose, "Comb");
    m_Items->AddTrackedItemToItemContainer(mapped, "Comb");
    const std::string xml = Record(Format::Original);
    // Three entries are queued and the loose one is skipped, so Num must be counted over what is
    // written: 2, not 3.
    EXPECT_NE(xml.find("<TrackedItemsPendingSpawn Num=\"2\">"), std::string::npos) << xml;
    EXPECT_EQ(xml.find("VendorTimer"), std::string::npos) << xml;
    EXPECT_EQ(xml.find("CurrentVendorItems"), std::string::npos) << xml;
    const std::string text = Record(Format::BasicJSon);
    // This is how the skipped entry would look in typed text, with an empty id behind the item.
    EXPECT_EQ(text.find("Item:S{Comb}ContainerSID:S{}"), std::string::npos) << text;
    // Comb was queued last for the mapped shelf and so stands first in the array.
    EXPECT_NE(text.find("TrackedItemsPendingSpawn:[ItemToContainerMapping:{Item:S{Comb}"), std::string::npos)
        << text;
}

// A typed-text record as a save may hold it; nullopt for a value it lacks.
struct BadRecord {
    const char* name;
    // A missing value and a zero are different cases, which a plain float couldn't tell apart.
    std::optional<float> vendorTimer, timer;
    std::optional<std::vector<std::string>> offers;
    std::vector<std::pair<std::string, std::string>> pending;  // item, container id
    // What the manager holds afterwards.
    float vendorTimerRead, timerRead;
    std::vector<std::string> offersRead;
    std::vector<std::string> queue;
    // Every case has to set this: the test reads the first character, and a pointer left out of
    // the initialiser would be null.
    const char* logged;  // "" for nothing
};
// GoogleTest finds this by argument-dependent lookup and prints the case name in failure messages
// instead of the bytes.
void PrintTo(const BadRecord& c, std::ostream* os) {
    *os << c.name;
}

class BadRecords : public ItemManagerRecord, public ::testing::WithParamInterface<BadRecord> {};

// Builds the save node by node and then loads it as text, so each case passes through the parser
// as well as the manager's reader.
TEST_P(BadRecords, ReadSafely) {
    const BadRecord& c = GetParam();
    // The only container known to the manager, "Shelf_1_-3"; pending entries with another id find
    // nothing.
    Shelf(1.5f);
    // Offers from before the load. None of the cases expects them back, so a record without offers
    // has to empty the list.
    m_Items->m_CurrentVendorItems = {"Sock", "Sock", "Sock", "Sock"};
    BasicJSon root("Prison");
    root.SetInt(1, "SaveGameVersionNumber");
    root.SetInt(5, "SavingWhen");
    BasicJSon* record = root.CreateNode("Item_Manager");
    // Written only if the case has it, so that the field is really absent from the text otherwise.
    if (c.vendorTimer) record->SetFloat(*c.vendorTimer, "VendorTimer");
    if (c.timer) record->SetFloat(*c.timer, "Timer");
    BasicJSon* pending = record->CreateArray(BasicJSon::JSon_Node, "TrackedItemsPendingSpawn");
    for (const auto& [item, sid] : c.pending) {
        BasicJSon* entry = pending->AddObjectOfType("ItemToContainerMapping", BasicJSon::JSon_Node);
        entry->SetString(item, "Item");
        entry->SetString(sid, "ContainerSID");
    }
    // An empty list still creates the array; only nullopt leaves it out.
    if (c.offers) {
        BasicJSon* offers = record->CreateArray(BasicJSon::JSon_String, "CurrentVendorItems");
        for (const std::string& offer : *c.offers)
            offers->AddObject(std::make_unique<BasicJSon>("Item", offer));
    }
    ASSERT_TRUE(Load(Format::BasicJSon, root.OutputText(true)));
    EXPECT_EQ(m_Items->m_fVendorTimer, c.vendorTimerRead);
    EXPECT_EQ(m_Items->m_fTimer, c.timerRead);
    EXPECT_EQ(m_Items->m_CurrentVendorItems, c.offersRead);
    EXPECT_EQ(Queue(), c.queue);
    // An empty string skips the log check.
    if (*c.logged) {
        EXPECT_TRUE(m_Log.Contains(engine::LogLevel::Error, c.logged)) << c.logged;
    }
}

// Fields a case leaves out are nullopt, 0 or empty. In the offers case "Rocket" turns into an
// empty slot at index 1 and isn't removed, so "Sock" keeps index 3. In the last case one of four
// pending entries survives: the others have an unknown container, no item name or no container id.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadRecords,
    ::testing::Values(
        BadRecord{.name = "NegativeTimersReadZero",
                  .vendorTimer = -4.0f,
                  .timer = -0.5f,
                  .offers = std::vector<std::string>{},
                  .logged = "\"VendorTimer\" is -4"},
        BadRecord{.name = "AnOfferOfNoItemIsSold",
                  .vendorTimer = 3.0f,
                  .timer = 2.0f,
                  .offers = std::vector<std::string>{"Comb", "Rocket", "", "Sock"},
                  .vendorTimerRead = 3.0f,
                  .timerRead = 2.0f,
                  .offersRead = {"Comb", "", "", "Sock"},
                  .logged = "the offer \"Rocket\" is no item"},
        BadRecord{.name = "NoOffersLeaveNoneUntilTheNextReRoll", .logged = ""},
        BadRecord{.name = "UnknownContainersAndEmptyNamesAreDropped",
                  .pending = {{"Sock", "Gone_1_1"}, {"", "Shelf_1_-3"}, {"Comb", "Shelf_1_-3"}, {"Comb", ""}},
                  .queue = {"Comb@Shelf_1_-3"},
                  .logged = ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Without the record nothing is reset, unlike a record that merely lacks its offers, which empties
// the list.
TEST_F(ItemManagerRecord, NoRecordLeavesTheLevelsState) {
    m_Items->m_CurrentVendorItems = {"Sock", "Comb", "Sock", "Sock"};
    m_Items->m_fTimer = 7.0f;
    ASSERT_TRUE(Load(Format::BasicJSon, "Prison:{SaveGameVersionNumber:I{1}SavingWhen:I{5}}"));
    EXPECT_EQ(m_Items->m_CurrentVendorItems, (std::vector<std::string>{"Sock", "Comb", "Sock", "Sock"}));
    EXPECT_EQ(m_Items->m_fTimer, 7.0f);
}

// The node goes straight to the manager's reader, so the values arrive as real floats whatever the
// text format makes of them. Neither would be caught by a test for negative numbers: infinity is
// positive, and every ordered comparison with NaN is false.
TEST_F(ItemManagerRecord, ANonFiniteTimerReadsZero) {
    BasicJSon root("Prison");
    BasicJSon* record = root.CreateNode("Item_Manager");
    record->SetFloat(std::numeric_limits<float>::quiet_NaN(), "VendorTimer");
    record->SetFloat(std::numeric_limits<float>::infinity(), "Timer");
    m_Items->Load_BasicJSon(root);
    EXPECT_EQ(m_Items->m_fVendorTimer, 0.0f);
    EXPECT_EQ(m_Items->m_fTimer, 0.0f);
    EXPECT_TRUE(m_Log.Contains(engine::LogLevel::Error, "\"Timer\" is inf"));
}

}  // namespace
