// The crafting dialog over a small HUD (the item bar, the dialog under a parent carrying its
// controller, a player with his recipe book) and on the first prison as the pause menu's page:
// the preview steps through several products in real time, names the intellect still missing,
// crafting hands back the tools with the product (at his feet when his pockets are full), and
// covering or closing the dialog gives the inputs back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FirstPrisonLevel.h"
#include "InventoryHudFixture.h"
#include "characters/Character.h"
#include "characters/CharacterStats.h"
#include "characters/Player.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIKeyNavigation.h"
#include "engine/ui/UILabel.h"
#include "hud/CraftDialogView.h"
#include "hud/MainPauseMenuPanel.h"
#include "input_ui/UIPanelManager.h"
#include "items/ItemContainer.h"
#include "items/ItemCrafting.h"
#include "items/ItemInventory.h"
#include "items/ItemManager.h"
#include "world/GameFloor.h"
#include "world/GameWorldManager.h"

namespace {

// Puts named items straight into the crafting dialog's own cells, then reads back what it
// previews, whether it will craft and where the items end up. The fixture teaches the player four
// recipes and builds the dialog; a test opens it, fills the cells and either crafts or takes the
// dialog away, running frames between steps so the dialog can react. Outcomes are read from the
// output cell, the intellect label and the pockets. The last test uses none of this fixture: it
// drives the same dialog class inside a running level, through the pause menu.
class CraftDialog : public hud::InventoryHud {
protected:
    CraftDialog() {
        crafting = player->GetGameObject()->AddComponent<ItemCrafting>();
        crafting->AddCraftCombination({"Bed Sheet", "Bed Sheet", ""}, "Rope");
        // A comma in the product text lists several products. This pair yields Rope first and Bed
        // Sheet second, the order in which the preview shows them.
        crafting->AddCraftCombination({"Sock", "Comb", ""}, "Rope,Bed Sheet");
        crafting->AddCraftCombination({"Rake", "Duct Tape", ""}, "TimberBrace");
        crafting->AddCraftCombination({"RedKey", "Bar Of Soap", "PlasticFork"}, "RedKeyPlastic");
        holder = engine::GameObject::Create("Crafting");
        holder->GetTransform()->SetParent(root->GetTransform());
        const auto* t = engine::Resources::Load<engine::Template>("Prefabs/UI/CraftDialog");
        EXPECT_NE(t, nullptr);
        engine::InstantiateOptions o;
        o.parent = holder->GetTransform();
        dialog = engine::InstantiateTree(t->GetTree(), o, false).front()->GetComponent<CraftDialogView>();
        // Added once the dialog already hangs under the same holder; the craft key test asserts
        // that the controller refers to exactly this dialog.
        controller = holder->AddComponent<UICraftDialogController>();
        // High enough for the recipes crafted here, so intellect stands in the way only in the
        // test that lowers it.
        player->stats->intellect(60.0f);
        m_App.Frames(2);
    }
    // A failed ASSERT_TRUE leaves only this helper, not the test that called it, and it compiles
    // only because the helper returns void.
    void Open() {
        UIPanelManager::Instance()->PushPanel(dialog);
        m_App.Frames(2);
        ASSERT_TRUE(dialog->IsShowing());
    }
    // Straight into the dialog's cells, in order.
    void Put(std::initializer_list<const char*> names) {
        // The position of a name in the list is its cell index, so {"Sock", "Comb"} fills cells 0
        // and 1. The items bypass the pockets, which therefore stay empty until the dialog hands
        // something back.
        ItemInventory* cells = dialog->GetItemInventory();
        int slot = 0;
        for (const char* name : names) EXPECT_TRUE(cells->AddItemToSlot(Item(name), slot++)) << name;
        m_App.Frames(2);
    }
    // This is the text key of the product, such as "Text.Item.Rope", not the item's object name,
    // which is what Pockets() returns.
    std::string Previewed() const { return dialog->m_inventroy_item_output->m_str_name; }
    std::string Missing() const { return dialog->m_IntellectLabel->GetText(); }
    // Empty cells are skipped, so the result keeps the slot order but a position in it is not a
    // slot number.
    std::vector<std::string> Pockets() const {
        std::vector<std::string> names;
        for (int i = 0; i < pockets->GetTotalItems(); ++i)
            if (const engine::GameObject* go = pockets->GetItemAtIndex(i)) names.push_back(go->GetName());
        return names;
    }

    ItemCrafting* crafting = nullptr;
    engine::GameObject* holder = nullptr;
    CraftDialogView* dialog = nullptr;
    UICraftDialogController* controller = nullptr;
};

TEST_F(CraftDialog, TwoProductsAlternateEveryThirtyFiveHundredthsOfARealSecond) {
    Open();
    Put({"Sock", "Comb"});
    ASSERT_EQ(Previewed(), "Text.Item.Rope");
    EXPECT_TRUE(dialog->m_bCanCraft);
    // The frames are 1/60 s of real time while game time stands still: a change every 22 frames
    // (the first frame past 0.35 s).
    std::vector<int> changes;
    std::string last = Previewed();
    // One frame at a time, so that each change is recorded with its frame number. Put has already
    // run two frames of the first interval, so changes come near frames 20, 42 and 64, and the
    // next would fall past 70.
    for (int frame = 1; frame <= 70; ++frame) {
        m_App.Frames(1);
        if (Previewed() != last) changes.push_back(frame);
        last = Previewed();
    }
    // Fatal, because the lines below index the vector up to 2.
    ASSERT_EQ(changes.size(), 3u);
    // Only the gaps are measured, as the first change depends on the frames spent in Put. One
    // frame of slack absorbs rounding in the summed frame times.
    EXPECT_NEAR(changes[1] - changes[0], 22, 1);
    EXPECT_NEAR(changes[2] - changes[1], 22, 1);
    // Three changes starting from Rope give Bed Sheet, Rope, Bed Sheet.
    EXPECT_EQ(last, "Text.Item.BedSheet");
}

TEST_F(CraftDialog, OneProductStaysAndNoRecipeEmptiesTheOutputAndRefusesToCraft) {
    Open();
    Put({"Bed Sheet", "Bed Sheet"});
    // A full second, long enough for two changes if there were a second product to step to.
    m_App.Frames(60);
    EXPECT_EQ(Previewed(), "Text.Item.Rope");
    // Leaves a single sheet, which matches none of the four recipes.
    dialog->GetItemInventory()->RemoveItem(dialog->GetItemInventory()->GetItemAtIndex(1), true);
    m_App.Frames(2);
    EXPECT_EQ(Previewed(), "");
    EXPECT_TRUE(dialog->m_inventroy_item_output->isEmpty());
    EXPECT_FALSE(dialog->m_bCanCraft);
    // Called directly rather than through a button, so the refusal has to come from DoCrafting
    // itself.
    dialog->DoCrafting();
    EXPECT_EQ(dialog->GetItemInventory()->GetItemCount(), 1) << "nothing changes";
}

TEST_F(CraftDialog, MissingIntellectIsShownAsAWholeNumberAndRefusesToCraft) {
    // 40 is enough for this recipe, as the end of the test shows, so the gap is 2.1. The label
    // says 3, because a player told 2 would still fall short.
    player->stats->intellect(37.9f);
    Open();
    Put({"Rake", "Duct Tape"});
    // The product is still previewed; lacking intellect only blocks the crafting.
    EXPECT_EQ(Previewed(), "Text.Item.TimberBrace");
    EXPECT_EQ(Missing(), "You need 3 more intellect.");
    EXPECT_FALSE(dialog->m_bCanCraft);
    dialog->DoCrafting();
    EXPECT_EQ(dialog->GetItemInventory()->GetItemCount(), 2);
    EXPECT_TRUE(Pockets().empty());
    // Enough intellect, and the label empties.
    player->stats->intellect(40.0f);
    // Raising the stat changes no cell, so the check is run by hand instead of waiting for
    // something to trigger it.
    dialog->PreviewCheck();
    EXPECT_EQ(Missing(), "");
    EXPECT_TRUE(dialog->m_bCanCraft);
}

TEST_F(CraftDialog, ToolsThatSurviveComeBackWithTheProduct) {
    Open();
    Put({"RedKey", "Bar Of Soap", "PlasticFork"});
    dialog->DoCrafting();
    m_App.Frames(2);
    // The comparison includes the order: the product goes into the pockets ahead of the returned
    // key. The soap and the fork are used up.
    EXPECT_EQ(Pockets(), (std::vector<std::string>{"RedKeyPlastic", "RedKey"}));
    EXPECT_EQ(dialog->GetItemInventory()->GetItemCount(), 0);
    EXPECT_TRUE(dialog->m_go_crafted.empty());
    EXPECT_TRUE(dialog->m_inventroy_item_output->isEmpty());
}

TEST_F(CraftDialog, ClosingOrCoveringTheDialogGivesTheInputsBack) {
    Open();
    Put({"Sock"});
    UIPanelManager::Instance()->PopPanel(dialog);
    m_App.Frames(2);
    EXPECT_EQ(Pockets(), (std::vector<std::string>{"Sock"}));
    EXPECT_EQ(dialog->GetItemInventory()->GetItemCount(), 0);

    // Clears the returned sock, so that the second half can expect the comb alone.
    pockets->RemoveAllItems(true);
    Open();
    Put({"Comb"});
    UIPanelManager::Instance()->PushPanel(view);
    m_App.Frames(2);
    EXPECT_FALSE(UIPanelManager::Instance()->IsPanelOnStack(dialog)) << "covered, it closes";
    EXPECT_EQ(Pockets(), (std::vector<std::string>{"Comb"}));
}

TEST_F(CraftDialog, TheCraftKeyOpensTheDialogDuringPlayAndClosesItWhileItShows) {
    // Without this link the key presses below would say nothing about the dialog being watched.
    ASSERT_EQ(controller->m_UIinventory_items_controller.Get(), dialog);
    Tap(SDLK_c);
    m_App.Frames(2);
    EXPECT_TRUE(dialog->IsShowing());
    Tap(SDLK_c);
    m_App.Frames(2);
    EXPECT_FALSE(dialog->IsShowing());
    // The dialog is closed at this point, so the next tap would open it just as the first one did;
    // sleep is the only difference.
    player->isAsleep = true;
    Tap(SDLK_c);
    m_App.Frames(2);
    EXPECT_FALSE(dialog->IsShowing()) << "not while he sleeps";
}

// On the first prison: the pause menu's crafting page, and a product his full pockets cannot take.
TEST(CraftDialogInLevel, TheCraftingPageDropsWhatFullPocketsCannotTakeAtHisFeet) {
    test::FirstPrisonLevel level(1.0 / 60);
    ASSERT_TRUE(level.Start(500));
    auto* menu = engine::FindObjectsOfType<MainPauseMenuPanel>(true).front();
    EXPECT_TRUE(engine::FindObjectsOfType<UICraftDialogController>(true).empty())
        << "the game input's shortcut opens the page; no second Craft route";
    Player* player = Player::GetInstance();
    ItemInventory* pockets = player->playersInventory.Get();
    // Emptied first so that the two sheets lie at indexes 0 and 1, where the moving loop below
    // looks for them.
    pockets->RemoveAllItems(true);
    ItemManager* registry = ItemManager::GetInstance();
    for (const char* name : {"Bed Sheet", "Bed Sheet"})
        pockets->AddItem(registry->InstantiateItemByName(name, false));
    // The page is chosen before the menu is pushed, since the menu opens on whichever page is
    // selected at that moment.
    MainPauseMenuPanel::SetPanelToOpen(MainPauseMenuPanel::EPanelType::Crafting);
    UIPanelManager::Instance()->PushPanel(menu);
    level.Frames(3);
    auto* page = dynamic_cast<CraftDialogView*>(menu->GetPanelItem(MainPauseMenuPanel::EPanelType::Crafting));
    ASSERT_NE(page, nullptr) << "the template's dialog is the crafting page";
    ASSERT_TRUE(page->IsShowing());
    EXPECT_EQ(menu->OpenPageType(), MainPauseMenuPanel::EPanelType::Crafting);
    const auto* keys = menu->GetButtonItem(MainPauseMenuPanel::EPanelType::Crafting)
                           ->GetComponent<engine::UIKeyNavigation>();
    ASSERT_NE(keys, nullptr);
    EXPECT_EQ(keys->m_OnRight.Get(),
              page->GetTransform()->Find("Inventory Item 0/Highlight")->GetGameObject())
        << "right from the bar's button leads into the dialog";
    ItemInventory* cells = page->GetItemInventory();
    for (int i = 0; i < 2; ++i) {
        engine::GameObject* sheet = pockets->GetItemAtIndex(i);
        // Passing false keeps the object alive, as the same pointer goes into the dialog's cell on
        // the next line.
        ASSERT_TRUE(pockets->RemoveItem(sheet, false));
        ASSERT_TRUE(cells->AddItemToSlot(sheet, i));
    }
    while (!pockets->IsFull()) pockets->AddItem(registry->InstantiateItemByName("Sock", false));
    // The pockets were filled up only after the sheets had left them, so no room remains for the
    // rope.
    level.Frames(2);
    ASSERT_TRUE(page->m_bCanCraft);
    ItemContainer* floor = GameWorldManager::GetInstance()->GetCurrentFloor()->GetFloorContainer();
    // The level's floor may already hold items, so the test compares against this count instead of
    // expecting exactly one.
    const size_t lying = floor->GetItems().size();
    page->DoCrafting();
    level.Frames(2);
    ASSERT_EQ(floor->GetItems().size(), lying + 1);
    const engine::GameObject* rope = floor->GetItems().back();
    EXPECT_EQ(rope->GetName(), "Rope");
    const engine::Vector3 at = player->GetTransform()->GetPosition(),
                          there = rope->GetTransform()->GetPosition();
    // The distance is the sum of the x and y differences; z is left out.
    EXPECT_LT(std::abs(at.x - there.x) + std::abs(at.y - there.y), 1.5f) << "at his feet";
    EXPECT_EQ(cells->GetItemCount(), 0);

    // A covering page (help, from the bar) closes the dialog and gives the inputs back.
    pockets->RemoveAllItems(true);
    // The pockets were just emptied, so the sock has room to return and is the single item counted
    // at the end.
    cells->AddItemToSlot(registry->InstantiateItemByName("Sock", false), 0);
    MainPauseMenuPanel::SetPanelToOpen(MainPauseMenuPanel::EPanelType::Help);
    menu->OpenSelectedPanel();
    level.Frames(2);
    EXPECT_FALSE(UIPanelManager::Instance()->IsPanelOnStack(page));
    EXPECT_EQ(cells->GetItemCount(), 0);
    EXPECT_EQ(pockets->GetItemCount(), 1);
}

}  // namespace
