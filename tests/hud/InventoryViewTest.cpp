// Container views and item cells: the grid, selecting, the name and information texts, taking
// and putting items, returning everything, and the favour pulse.
#include <SDL.h>
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "InventoryHudFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UILabel.h"
#include "framework/Localization.h"

namespace hud {
namespace {

// Exercises the container view and its cells on the shared HUD fixture. An inventory is filled,
// opened through the view and then acted on by selecting cells, by OnSelect or by key taps; the
// results are read from the cells, the desk and the player's pockets. Two selections are at work:
// the view's own index, and the toolkit's selected button, which the tests for OnSelect and the
// arrow keys use. Items go in before opening, so that the cells are filled from them. The counter
// here listens to the theft event, which has no other visible result in these tests.
class TheftCounter : public engine::Component {
public:
    int thefts = 0;
    void Saw(engine::GameObject* /*thief*/) { ++thefts; }
};

class ContainerViews : public InventoryHud {
protected:
    // Opens the view over the inventory and lets the delayed steps run.
    void Open(ItemInventory* inventory) {
        view->OpenInventoryUI(inventory);
        m_App.Frames(2);
    }
    UIInventoryItem* Cell(int i) const { return view->GetInventorySlotByIndex(i); }
    std::string NameOf(int i) const { return Cell(i)->m_label_name->GetText(); }
};

// Columns lie 100 apart and are centred on x = 0, so four of them start at -150. Cell 4 begins the
// second row at -150 again, 100 lower; the short row starts at the left and is not centred by
// itself.
TEST_F(ContainerViews, SixCellsFormTwoRowsOfFourColumnsAroundTheMiddle) {
    Open(Desk());
    ASSERT_EQ(view->m_inventoryItems.size(), 6u);
    const float xs[] = {-150, -50, 50, 150, -150, -50};
    for (int k = 0; k < 6; ++k) {
        const engine::Vector3 p = Cell(k)->GetTransform()->GetLocalPosition();
        EXPECT_FLOAT_EQ(p.x, xs[k]) << "cell " << k;
        EXPECT_FLOAT_EQ(p.y, k < 4 ? 25.0f : -75.0f) << "cell " << k;
    }
}

TEST_F(ContainerViews, ReselectingDeselectsAndAnEmptyCellCanBeSelected) {
    ItemInventory* desk = Desk();
    ASSERT_TRUE(desk->AddItemToSlot(Item("Sock"), 0));
    Open(desk);
    // Opening may already have selected a cell, and selecting a selected cell turns it off.
    // Clearing first makes the next call a real selection; other tests here do the same.
    view->SetSelected(-1);
    view->SetSelected(3);
    EXPECT_EQ(view->GetCurrentSelection(), 3) << "an empty cell is selectable";
    EXPECT_TRUE(Cell(3)->m_bIsSelected);
    view->SetSelected(3);
    EXPECT_EQ(view->GetCurrentSelection(), -1);
    EXPECT_FALSE(Cell(3)->m_bIsSelected);
    view->SetSelected(0);
    // The view passes its selection on to the inventory, so both name the same slot.
    EXPECT_EQ(desk->GetCurrentIndex(), 0);
}

// The three items each show one rule: the fork at 37 gets " - 37%", the spoon at 0 gets no suffix,
// and the sock with an owner gets the word for the owner but no name. That word's text ends in a
// space, so the name can follow it directly.
TEST_F(ContainerViews, TheNameCarriesTheOwnerAndTheHealthOfEquippableItems) {
    ItemInventory* desk = Desk();
    engine::GameObject* fork = Item("PlasticFork");
    fork->GetComponent<ItemObject>()->SetItemHealth(37);
    engine::GameObject* broken = Item("PlasticSpoon");
    broken->GetComponent<ItemObject>()->SetItemHealth(0);
    engine::GameObject* sock = Item("Sock");
    sock->GetComponent<ItemObject>()->characterId = "nobody-registered";
    ASSERT_TRUE(desk->AddItemToSlot(fork, 0));
    ASSERT_TRUE(desk->AddItemToSlot(broken, 1));
    ASSERT_TRUE(desk->AddItemToSlot(sock, 2));
    Open(desk);
    EXPECT_EQ(NameOf(0), Localization::Get("Text.Item.PlasticFork") + " - 37%");
    EXPECT_EQ(NameOf(1), Localization::Get("Text.Item.PlasticSpoon"))
        << "0 equals the reset value: no suffix";
    EXPECT_EQ(NameOf(2), Localization::Get("Text.Item.Sock") + " " + Localization::Get("Text.For"))
        << "an owner the names registry does not know adds nothing after the text";
    EXPECT_EQ(Localization::Get("Text.For"), "for ") << "the owner's name follows directly";
}

// The two flags are written over the item's own before it is shown; healing and tool functions
// come from the prefab named in item.
struct InfoCase {
    const char* name;
    const char* item;
    bool weapon, craft, playersView;
    const char* expected;  // keys joined by '/', "" for none
};
// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of InfoCase.
// Failures then print the case's name and not its raw bytes.
void PrintTo(const InfoCase& c, std::ostream* os) {
    *os << c.name;
}

class InformationLine : public ContainerViews, public ::testing::WithParamInterface<InfoCase> {};

TEST_P(InformationLine, NamesTheItemsKindsInOrder) {
    const InfoCase& c = GetParam();
    engine::GameObject* go = Item(c.item);
    auto* item = go->GetComponent<ItemObject>();
    item->bWeapon = c.weapon;
    item->bCraftElement = c.craft;
    ItemInventory* desk = Desk();
    ASSERT_TRUE(desk->AddItemToSlot(go, 0));
    view->IsPlayersInventory = c.playersView;
    Open(desk);
    std::string expected;
    std::string keys = c.expected;
    // Splits the keys at '/' and joins their translations again. For
    // "Text.UI.Weapon/Text.UI.Component" the first cut is at 14; the next search finds nothing,
    // and min turns that into the length 32, so the last key is taken whole. Then start is 33 and
    // the loop ends.
    for (size_t start = 0; !keys.empty() && start <= keys.size();) {
        const size_t end = std::min(keys.find('/', start), keys.size());
        expected += (expected.empty() ? "" : "/") + Localization::Get(keys.substr(start, end - start));
        start = end + 1;
    }
    auto* info = engine::GameObject::Create("Info")->AddComponent<engine::UILabel>();
    // The cell is given a label made by the test, so the text can be read whether or not the
    // prefab has one.
    Cell(0)->m_label_info = info;
    Cell(0)->ShowAdditionalInfo();
    EXPECT_EQ(info->GetText(), expected.empty() ? "" : " [ " + expected + " ]");
}

// The case names become part of the test names, so they have to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cells, InformationLine,
                         ::testing::Values(InfoCase{.name = "ToolWithFunctionsButNoHealing",
                                                    .item = "PlasticFork",
                                                    .weapon = false,
                                                    .craft = false,
                                                    .playersView = false,
                                                    .expected = "Text.UI.Tool"},
                                           InfoCase{.name = "HealingItemInAContainerIsAConsumable",
                                                    .item = "MediKit",
                                                    .weapon = false,
                                                    .craft = false,
                                                    .playersView = false,
                                                    .expected = "Text.Item.Consumable"},
                                           InfoCase{.name = "HealingItemInThePlayersViewIsNotTagged",
                                                    .item = "MediKit",
                                                    .weapon = false,
                                                    .craft = false,
                                                    .playersView = true,
                                                    .expected = ""},
                                           InfoCase{.name = "WeaponThatIsAComponent",
                                                    .item = "Sock",
                                                    .weapon = true,
                                                    .craft = true,
                                                    .playersView = false,
                                                    .expected = "Text.UI.Weapon/Text.UI.Component"},
                                           InfoCase{
                                               .name = "WeaponToolComponentInThatOrder",
                                               .item = "PlasticKnife",
                                               .weapon = true,
                                               .craft = true,
                                               .playersView = false,
                                               .expected = "Text.UI.Weapon/Text.UI.Tool/Text.UI.Component"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Both names are shown at the same moment. At 110 frames both are still full; at 200 frames, about
// 3.3 s, the 2 s wait and the 0.5 s fade are over, and only the name marked as always shown is
// left.
TEST_F(ContainerViews, TheNameFadesAfterTwoSecondsUnlessAlwaysShown) {
    ItemInventory* desk = Desk();
    ASSERT_TRUE(desk->AddItemToSlot(Item("Sock"), 0));
    ASSERT_TRUE(desk->AddItemToSlot(Item("Comb"), 1));
    Open(desk);
    Cell(1)->bAlwaysShowName = true;
    Cell(0)->ShowName();
    Cell(1)->ShowName();
    m_App.Frames(110);  // 1.83 s
    EXPECT_FLOAT_EQ(Cell(0)->m_label_name->GetAlpha(), 1.0f);
    m_App.Frames(30 + 60);  // past 2 s and the 0.5 s fade
    EXPECT_FLOAT_EQ(Cell(0)->m_label_name->GetAlpha(), 0.0f);
    EXPECT_FALSE(Cell(0)->m_bWaitingToHide);
    EXPECT_FLOAT_EQ(Cell(1)->m_label_name->GetAlpha(), 1.0f);
}

// The desk holds two items with a gap between them. Taking one leaves 1 in the desk and 1 in the
// pockets; taking all gives 0 and 2, although the same cell was selected.
TEST_F(ContainerViews, UIselectTakesTheSelectedItemOrEverythingWithTakeEmpties) {
    for (bool all : {false, true}) {
        ItemInventory* desk = Desk();
        ASSERT_TRUE(desk->AddItemToSlot(Item("Sock"), 0));
        ASSERT_TRUE(desk->AddItemToSlot(Item("Comb"), 2));
        view->bTakeEmpties = all;
        Open(desk);
        SelectButtonOf(Cell(2));
        view->OnSelect();
        EXPECT_EQ(pockets->GetItemCount(), all ? 2 : 1) << (all ? "take all" : "take one");
        EXPECT_EQ(desk->GetItemCount(), all ? 0 : 1);
        UIPanelManager::Instance()->PopPanel(view);
        // The pockets are shared by both rounds, so they are emptied for the second count to start
        // from 0.
        pockets->RemoveAllItems(true);
        m_App.Frames(1);
    }
}

// The item is added to the pockets before it is removed from the desk, so for a moment both
// containers know it. Its container link and its parent transform must both end up with the
// player.
TEST_F(ContainerViews, ATakenItemKeepsItsNewContainerAfterLeavingTheOld) {
    ItemInventory* desk = Desk();
    engine::GameObject* sock = Item("Sock");
    ASSERT_TRUE(desk->AddItemToSlot(sock, 0));
    Open(desk);
    view->SetSelected(-1);
    view->SetSelected(0);
    view->PutSelectedItemIntoPlayersInventory();
    EXPECT_EQ(sock->GetComponent<ItemObject>()->GetParentContainer(), pockets->GetItemContainer())
        << "the removal from the desk must not clear the link the add made";
    EXPECT_EQ(sock->GetTransform()->GetParent(), player->GetTransform());
}

TEST_F(ContainerViews, TakingFromAKnockedOutOrBoundCharacterIsThievingButNotFromADesk) {
    auto* counter = engine::GameObject::Create("Witness")->AddComponent<TheftCounter>();
    // The event is static and outlives the counter, so the matching Unsubscribe at the end must
    // stay.
    AIWorldEventMan::Thieving.Subscribe(counter, &TheftCounter::Saw);
    int& thefts = counter->thefts;
    struct Owner {
        bool knockedOut, bound;
        int expected;
    };
    for (const Owner& o : {Owner{false, false, 0}, Owner{true, false, 1}, Owner{false, true, 1}}) {
        Character* inmate = Person("Inmate", "Inmate", Character::eRole::Inmate);
        m_App.Frames(1);
        ASSERT_TRUE(inmate->item_inventory->AddItemToSlot(Item("Sock"), 0));
        // Reset once the inmate's pockets are filled, so that only the taking below is counted.
        // The item is taken in all three cases; only the event differs. Together with the desk
        // that makes four socks, which fit into the six pockets.
        thefts = 0;
        Open(inmate->item_inventory.Get());
        view->SetSelected(-1);
        view->SetSelected(0);
        // Set last: the character's own frame wakes a knock-out that has no timer.
        inmate->isKnockedOut = o.knockedOut;
        inmate->isBound = o.bound;
        view->PutSelectedItemIntoPlayersInventory();
        EXPECT_EQ(thefts, o.expected) << "knocked out " << o.knockedOut << ", bound " << o.bound;
        EXPECT_EQ(inmate->item_inventory->GetItemCount(), 0) << "taken";
        UIPanelManager::Instance()->PopPanel(view);
    }
    // A desk has no character behind it, so the same steps as above must raise no event.
    ItemInventory* desk = Desk();
    ASSERT_TRUE(desk->AddItemToSlot(Item("Sock"), 0));
    thefts = 0;
    Open(desk);
    view->SetSelected(-1);
    view->SetSelected(0);
    view->PutSelectedItemIntoPlayersInventory();
    EXPECT_EQ(thefts, 0);
    AIWorldEventMan::Thieving.Unsubscribe(counter, &TheftCounter::Saw);
}

// Five of the six pockets are taken, so there is room for one item. The comb in slot 0 goes first
// and fills it; the rag is refused and has to stay in slot 1 and in its cell.
TEST_F(ContainerViews, ReturningEverythingLeavesWhatThePlayerCannotTakeInTheContainer) {
    Pocket({"Sock", "Sock", "Sock", "Sock", "Sock", ""});
    ItemInventory* desk = Desk();
    engine::GameObject* comb = Item("Comb");
    engine::GameObject* rag = Item("Rag");
    ASSERT_TRUE(desk->AddItemToSlot(comb, 0));
    ASSERT_TRUE(desk->AddItemToSlot(rag, 1));
    Open(desk);
    view->ReturnAllItems();
    EXPECT_EQ(pockets->GetItemCount(), 6);
    EXPECT_EQ(desk->GetItemCount(), 1) << "the refused item stays where it was";
    EXPECT_EQ(desk->GetItemContainer()->GetItems().front(), rag);
    EXPECT_EQ(Cell(1)->GetItem(), rag);
}

TEST_F(ContainerViews, UIselectOnTheBarPutsItsItemInUnlessTheItemIsInUse) {
    Pocket({"Sock", "Comb"});
    bar->SetSelected(1);
    ItemInventory* desk = Desk();
    Open(desk);
    view->SetSelected(-1);
    engine::GameObject* comb = pockets->GetItemAtIndex(1);
    comb->GetComponent<ItemObject>()->bItemInUse = true;
    SelectButtonOf(bar->GetInventorySlotByIndex(1));
    bar->SetSelected(1);
    // OnSelect is to act on the comb, so the bar's own selection is confirmed before the press,
    // next to the toolkit's selected button.
    ASSERT_EQ(bar->GetCurrentSelection(), 1);
    view->OnSelect();
    EXPECT_EQ(desk->GetItemCount(), 0) << "an item in use stays";
    EXPECT_TRUE(bar->m_InvalidUseButton) << "the bar flashes red";

    comb->GetComponent<ItemObject>()->bItemInUse = false;
    // Nothing is selected anew: the same press now works because only the in-use flag has changed.
    // The comb lands in the desk's first slot and leaves its pocket empty.
    view->OnSelect();
    EXPECT_EQ(desk->GetItemAtIndex(0), comb);
    EXPECT_EQ(pockets->GetItemAtIndex(1), nullptr);
}

TEST_F(ContainerViews, OnlyAFavourItemsCellPulses) {
    ItemInventory* desk = Desk();
    engine::GameObject* favour = Item("Sock");
    favour->GetComponent<ItemObject>()->questId = 7;
    ASSERT_TRUE(desk->AddItemToSlot(favour, 0));
    ASSERT_TRUE(desk->AddItemToSlot(Item("Comb"), 1));
    Open(desk);
    EXPECT_TRUE(Cell(0)->GetComponent<engine::TweenScale>()->IsEnabled());
    EXPECT_FALSE(Cell(1)->GetComponent<engine::TweenScale>()->IsEnabled());
}

// With 6 cells for 8 slots, slot 5 still has a cell and slot 7 has none. The view reports the
// mismatch once, naming both numbers, and goes on filling the cells it has.
TEST_F(ContainerViews, CellsThatDoNotMatchTheSlotsAreReportedAndTheSlotsThereAreShown) {
    std::vector<std::string> errors;
    const int sink = engine::Log::AddSink([&](const engine::LogEntry& e) {
        if (e.level == engine::LogLevel::Error) errors.push_back(e.message);
    });
    engine::GameObject* go = engine::GameObject::Create("Shelf");
    go->AddComponent<ItemContainer>()->iMaxNumItems = 8;
    auto* shelf = go->AddComponent<ItemInventory>();
    shelf->SetUp();
    ASSERT_TRUE(shelf->AddItemToSlot(Item("Sock"), 5));
    ASSERT_TRUE(shelf->AddItemToSlot(Item("Comb"), 7));
    Open(shelf);
    // The sink writes into a local vector, so it is removed before that vector goes out of scope.
    engine::Log::RemoveSink(sink);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors.front().find("\"ContainerView\" has 6 cells for 8 inventory slots"), std::string::npos)
        << errors.front();
    EXPECT_EQ(Cell(5)->GetItem(), shelf->GetItemAtIndex(5));
    EXPECT_FALSE(view->WeaponSlot->GetGameObject()->ActiveSelf()) << "a shelf has no worn cells";
}

// The flag asks for the view at start and Open has already put it on the stack. The count is
// compared with itself over five frames, because other panels may be on the stack too.
TEST_F(ContainerViews, AViewAlreadyOnTheStackIsNotPushedAgain) {
    ItemInventory* desk = Desk();
    view->bVisibleAtStart = true;
    Open(desk);
    const int stacked = UIPanelManager::Instance()->GetStackCount();
    m_App.Frames(5);
    EXPECT_EQ(UIPanelManager::Instance()->GetStackCount(), stacked);
    EXPECT_TRUE(UIPanelManager::Instance()->IsPanelOnStack(view));
}

// The arrow keys walk a view's grid: along the top row, down, back along the bottom row and up.
// Down from over the gap of a shorter last row lands on that row's last cell.
struct KeyWalkCase {
    const char* prefab;
    int slots;
    std::vector<std::pair<SDL_Keycode, int>> steps;  // key, the cell it selects
    friend void PrintTo(const KeyWalkCase& c, std::ostream* os) { *os << c.prefab; }
};

class KeyWalk : public ContainerViews, public ::testing::WithParamInterface<KeyWalkCase> {
protected:
    // The toolkit selects the button inside a cell, so the cell is found through the button's
    // parent. The result is -1 when nothing is selected or the selection lies outside this view.
    int SelectedCell() const {
        const engine::GameObject* selected = engine::UICamera::GetSelectedObject();
        const engine::Transform* parent = selected ? selected->GetTransform()->GetParent() : nullptr;
        for (int i = 0; parent && i < static_cast<int>(view->m_inventoryItems.size()); ++i) {
            if (Cell(i)->GetGameObject() == parent->GetGameObject()) return i;
        }
        return -1;
    }
};

TEST_P(KeyWalk, TheArrowKeysReachEveryCellOfBothRows) {
    const KeyWalkCase& c = GetParam();
    if (std::string(c.prefab) != "Prefabs/UI/ContainerView") {
        // The fixture's own view is hidden before another one takes its place, so that two grids
        // are not on screen for the same keys.
        view->GetGameObject()->SetActive(false);
        view = Make(c.prefab)->GetComponent<UIInventoryView>();
        m_App.Frames(1);
    }
    engine::GameObject* go = engine::GameObject::Create("Desk");
    go->AddComponent<ItemContainer>()->iMaxNumItems = c.slots;
    auto* desk = go->AddComponent<ItemInventory>();
    desk->SetUp();
    Open(desk);
    ASSERT_EQ(static_cast<int>(view->m_inventoryItems.size()), c.slots);
    // The walk relies on opening to select the first cell; no key has been pressed yet.
    ASSERT_EQ(SelectedCell(), 0);
    std::set<int> seen{0};
    for (const auto& [key, cell] : c.steps) {
        Tap(key);
        EXPECT_EQ(SelectedCell(), cell) << "after " << SDL_GetKeyName(key) << " to " << cell;
        // Stores the cell that was really selected, not the expected one, so the final count shows
        // that the keys reached every cell.
        seen.insert(SelectedCell());
    }
    EXPECT_EQ(static_cast<int>(seen.size()), c.slots);
}

// The first grid has rows of 4 and 2: down from cell 3 has no cell below it and lands on 5, the
// last one. The second has two rows of 5, so down from 4 goes straight to 9. Both walks end with
// up to 0 and down again, which checks the first column in both directions.
INSTANTIATE_TEST_SUITE_P(Views, KeyWalk,
                         ::testing::Values(KeyWalkCase{"Prefabs/UI/ContainerView",
                                                       6,
                                                       {{SDLK_RIGHT, 1},
                                                        {SDLK_RIGHT, 2},
                                                        {SDLK_RIGHT, 3},
                                                        {SDLK_DOWN, 5},
                                                        {SDLK_LEFT, 4},
                                                        {SDLK_UP, 0},
                                                        {SDLK_DOWN, 4}}},
                                           KeyWalkCase{"Prefabs/UI/DeskView",
                                                       10,
                                                       {{SDLK_RIGHT, 1},
                                                        {SDLK_RIGHT, 2},
                                                        {SDLK_RIGHT, 3},
                                                        {SDLK_RIGHT, 4},
                                                        {SDLK_DOWN, 9},
                                                        {SDLK_LEFT, 8},
                                                        {SDLK_LEFT, 7},
                                                        {SDLK_LEFT, 6},
                                                        {SDLK_LEFT, 5},
                                                        {SDLK_UP, 0},
                                                        {SDLK_DOWN, 5}}}),
                         [](const auto& info) {
                             // The name is chosen by the slot count alone. Another case with a
                             // count other than 6 would also be called Desk, and gtest does not
                             // accept duplicate names.
                             return std::string(info.param.slots == 6 ? "Container" : "Desk");
                         });

}  // namespace
}  // namespace hud
