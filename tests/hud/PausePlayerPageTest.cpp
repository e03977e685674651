// The pause menu's player page on the first prison: the stats as numbers and bars, the inset and
// the item bar's way up into the page, and what the controller's select wears, holds or takes off.
#include <gtest/gtest.h>

#include <string>

#include "FirstPrisonLevel.h"
#include "characters/Character.h"
#include "characters/CharacterStats.h"
#include "characters/Player.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIKeyNavigation.h"
#include "hud/MainPauseMenuPanel.h"
#include "hud/PausePlayerPanel.h"
#include "hud/UIInventoryItem.h"
#include "hud/UIPlayersInventoryPanel.h"
#include "input_ui/UIPanelManager.h"
#include "items/ItemContainer.h"
#include "items/ItemInventory.h"
#include "items/ItemManager.h"
#include "items/ItemObject.h"
#include "world/PictureInPictureController.h"

namespace {

// Exercises the player page on the live player. The fixture keeps the character, his pockets and
// the item bar; Open shows the page and switches the input scheme to the controller, whose select
// button the helpers imitate by selecting a cell and calling OnSelect. Tests stock the pockets,
// select a cell and then look at what is worn or held, what the pockets contain and what the cells
// display. The page has to be open before a cell is selected.
class PausePlayerPage : public testing::Test {
public:
    void SetUp() override {
        ASSERT_TRUE(level.Start(500)) << "loading never finished";
        level.Frames(2);
        menu = engine::FindObjectOfType<MainPauseMenuPanel>(true);
        page = engine::FindObjectOfType<PausePlayerPanel>(true);
        player = Player::GetInstance();
        bar = UIPlayersInventoryPanel::OfPlayer();
        ASSERT_TRUE(menu && page && player && bar);
        character = player->character.Get();
        pockets = player->playersInventory.Get();
        ASSERT_TRUE(character && pockets && page->OutfitSlot && page->WeaponSlot);
    }
    // Open leaves the static input scheme at Controller, which would carry over into later tests.
    void TearDown() override { engine::UICamera::SetCurrentScheme(engine::UICamera::ControlScheme::Mouse); }

    void Open() {
        MainPauseMenuPanel::SetPanelToOpen(MainPauseMenuPanel::EPanelType::Profile);
        UIPanelManager::Instance()->PushPanel(menu);
        level.Frames(2);
        ASSERT_EQ(menu->GetPanelItem(MainPauseMenuPanel::EPanelType::Profile), page)
            << "the bar's Player page";
        ASSERT_TRUE(page->IsShowing());
        engine::UICamera::SetCurrentScheme(engine::UICamera::ControlScheme::Controller);
    }
    engine::GameObject* Item(const char* name) {
        engine::GameObject* go = ItemManager::GetInstance()->InstantiateItemByName(name, false);
        // EXPECT and not ASSERT, which can only stand in a function returning void. A failed
        // lookup is recorded and null goes back to the caller.
        EXPECT_NE(go, nullptr) << name;
        return go;
    }
    void EmptyPockets() {
        // Goes by slot number, and removing an item leaves its slot free without moving the
        // others, so no item is skipped. Free slots give null and are passed over.
        for (int i = 0; i < pockets->GetTotalItems(); ++i) {
            if (engine::GameObject* go = pockets->GetItemAtIndex(i)) pockets->RemoveItem(go, true);
        }
    }
    static engine::GameObject* ButtonOf(const UIInventoryItem* cell) {
        // The button is the cell's Highlight child; selection and key navigation both point at it
        // and not at the cell, so comparisons have to use it too.
        return cell->GetTransform()->Find("Highlight")->GetGameObject();
    }
    // The controller's select on the page's outfit cell.
    void SelectOutfitCell() {
        engine::UICamera::SetSelectedObject(ButtonOf(page->OutfitSlot.Get()));
        page->OnSelect();
    }
    // The controller's select on a pocket of the item bar.
    void SelectPocket(int slot) {
        bar->SetInventoryItemToSelectedNumber(slot);
        page->OnSelect();
    }
    std::string Worn() const {
        // The dash stands for nothing worn, as it does for nothing held in Held, so tests can
        // compare names without null checks.
        return character->outfit() ? character->outfit()->GetGameObject()->GetName() : "-";
    }
    std::string Held() const {
        return character->weapon() ? character->weapon()->GetGameObject()->GetName() : "-";
    }

    test::FirstPrisonLevel level{0.02};
    MainPauseMenuPanel* menu = nullptr;
    PausePlayerPanel* page = nullptr;
    Player* player = nullptr;
    UIPlayersInventoryPanel* bar = nullptr;
    Character* character = nullptr;
    ItemInventory* pockets = nullptr;
};

TEST_F(PausePlayerPage, StatsRoundHalvesToEvenAndIntellectIsCut) {
    struct Case {
        float value;
        const char* rounded;
        const char* cut;
    };
    // 45.5 and 44.5 both lie halfway and go to the even neighbours 46 and 44; rounding halves up
    // would make the second 45. 44.9 tells the two functions apart: rounded it is 45, cut it is
    // 44.
    for (const Case& c : {Case{45.5f, "46", "45"}, Case{44.5f, "44", "44"}, Case{44.9f, "45", "44"},
                          Case{0.0f, "0", "0"}, Case{100.0f, "100", "100"}}) {
        EXPECT_EQ(PausePlayerPanel::RoundedStat(c.value), c.rounded) << c.value;
        EXPECT_EQ(PausePlayerPanel::TruncatedStat(c.value), c.cut) << c.value;
    }
    CharacterStats* stats = character->stats.Get();
    stats->strength(45.5f);
    stats->speed(44.5f);
    // This value shows which function the page uses for intellect: the label must read 44, where
    // rounding would give 45.
    stats->intellect(44.9f);
    Open();
    EXPECT_EQ(page->m_STR_label->GetText(), "46");
    // The bar takes the unrounded stat over 100, so 45.5 gives 0.455 and not the label's 46 as
    // 0.46.
    EXPECT_FLOAT_EQ(page->m_STR->GetValue(), 0.455f);
    EXPECT_EQ(page->m_SPD_label->GetText(), "44");
    EXPECT_EQ(page->m_INT_label->GetText(), "44");
    EXPECT_FLOAT_EQ(page->m_INT->GetValue(), 0.449f);
    EXPECT_EQ(page->m_player_name->GetText(), character->characterName);
}

TEST_F(PausePlayerPage, TheInsetAndTheBarsWayUpLastWhileThePageShows) {
    Open();
    // Open has stepped two frames already; the inset needs its own first start before it is
    // visible, hence two more.
    level.Frames(2);
    PictureInPictureController* pip = page->m_players_pip.Get();
    ASSERT_NE(pip, nullptr);
    EXPECT_TRUE(pip->IsVisible() && pip->GetGameObject()->ActiveInHierarchy())
        << "shown after its first start";
    auto up = [this](int slot) {
        const UIInventoryItem* cell = bar->GetInventorySlotByIndex(slot);
        // The link is read afresh at each call, so the same lambda sees the outfit button while
        // the page shows and null once it has gone.
        return cell->GetGameObject()->GetComponentInChildren<engine::UIKeyNavigation>(true)->m_OnUp.Get();
    };
    for (int slot = 0; slot < 6; ++slot) EXPECT_EQ(up(slot), ButtonOf(page->OutfitSlot.Get())) << slot;
    EXPECT_EQ(page->OutfitSlot->GetItem(), character->outfit()->GetGameObject()) << "the worn outfit's cell";

    menu->Resume();
    level.Frames(2);
    EXPECT_FALSE(pip->IsVisible());
    EXPECT_FALSE(pip->GetGameObject()->ActiveSelf());
    for (int slot = 0; slot < 6; ++slot) EXPECT_EQ(up(slot), nullptr) << slot;
}

TEST_F(PausePlayerPage, TheOutfitCellTakesTheOutfitOffIntoThePocketsUnlessTheyAreFull) {
    Open();
    EmptyPockets();
    for (int i = 0; i < pockets->GetTotalItems(); ++i) ASSERT_TRUE(pockets->AddItemToSlot(Item("Sock"), i));
    const std::string outfit = Worn();
    // With nothing worn, the comparison after the select would hold as a dash against a dash and
    // prove nothing.
    ASSERT_NE(outfit, "-");
    SelectOutfitCell();
    EXPECT_EQ(Worn(), outfit) << "full pockets: nothing";

    // Slot 2 becomes the only free pocket, so the outfit has a single place to land and the check
    // can name it.
    pockets->RemoveItem(pockets->GetItemAtIndex(2), true);
    SelectOutfitCell();
    EXPECT_EQ(Worn(), "-");
    ASSERT_NE(pockets->GetItemAtIndex(2), nullptr);
    EXPECT_EQ(pockets->GetItemAtIndex(2)->GetName(), outfit) << "into the free pocket";
    EXPECT_TRUE(page->OutfitSlot->isEmpty());
    EXPECT_TRUE(bar->OutfitSlot->isEmpty()) << "the bar redraws its outfit cell";
}

TEST_F(PausePlayerPage, AnOutfitThePocketsRefuseIsDroppedAtHisFeet) {
    Open();
    EmptyPockets();
    // Every pocket taken while the container still has room: not full, yet the outfit fits nowhere.
    ItemContainer* container = pockets->GetItemContainer();
    for (int i = 0; i < pockets->GetTotalItems(); ++i) ASSERT_TRUE(pockets->AddItemToSlot(Item("Sock"), i));
    const int max = container->iMaxNumItems;
    // IsFull goes by the container's limit, not by free slots. With n pockets, n socks and a limit
    // of n + 1 it is false although no slot is free, so the page gets past the full check and
    // finds no pocket for the outfit.
    container->iMaxNumItems = pockets->GetTotalItems() + 1;
    ASSERT_FALSE(pockets->IsFull());
    // Kept before the select, because the character no longer leads to the object afterwards and
    // its new container is read from it.
    engine::GameObject* worn = character->outfit()->GetGameObject();
    SelectOutfitCell();
    // Put back before the checks, so that a failing ASSERT cannot leave the changed limit behind.
    container->iMaxNumItems = max;
    EXPECT_EQ(Worn(), "-");
    const ItemObject* item = worn->GetComponent<ItemObject>();
    ItemContainer* floor = item->GetParentContainer();
    ASSERT_NE(floor, nullptr) << "on the floor";
    EXPECT_NE(floor, container);
    EXPECT_TRUE(worn->ActiveSelf());
}

TEST_F(PausePlayerPage, ShowerOrSleepKeepTheOutfitButAWeaponIsStillHeld) {
    Open();
    struct Case {
        const char* name;
        // A lambda without captures converts to a plain function pointer, so the character and the
        // player come in as arguments.
        void (*make)(Character&, Player&);
    };
    const Case cases[] = {{"InTheShower", [](Character&, Player& p) { p.m_isInShower = true; }},
                          {"Asleep", [](Character& c, Player&) { c.isAsleep = true; }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EmptyPockets();
        // The first round ends with the shiv in hand. Removing it lets the second round start with
        // empty hands, so Held can only report the shiv of that round.
        if (ItemObject* held = character->TakeWeapon()) engine::Destroy(held->GetGameObject());
        ASSERT_TRUE(pockets->AddItemToSlot(Item("Guards Outfit"), 0));
        ASSERT_TRUE(pockets->AddItemToSlot(Item("Comb Shiv"), 1));
        const std::string before = Worn();
        c.make(*character, *player);
        SelectPocket(0);
        EXPECT_EQ(Worn(), before) << "the outfit stays off";
        ASSERT_NE(pockets->GetItemAtIndex(0), nullptr) << "a refused item stays in its pocket";
        EXPECT_EQ(pockets->GetItemAtIndex(0)->GetName(), "Guards Outfit");
        SelectPocket(1);
        EXPECT_EQ(Held(), "Comb Shiv");
        EXPECT_EQ(pockets->GetItemAtIndex(1), nullptr) << "the held weapon left its pocket";
        // Both flags are reset whichever one the case set, so the next round tests a single cause.
        player->m_isInShower = false;
        character->isAsleep = false;
    }
    // Free again: the outfit goes on and the old one takes its pocket.
    const std::string before = Worn();
    // The outfit refused in the last round still lies in pocket 0, as nothing has emptied the
    // pockets since.
    SelectPocket(0);
    EXPECT_EQ(Worn(), "Guards Outfit");
    ASSERT_NE(pockets->GetItemAtIndex(0), nullptr);
    EXPECT_EQ(pockets->GetItemAtIndex(0)->GetName(), before);
    EXPECT_EQ(page->OutfitSlot->GetItem(), character->outfit()->GetGameObject());
}

TEST_F(PausePlayerPage, TheWeaponCellPutsTheWeaponAway) {
    Open();
    EmptyPockets();
    // The shiv goes straight to the hand and the pockets stay empty, so slot 0 is where it is
    // expected when put away.
    ASSERT_TRUE(character->GiveWeapon(Item("Comb Shiv")));
    page->UnequipWeapon();
    EXPECT_EQ(Held(), "-");
    ASSERT_NE(pockets->GetItemAtIndex(0), nullptr);
    EXPECT_EQ(pockets->GetItemAtIndex(0)->GetName(), "Comb Shiv");
    page->UnequipWeapon();  // nothing held: nothing happens
    // The one item is the shiv from the first call; the second call must neither add to it nor
    // take it out.
    EXPECT_EQ(pockets->GetItemCount(), 1);
}

}  // namespace
