// Item containers: the deferred observers and their frame step, removals, the pouch and the
// contents record in both formats.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestApp.h"
#include "engine/core/Application.h"
#include "engine/core/DataRoots.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/xml/XmlReader.h"
#include "engine/xml/XmlWriter.h"
#include "framework/BasicJSon.h"
#include "items/ItemContainer.h"
#include "items/ItemManager.h"
#include "items/ItemObject.h"

namespace {

// Each test gets an empty container on an object named "Desk", with room for 6 items, at (4, 5).
// Log entries are kept as "context: message" lines, so a test can check which object a message
// names. Items come either from Item, bare and with chosen values, or by name from the registry's
// templates.
class Container : public ::testing::Test {
protected:
    Container() {
        engine::Log::SetStderrEnabled(false);
        engine::DataRoots::AddBundleRoot(test::FixturePath("roots/items"));
        m_Sink = engine::Log::AddSink(
            [this](const engine::LogEntry& entry) { m_Log.push_back(entry.context + ": " + entry.message); });
        m_Box = engine::GameObject::Create("Desk")->AddComponent<ItemContainer>();
        m_Box->iMaxNumItems = 6;
        m_Box->GetTransform()->SetPosition({4.0f, 5.0f, 0.0f});
    }
    ~Container() override {
        // Has to happen in the destructor body. The sink writes to m_Log, which is destroyed
        // before m_App because it is declared later, so a message logged while the app closes down
        // would reach a vector that is gone.
        engine::Log::RemoveSink(m_Sink);
        engine::DataRoots::RemoveBundleRoot(test::FixturePath("roots/items"));
        engine::Log::SetStderrEnabled(true);
    }
    // Makes an item without any template. The tag matters, since a container refuses an object
    // that lacks it.
    engine::GameObject* Item(const std::string& name, bool contraband = false) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetTag("GameItem");
        auto* item = go->AddComponent<ItemObject>();
        item->sName = name;
        item->bContraband = contraband;
        return go;
    }
    // Loads the item templates from the fixture's bundle root, which the constructor has added.
    // Tests that create items by name or load a contents record call this first, because both look
    // the names up here.
    ItemManager* Registry() {
        auto* registry = engine::GameObject::Create("Managers")->AddComponent<ItemManager>();
        registry->LoadItemPrefabs();
        return registry;
    }
    // Matches any part of a line, so a text may include the "Desk: " in front of the message or
    // leave it out.
    bool Logged(const std::string& text) const {
        for (const auto& line : m_Log) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }

    // Declared first, so the app is there before the constructor makes game objects and remains
    // until the other members are gone.
    test::TestApp m_App;
    ItemContainer* m_Box = nullptr;
    std::vector<std::string> m_Log;
    int m_Sink = 0;
};

TEST_F(Container, OnlyTheLastAddOfAFrameReachesNamedObserversNextFrame) {
    std::vector<std::string> named, listened;
    int changes = 0;
    // Both names are registered, so the missing report for the first shows that it was dropped and
    // not that nobody listened.
    for (const char* name : {"Soil", "WallBlock"}) {
        m_Box->RegisterObservingItemsAdded(
            name, [&](const std::string& id, ItemContainer*) { named.push_back(id); });
    }
    m_Box->RegisterObservingALL([&](engine::GameObject* go, bool added, ItemContainer*) {
        listened.push_back((added ? "+" : "-") + go->GetName());
    });
    m_Box->RegisterObeservingContainer([&] { ++changes; });

    // Two adds with no frame between them. The pending report holds one name, so "WallBlock"
    // replaces "Soil".
    ASSERT_TRUE(m_Box->AddItem(Item("Soil"), false, true, true));
    ASSERT_TRUE(m_Box->AddItem(Item("WallBlock"), false, true, true));
    EXPECT_EQ(listened, (std::vector<std::string>{"+Soil", "+WallBlock"}))
        << "listeners see each add at once";
    EXPECT_TRUE(named.empty()) << "named observers wait for the next frame";
    m_App.Frames(1);
    EXPECT_EQ(named, (std::vector<std::string>{"WallBlock"}));
    // Counts frames with a change and not the changes themselves: two adds give 1.
    EXPECT_EQ(changes, 1) << "change observers run once for the frame's changes";
    m_App.Frames(2);
    EXPECT_EQ(named.size(), 1u) << "nothing pending, nothing reported again";
    EXPECT_EQ(changes, 1);
}

TEST_F(Container, DeferredStepRunsBeforeAnyUpdateWhateverTheObjectOrder) {
    // An object made before the container sees the report in the frame after the change, at
    // its Update, as does one made after it.
    struct Watcher : engine::Component {
        ItemContainer* box = nullptr;
        std::vector<int> seenAt;
        bool reported = false;
        // Notes the frame in which a report is first seen and clears the flag, so each report is
        // noted once.
        void Update() override {
            if (reported) seenAt.push_back(engine::Application::Current().GetTime().frameCount);
            reported = false;
        }
    };
    // The container is made between the two watchers. If it reported from its own Update, the
    // early watcher would have had its turn already and would see the report one frame after the
    // late one.
    auto* early = engine::GameObject::Create("Early")->AddComponent<Watcher>();
    auto* box = engine::GameObject::Create("Box")->AddComponent<ItemContainer>();
    box->iMaxNumItems = 4;
    auto* late = engine::GameObject::Create("Late")->AddComponent<Watcher>();
    box->RegisterObservingItemsAdded(
        "Soil", [&](const std::string&, ItemContainer*) { early->reported = late->reported = true; });
    m_App.Frames(1);
    ASSERT_TRUE(box->AddItem(Item("Soil"), false, true, true));
    // Just one frame, so a watcher that had to wait for the next would have nothing noted, and the
    // check on the size would fail.
    m_App.Frames(1);
    ASSERT_EQ(early->seenAt.size(), 1u);
    EXPECT_EQ(early->seenAt, late->seenAt) << "both saw the report in the same frame";
}

TEST_F(Container, AtLeastThresholdFiresOnceWithTheCountAndIsGone) {
    std::vector<int> counts;
    // The callback gets the count reached and not the threshold, though both are 2 here.
    m_Box->RegisterObservingItemQuantityGreaterThanOrEqualTo("Soil", 2, [&](const std::string& id, int n) {
        EXPECT_EQ(id, "Soil");
        counts.push_back(n);
    });
    // One item is below the threshold of 2, so the frame after it reports nothing. The second add
    // reaches it, and the third finds the observer gone.
    m_Box->AddItem(Item("Soil"), false, true, true);
    m_App.Frames(1);
    EXPECT_TRUE(counts.empty());
    m_Box->AddItem(Item("Soil"), false, true, true);
    m_App.Frames(1);
    EXPECT_EQ(counts, std::vector<int>{2});
    m_Box->AddItem(Item("Soil"), false, true, true);
    m_App.Frames(1);
    EXPECT_EQ(counts.size(), 1u) << "a threshold fires once";
    // Threshold observers are kept with the observers of added items, and firing takes them out of
    // that map.
    EXPECT_TRUE(m_Box->ItemAddedObservers.empty());
}

TEST_F(Container, SilentRemovalFiresNoDeferredObserverAndEmptyingReachesAll) {
    engine::GameObject* sock = Item("Rag");
    // Both items go in silently, so nothing is pending when the observers are registered below.
    m_Box->AddItem(sock, true, true, true);
    m_Box->AddItem(Item("Comb"), true, true, true);
    int changes = 0;
    std::vector<std::string> removed;
    m_Box->RegisterObeservingContainer([&] { ++changes; });
    // "All" is no item here but the name under which emptying the container is reported.
    for (const char* name : {"Rag", "All"}) {
        m_Box->RegisterObservingItemsRemoved(
            name, [&](const std::string& id, ItemContainer*) { removed.push_back(id); });
    }
    m_App.Frames(1);
    EXPECT_EQ(changes, 0) << "silent adds are not reported";

    // The last argument makes the removal silent: the item leaves at once, as the count shows, but
    // nothing is left pending for the next frame.
    ASSERT_TRUE(m_Box->RemoveItem(sock, false, true));
    EXPECT_EQ(m_Box->Count(), 1);
    m_App.Frames(1);
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(removed.empty());
    EXPECT_FALSE(m_Box->RemoveItem(sock, false, false)) << "no longer held";

    // Emptying gives one report under "All" and one change, whatever the number of items.
    m_Box->RemoveAllItems(true);
    m_App.Frames(1);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(removed, std::vector<std::string>{"All"});
    EXPECT_EQ(m_Box->Count(), 0);
}

TEST_F(Container, AddingIsRefusedWhenFullOrUntagged) {
    // Room for one item. The untagged object and the null are tried while that room is still free,
    // so being full cannot be why they are refused.
    m_Box->iMaxNumItems = 1;
    engine::GameObject* untagged = engine::GameObject::Create("Stone");
    EXPECT_FALSE(m_Box->AddItem(untagged, false, true, true));
    EXPECT_FALSE(m_Box->AddItem(nullptr, false, true, true));
    engine::GameObject* sock = Item("Rag");
    ASSERT_TRUE(m_Box->AddItem(sock, false, true, true));
    // Adding does three things besides storing the item: it makes the container the parent, moves
    // the item to the container's position and records the container on the item.
    EXPECT_EQ(sock->GetTransform()->GetParent(), m_Box->GetTransform());
    EXPECT_EQ(sock->GetTransform()->GetPosition(), engine::Vector3(4.0f, 5.0f, 0.0f));
    EXPECT_EQ(sock->GetComponent<ItemObject>()->GetParentContainer(), m_Box);
    EXPECT_FALSE(m_Box->AddItem(Item("Comb"), false, true, true)) << "full";
    EXPECT_EQ(m_Box->GetItemCount(""), 1);
    EXPECT_EQ(m_Box->GetItemCountViaSubString(""), -1);
}

TEST_F(Container, PouchHidesContrabandUntilWornOut) {
    engine::GameObject* pouch = Item("Contraband Pouch");
    auto* p = pouch->GetComponent<ItemObject>();
    p->eItemFunction = {ItemFunctionEnum::ContrabandPouch};
    // Health equal to the decay of one use, so the first check that wears the pouch brings it to
    // 10 - 10 = 0.
    p->iItemHealth = 10;
    p->iUsageDecay = 10;
    m_Box->AddItem(Item("Comb Shiv", true), false, true, true);
    m_Box->AddItem(pouch, false, true, true);

    // Asked first, while the pouch is whole. The check with wear comes after it and uses the pouch
    // up, so the order of these calls matters.
    EXPECT_FALSE(m_Box->HasContrabandNoWear());
    EXPECT_EQ(p->iItemHealth, 10) << "looking costs the pouch nothing";
    EXPECT_FALSE(m_Box->HasContraband()) << "the pouch hides it";
    EXPECT_EQ(m_Box->GetObjectByName("Contraband Pouch"), nullptr) << "and is used up";
    // The same question gets the opposite answer, because the check before it destroyed the pouch.
    // HasContraband changes what is in the container.
    EXPECT_TRUE(m_Box->HasContraband());
    EXPECT_TRUE(m_Box->HasContrabandNoWear());
}

TEST_F(Container, ContrabandRemovalAnnouncesEachAtOnceAndSparesQuestItems) {
    // Added silently, as are the other two, so no earlier report is pending when the removal runs.
    m_Box->AddItem(Item("Comb Shiv", true), true, true, true);
    engine::GameObject* quest = Item("Toothbrush Shiv", true);
    // Given a quest number, which exempts this item although it is contraband like the other.
    quest->GetComponent<ItemObject>()->questId = 3;
    m_Box->AddItem(quest, true, true, true);
    m_Box->AddItem(Item("Rag"), true, true, true);
    std::vector<std::string> removed;
    m_Box->RegisterObservingItemsRemoved(
        "Comb Shiv", [&](const std::string& id, ItemContainer*) { removed.push_back(id); });
    // No frame runs before the check below, so the report must come from within this call and not
    // from the deferred step.
    m_Box->RemoveAllContraband(true, false);
    EXPECT_EQ(removed, std::vector<std::string>{"Comb Shiv"}) << "announced at once";
    // Three items less the one shiv: the quest item and the harmless rag remain.
    EXPECT_EQ(m_Box->Count(), 2);
    // The name is found without regard to case, as the item was added as "Toothbrush Shiv".
    EXPECT_TRUE(m_Box->HasItemByName("toothbrush shiv"));
}

struct RecordCase {
    const char* name;
    // Chooses the typed-text record when true and the XML one when false.
    bool typedText;
    bool withPositions;
};
void PrintTo(const RecordCase& c, std::ostream* os) {
    *os << c.name;
}

class ContentsRecord : public Container, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(ContentsRecord, RoundTrip) {
    const RecordCase c = GetParam();
    Registry();
    // Made from the registry because the load creates the items again by name; one made by the
    // fixture's Item need not have a template.
    engine::GameObject* comb = ItemManager::GetInstance()->InstantiateItemByName("Comb", true);
    comb->GetComponent<ItemObject>()->iItemHealth = 42;
    comb->GetComponent<ItemObject>()->ItemLifeTimer = 3.5f;
    comb->GetComponent<ItemObject>()->trackedItemContainerSID = "Desk_7";
    m_Box->AddItem(comb, false, true, true);
    // Set after adding, because adding moves the item to the container. The place now differs from
    // both containers, so it can only be read back from the record.
    comb->GetTransform()->SetPosition({1.0f, 2.0f, 0.0f});
    m_Box->AddItem(ItemManager::GetInstance()->InstantiateItemByName("Rag", true), false, true, true);

    auto* other = engine::GameObject::Create("Bed")->AddComponent<ItemContainer>();
    other->iMaxNumItems = 6;
    // Far from the first container, so that items loaded without positions show that they took the
    // place of the one that loads them.
    other->GetTransform()->SetPosition({9.0f, 9.0f, 0.0f});
    if (c.typedText) {
        BasicJSon node("Desk");
        m_Box->SaveContents_BasicJSon(node, c.withPositions);
        other->LoadContents_BasicJSon(node, c.withPositions);
    } else {
        engine::XmlWriter w(false);
        // The contents are written inside an element of the owner. On reading, one Read puts the
        // reader on that element, and LoadContents starts from there.
        w.WriteStartElement("Desk");
        m_Box->SaveContents(w, c.withPositions);
        w.WriteEndElement();
        std::string xml;
        ASSERT_TRUE(w.ToString(xml));
        EXPECT_NE(xml.find("<ItemContainerContents NumItems=\"2\""), std::string::npos) << xml;
        engine::XmlReader r;
        ASSERT_TRUE(r.OpenString(xml));
        ASSERT_TRUE(r.Read());
        other->LoadContents(r, c.withPositions);
    }
    // Items come back in the order they were saved, so the index tells the comb from the rag.
    const auto items = other->GetItems();
    ASSERT_EQ(items.size(), 2u);
    auto* read = items[0]->GetComponent<ItemObject>();
    EXPECT_EQ(items[0]->GetName(), "Comb");
    EXPECT_EQ(read->iItemHealth, 42);
    EXPECT_FLOAT_EQ(read->ItemLifeTimer, 3.5f);
    EXPECT_EQ(read->trackedItemContainerSID, "Desk_7");
    EXPECT_EQ(read->GetParentContainer(), other);
    EXPECT_EQ(items[0]->GetTransform()->GetPosition(),
              c.withPositions ? engine::Vector3(1.0f, 2.0f, 0.0f) : engine::Vector3(9.0f, 9.0f, 0.0f));
    EXPECT_EQ(items[1]->GetName(), "Rag");
    // Nothing changed the rag, so it has the same 90 as its template.
    EXPECT_EQ(items[1]->GetComponent<ItemObject>()->iItemHealth, 90);
}

INSTANTIATE_TEST_SUITE_P(
    BothFormats, ContentsRecord,
    ::testing::Values(RecordCase{.name = "XmlWithPositions", .typedText = false, .withPositions = true},
                      RecordCase{.name = "XmlNoPositions", .typedText = false, .withPositions = false},
                      RecordCase{.name = "TypedWithPositions", .typedText = true, .withPositions = true},
                      RecordCase{.name = "TypedNoPositions", .typedText = true, .withPositions = false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Container, XmlRecordEdgeCases) {
    Registry();
    struct Case {
        const char* xml;
        std::vector<std::string> names;
        // Looked at only when the case expects at least one item.
        int firstHealth;
        const char* logged;
    };
    // The first record holds an item but a count of 0, and the count wins. The second skips an
    // unknown name and still reads the item after it. The third has no health, so the template's
    // 90 stays and the log says so.
    const Case cases[] = {
        {"<Desk><ItemContainerContents NumItems=\"0\"><Item Name=\"Rag\"/></ItemContainerContents></Desk>",
         {},
         0,
         ""},
        {"<Desk><ItemContainerContents NumItems=\"2\"><Item Name=\"Rocket\" HP=\"5\"/><Item Name=\"Rag\" "
         "HP=\"7\"/>"
         "</ItemContainerContents></Desk>",
         {"Rag"},
         7,
         "\"Rocket\" is no known item"},
        {"<Desk><ItemContainerContents NumItems=\"1\"><Item Name=\"Rag\" LifeTimer=\"2\"/>"
         "</ItemContainerContents></Desk>",
         {"Rag"},
         90,
         "has no readable health"},
    };
    for (const Case& c : cases) {
        m_Log.clear();
        // Something to be replaced: the load must drop what the container held, or "Old" would
        // turn up among the names.
        m_Box->AddItem(Item("Old"), true, true, true);
        engine::XmlReader r;
        ASSERT_TRUE(r.OpenString(c.xml));
        ASSERT_TRUE(r.Read());
        m_Box->LoadContents(r, false);
        std::vector<std::string> names;
        for (engine::GameObject* go : m_Box->GetItems()) names.push_back(go->GetName());
        EXPECT_EQ(names, c.names) << c.xml;
        if (!names.empty()) {
            EXPECT_EQ(m_Box->GetItems()[0]->GetComponent<ItemObject>()->iItemHealth, c.firstHealth) << c.xml;
        }
        if (*c.logged) {
            EXPECT_TRUE(Logged(c.logged)) << c.xml;
            // The item's own name is not enough to find the faulty record, so the message carries
            // the container's name as its context.
            EXPECT_TRUE(Logged("Desk: ")) << "the container is named";
        }
    }
}

TEST_F(Container, StartingItemsSkipUnknownNamesNamingTheContainer) {
    ItemManager* registry = Registry();
    // The unknown name comes first, so the test also shows that it does not stop the items after
    // it.
    registry->AddTrackedItemToItemContainer(m_Box, "Rocket");
    registry->AddTrackedItemToItemContainer(m_Box, "Rag");
    // The two calls before this only note what belongs where; the items are created here.
    registry->SpawnTrackedItemsIntoItemContainers();
    ASSERT_EQ(m_Box->Count(), 1);
    EXPECT_EQ(m_Box->GetItems()[0]->GetName(), "Rag");
    EXPECT_TRUE(Logged("Desk: tracked item \"Rocket\" is no known item"));
}

TEST_F(Container, TypedRecordWithoutHealthKeepsTheTemplates) {
    Registry();
    BasicJSon node("Desk");
    BasicJSon* list = node.CreateArray(BasicJSon::JSon_Node, "ItemContainerContents");
    ASSERT_NE(list, nullptr);
    // The list takes ownership of the new entry and hands back a plain pointer, which is used to
    // fill it in afterwards.
    BasicJSon* entry = list->AddObject(std::make_unique<BasicJSon>("Item"));
    // The value comes first and the key second.
    entry->SetString("Rag", "Name");
    m_Box->LoadContents_BasicJSon(node, false);
    ASSERT_EQ(m_Box->Count(), 1);
    auto* sock = m_Box->GetItems()[0]->GetComponent<ItemObject>();
    EXPECT_EQ(sock->iItemHealth, 90) << "not -1, which would break it next frame";
    EXPECT_FLOAT_EQ(sock->ItemLifeTimer, 0.0f) << "a missing age is 0";
    // An item without health left breaks in a later frame and not during the load, so the count is
    // checked again after two frames.
    m_App.Frames(2);
    EXPECT_EQ(m_Box->Count(), 1);
}

}  // namespace
