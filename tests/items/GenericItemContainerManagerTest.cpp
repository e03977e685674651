// The map containers by owner: desks and beds, the binary search, its window, and owner ids that
// start other owner ids.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "TestApp.h"
#include "engine/core/GameObject.h"
#include "items/GenericItemContainerManager.h"
#include "items/ItemContainer.h"

namespace {

// Puts containers with chosen owners and names into the manager, sorts them and checks what the
// lookups by owner return. The lookups use a binary search, so they depend on the sort that
// Register does last. A search lands on one of an owner's objects, and the list lookup then
// gathers the others from a window around that hit, whose reach is iMaxNumberOfOwnedItems.
class Owners : public ::testing::Test {
protected:
    Owners() {
        manager = engine::GameObject::Create("Managers")->AddComponent<GenericItemContainerManager>();
    }

    // Registers (owner, object name) pairs in the order given, then sorts.
    void Register(const std::vector<std::pair<std::string, std::string>>& objects) {
        for (const auto& [owner, name] : objects) {
            engine::GameObject* go = engine::GameObject::Create(name);
            // The owner is set before the object is handed over, so the manager can already read
            // it while adding.
            go->AddComponent<ItemContainer>()->SetOwnerID(owner);
            manager->AddGameObjectToContainer(go);
        }
        // Sorted once after the last object; adding more without sorting again would leave the
        // binary search on unordered data.
        manager->Sort();
    }
    static std::vector<std::string> Names(const std::vector<engine::GameObject*>& objects) {
        std::vector<std::string> names;
        for (const engine::GameObject* go : objects) names.push_back(go->GetName());
        return names;
    }

    // Members are built before the constructor's body runs, so the app is up by the time the body
    // creates the manager's object.
    test::TestApp m_App;
    GenericItemContainerManager* manager = nullptr;
};

TEST_F(Owners, DesksAndBedsAreFoundByOwnerInNameOrder) {
    // Deliberately out of order. Sorted, Prisoner01's objects run BedDesk, Desk_A, Desk_B. BedDesk
    // has both words in its name and so counts as a desk and as a bed, which makes three desks in
    // all.
    Register({{"Prisoner02", "Toilet"},
              {"Prisoner01", "Desk_B"},
              {"Prisoner01", "Desk_A"},
              {"Prisoner01", "BedDesk"},
              {"Medic", "Bed"}});
    EXPECT_EQ(GenericItemContainerManager::GetInstance(), manager);
    EXPECT_EQ(manager->Count(), 5);
    EXPECT_EQ(manager->GetDeskByOwnerID("Prisoner01")->GetName(), "BedDesk") << "the first by name";
    EXPECT_EQ(manager->GetBedByOwnerID("Prisoner01")->GetName(), "BedDesk") << "in both lists";
    EXPECT_EQ(manager->GetBedByOwnerID("Medic")->GetName(), "Bed");
    EXPECT_EQ(manager->GetDeskByOwnerID("Prisoner02"), nullptr);
    EXPECT_EQ(manager->GetDeskByOwnerID("prisoner01"), nullptr) << "owner ids are exact";
    EXPECT_EQ(manager->GetDesks().size(), 3u);
}

TEST_F(Owners, TheWindowReachesNBeforeTheHitAndNMinusOneAfter) {
    // Five owners before Prisoner04's five objects, so the first probe hits its first object.
    Register({{"A1", "Desk"},
              {"A2", "Desk"},
              {"A3", "Desk"},
              {"A4", "Desk"},
              {"A5", "Desk"},
              {"Prisoner04", "O1"},
              {"Prisoner04", "O2"},
              {"Prisoner04", "O3"},
              {"Prisoner04", "O4"},
              {"Prisoner04", "O5"}});
    ASSERT_EQ(manager->GetContainerByOwnerID("Prisoner04")->GetName(), "O1");
    // The hit is at index 5, so a reach of 3 covers indices 2 to 7. A3 to A5 at 2 to 4 belong to
    // others and are left out, and O1 to O3 at 5 to 7 remain. O4 and O5 lie outside the window.
    manager->iMaxNumberOfOwnedItems = 3;
    auto owned = manager->GetObjectsByOwnerID("Prisoner04");
    ASSERT_TRUE(owned.has_value());
    EXPECT_EQ(Names(*owned), (std::vector<std::string>{"O1", "O2", "O3"}));
    manager->iMaxNumberOfOwnedItems = 0;
    owned = manager->GetObjectsByOwnerID("Prisoner04");
    ASSERT_TRUE(owned.has_value()) << "a hit with an empty window is an empty list";
    EXPECT_TRUE(owned->empty());
    // An empty or unknown owner gives no value at all, which callers can tell apart from the empty
    // list above.
    EXPECT_FALSE(manager->GetObjectsByOwnerID("").has_value());
    EXPECT_FALSE(manager->GetObjectsByOwnerID("Nobody").has_value());
    EXPECT_EQ(manager->GetContainerByOwnerID(""), nullptr);
}

TEST_F(Owners, AnOwnerWhoseIdStartsAnothersIsStillFound) {
    // Sorted by owner id and name run together, "Guard2Apple" and "Guard3Apple" would come before
    // "GuardZebra1" and a search for "Guard2" would miss.
    Register({{"Guard", "Zebra1"}, {"Guard", "Zebra2"}, {"Guard2", "Apple"}, {"Guard3", "Apple"}});
    // Guard owns two objects and the search may land on either. A reach of 2 covers both: from
    // index 0 it goes up to 1, and from index 1 it goes back past 0.
    manager->iMaxNumberOfOwnedItems = 2;
    for (const char* owner : {"Guard", "Guard2", "Guard3"}) {
        SCOPED_TRACE(owner);
        const engine::GameObject* hit = manager->GetContainerByOwnerID(owner);
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->GetComponent<ItemContainer>()->GetOwnerID(), owner);
        ASSERT_TRUE(manager->GetObjectsByOwnerID(owner).has_value());
    }
    EXPECT_EQ(Names(*manager->GetObjectsByOwnerID("Guard")), (std::vector<std::string>{"Zebra1", "Zebra2"}));
}

}  // namespace
