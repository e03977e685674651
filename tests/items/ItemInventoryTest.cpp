// Inventories: the closest free slot, the full-inventory message, selection events, and moves
// between HUD slots including the worn weapon and outfit slots.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "QuietLog.h"
#include "TestApp.h"
#include "characters/Character.h"
#include "characters/CharacterStats.h"
#include "characters/Combat.h"
#include "characters/Player.h"
#include "engine/core/DataRoots.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRoot.h"
#include "framework/AIWorldEventMan.h"
#include "hud/UIInventoryItem.h"
#include "hud/UIInventoryView.h"
#include "hud/UIPlayersInventoryPanel.h"
#include "input_ui/MessageBox.h"
#include "input_ui/UIPanelManager.h"
#include "items/ItemContainer.h"
#include "items/ItemInventory.h"
#include "items/ItemManager.h"
#include "items/ItemObject.h"

namespace {

// Exercises ItemInventory at two levels: direct calls on an inventory, and MoveItem calls between
// UI slots of the kind a drag makes. The fixture loads real item templates, and its helpers build
// an ownerless box, characters and views over their inventories. Slots, container, worn items and
// HUD widgets each hold their own picture of the same items, so the tests change one and check
// when the others follow. Widgets show what they last refreshed, which is why tests call Refresh
// after changing an inventory directly. Characters need one frame after creation before their
// item_inventory is used.
class Inventory : public ::testing::Test {
protected:
    // The bundle root has to be registered before LoadItemPrefabs, because the templates are read
    // from it. The destructor removes the same path, so the next fixture in the process does not
    // find these items among its own.
    Inventory() {
        engine::DataRoots::AddBundleRoot(test::FixturePath("roots/items"));
        engine::GameObject::Create("Level")->AddComponent<AIWorldEventMan>();
        m_Registry = engine::GameObject::Create("Managers")->AddComponent<ItemManager>();
        m_Registry->LoadItemPrefabs();
    }
    ~Inventory() override { engine::DataRoots::RemoveBundleRoot(test::FixturePath("roots/items")); }

    // The check is not fatal: a missing template fails the test by name, but null still goes back
    // to the caller.
    engine::GameObject* Item(const std::string& name) {
        engine::GameObject* go = m_Registry->InstantiateItemByName(name, false);
        EXPECT_NE(go, nullptr) << name;
        return go;
    }
    // A six-slot inventory that is nobody's.
    ItemInventory* Box() {
        // The limit of 6 is set on the container before SetUp runs. Tests rely on 0 to 5 being the
        // valid indexes.
        engine::GameObject* go = engine::GameObject::Create("Box");
        go->AddComponent<ItemContainer>()->iMaxNumItems = 6;
        auto* inventory = go->AddComponent<ItemInventory>();
        inventory->SetUp();
        return inventory;
    }
    // Only the Player role gets a Player component. No inventory is set up by hand here, unlike in
    // Box, so callers run a frame before they read item_inventory.
    Character* Person(const std::string& name, const std::string& tag, Character::eRole role) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetTag(tag);
        go->AddComponent<CharacterStats>();
        go->AddComponent<Combat>();
        auto* character = go->AddComponent<Character>();
        character->role = role;
        if (role == Character::eRole::Player) go->AddComponent<Player>();
        return character;
    }
    // A view of a character's inventory, or of a box with character none.
    UIInventoryView* View(ItemInventory* inventory, Character* character, bool players) {
        // Makes one widget for each inventory index, so the widget at position i stands for index
        // i. GetTotalItems has to count slots and not held items: Moves builds its views while the
        // player carries nothing and still uses slot 4 later. Refresh comes last because it fills
        // the widgets made just before.
        engine::GameObject* go = engine::GameObject::Create("View");
        auto* view = go->AddComponent<UIInventoryView>();
        view->m_item_inventory = inventory;
        view->m_character = character;
        view->IsPlayersInventory = players;
        // The link back to the view is what ties a widget to an index. A widget without it is the
        // "loose" case in the last test, which stands for slot 0.
        auto slot = [&](const char* name) {
            auto* s = engine::GameObject::Create(name, go->GetTransform())->AddComponent<UIInventoryItem>();
            s->m_InventoryView = view;
            return s;
        };
        view->WeaponSlot = slot("Weapon");
        view->OutfitSlot = slot("Outfit");
        for (int i = 0; i < inventory->GetTotalItems(); ++i)
            view->m_inventoryItems.emplace_back(slot("Slot"));
        view->Refresh();
        return view;
    }
    // The two worn-slot IDs are tested first because they are not positions in m_inventoryItems.
    // Any other index must lie within that vector, as operator[] does not check it.
    UIInventoryItem* SlotOf(UIInventoryView* view, int index) {
        if (index == UIInventoryView::c_WeaponSlotID) return view->WeaponSlot.Get();
        if (index == UIInventoryView::c_OutfitSlotID) return view->OutfitSlot.Get();
        return view->m_inventoryItems[static_cast<size_t>(index)].Get();
    }

    // Members are built in this order before the constructor body runs, so the app exists when the
    // first GameObject is created. They go down in reverse, which keeps m_Quiet alive until the
    // app is gone.
    test::QuietLog m_Quiet;
    test::TestApp m_App;
    ItemManager* m_Registry = nullptr;
};

// ---------------------------------------------------------------- the closest free slot

struct ClosestCase {
    const char* name;
    // Indexes that get a Sock before the Comb arrives. Each must be free and within the box, or
    // the ASSERT in the test stops the case.
    std::vector<int> full;
    int selection;
    int expected;
};
// GoogleTest finds this overload by argument lookup and prints the case name in failures instead
// of the bytes of the struct.
void PrintTo(const ClosestCase& c, std::ostream* os) {
    *os << c.name;
}

class ClosestSlot : public Inventory, public ::testing::WithParamInterface<ClosestCase> {};

TEST_P(ClosestSlot, TheItemGoesToTheNearestFreeSlotTryingAboveFirst) {
    const ClosestCase& c = GetParam();
    ItemInventory* inventory = Box();
    for (int slot : c.full) ASSERT_TRUE(inventory->AddItemToSlot(Item("Sock"), slot));
    inventory->SetCurrentIndex(c.selection);
    engine::GameObject* comb = Item("Comb");
    ASSERT_TRUE(inventory->AddItemToClosestSelection(comb));
    EXPECT_EQ(inventory->GetItemAtIndex(c.expected), comb);
    // The count shows that the Comb took a free slot and displaced nothing: with slots 2 and 3
    // full it must be 2 + 1 = 3.
    EXPECT_EQ(inventory->GetItemContainer()->Count(), static_cast<int>(c.full.size()) + 1);
}

// "Above" means the higher index. With {2, 3} full and 2 selected, 2 and 3 are taken, so the
// search falls back to 1. With {4, 5} full and 5 selected, index 6 is past the end and 4 is taken,
// so it has to go on to distance two and end at 3. The lambda turns each name into the test's
// suffix, so names must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(Inventory, ClosestSlot,
                         ::testing::Values(ClosestCase{"SelectedSlotWhenEmpty", {}, 2, 2},
                                           ClosestCase{"OneAboveBeforeOneBelow", {2}, 2, 3},
                                           ClosestCase{"OneBelowWhenAboveIsTaken", {2, 3}, 2, 1},
                                           ClosestCase{"FurtherDownFromTheLastSlot", {4, 5}, 5, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Inventory, AFullInventoryRefusesAndOnlyThePlayerIsTold) {
    engine::RenderModule::Get()->SetScreenSize(1280, 720);
    // The message box needs a UI root and its small template in place before the player's refused
    // add, since that add is what opens it.
    engine::UIRoot::Create("UI Root", 720);
    UIPanelManager* panels = UIPanelManager::Instance();
    panels->m_MessageBoxSmallTemplate =
        engine::Resources::Load<engine::Template>(MessageBox::kSmallTemplatePath);
    Character* player = Person("Player", "Player", Character::eRole::Player);
    Character* inmate = Person("Inmate", "Inmate", Character::eRole::Inmate);
    m_App.Frames(1);
    ASSERT_TRUE(player->item_inventory->m_isPlayersInventory);
    ASSERT_FALSE(inmate->item_inventory->m_isPlayersInventory);

    // The inmate has to come first. The player's message box would still be there when the
    // inmate's turn came, and the check for no boxes would fail.
    for (Character* c : {inmate, player}) {
        for (int i = 0; i < 6; ++i) ASSERT_TRUE(c->item_inventory->AddItem(Item("Sock")));
        EXPECT_FALSE(c->item_inventory->AddItemToClosestSelection(Item("Comb")));
        // The frame runs before the count for the inmate too, so a box that appeared one frame
        // late would still be caught.
        m_App.Frames(1);
        const auto boxes = engine::FindObjectsOfType<MessageBox>(false);
        if (c == inmate) {
            EXPECT_TRUE(boxes.empty()) << "an NPC's full pocket says nothing";
            continue;
        }
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0]->m_label_message->GetText(), "Your inventory is full.");
    }
}

TEST_F(Inventory, SelectionEventsFollowTheSlotsAsEachOperationSays) {
    ItemInventory* inventory = Box();
    std::vector<std::string> seen;
    // Records the index and the selected item's name at the moment of the call. The text after the
    // colon therefore tells whether the slot had been filled or emptied when the event was raised.
    ItemInventory::inventorySelectionChanged.Add([&](ItemInventory* inv) {
        seen.push_back(std::to_string(inv->GetCurrentIndex()) + ":" + inv->GetSelectedItemsName());
    });
    // 6 is one past the last slot and -1 one before the first, so both ends of the range are
    // covered.
    inventory->SetCurrentIndex(6);
    inventory->SetCurrentIndex(-1);
    EXPECT_TRUE(seen.empty()) << "outside the six slots nothing changes";
    EXPECT_EQ(inventory->GetCurrentIndex(), 0);

    inventory->SetCurrentIndex(2);
    inventory->SetCurrentIndex(2);
    engine::GameObject* comb = Item("Comb");
    ASSERT_TRUE(inventory->AddItemToCurrentSelection(comb));
    ASSERT_TRUE(inventory->AddItem(Item("Sock")));
    // The comb must survive this removal, because the next line puts the same object back.
    ASSERT_TRUE(inventory->RemoveItem(comb, false));
    ASSERT_TRUE(inventory->AddItemToCurrentSelection(comb));
    ASSERT_TRUE(inventory->RemoveSelectedItem());
    // Six entries come from seven calls. The two selections give "2:" twice, the add gives
    // "2:Comb", the Sock gives nothing, RemoveItem gives "2:Comb", the second add another
    // "2:Comb", and RemoveSelectedItem the final "2:".
    EXPECT_EQ(seen, (std::vector<std::string>{"2:", "2:", "2:Comb", "2:Comb", "2:Comb", "2:"}))
        << "unchanged selection raises too; the first-free add raises nothing; RemoveItem raises while the "
           "slot "
           "still shows the item, RemoveSelectedItem after it is empty";
    // The Sock went to index 0, the first free slot, although 2 was selected at the time.
    EXPECT_EQ(inventory->GetItemAtIndex(0)->GetName(), "Sock");
}

TEST_F(Inventory, OutsideChangesReachTheSlotsAtUpdate) {
    ItemInventory* inventory = Box();
    ItemContainer* container = inventory->GetItemContainer();
    engine::GameObject* comb = Item("Comb");
    ASSERT_TRUE(inventory->AddItemToSlot(comb, 3));
    engine::GameObject* sock = Item("Sock");
    // Goes to the container directly, past the inventory, so the slot array knows nothing of it
    // until UpdateInventory compares the two.
    ASSERT_TRUE(container->AddItem(sock, false, true, true));
    ASSERT_TRUE(container->RemoveItem(comb, false, false));
    EXPECT_EQ(inventory->GetItemAtIndex(3), comb) << "not before the update";
    inventory->UpdateInventory();
    EXPECT_EQ(inventory->GetItemAtIndex(3), nullptr);
    EXPECT_EQ(inventory->GetItemAtIndex(0), sock);
    // Part of a name is enough for a match: "ock" finds "Sock" at 0. No match gives -1.
    EXPECT_EQ(inventory->GetItemIndexFromName("ock"), 0);
    EXPECT_EQ(inventory->GetItemIndexFromName("Comb"), -1);
}

// ---------------------------------------------------------------- moves between HUD slots

class Moves : public Inventory {
protected:
    // The order matters. The frame readies both inventories, the panel is attached to the Player
    // before any move can refresh it, and the guard is dressed before the views are built so that
    // their first Refresh already shows his uniform.
    void SetUp() override {
        player = Person("Player", "Player", Character::eRole::Player);
        guard = Person("Guard", "Guard", Character::eRole::Guard);
        guard->appropriateOutfit = Character::eOutfit::Guard;
        m_App.Frames(1);
        panel = engine::GameObject::Create("InventoryUI")->AddComponent<UIPlayersInventoryPanel>();
        panel->OutfitSlot = engine::GameObject::Create("HUD outfit")->AddComponent<UIInventoryItem>();
        panel->WeaponSlot = engine::GameObject::Create("HUD weapon")->AddComponent<UIInventoryItem>();
        Player::GetInstance()->m_InventoryPanel = panel;
        ASSERT_TRUE(guard->GiveOutfit(Character::eOutfit::Guard));
        mine = View(player->item_inventory.Get(), player, true);
        his = View(guard->item_inventory.Get(), guard, false);
    }

    Character* player = nullptr;
    Character* guard = nullptr;
    UIPlayersInventoryPanel* panel = nullptr;
    UIInventoryView* mine = nullptr;
    UIInventoryView* his = nullptr;
};

TEST_F(Moves, AKnockedOutGuardsOutfitDraggedOntoThePlayersOutfitSlotIsWorn) {
    guard->isKnockedOut = true;
    ItemObject* uniform = guard->outfit();
    ASSERT_NE(uniform, nullptr);
    ASSERT_EQ(his->OutfitSlot->GetItemObject(), uniform);

    // One call has to update both characters, the item's parent and three widgets. The checks
    // below read the views without calling Refresh, so MoveItem must have refreshed them itself.
    ASSERT_TRUE(ItemInventory::MoveItem(his->OutfitSlot.Get(), mine->OutfitSlot.Get(), false));
    EXPECT_EQ(player->outfit(), uniform);
    EXPECT_EQ(player->currentOutfit, Character::eOutfit::Guard);
    EXPECT_TRUE(player->IsDisguised());
    EXPECT_EQ(uniform->GetTransform()->GetParent(), player->GetTransform());
    EXPECT_EQ(guard->outfit(), nullptr);
    EXPECT_EQ(guard->currentOutfit, Character::eOutfit::None);
    EXPECT_EQ(his->OutfitSlot->GetItem(), nullptr);
    EXPECT_EQ(panel->OutfitSlot->GetItemObject(), uniform) << "the HUD outfit slot is refreshed";

    // The guard's worn slots only give.
    ASSERT_TRUE(player->item_inventory->AddItem(Item("Guards Outfit")));
    mine->Refresh();
    // The guard's outfit slot was emptied by the first move, so this refusal cannot come from the
    // slot being occupied.
    EXPECT_FALSE(ItemInventory::MoveItem(SlotOf(mine, 0), his->OutfitSlot.Get(), false));
    EXPECT_NE(player->item_inventory->GetItemAtIndex(0), nullptr);
}

TEST_F(Moves, RefusedMovesChangeNothing) {
    struct Case {
        const char* name;
        // Sets the scene up and returns the slots of the move.
        std::function<std::pair<UIInventoryItem*, UIInventoryItem*>()> arrange;
        bool allowSwap = true;
    };
    ItemInventory* mineInv = player->item_inventory.Get();
    // The cases run in this order on one shared scene and build on each other. Each undoes the
    // sleep or fight set before it, and the Baton in slot 1 and the Sock in slot 2 are used again
    // by the last two. Moving or removing a case changes the scene for those after it.
    const std::vector<Case> cases = {
        {"TheWornOutfitWhileThePlayerSleeps",
         [&] {
             player->GiveOutfit(Character::eOutfit::Inmate);
             player->isAsleep = true;
             return std::pair{mine->OutfitSlot.Get(), SlotOf(mine, 0)};
         }},
        {"AnOutfitOntoThePlayerWhileHeFights",
         [&] {
             player->isAsleep = false;
             player->combat->AddCombatant(guard->GetGameObject());
             return std::pair{his->OutfitSlot.Get(), mine->OutfitSlot.Get()};
         }},
        {"AnythingIntoAnNPCsWeaponSlot",
         [&] {
             player->combat->RemoveCombatant(guard->GetGameObject());
             mineInv->AddItemToSlot(Item("Baton"), 1);
             return std::pair{SlotOf(mine, 1), his->WeaponSlot.Get()};
         }},
        {"ANonWeaponIntoThePlayersWeaponSlot",
         [&] {
             mineInv->AddItemToSlot(Item("Sock"), 2);
             return std::pair{SlotOf(mine, 2), mine->WeaponSlot.Get()};
         }},
        {"AnOccupiedSlotWithoutSwapping",
         [&] {
             return std::pair{SlotOf(mine, 1), SlotOf(mine, 2)};
         },
         false},
        {"ASwapIntoAFullContainer",
         [&] {
             while (!mineInv->IsFull()) mineInv->AddItem(Item("Comb"));
             // The same pair as in the case before, now with swapping allowed. What differs is the
             // full container, so free room is a condition for a swap between two inventory slots.
             return std::pair{SlotOf(mine, 1), SlotOf(mine, 2)};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto [from, to] = c.arrange();
        // arrange changes inventories behind the widgets, so they are refreshed before the state
        // is recorded.
        mine->Refresh();
        his->Refresh();
        ASSERT_NE(from->GetItem(), nullptr) << "the fixture needs an item to move";
        const engine::GameObject* moved = from->GetItem();
        const engine::GameObject* occupant = to->GetItem();
        const ItemObject* worn = player->outfit();
        const int count = mineInv->GetItemCount();
        EXPECT_FALSE(ItemInventory::MoveItem(from, to, c.allowSwap));
        // Without this second refresh the comparisons could pass on stale widgets even if the
        // inventory had changed.
        mine->Refresh();
        his->Refresh();
        EXPECT_EQ(from->GetItem(), moved);
        EXPECT_EQ(to->GetItem(), occupant);
        EXPECT_EQ(player->outfit(), worn);
        // Catches an item lost or doubled on the way, which the two slots alone would not show.
        EXPECT_EQ(mineInv->GetItemCount(), count);
    }
}

TEST_F(Moves, AWeaponSwapsWithTheHeldOneAndASlotOutsideAViewStandsForSlotZero) {
    ItemInventory* mineInv = player->item_inventory.Get();
    ASSERT_TRUE(player->GiveWeapon("Baton"));
    engine::GameObject* held = player->weapon()->GetGameObject();
    engine::GameObject* shiv = Item("Comb Shiv");
    ASSERT_TRUE(mineInv->AddItemToSlot(shiv, 4));
    mine->Refresh();
    // Slot 4 gives up the shiv and takes the Baton in the same step.
    ASSERT_TRUE(ItemInventory::MoveItem(SlotOf(mine, 4), mine->WeaponSlot.Get(), true));
    EXPECT_EQ(player->weapon()->GetGameObject(), shiv);
    EXPECT_EQ(mineInv->GetItemAtIndex(4), held) << "the held weapon comes back into the dragged item's slot";
    EXPECT_EQ(panel->WeaponSlot->GetItem(), shiv);

    ItemInventory* box = Box();
    auto* loose = engine::GameObject::Create("Loose")->AddComponent<UIInventoryItem>();
    loose->m_ItemInventory = box;
    // No Refresh is called after the swap, so slot 4 must already stand for the Baton. The target
    // has an inventory but no view to give it an index, and the item lands at index 0.
    ASSERT_TRUE(ItemInventory::MoveItem(SlotOf(mine, 4), loose, false));
    EXPECT_EQ(box->GetItemAtIndex(0), held);
    // The shiv in hand is not part of the count, so 0 means that the Baton has left the player.
    EXPECT_EQ(mineInv->GetItemCount(), 0);
}

}  // namespace
