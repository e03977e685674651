// The profile's buy tab on the first prison, with one of its drawn vendors.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ai/AIOpinionHandler.h"
#include "characters/Character.h"
#include "characters/CharacterStats.h"
#include "characters/Player.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICamera.h"
#include "frontend/RunSummary.h"
#include "hud/BuyTab.h"
#include "hud/ProfilePanelController.h"
#include "items/ItemContainer.h"
#include "items/ItemInventory.h"
#include "items/ItemManager.h"
#include "items/ItemObject.h"
#include "tests/jobs/FavourLevel.h"

namespace {

// Opens a vendor's profile on its buy page and checks what the slots offer, how focus chooses one
// and what a purchase moves. SetUp starts the level, quiets it and takes the first vendor it
// finds, awake. Open sets the vendor's opinion before showing the profile, because the page takes
// its prices and permissions from that opinion. A test then focuses or presses a slot, buys, and
// compares both purses, the player's inventory and the vendor's stock.
class Buying : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(level.Start());
        test::FavourLevel::Quiet();
        profile = dynamic_cast<ProfilePanelController*>(Player::GetInstance()->ProfilePanel.Get());
        ASSERT_NE(profile, nullptr);
        tab = profile->GetGameObject()->GetComponentInChildren<BuyTab>(true);
        ASSERT_NE(tab, nullptr) << "the profile has a buy page";
        for (Character* c : Character::allCharacters)
            if (c && c->IsVendor() && !vendor) vendor = c;
        ASSERT_NE(vendor, nullptr) << "the level draws vendors";
        vendor->isAsleep = false;
        me = Player::GetInstance()->character.Get();
    }
    void Open(float opinion) {
        vendor->GetComponent<AIOpinionHandler>()->SetOpinion(opinion);
        profile->Show(vendor->GetGameObject(), false);
        level.Frames(1);
        ASSERT_TRUE(tab->IsShowing()) << "a vendor's profile opens on his buy page";
    }
    // The tab follows the selected object, so a frame has to pass before its slot index is read.
    void Focus(engine::GameObject* g) {
        engine::UICamera::SetSelectedObject(g);
        level.Frames(1);
    }
    std::string Stock(int place) const {
        return ItemManager::GetInstance()->GetVendorItem(place, vendor->m_VendorHandle);
    }
    test::FavourLevel level;
    ProfilePanelController* profile = nullptr;
    BuyTab* tab = nullptr;
    Character* vendor = nullptr;
    Character* me = nullptr;
};

TEST_F(Buying, BelowFiftyNothingSellsAndEveryPriceReadsXXX) {
    // Money is plentiful, which leaves the opinion as the thing under test.
    me->stats->money = 1000;
    Open(49.9f);
    // The tab keeps the opinion as a whole number with the fraction cut off: 49.9 becomes 49 and
    // stays under the limit, where rounding would have reached 50.
    EXPECT_EQ(tab->m_TargetsOpinion, 49);
    for (size_t i = 0; i < tab->m_Slots.size(); ++i) {
        // Vendors may have fewer items than the tab has slots; empty ones are passed over.
        if (!tab->ItemInSlot(static_cast<int>(i))) continue;
        EXPECT_EQ(tab->m_Slots[i].m_Price->GetText(), "XXX");
        EXPECT_FALSE(tab->CanBuy(static_cast<int>(i)));
    }
}

TEST_F(Buying, TwoEmptyPlacesLeaveTheFirstTwoSlotsFilledAndABuyMovesItemMoneyAndStock) {
    ASSERT_FALSE(Stock(0).empty());
    ASSERT_FALSE(Stock(1).empty());
    ItemManager::GetInstance()->RemoveVendorItem(Stock(0), vendor->m_VendorHandle);
    ItemManager::GetInstance()->RemoveVendorItem(Stock(1), vendor->m_VendorHandle);
    me->stats->money = 1000;
    Open(60.0f);
    // The tab packs what is left from the front, whichever places in the stock are empty. With two
    // items gone, slots 0 and 1 are filled, and slot 2 has no item and a cost of -1.
    ASSERT_NE(tab->ItemInSlot(0), nullptr);
    ASSERT_NE(tab->ItemInSlot(1), nullptr);
    EXPECT_EQ(tab->ItemInSlot(2), nullptr);
    EXPECT_EQ(tab->m_Slots[2].m_Cost, -1);
    // The focus picks the slot; the buy button keeps it; an empty slot clears it.
    Focus(tab->m_Slots[1].m_Button.Get());
    EXPECT_EQ(tab->selectedSlotIndex(), 1);
    Focus(tab->m_buyButton.Get());
    // Moving onto the buy button must not lose the choice, or a player without a pointer could
    // never buy the slot just picked.
    EXPECT_EQ(tab->selectedSlotIndex(), 1);
    Focus(tab->m_Slots[3].m_Button.Get());
    EXPECT_EQ(tab->selectedSlotIndex(), -1);
    EXPECT_FALSE(tab->m_buyButton->GetComponent<engine::UIButton>()->IsEnabled());
    // A press on a slot focuses it too.
    tab->PressedItem(0);
    ASSERT_EQ(tab->selectedSlotIndex(), 0);
    engine::GameObject* item = tab->ItemInSlot(0);
    // Two names are in play: the item's own name is the one the stock uses, while the object's
    // name is what the inventory and the summary are searched for.
    const std::string name = item->GetComponent<ItemObject>()->GetName();
    // Cost and vendor money are read before the purchase, which empties the slot and changes the
    // purse.
    const int cost = tab->m_Slots[0].m_Cost;
    ASSERT_GT(cost, 0);
    const int vendorMoney = vendor->stats->money;
    tab->OnBuyButton();
    EXPECT_EQ(me->stats->money, 1000 - cost);
    EXPECT_EQ(vendor->stats->money, vendorMoney + cost);
    EXPECT_TRUE(me->item_inventory->GetItemContainer()->HasItemByName(item->GetName()));
    std::string named = item->GetName();
    // The summary writes names without spaces, so "Comb Shiv" would be looked up as "Comb_Shiv".
    std::replace(named.begin(), named.end(), ' ', '_');
    EXPECT_NE(RunSummary::FieldValue("inventory").value_or("").find(named), std::string::npos)
        << "the runner's summary lists the bought " << named;
    for (int place = 0; place < 4; ++place) EXPECT_NE(Stock(place), name) << "out of his stock";
    EXPECT_EQ(tab->selectedSlotIndex(), -1);
    // Closing destroys only the copies left.
    engine::GameObject* left = tab->ItemInSlot(0);
    // Slot 0 was just bought, yet it is filled again: the one unsold item has moved up from slot
    // 1.
    ASSERT_NE(left, nullptr);
    // The reference turns null when its object is destroyed, which a raw pointer could not show.
    engine::Ref<engine::GameObject> leftRef = left;
    profile->OnCancel();
    level.Frames(2);
    EXPECT_FALSE(leftRef) << "the unsold copy is gone";
    // The purchase hands over the very object shown in the slot, so closing the tab must leave it
    // alone.
    EXPECT_TRUE(me->item_inventory->GetItemContainer()->HasItemByName(item->GetName()))
        << "the bought one stays";
}

}  // namespace
