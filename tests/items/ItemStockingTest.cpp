// The item manager's stocking on a small level made here: marking copies by chance and quota,
// dealing them to desks and pockets within their limits, the guards' keys, the infirmary desk,
// the cutlery, the inmates' weapons, the vendors' offers and the morning's desk restock.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "QuietLog.h"
#include "TestApp.h"
#include "characters/BaseCharacterState.h"
#include "characters/Character.h"
#include "characters/Player.h"
#include "engine/core/CultureCompare.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "framework/LoadingManager.h"
#include "input_ui/BasePanel.h"
#include "input_ui/UIPanelManager.h"
#include "items/GenericItemContainerManager.h"
#include "items/ItemContainer.h"
#include "items/ItemManager.h"
#include "items/ItemObject.h"
#include "regime/RoutineManager.h"
#include "world/MapData.h"
#include "world/MapsConfiguration.h"

namespace {

using Role = Character::eRole;

// Fixture for a small level: a registry with its templates, the container manager and the desks
// and people that a test adds. The registry, the character list and the map data are reached
// through shared state, so the constructor and destructor both clean up around a test.
class Stocking : public ::testing::Test {
protected:
    // Characters left by an earlier test are cleared first, because the dealing walks the shared
    // character list and would hand items to them as well.
    Stocking() {
        Character::ClearAllCharacters();
        engine::GameObject* managers = engine::GameObject::Create("Managers");
        registry = managers->AddComponent<ItemManager>();
        owners = managers->AddComponent<GenericItemContainerManager>();
        // Template hangs its objects under this one, and Alive recognises a template by this
        // parent. An item that ends up elsewhere in the scene counts as live.
        m_List = engine::GameObject::Create(ItemManager::kItemsListName);
        // The resource list is an optional. Emplacing an empty list lets Template dereference it
        // without loading the shipped prefabs.
        registry->ItemResources.emplace();
        map = MapsConfiguration::CurrentMapData();
        // This points at the map data itself, not at a copy. Tests write vendor counts, restock
        // times and the tutorial flag through it, so the original values are kept by value and put
        // back in the destructor.
        m_MapBefore = *map;
    }
    // The body runs before the members are destroyed, so the map is restored and the characters
    // are cleared while m_App still exists.
    ~Stocking() override {
        *map = m_MapBefore;
        Character::ClearAllCharacters();
    }

    // A template of the registry, kept in name order.
    ItemObject* Template(const std::string& name, const std::function<void(ItemObject&)>& configure = {}) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetTag("GameItem");
        go->GetTransform()->SetParent(m_List->GetTransform());
        auto* item = go->AddComponent<ItemObject>();
        item->sName = name;
        // The callback runs after the name is set and before the object goes inactive, so it may
        // override the defaults and the name given here.
        if (configure) configure(*item);
        go->SetActive(false);
        auto& list = *registry->ItemResources;
        list.emplace_back(go);
        // Sorting again after each insertion makes the order independent of the order of calls.
        // Tests rely on it: a drawn index stands for a name, and the vendors' running sums follow
        // it. The returned pointer is to the component, so moving list entries does not invalidate
        // it.
        std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
            return engine::CultureCompare(a->GetName(), b->GetName()) < 0;
        });
        return item;
    }
    // Builds a desk and registers it with the container manager. Capacity and owner are set before
    // the registration, and the manager is sorted after each addition, so desks may be made in
    // whatever order suits the test.
    engine::GameObject* Desk(const std::string& owner, int capacity = 10) {
        engine::GameObject* go = engine::GameObject::Create("Desk");
        go->SetTag("MapObjects");
        auto* container = go->AddComponent<ItemContainer>();
        container->iMaxNumItems = capacity;
        container->SetOwnerID(owner);
        owners->AddGameObjectToContainer(go);
        owners->Sort();
        return go;
    }
    // Tag and role are separate arguments on purpose. The dealing selects people by role but takes
    // the limit per item from the tag, and some tests let the two disagree to show which one
    // decides.
    Character* Person(const std::string& id, const std::string& tag, Role role) {
        engine::GameObject* go = engine::GameObject::Create(id);
        go->SetTag(tag);
        auto* c = go->AddComponent<Character>();
        c->characterID = id;
        c->characterName = "Name of " + id;
        c->role = role;
        return c;
    }
    // The player, standing on his own.
    Character* ThePlayer(const std::string& id) {
        engine::GameObject* go = engine::GameObject::Create("Player");
        go->SetTag("Player");
        auto* c = go->AddComponent<Character>();
        c->characterID = id;
        go->AddComponent<Player>();
        return c;
    }
    // A failed ASSERT_TRUE returns from this helper alone, not from the calling test, which then
    // goes on with fewer items than it asked for. With n of 0 nothing is added, which the case
    // tables use.
    void Hold(ItemContainer* container, const std::string& name, int n = 1) {
        for (int i = 0; i < n; ++i)
            ASSERT_TRUE(container->AddItem(registry->InstantiateItemByName(name, false), true, true, true))
                << name;
    }
    static ItemContainer* Of(engine::GameObject* go) { return go->GetComponent<ItemContainer>(); }
    // A multiset keeps duplicates, so count(name) gives the number of copies and an equality check
    // compares the whole content regardless of order.
    static std::multiset<std::string> Names(const ItemContainer* c) {
        std::multiset<std::string> names;
        for (engine::GameObject* go : c->GetItems()) names.insert(go->GetName());
        return names;
    }
    // Live items of that name that are no template.
    size_t Alive(const std::string& name) const {
        size_t n = 0;
        for (const ItemObject* item : engine::FindObjectsOfType<ItemObject>(true)) {
            const engine::Transform* parent = item->GetTransform()->GetParent();
            const bool isTemplate = parent && parent->GetGameObject() == m_List;
            n += !isTemplate && !item->GetGameObject()->IsDestroyRequested() &&
                 item->GetGameObject()->GetName() == name;
        }
        return n;
    }
    // A marked list holds pointers to the template, not to instances. The same pointer therefore
    // appears n times, once for each copy to be dealt.
    std::vector<engine::GameObject*> Copies(const std::string& name, int n) {
        return std::vector<engine::GameObject*>(static_cast<size_t>(n), registry->GetItemByName(name));
    }

    // The log guard and the app are declared first, so they exist before the constructor body
    // creates objects and are destroyed after the destructor body has finished.
    test::QuietLog m_Quiet;
    test::TestApp m_App;
    ItemManager* registry = nullptr;
    GenericItemContainerManager* owners = nullptr;
    MapData* map = nullptr;

private:
    engine::GameObject* m_List = nullptr;
    MapData m_MapBefore;
};

// ---------------------------------------------------------------- marking

TEST_F(Stocking, MarkingTakesTheFirstCopyAlwaysAndDrawsTheRest) {
    engine::GameObject* sock = Template("Sock")->GetGameObject();
    std::vector<engine::GameObject*> list;
    // The four refusals each lack one precondition: a list, a template, a positive number of tries
    // or a positive chance. They return 0, and the empty list below shows that nothing was
    // appended on the way.
    EXPECT_EQ(registry->TryMarkItemsForSpawnIntoList(nullptr, sock, 1.0f, 3), 0) << "no list";
    EXPECT_EQ(registry->TryMarkItemsForSpawnIntoList(&list, nullptr, 1.0f, 3), 0) << "no template";
    EXPECT_EQ(registry->TryMarkItemsForSpawnIntoList(&list, sock, 1.0f, 0), 0) << "no tries";
    EXPECT_EQ(registry->TryMarkItemsForSpawnIntoList(&list, sock, 0.0f, 3), 0) << "no chance";
    EXPECT_TRUE(list.empty());

    std::set<int> five;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        engine::Random::InitState(seed);
        list.clear();
        // With a chance of 0.0001 a drawn copy would practically never appear in 40 seeds, so a
        // steady result of 1 shows that the first copy does not depend on the draw.
        EXPECT_EQ(registry->TryMarkItemsForSpawnIntoList(&list, sock, 0.0001f, 1), 1) << "one try, one copy";
        const int marked = registry->TryMarkItemsForSpawnIntoList(&list, sock, 0.25f, 5);
        // The second call appends to the copy already in the list. If it marks 3, the list holds
        // 4.
        EXPECT_EQ(list.size(), static_cast<size_t>(1 + marked));
        five.insert(marked);
    }
    EXPECT_GE(*five.begin(), 1);
    EXPECT_LE(*five.rbegin(), 5);
    // The first copy is certain and the other four are drawn at 0.25, so the count varies between
    // seeds. Asking for three different counts guards against a fixed result without depending on
    // exact draws.
    EXPECT_GE(five.size(), 3u) << "five tries at 0.25 mark one to five copies";
}

TEST_F(Stocking, TheWorldBudgetLimitsOnePassNotTheWorld) {
    Template("Soap", [](ItemObject& i) {
        i.eSpawnChance = ItemSpawnChanceEnum::VeryHigh;
        // The budget is far below what the desks could take. Ten desks with two copies each leave
        // room for 20, so the budget of 3 is what limits the pass.
        i.iMaxItemsInWorld = 3;
        i.bSpawnInDesks = true;
        i.iMaxSpawnInDesks = 2;
    });
    std::vector<engine::GameObject*> desks;
    for (int i = 0; i < 10; ++i) desks.push_back(Desk("Prisoner" + std::to_string(10 + i)));
    std::set<size_t> seen;
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        engine::Random::InitState(seed);
        for (engine::GameObject* d : desks) Of(d)->RemoveAllItems(true);
        // Clearing the table gives the next seed a full quota. Without it the quota left by the
        // seed before would carry over, although the desks have been emptied.
        registry->m_ItemSpawnQuantity.clear();
        registry->SpawnItemsIntoDesks(desks);
        size_t placed = 0;
        for (engine::GameObject* d : desks) placed += Names(Of(d)).count("Soap");
        EXPECT_GE(placed, 1u);
        EXPECT_LE(placed, 3u) << "tries are min(2 x 10 desks, 3)";
        // The table stores what is left, not what was used: with 2 copies placed, 1 remains for a
        // later pass.
        EXPECT_EQ(registry->m_ItemSpawnQuantity["Soap"], 3 - static_cast<int>(placed)) << "the quota left";
        registry->SpawnItemsIntoDesks(desks);
        // This counts everything in the desks, the first pass included. With 2 placed before, the
        // second pass can add at most 1, so the total stays within 3.
        size_t again = 0;
        for (engine::GameObject* d : desks) again += Names(Of(d)).count("Soap");
        EXPECT_LE(again, 3u) << "a second pass on the same table marks only what is left";
        seen.insert(placed);
    }
    EXPECT_GE(seen.size(), 2u);
}

// ---------------------------------------------------------------- dealing to desks

struct DeskCase {
    const char* name;
    const char* owner;
    // The desk's own capacity. It is separate from the stocking limit of eight items, which holds
    // even when the desk has room left.
    int capacity;
    int held;        // other items already in the desk
    int copiesHeld;  // copies of the dealt item already in it
    bool contraband;
    // The expected outcome. It decides the copies in the desk, the length of the marked list and
    // the number of live copies together.
    bool placed;
};
// Googletest finds this overload by argument lookup and prints the case's name in its messages,
// instead of the raw bytes of the struct.
void PrintTo(const DeskCase& c, std::ostream* os) {
    *os << c.name;
}

class DeskDealing : public Stocking, public ::testing::WithParamInterface<DeskCase> {};

// Deals one marked Tool to one desk and checks three results that must agree: the desk's content,
// the marked list and the live copies. A refusal has to leave all three as they were.
TEST_P(DeskDealing, ADeskTakesAnItemWithinItsLimits) {
    const DeskCase& c = GetParam();
    // The player exists in each case, so that desks owned by Prisoner07 are his and the contraband
    // rule has somebody to compare the owner with.
    ThePlayer("Prisoner07");
    Template("Filler");
    Template("Tool", [&](ItemObject& i) {
        i.iMaxSpawnInDesks = 2;
        i.bContraband = c.contraband;
    });
    engine::GameObject* desk = Desk(c.owner, c.capacity);
    Hold(Of(desk), "Filler", c.held);
    Hold(Of(desk), "Tool", c.copiesHeld);
    std::vector<engine::GameObject*> marked = Copies("Tool", 1);
    registry->DealItemsIntoDesks(marked, {desk});
    EXPECT_EQ(Names(Of(desk)).count("Tool"), static_cast<size_t>(c.copiesHeld + (c.placed ? 1 : 0)));
    EXPECT_EQ(marked.size(), c.placed ? 0u : 1u) << "a refused item stays marked";
    EXPECT_EQ(Alive("Tool"), static_cast<size_t>(c.copiesHeld + (c.placed ? 1 : 0))) << "no stray copy";
}

// The cases sit on both sides of a limit. Seven held items allow an eighth, while eight refuse a
// ninth although the capacity is 10. One Tool of a permitted two allows another, two do not.
// Contraband depends on the owner alone: refused for Prisoner07, accepted for Prisoner04.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeskDealing,
    ::testing::Values(DeskCase{"SevenHeldTakesAnEighth", "Prisoner01", 10, 7, 0, false, true},
                      DeskCase{"EightHeldTakesNothing", "Prisoner01", 10, 8, 0, false, false},
                      DeskCase{"AFullDeskTakesNothing", "Prisoner01", 4, 4, 0, false, false},
                      DeskCase{"OneCopyOfTwoTakesAnother", "Prisoner01", 10, 0, 1, false, true},
                      DeskCase{"TwoCopiesOfTwoTakeNoMore", "Prisoner01", 10, 0, 2, false, false},
                      DeskCase{"ThePlayersDeskTakesNoContraband", "Prisoner07", 10, 0, 0, true, false},
                      DeskCase{"ThePlayersDeskTakesPlainThings", "Prisoner07", 10, 0, 0, false, true},
                      DeskCase{"ContrabandGoesToAnyOtherDesk", "Prisoner04", 10, 0, 0, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Stocking, ContrabandNeverReachesThePlayersDeskAtTheLevelStart) {
    ThePlayer("Prisoner04");
    for (const char* name : {"Shiv", "Tape", "Pick"}) {
        Template(name, [](ItemObject& i) {
            i.bContraband = true;
            i.eSpawnChance = ItemSpawnChanceEnum::VeryHigh;
            i.iMaxItemsInWorld = 6;
            i.bSpawnInDesks = true;
            i.iMaxSpawnInDesks = 2;
        });
    }
    // A plain item is stocked next to the contraband, so the pass mixes things the player's desk
    // may take with things it must refuse.
    Template("Sock", [](ItemObject& i) {
        i.eSpawnChance = ItemSpawnChanceEnum::VeryHigh;
        i.iMaxItemsInWorld = 6;
        i.bSpawnInDesks = true;
        i.iMaxSpawnInDesks = 2;
    });
    engine::GameObject* mine = Desk("Prisoner04");
    engine::GameObject* other = Desk("Prisoner05");
    size_t contrabandElsewhere = 0;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        engine::Random::InitState(seed);
        Of(mine)->RemoveAllItems(true);
        Of(other)->RemoveAllItems(true);
        // Desks and people are filled by two separate calls, and both run here, so that neither
        // step can bring contraband to the player's desk.
        registry->SpawnInitialItems(nullptr);
        registry->SpawnInitialItemsOnPeople();
        for (const char* name : {"Shiv", "Tape", "Pick"}) {
            EXPECT_EQ(Names(Of(mine)).count(name), 0u) << name << ", seed " << seed;
            // Summed over the seeds rather than checked for each one, because a single seed may
            // leave the other desk without contraband. A total of zero would make the check on the
            // player's desk meaningless.
            contrabandElsewhere += Names(Of(other)).count(name);
        }
    }
    EXPECT_GT(contrabandElsewhere, 0u) << "it goes to the other desk";
}

TEST_F(Stocking, AnItemThatFitsNoDeskEndsTheDealing) {
    ThePlayer("Prisoner04");
    Template("Sock");
    Template("Shiv", [](ItemObject& i) {
        i.bContraband = true;
        i.iMaxSpawnInDesks = 5;
    });
    registry->GetItemByName("Sock")->GetComponent<ItemObject>()->iMaxSpawnInDesks = 5;
    // The player's desk is the sole one here, so a shiv has nowhere to go. Both limits are 5,
    // which rules out the number of copies as the reason for a refusal.
    engine::GameObject* mine = Desk("Prisoner04");
    std::set<bool> endings;
    for (uint32_t seed = 1; seed <= 16; ++seed) {
        engine::Random::InitState(seed);
        Of(mine)->RemoveAllItems(true);
        // Three shivs and a sock make four marked items. Their order is shuffled by the dealing,
        // which takes from the end of the list, so the seed decides whether the sock's turn comes
        // before a shiv's.
        std::vector<engine::GameObject*> marked = Copies("Shiv", 3);
        marked.push_back(registry->GetItemByName("Sock"));
        registry->DealItemsIntoDesks(marked, {mine});
        const bool sockPlaced = Names(Of(mine)).count("Sock") == 1;
        // The sock is placed only when it comes last; a shiv at the end stops everything.
        EXPECT_EQ(marked.size(), sockPlaced ? 3u : 4u) << "seed " << seed;
        EXPECT_EQ(Of(mine)->Count(), sockPlaced ? 1 : 0);
        endings.insert(sockPlaced);
    }
    // Sixteen seeds must show the sock placed at least once and refused at least once, otherwise
    // one branch of the check above was never exercised.
    EXPECT_EQ(endings.size(), 2u) << "both endings happen";
}

// ---------------------------------------------------------------- dealing to pockets

struct PocketCase {
    const char* name;
    // Chooses the limit that applies: iMaxSpawnOnPrisoners for "Inmate" and iMaxSpawnOnGuards for
    // "Guard". With another tag nothing is accepted.
    const char* tag;
    int held;
    int copiesHeld;
    bool placed;
};
void PrintTo(const PocketCase& c, std::ostream* os) {
    *os << c.name;
}

class PocketDealing : public Stocking, public ::testing::WithParamInterface<PocketCase> {};

// The role is Inmate in all cases, and so is the role asked for, so nobody is skipped by role.
// What differs is the tag and the pocket's content, which shows that the limits follow the tag.
TEST_P(PocketDealing, APocketTakesAnItemWithinItsLimits) {
    const PocketCase& c = GetParam();
    Template("Filler");
    Template("Bar", [](ItemObject& i) {
        i.iMaxSpawnOnPrisoners = 1;
        i.iMaxSpawnOnGuards = 2;
    });
    Character* npc = Person("Someone", c.tag, Role::Inmate);
    Hold(npc->inventory.Get(), "Filler", c.held);
    Hold(npc->inventory.Get(), "Bar", c.copiesHeld);
    std::vector<engine::GameObject*> marked = Copies("Bar", 1);
    registry->DealNPCItems(marked, Role::Inmate);
    EXPECT_EQ(Names(npc->inventory.Get()).count("Bar"),
              static_cast<size_t>(c.copiesHeld + (c.placed ? 1 : 0)));
    EXPECT_EQ(marked.size(), c.placed ? 0u : 1u);
}

// A pocket holding three items takes a fourth, and one holding four takes no more. With one Bar
// already held, the inmate's limit of 1 is reached, while the guard's limit of 2 still allows
// another.
INSTANTIATE_TEST_SUITE_P(Cases, PocketDealing,
                         ::testing::Values(PocketCase{"ThreeHeldTakesAFourth", "Inmate", 3, 0, true},
                                           PocketCase{"FourHeldTakesNothing", "Inmate", 4, 0, false},
                                           PocketCase{"AnInmateTakesOneOfAKind", "Inmate", 0, 1, false},
                                           PocketCase{"AGuardTakesTwoOfAKind", "Guard", 0, 1, true},
                                           PocketCase{"AnotherTagTakesNothing", "Staff", 0, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Stocking, PocketsAreDealtByRoleInListOrder) {
    Template("Bar", [](ItemObject& i) { i.iMaxSpawnOnPrisoners = 1; });
    Character* first = Person("Prisoner01", "Inmate", Role::Inmate);
    // This guard carries the "Inmate" tag, so his pocket would accept a Bar. His role alone keeps
    // him out of the dealing.
    Character* guard = Person("Guard01", "Inmate", Role::Guard);
    Character* second = Person("Prisoner02", "Inmate", Role::Inmate);
    // One copy more than the two inmates may hold. The third finds no taker, and the dealing has
    // to stop there instead of looping over full pockets.
    std::vector<engine::GameObject*> marked = Copies("Bar", 3);
    registry->DealNPCItems(marked, Role::Inmate);
    EXPECT_EQ(first->inventory->Count(), 1);
    EXPECT_EQ(second->inventory->Count(), 1);
    EXPECT_EQ(guard->inventory->Count(), 0) << "another role is skipped";
    EXPECT_EQ(marked.size(), 1u) << "a pass that places nothing ends the dealing";
}

TEST_F(Stocking, KeysGoToTheGuardsInTurn) {
    for (const char* key : {"K1", "K2", "K3", "K5"}) Template(key);
    // The turn follows the position in this list modulo the number of guards. With three guards,
    // positions 0 to 4 fall to a, b, c, a, b, so K5 at position 4 goes to b although "Missing" at
    // position 3 yielded nothing.
    registry->KeysForGuards = {"K1", "K2", "K3", "Missing", "K5"};
    Character* a = Person("Guard01", "Guard", Role::Guard);
    Person("Prisoner01", "Inmate", Role::Inmate);
    Character* b = Person("Guard02", "Guard", Role::Guard);
    Character* c = Person("Guard03", "Guard", Role::Guard);
    registry->SpawnKeysOnGuards();
    EXPECT_EQ(Names(a->inventory.Get()), (std::multiset<std::string>{"K1"}))
        << "the fourth name has no template but still counts as dealt";
    EXPECT_EQ(Names(b->inventory.Get()), (std::multiset<std::string>{"K2", "K5"}));
    EXPECT_EQ(Names(c->inventory.Get()), (std::multiset<std::string>{"K3"}));

    // Full pockets refuse a key: it does not stay behind.
    for (Character* g : {a, b, c}) g->inventory->RemoveAllItems(true);
    Template("Filler");
    // Filling the pocket up to its own capacity makes adding the key fail. The key has been
    // instantiated by then, so without being destroyed it would remain as a stray and Alive would
    // count it.
    Hold(a->inventory.Get(), "Filler", a->inventory->iMaxNumItems);
    registry->SpawnKeysOnGuards();
    EXPECT_EQ(Names(a->inventory.Get()).count("K1"), 0u);
    EXPECT_EQ(Alive("K1"), 0u) << "destroyed at once";
    EXPECT_EQ(Alive("K2"), 1u);
}

// ---------------------------------------------------------------- fixed stock

TEST_F(Stocking, TheInfirmaryDeskHoldsTwiceNToSixMedicines) {
    for (const char* name : {"MediKit", "Sleeping Pills", "Medicine"}) Template(name);
    engine::GameObject* desk = Desk("Medic");
    std::set<int> ns;
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        engine::Random::InitState(seed);
        // Peeks at the draw the restock is about to make: save the generator's state, draw n, then
        // restore the state. The restock draws the same n first, so its bounds can be checked. If
        // it drew something else before it, this prediction would no longer hold.
        const engine::RandomGenerator::State before = engine::Random::Shared().GetState();
        const int n = engine::Random::Range(0, 3);
        engine::Random::Shared().SetState(before);
        registry->RestockMedicalDesk();
        const std::multiset<std::string> held = Names(Of(desk));
        // Two kinds are given n copies each, so n of 2 means at least four items. The desk is not
        // emptied between seeds here, so the upper bound of six also shows that a restock replaces
        // the old stock instead of adding to it.
        EXPECT_GE(held.size(), static_cast<size_t>(2 * n)) << "seed " << seed;
        EXPECT_LE(held.size(), 6u) << "seed " << seed;
        EXPECT_GE(held.count("MediKit"), static_cast<size_t>(n));
        EXPECT_GE(held.count("Sleeping Pills"), static_cast<size_t>(n));
        ns.insert(n);
    }
    // Range excludes its upper bound for integers, so 0, 1 and 2 are the possible values, and 30
    // seeds must show them all.
    EXPECT_EQ(ns, (std::set<int>{0, 1, 2}));
}

TEST_F(Stocking, TheCutleryCounterGetsSevenToThirteenAndAFullOneLeavesNoStrays) {
    for (const char* name : {"PlasticFork", "PlasticKnife", "PlasticSpoon"}) Template(name);
    engine::GameObject* counter = Desk("Kitchen", 13);
    // The counter starts with three forks and is not emptied between seeds. The lowest count of 7
    // below could not appear if old cutlery stayed and piled up.
    Hold(Of(counter), "PlasticFork", 3);
    std::set<int> counts;
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        engine::Random::InitState(seed);
        registry->RestockCutlery();
        counts.insert(Of(counter)->Count());
    }
    EXPECT_EQ(*counts.begin(), 7);
    EXPECT_EQ(*counts.rbegin(), 13);

    // Five is below the smallest restock of seven, so at least two pieces are refused whatever the
    // seed draws.
    Of(counter)->iMaxNumItems = 5;
    registry->RestockCutlery();
    EXPECT_EQ(Of(counter)->Count(), 5);
    EXPECT_EQ(Alive("PlasticFork") + Alive("PlasticKnife") + Alive("PlasticSpoon"), 5u)
        << "what did not fit was destroyed at once";
}

TEST_F(Stocking, GrisombGetsTheRazorCombAndAnInmateDrawnTwiceKeepsTheLaterWeapon) {
    for (const char* name : {"Bat", "RazorComb", "Shiv"})
        Template(name, [](ItemObject& i) { i.bWeapon = true; });
    Character* grisomb = Person("Prisoner01", "Inmate", Role::Inmate);
    // The razor comb is tied to this character name, not to the id. Person gives a different name,
    // so it has to be replaced here.
    grisomb->characterName = "Grisomb";
    ASSERT_TRUE(grisomb->GiveWeapon("Bat"));
    Character* other = Person("Prisoner02", "Inmate", Role::Inmate);
    ASSERT_TRUE(other->GiveWeapon("Bat"));

    // With a budget of one, the razor comb uses it up. Both men held a Bat before, which shows
    // that old weapons are taken away even from somebody who gets no new one.
    map->NumWeaponizedInmates = 1;
    registry->WeaponizeInmates();
    ASSERT_NE(grisomb->weapon(), nullptr);
    EXPECT_EQ(grisomb->weapon()->sName, "RazorComb");
    EXPECT_EQ(grisomb->weapon()->GetTransform()->GetParent(), grisomb->GetTransform());
    EXPECT_EQ(other->weapon(), nullptr) << "his weapon went and none was left to deal";
    m_App.Frames(1);
    EXPECT_EQ(Alive("Bat"), 0u) << "the old weapons are destroyed";

    // One of the three weapons goes to Grisomb, which leaves two for the other inmates. There is
    // just one of those, so both land on him and the second replaces the first.
    map->NumWeaponizedInmates = 3;
    std::set<std::string> kept;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        engine::Random::InitState(seed);
        // The weapons drawn (Bat, RazorComb or Shiv in name order) come before the inmates.
        const engine::RandomGenerator::State before = engine::Random::Shared().GetState();
        // This draw is the first weapon, the one that gets replaced. It is discarded here merely
        // to move the generator on to the draw that counts.
        engine::Random::Range(0, 3);
        const int later = engine::Random::Range(0, 3);
        engine::Random::Shared().SetState(before);
        registry->WeaponizeInmates();
        ASSERT_NE(other->weapon(), nullptr) << "the only inmate left is drawn twice";
        // The draw is an index into the templates in name order: 0 is Bat, 1 is RazorComb and 2 is
        // Shiv. Another weapon template in this test would shift the indices and the range.
        EXPECT_EQ(other->weapon()->sName, std::vector<std::string>({"Bat", "RazorComb", "Shiv"})[later])
            << "seed " << seed;
        kept.insert(other->weapon()->sName);
        m_App.Frames(1);
        // Two live weapons are Grisomb's razor comb and the other man's last one. A third would
        // mean the replaced weapon was left behind.
        EXPECT_EQ(Alive("Bat") + Alive("Shiv") + Alive("RazorComb"), 2u) << "one each, the first draw gone";
    }
    EXPECT_GE(kept.size(), 2u);
}

// ---------------------------------------------------------------- vendors

TEST_F(Stocking, VendorsOfferWeightedItemsFourEachAndTheTutorialOnlySoap) {
    // The three weights are 1, 0 and 3. The table keeps running sums, so Apple ends at 1 and Tape
    // at 1 + 3 = 4, and a zero weight gets no entry. Tape should therefore win about three draws
    // in four.
    Template("Apple", [](ItemObject& i) { i.m_VendorChance = 1.0f; });
    Template("Never", [](ItemObject& i) { i.m_VendorChance = 0.0f; });
    Template("Tape", [](ItemObject& i) { i.m_VendorChance = 3.0f; });
    Character* a = Person("Prisoner01", "Inmate", Role::Inmate);
    Character* b = Person("Prisoner02", "Inmate", Role::Inmate);
    map->NumVendors = 2;
    map->VendorRestockTime = 240;
    std::map<std::string, int> offered;
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        engine::Random::InitState(seed);
        // A value other than zero makes the reset by UpdateVendors visible in the check below.
        registry->m_fVendorTimer = 5.0f;
        registry->UpdateVendors();
        // Two vendors with four slots each, kept in one flat list.
        ASSERT_EQ(registry->m_CurrentVendorItems.size(), 8u);
        for (const std::string& offer : registry->m_CurrentVendorItems) ++offered[offer];
        EXPECT_EQ(registry->m_fVendorTimer, 0.0f);
        EXPECT_EQ(std::set<int>({a->GetVendorNumber(), b->GetVendorNumber()}), (std::set<int>{0, 1}));
    }
    EXPECT_EQ(registry->m_AllVendorItems,
              (std::vector<std::pair<std::string, float>>{{"Apple", 1.0f}, {"Tape", 4.0f}}))
        << "registry order, running sums";
    EXPECT_EQ(registry->m_ResetVendorTimer, 240.0f);
    EXPECT_EQ(offered.count("Never"), 0u);
    // The 20 seeds give 160 offers, about 120 of Tape and 40 of Apple. Asking for more than twice
    // as many leaves room for chance while still ruling out equal weights.
    EXPECT_GT(offered["Tape"], 2 * offered["Apple"]) << "three times the weight";

    registry->m_AllVendorItems.clear();
    // NumVendors is still 2, yet the tutorial has one vendor and four slots. There is no template
    // called "Bar Of Soap" in this test, so an offer is just a name and is not looked up in the
    // registry here.
    map->IsTutorial = true;
    registry->UpdateVendors();
    EXPECT_EQ(registry->m_CurrentVendorItems, std::vector<std::string>(4, "Bar Of Soap"));
    EXPECT_EQ(a->IsVendor() + b->IsVendor(), 1) << "one vendor";
}

TEST_F(Stocking, APurchaseBlanksTheFirstSlotOfferingIt) {
    // Slots 0 to 3 belong to vendor 0 and slots 4 to 7 to vendor 1. Tape stands twice with the
    // first and once with the second, so a search that ran past its vendor would be noticed at
    // slot 4.
    registry->m_CurrentVendorItems = {"Tape", "Rope", "Tape", "Glue", "Tape", "Rope", "Sock", "Comb"};
    registry->RemoveVendorItem("Tape", 0);
    registry->RemoveVendorItem("Tape", 0);
    // A sold slot is blanked, not erased. Erasing would move later offers forward and hand vendor
    // 1's goods to vendor 0.
    EXPECT_EQ(registry->m_CurrentVendorItems,
              (std::vector<std::string>{"", "Rope", "", "Glue", "Tape", "Rope", "Sock", "Comb"}))
        << "the second purchase blanks the next slot holding it, not another vendor's";
    const auto before = registry->m_CurrentVendorItems;
    // None of these may change the list. Tape is still at slot 4, but that belongs to vendor 1, so
    // vendor 0 has none left to sell. The last two name vendors outside 0 and 1.
    for (const auto& [name, vendor] : std::vector<std::pair<std::string, int>>{
             {"Tape", 0}, {"Shovel", 1}, {"", 1}, {"Rope", 2}, {"Rope", -1}})
        registry->RemoveVendorItem(name, vendor);
    EXPECT_EQ(registry->m_CurrentVendorItems, before) << "nothing on offer, no name or no such vendor";
    // The slot comes first and the vendor second, and the position is vendor times four plus slot.
    // Slot 0 of vendor 1 is position 4, which holds Tape.
    EXPECT_EQ(registry->GetVendorItem(1, 0), "Rope");
    EXPECT_EQ(registry->GetVendorItem(0, 1), "Tape");
    EXPECT_EQ(registry->GetVendorItem(0, 0), "") << "sold";
    // Without a check on the slot itself, slot 4 of vendor 0 would read position 4 and show the
    // other vendor's Tape. In the same way slot -1 of vendor 1 would read position 3.
    EXPECT_EQ(registry->GetVendorItem(4, 0), "") << "a vendor has four slots";
    EXPECT_EQ(registry->GetVendorItem(0, 2), "");
    EXPECT_EQ(registry->GetVendorItem(-1, 1), "");
}

// ---------------------------------------------------------------- the morning's desks

TEST_F(Stocking, TheMorningDeskRestockKeepsQuestItemsAndLeavesTheDesksItShould) {
    Character* player = ThePlayer("Prisoner07");
    Template("Sock", [](ItemObject& i) {
        i.eSpawnChance = ItemSpawnChanceEnum::VeryHigh;
        i.iMaxItemsInWorld = 20;
        i.bSpawnInDesks = true;
        // With a limit of one per desk and the first copy always marked, the restocked desk ends
        // with exactly one sock, so the result needs no fixed seed.
        i.iMaxSpawnInDesks = 1;
    });
    Template("Letter");
    Template("Junk");
    std::map<std::string, engine::GameObject*> desks;
    for (const char* owner :
         {"Prisoner01", "Prisoner02", "Prisoner07", "Janitor", "Gardener", "Medic", "Cutlery"}) {
        desks[owner] = Desk(owner);
        // Junk serves as a marker. It disappears from a desk that is restocked and stays in one
        // that is passed over.
        Hold(Of(desks[owner]), "Junk");
    }
    Hold(Of(desks["Prisoner01"]), "Letter");
    // Hold has just added the letter at the end, so back() is the letter and not the junk. The
    // quest id is what protects it from the clearing.
    Of(desks["Prisoner01"])->GetItems().back()->GetComponent<ItemObject>()->questId = 4;

    // The player is using Prisoner02's desk.
    auto* using_ = player->GetGameObject()->AddComponent<BaseCharacterState>();
    using_->updateFunc = [] {};
    player->state = using_;
    player->interactionTarget = desks["Prisoner02"];
    ASSERT_TRUE(player->isInteracting());

    registry->RestockDesks();
    m_App.Frames(1);
    EXPECT_EQ(Names(Of(desks["Prisoner01"])), (std::multiset<std::string>{"Letter", "Sock"}))
        << "the favour's letter survives, the rest is new";
    // The junk in front of the letter is gone, so the letter has moved to index 0.
    EXPECT_EQ(Of(desks["Prisoner01"])->GetItems()[0]->GetComponent<ItemObject>()->questId, 4);
    for (const char* untouched : {"Prisoner02", "Prisoner07", "Janitor", "Gardener", "Medic", "Cutlery"})
        EXPECT_EQ(Names(Of(desks[untouched])), (std::multiset<std::string>{"Junk"})) << untouched;
}

}  // namespace

// ---------------------------------------------------------------- the per-frame hook

// A panel that holds game input but lets time run.
class InputHoldingPanel : public BasePanel {
public:
    bool AlwaysShow() override { return false; }
    // Input and time are answered separately, so a test can tell a timer stopped by held input
    // from one stopped by paused time.
    bool PausesGameInput() override { return true; }
    bool PausesGameTime() override { return false; }
};

// Extends the level with a UI, one inmate, one guard and a stocked item, so that the item
// manager's work is driven by running frames instead of direct calls. Tests set the period, run
// frames and read the timers, pockets, offers and log.
class StockingHook : public Stocking {
protected:
    StockingHook() {
        engine::RenderModule::Get()->SetScreenSize(1280, 720);
        m_Root = engine::UIRoot::Create("UI Root", 720);
        panels = UIPanelManager::Instance();
        LoadingManager::SetLoadingFinished();
        // The limit of one per pocket makes a restocked pocket hold exactly one Bar. It is also
        // the sole item with a vendor weight, so a re-roll can offer nothing else.
        Template("Bar", [](ItemObject& i) {
            i.eSpawnChance = ItemSpawnChanceEnum::VeryHigh;
            i.iMaxItemsInWorld = 20;
            i.bSpawnOnPrisoners = i.bSpawnOnGuards = true;
            i.iMaxSpawnOnPrisoners = i.iMaxSpawnOnGuards = 1;
            i.m_VendorChance = 1.0f;
        });
        inmate = Person("Prisoner01", "Inmate", Role::Inmate);
        guard = Person("Guard01", "Guard", Role::Guard);
        map->NumInmates = map->NumGuards = 1;
    }
    // The active routine is static and outlives the fixture. Without the reset, the next test
    // would start in the period set last.
    ~StockingHook() override { RoutineManager::c_ActiveRoutine.reset(); }

    // Replaces the active period with a new object on each call. The manager sees the change on
    // the next frame, so run at least one before checking.
    static void Period(RoutineManager::RoutineSubTypes period) {
        auto active = std::make_shared<RoutineManager::RoutinePeriod>();
        active->RoutineSubType = period;
        RoutineManager::c_ActiveRoutine = active;
    }
    InputHoldingPanel* Holding() {
        engine::GameObject* go = engine::GameObject::Create("Holding", m_Root->GetTransform());
        go->AddComponent<engine::UIPanel>();
        return go->AddComponent<InputHoldingPanel>();
    }
    // Counts by a piece of the logged text, so rewording that message in the manager would make
    // this return 0.
    int Restocks() const {
        int n = 0;
        for (const engine::LogEntry& e : m_Log.Entries())
            n += e.message.find("the morning restock") != std::string::npos;
        return n;
    }

    UIPanelManager* panels = nullptr;
    Character* inmate = nullptr;
    Character* guard = nullptr;
    engine::MemoryLogSink m_Log;

private:
    engine::UIRoot* m_Root = nullptr;
};

TEST_F(StockingHook, OneRestockPerMorningRollCall) {
    Period(RoutineManager::RoutineSubTypes::LightsOut);
    m_App.Frames(3);
    EXPECT_EQ(Restocks(), 0);
    Period(RoutineManager::RoutineSubTypes::MorningRollCall);
    // The period lasts many frames, and the flag checked below is what holds the restock to the
    // first of them.
    m_App.Frames(30);
    EXPECT_EQ(Restocks(), 1) << "however many frames the period lasts";
    EXPECT_TRUE(registry->bRestockedDesks);
    EXPECT_EQ(inmate->inventory->Count(), 1) << "the pockets restocked";
    Period(RoutineManager::RoutineSubTypes::BreakfastTime);
    // One frame outside the roll call clears the flag. Without that, the next morning would be
    // taken for one already handled.
    m_App.Frames(1);
    EXPECT_FALSE(registry->bRestockedDesks);
    Period(RoutineManager::RoutineSubTypes::MorningRollCall);
    m_App.Frames(2);
    EXPECT_EQ(Restocks(), 2) << "the next morning";
}

TEST_F(StockingHook, TheTimersRunOnlyWhileGameInputDoes) {
    Period(RoutineManager::RoutineSubTypes::AfternoonFreeTime);
    // Puts the next vendor restock far beyond the seconds run here, so the timer is not set back
    // to zero in the middle of the measurement.
    registry->m_ResetVendorTimer = 1000.0f;
    m_App.Frames(60);
    EXPECT_NEAR(registry->m_fTimer, 1.0f, 0.05f);
    EXPECT_NEAR(registry->m_fVendorTimer, 1.0f, 0.05f);

    panels->PushPanel(Holding());
    m_App.Frames(1);  // the stack's change applies at the end of its frame
    ASSERT_FALSE(panels->IsGameInputActive());
    const float top = registry->m_fTimer, vendor = registry->m_fVendorTimer;
    // These 120 frames are about two seconds. The timers are compared for exact equality
    // afterwards, since a stopped timer must not gain even one frame.
    m_App.Frames(120);
    EXPECT_EQ(registry->m_fTimer, top) << "time runs, the timers do not";
    EXPECT_EQ(registry->m_fVendorTimer, vendor);
    panels->PopPanel();
    // One frame for the pop to take effect and 60 for the second that is measured.
    m_App.Frames(61);
    EXPECT_NEAR(registry->m_fTimer, top + 1.0f, 0.05f);
}

TEST_F(StockingHook, TheTopUpSkipsInmatesAtWorkButNotGuards) {
    struct Case {
        RoutineManager::RoutineSubTypes period;
        int inmateItems;
    };
    // In JobTime the inmate's empty pocket stays empty, and in the evening it gets its one Bar.
    // The guard gets his in both, which shows that the top-up itself ran.
    for (const Case c : {Case{RoutineManager::RoutineSubTypes::JobTime, 0},
                         Case{RoutineManager::RoutineSubTypes::EveningFreeTime, 1}}) {
        Period(c.period);
        inmate->inventory->RemoveAllItems(true);
        guard->inventory->RemoveAllItems(true);
        // Just short of the limit, so the next frame crosses it. The timer then reads exactly zero
        // because it is reset and does not keep the excess.
        registry->m_fTimer = registry->m_ResetNPCInvetoryTimer - 0.001f;
        m_App.Frames(1);
        EXPECT_EQ(registry->m_fTimer, 0.0f);
        EXPECT_EQ(guard->inventory->Count(), 1) << "guards are topped up in every period";
        EXPECT_EQ(inmate->inventory->Count(), c.inmateItems);
        m_App.Frames(1);
    }
}

TEST_F(StockingHook, WithoutAVendorPeriodOnlyTheMorningReRollsTheOffers) {
    map->VendorRestockTime = 0;
    Period(RoutineManager::RoutineSubTypes::AfternoonFreeTime);
    // Called directly to copy the map's restock time of 0 into the manager before any frame runs.
    registry->UpdateVendors();
    ASSERT_EQ(registry->m_ResetVendorTimer, 0.0f);
    // Overwrites the slots with a name no template has. A re-roll would replace it with Bar, so
    // the marker shows whether one took place.
    registry->m_CurrentVendorItems.assign(registry->m_CurrentVendorItems.size(), "Sold out");
    m_App.Frames(30);
    EXPECT_EQ(registry->m_fVendorTimer, 0.0f) << "the timer does not run";
    EXPECT_EQ(registry->m_CurrentVendorItems.front(), "Sold out") << "no re-roll every frame";
    // The count covers the direct call and the 30 frames together, so a warning repeated by the
    // per-frame hook would raise it above one.
    int warnings = 0;
    for (const engine::LogEntry& e : m_Log.Entries())
        warnings += e.message.find("restock time is 0") != std::string::npos;
    EXPECT_EQ(warnings, 1) << "said once";

    Period(RoutineManager::RoutineSubTypes::MorningRollCall);
    m_App.Frames(1);
    EXPECT_EQ(registry->m_CurrentVendorItems.front(), "Bar") << "the morning still re-rolls";
}
