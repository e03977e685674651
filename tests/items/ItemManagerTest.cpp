// The item registry: which templates a map gets, exact name lookups, building once, and the
// re-creation of tracked items in their containers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QuietLog.h"
#include "TestApp.h"
#include "engine/core/CultureCompare.h"
#include "engine/core/DataRoots.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "items/ItemContainer.h"
#include "items/ItemManager.h"
#include "items/ItemObject.h"
#include "world/MapData.h"
#include "world/MapsConfiguration.h"

namespace {

// Builds ItemManager registries from fixture templates and checks what they contain, how lookups
// match and how tracked items are put back. Building clones the templates under one list object,
// and lookups and instantiation work from those clones. Tracked items wait as pairs of container
// and name, and each spawn pass takes them from the end of that list. A pass can stop early and
// leave the rest for the next call, so the tests check the waiting list as well as the boxes. The
// bundle root must be in place before a registry is built.
class Registry : public ::testing::Test {
protected:
    Registry() { engine::DataRoots::AddBundleRoot(test::FixturePath("roots/registry")); }
    ~Registry() override { engine::DataRoots::RemoveBundleRoot(test::FixturePath("roots/registry")); }

    ItemManager* Build() {
        // Each call makes a separate registry on its own object, so one test can build two under
        // different map settings and compare them.
        auto* registry = engine::GameObject::Create("Managers")->AddComponent<ItemManager>();
        registry->LoadItemPrefabs();
        return registry;
    }
    // Gives -1 for null or for an object without ItemObject, so a failed lookup shows up as a
    // wrong number and not as a crash.
    static int IdOf(const engine::GameObject* go) {
        const auto* item = go ? go->GetComponent<ItemObject>() : nullptr;
        return item ? item->itemId : -1;
    }

    test::QuietLog m_Quiet;
    test::TestApp m_App;
    engine::MemoryLogSink m_Log;
};

TEST_F(Registry, TemplatesAreInactiveClonesFoundByTheirExactName) {
    ItemManager* registry = Build();
    ASSERT_TRUE(registry->ItemResources.has_value());
    // Two templates share the name "Mop". The first keeps it with 501, and the other, MopAgain, is
    // only reported in the log.
    EXPECT_EQ(IdOf(registry->GetItemByName("Mop")), 501) << "the first of two templates named Mop";
    EXPECT_EQ(IdOf(registry->GetItemByName("mop")), 502) << "letter case makes another item";
    EXPECT_EQ(registry->GetItemByName("MOP"), nullptr);
    EXPECT_EQ(registry->GetItemByName("Mop "), nullptr) << "no trimming";
    EXPECT_EQ(registry->GetItemByName(""), nullptr);
    EXPECT_EQ(registry->GetItemByName("Lamp"), nullptr);
    EXPECT_TRUE(m_Log.Contains(engine::LogLevel::Error, "Prefabs/Items/NotAnItem\" has no ItemObject"));
    EXPECT_TRUE(m_Log.Contains(engine::LogLevel::Error, "\"Mop\" is named twice (Prefabs/Items/MopAgain)"));

    const engine::GameObject* bucket = registry->GetItemByName("Bucket");
    ASSERT_NE(bucket, nullptr) << "registered without its \"(Clone)\"";
    EXPECT_FALSE(bucket->ActiveSelf());
    EXPECT_EQ(bucket->GetTransform()->GetParent()->GetGameObject()->GetName(), ItemManager::kItemsListName);
    // The copy differs from its template in three ways: it is active, it has no parent, and it
    // does not sit in the template list.
    engine::GameObject* made = registry->InstantiateItemByName("Bucket", true);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetName(), "Bucket");
    EXPECT_TRUE(made->ActiveSelf());
    EXPECT_EQ(made->GetTransform()->GetParent(), nullptr);

    const auto& list = *registry->ItemResources;
    // Strictly less than zero asks for sorted order and for no two equal neighbours, so "Mop" and
    // "mop" must also compare as different.
    for (size_t i = 1; i < list.size(); ++i)
        EXPECT_LT(engine::CultureCompare(list[i - 1]->GetName(), list[i]->GetName()), 0)
            << list[i]->GetName();

    // The size is copied because list refers to the registry's own vector, which a second build
    // would change along with it.
    const size_t count = list.size();
    registry->LoadItemPrefabs();
    EXPECT_EQ(registry->ItemResources->size(), count) << "built once";
    size_t lists = 0;
    // The comparison adds 1 for each object with the list's name. A second build that made another
    // list would bring the sum to 2.
    for (const engine::Transform* t : engine::FindObjectsOfType<engine::Transform>(true))
        lists += t->GetGameObject()->GetName() == ItemManager::kItemsListName;
    EXPECT_EQ(lists, 1u);
    EXPECT_EQ(registry->GetRandomItemName().empty(), false);
    EXPECT_EQ(IdOf(registry->GetItemByID(502)), 502);
    EXPECT_EQ(registry->GetItemByID(-7), nullptr);
}

TEST_F(Registry, TheMapsAllowedItemsAddToBuiltInMapsAndAreAllAnExtraMapGets) {
    MapData* map = MapsConfiguration::CurrentMapData();
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->MapID, static_cast<int>(MapEnum::Vulmo));
    // The map data outlives this test, so both fields are saved here and put back at the end.
    const auto keepAllowed = map->AllowedItems;
    const int keepDlc = map->dlcId;
    // The null entry checks that a gap in the allowed list is skipped when a registry is built.
    map->AllowedItems = {engine::Resources::Load<engine::Template>("Prefabs/Items/Grapple"),
                         engine::Resources::Load<engine::Template>("Prefabs/Items/Whistle"), nullptr};

    ItemManager* builtIn = Build();
    // From here to the restore the checks are EXPECT and not ASSERT: a fatal failure would return
    // early and leave the changed map to later tests.
    EXPECT_NE(builtIn->GetItemByName("Mop"), nullptr) << "Vulmo's own";
    EXPECT_NE(builtIn->GetItemByName("Whistle"), nullptr) << "Brinot's, allowed by the map";
    EXPECT_EQ(builtIn->GetItemByName("Grapple"), nullptr) << "no map list: never on a built-in map";

    // Changing dlcId alone turns the same map into an extra one. The allowed list stays as it was,
    // so the differences from the first registry come from this field.
    map->dlcId = 9;
    ItemManager* extra = Build();
    EXPECT_EQ(extra->GetItemByName("Mop"), nullptr) << "an extra map takes only its allowed items";
    EXPECT_NE(extra->GetItemByName("Whistle"), nullptr);
    EXPECT_NE(extra->GetItemByName("Grapple"), nullptr);

    map->AllowedItems = keepAllowed;
    map->dlcId = keepDlc;
}

// ---------------------------------------------------------------- tracked items

class Tracked : public Registry {
protected:
    void SetUp() override { registry = Build(); }
    ItemContainer* Box(const std::string& name, int capacity) {
        auto* box = engine::GameObject::Create(name)->AddComponent<ItemContainer>();
        box->iMaxNumItems = capacity;
        return box;
    }
    // An item in the box; tracked (belonging to it) or not, of a favour or not.
    engine::GameObject* Put(ItemContainer* box, const std::string& name, bool tracked, bool quest = false) {
        // The marks are set before the item goes in, so the container receives it already tracked
        // or tied to a favour. The name must be registered, since the result is used without a
        // null check.
        engine::GameObject* go = registry->InstantiateItemByName(name, false);
        auto* item = go->GetComponent<ItemObject>();
        if (tracked) item->trackedItemContainer = box;
        if (quest) item->questId = 3;
        EXPECT_TRUE(box->AddItem(go, true, true, true));
        return go;
    }
    static std::vector<std::string> Names(const ItemContainer* box) {
        std::vector<std::string> names;
        for (engine::GameObject* go : box->GetItems()) names.push_back(go->GetName());
        return names;
    }
    // Live objects of that item name outside the registry's templates.
    static size_t Made(const std::string& name) {
        // Searches the whole scene, so an item made but put nowhere is counted as well. Templates
        // are told apart by their parent, and the name match respects letter case.
        size_t n = 0;
        for (const ItemObject* item : engine::FindObjectsOfType<ItemObject>(true)) {
            const engine::Transform* parent = item->GetTransform()->GetParent();
            const bool isTemplate =
                parent && parent->GetGameObject()->GetName() == ItemManager::kItemsListName;
            n += !isTemplate && item->GetGameObject()->GetName() == name;
        }
        return n;
    }

    ItemManager* registry = nullptr;
};

TEST_F(Tracked, ADestroyedContainerEndsThePassAndTheEarlierEntriesWait) {
    ItemContainer* a = Box("A", 4);
    ItemContainer* b = Box("B", 4);
    ItemContainer* gone = Box("Gone", 4);
    registry->AddTrackedItemToItemContainer(a, "Mop");
    registry->AddTrackedItemToItemContainer(b, "mop");
    registry->AddTrackedItemToItemContainer(gone, "Bucket");
    // Immediate destruction makes the container dead before the pass below, with no frame in
    // between.
    engine::DestroyImmediate(gone->GetGameObject());

    // Entries are taken from the end, so "Gone" comes first. Its dead container stops the pass
    // with a and b untouched, which leaves 2 of the 3 entries.
    registry->SpawnTrackedItemsIntoItemContainers();
    EXPECT_EQ(a->Count() + b->Count(), 0);
    ASSERT_EQ(registry->m_ItemContainer_TrackedItems.size(), 2u) << "only the last entry was taken";

    registry->SpawnTrackedItemsIntoItemContainers();
    EXPECT_EQ(Names(a), std::vector<std::string>{"Mop"});
    EXPECT_EQ(Names(b), std::vector<std::string>{"mop"});
    EXPECT_TRUE(registry->m_ItemContainer_TrackedItems.empty());
    const auto* made = a->GetItems()[0]->GetComponent<ItemObject>();
    EXPECT_EQ(made->trackedItemContainer.Get(), a);
    EXPECT_TRUE(made->IsTrackedItem());
}

TEST_F(Tracked, AFullContainerMakesRoomByWhatItHoldsOrGetsNothing) {
    // A plain item gives way and the pass ends; the entry before it waits.
    ItemContainer* plain = Box("Plain", 2);
    Put(plain, "Mop", true);
    Put(plain, "Bucket", false);
    registry->AddTrackedItemToItemContainer(plain, "Whistle");
    registry->AddTrackedItemToItemContainer(plain, "mop");
    // "mop" was added last and is handled first. It replaces the untracked Bucket, the pass ends
    // there, and Whistle stays as the single waiting entry.
    registry->SpawnTrackedItemsIntoItemContainers();
    EXPECT_EQ(Names(plain), (std::vector<std::string>{"Mop", "mop"}));
    EXPECT_EQ(registry->m_ItemContainer_TrackedItems.size(), 1u);
    // Drops the waiting Whistle, which the next pass would otherwise try to place as well.
    registry->m_ItemContainer_TrackedItems.clear();

    // Only an untracked favour item: it gives way and the pass goes on.
    ItemContainer* quest = Box("Quest", 1);
    ItemContainer* other = Box("Other", 1);
    Put(quest, "Bucket", false, true);
    // This entry is added first so that it is handled second: the Bucket in other proves that the
    // pass went on after the favour item gave way.
    registry->AddTrackedItemToItemContainer(other, "Bucket");
    registry->AddTrackedItemToItemContainer(quest, "Mop");
    registry->SpawnTrackedItemsIntoItemContainers();
    EXPECT_EQ(Names(quest), std::vector<std::string>{"Mop"});
    EXPECT_EQ(Names(other), std::vector<std::string>{"Bucket"});

    // Every item tracked: the entry is gone and no stray item is left.
    ItemContainer* full = Box("Full", 2);
    Put(full, "Mop", true);
    Put(full, "Mop", true);
    // Lets destructions left from the steps above finish, so that they do not blur the count taken
    // next.
    m_App.Frames(1);
    // The baseline is not zero, because the "mop" placed in the first box is still there.
    const size_t mops = Made("mop");
    registry->AddTrackedItemToItemContainer(full, "mop");
    registry->SpawnTrackedItemsIntoItemContainers();
    m_App.Frames(1);
    EXPECT_EQ(Names(full), (std::vector<std::string>{"Mop", "Mop"}));
    EXPECT_TRUE(registry->m_ItemContainer_TrackedItems.empty());
    EXPECT_EQ(Made("mop"), mops) << "the made item is destroyed";
}

}  // namespace
