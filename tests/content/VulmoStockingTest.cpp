// The first prison as its stocking leaves it: at the start the player's desk holds his tools and
// everyday things, the guards their keys, the infirmary desk its medicines, two vendors their
// offers and up to two inmates a weapon; the one cutlery counter is filled at 08:00, when every
// other desk, the pockets and the infirmary desk are stocked afresh and the map's own items that
// went come back (in a continued game too, once each).
//
// Seeds (scripts/seeds test_content 'VulmoStocking*'):
//   TheLevelStartsStocked                                  1-10
//   TheMorningRestocksWhatTheRoutineUses                   1-10
//   AToolLostBeforeTheSaveComesBackOnceAtTheNextMorning    1-10
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "FirstPrisonLevel.h"
#include "RunSeed.h"
#include "ScratchFolder.h"
#include "characters/Character.h"
#include "characters/Player.h"
#include "engine/core/Random.h"
#include "framework/SaveGame.h"
#include "items/GenericItemContainerManager.h"
#include "items/ItemContainer.h"
#include "items/ItemManager.h"
#include "items/ItemObject.h"
#include "regime/RoutineManager.h"

namespace {

std::multiset<std::string> Names(const ItemContainer* c) {
    std::multiset<std::string> names;
    for (engine::GameObject* go : c->GetItems()) names.insert(go->GetName());
    return names;
}

ItemContainer* DeskOf(const std::string& owner) {
    engine::GameObject* go = GenericItemContainerManager::GetInstance()->GetDeskByOwnerID(owner);
    return go ? go->GetComponent<ItemContainer>() : nullptr;
}

ItemContainer* CutleryCounter() {
    engine::GameObject* go = GenericItemContainerManager::GetInstance()->GetContainerByOwnerID("Kitchen");
    return go ? go->GetComponent<ItemContainer>() : nullptr;
}

void ExpectMedicinesOnly(const ItemContainer* desk) {
    const std::multiset<std::string> held = Names(desk);
    EXPECT_LE(held.size(), 6u);
    for (const std::string& name : held)
        EXPECT_TRUE(name == "MediKit" || name == "Sleeping Pills" || name == "Medicine") << name;
}

// Inmates holding a weapon, and the vendors' numbers.
int ArmedInmates() {
    int n = 0;
    for (const Character* c : Character::allCharacters)
        n += c->role == Character::eRole::Inmate && c->weapon() != nullptr;
    return n;
}
std::multiset<int> VendorNumbers() {
    std::multiset<int> handles;
    for (const Character* c : Character::allCharacters)
        if (c->IsVendor()) handles.insert(c->GetVendorNumber());
    return handles;
}

// Frames until the morning roll call has begun, and two more.
void RunIntoTheMorningRollCall(test::FirstPrisonLevel& level) {
    for (int i = 0; i < 1500 && RoutineManager::GetCurrentRoutinePeriod() !=
                                    RoutineManager::RoutineSubTypes::MorningRollCall;
         ++i)
        level.Frames(1);
    level.Frames(2);
}

class VulmoStocking : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Random::InitState(static_cast<uint32_t>(std::atoi(test::RunSeed().c_str())));
        ASSERT_TRUE(level.Start(600));
        registry = ItemManager::GetInstance();
        ASSERT_NE(registry, nullptr);
    }
    test::FirstPrisonLevel level{1.0 / 60.0};
    ItemManager* registry = nullptr;
};

TEST_F(VulmoStocking, TheLevelStartsStocked) {
    ItemContainer* mine = DeskOf("Prisoner04");
    ASSERT_NE(mine, nullptr);
    std::multiset<std::string> tools, extra;
    for (engine::GameObject* go : mine->GetItems()) {
        const auto* item = go->GetComponent<ItemObject>();
        (item->IsTrackedItem() ? tools : extra).insert(go->GetName());
        EXPECT_TRUE(item->IsTrackedItem() || !item->IsContraband())
            << go->GetName() << ": no contraband dealt";
    }
    EXPECT_EQ(tools, (std::multiset<std::string>{"Chisel", "Rope", "TimberBrace", "TimberBrace", "Trowel",
                                                 "Wire Cutters"}));
    EXPECT_GE(extra.size(), 1u) << "everyday things besides his tools";
    EXPECT_LE(mine->Count(), 8);

    ExpectMedicinesOnly(DeskOf("Medic"));
    ItemContainer* cutlery = CutleryCounter();
    ASSERT_NE(cutlery, nullptr) << "the one counter owned by the kitchen";
    EXPECT_EQ(cutlery->Count(), 0) << "filled at the morning restock";
    EXPECT_GE(cutlery->iMaxNumItems, 13);

    EXPECT_GE(ArmedInmates(), 1);
    EXPECT_LE(ArmedInmates(), 2) << "the map arms two (one drawn twice keeps the later)";
    EXPECT_EQ(VendorNumbers(), (std::multiset<int>{0, 1})) << "two vendors";
    ASSERT_EQ(registry->m_CurrentVendorItems.size(), 8u);
    for (const std::string& offer : registry->m_CurrentVendorItems)
        EXPECT_GT(registry->GetItemByName(offer)->GetComponent<ItemObject>()->m_VendorChance, 0.0f) << offer;
    EXPECT_EQ(registry->m_ResetVendorTimer, 360.0f) << "Vulmo's vendor period";
}

TEST_F(VulmoStocking, TheMorningRestocksWhatTheRoutineUses) {
    ItemContainer* mine = DeskOf("Prisoner04");
    const std::vector<engine::GameObject*> myThings = mine->GetItems();
    // A desk's own soap is taken away; the morning brings it back.
    ItemContainer* other = DeskOf("Prisoner05");
    ASSERT_NE(other->GetObjectByName("Bar Of Soap"), nullptr);
    other->RemoveItemByName("Bar Of Soap", true, false);
    ItemContainer* cutlery = CutleryCounter();
    RunIntoTheMorningRollCall(level);
    ASSERT_TRUE(registry->bRestockedDesks);

    EXPECT_EQ(mine->GetItems(), myThings) << "the player's desk is his own";
    EXPECT_GE(Names(other).count("Bar Of Soap"), 1u) << "the desk's own soap is back";
    EXPECT_LE(other->Count(), 10);
    ExpectMedicinesOnly(DeskOf("Medic"));
    EXPECT_GE(cutlery->Count(), 7);
    EXPECT_LE(cutlery->Count(), 13);
    for (const std::string& name : Names(cutlery))
        EXPECT_TRUE(name == "PlasticFork" || name == "PlasticKnife" || name == "PlasticSpoon") << name;
    for (const auto& ref : GenericItemContainerManager::GetInstance()->GenericItemContainer) {
        const auto* counter = ref->GetComponent<ItemContainer>();
        if (ref->GetName() == "Counter" && counter->GetOwnerID() != "Kitchen") {
            EXPECT_EQ(Names(counter),
                      (std::multiset<std::string>{"PlasticFork", "PlasticKnife", "PlasticSpoon"}))
                << "the cook's counters keep their own set";
        }
    }
    for (const Character* c : Character::allCharacters) {
        if (!c->GetGameObject()->CompareTag("Guard")) continue;
        EXPECT_GE(c->inventory->GetItemCountViaSubString("Key"), 1) << c->characterName << " keeps his key";
    }
    EXPECT_GE(ArmedInmates(), 1);
    EXPECT_EQ(VendorNumbers(), (std::multiset<int>{0, 1}));
    EXPECT_TRUE(registry->m_ItemContainer_TrackedItems.empty()) << "every map item that went came back";
}

// A tool destroyed before the save is still owed to its desk in the continued game: it comes back
// at the next morning, once, and nothing the saved desk held is made again.
TEST(VulmoStockingContinued, AToolLostBeforeTheSaveComesBackOnceAtTheNextMorning) {
    engine::Random::InitState(static_cast<uint32_t>(std::atoi(test::RunSeed().c_str())));
    test::ScratchFolder folder;
    std::multiset<std::string> saved;
    {
        test::FirstPrisonLevel level(1.0 / 60.0, folder.Path());
        ASSERT_TRUE(level.Start(600));
        level.Frames(2);
        ItemContainer* mine = DeskOf("Prisoner04");
        mine->RemoveItemByName("Trowel", true, false);
        saved = Names(mine);
        ASSERT_EQ(saved.count("Trowel"), 0u);
        ASSERT_EQ(ItemManager::GetInstance()->m_ItemContainer_TrackedItems.size(), 1u) << "owed to the desk";
        ASSERT_TRUE(SaveGame::Instance()->SAVE(RoutineManager::GetCurrentRoutinePeriod()));
        level.Frames(3);
    }
    test::FirstPrisonLevel continued(1.0 / 60.0, folder.Path());
    ASSERT_TRUE(continued.Continue(600));
    continued.Frames(2);
    const ItemManager* registry = ItemManager::GetInstance();
    EXPECT_EQ(registry->m_ItemContainer_TrackedItems.size(), 1u) << "the save's one pending item";
    EXPECT_EQ(Names(DeskOf("Prisoner04")), saved);
    RunIntoTheMorningRollCall(continued);
    ASSERT_TRUE(registry->bRestockedDesks);
    saved.insert("Trowel");
    EXPECT_EQ(Names(DeskOf("Prisoner04")), saved);
    EXPECT_TRUE(registry->m_ItemContainer_TrackedItems.empty());
}

}  // namespace
