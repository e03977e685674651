// The profile's give tab on the first prison: the money steps, and what an item gift counts.
#include <gtest/gtest.h>

#include <string>

#include "characters/Character.h"
#include "characters/CharacterStats.h"
#include "characters/Player.h"
#include "engine/core/GameObject.h"
#include "framework/Localization.h"
#include "hud/GiveTab.h"
#include "hud/ProfilePanelController.h"
#include "input_ui/MessageBox.h"
#include "input_ui/UIPanelManager.h"
#include "items/ItemContainer.h"
#include "items/ItemInventory.h"
#include "items/ItemManager.h"
#include "items/ItemObject.h"
#include "platform/StatSystem.h"
#include "tests/jobs/FavourLevel.h"

namespace {

// Drives the give tab of the player's profile in a loaded level: money is dialled up and down in
// growing steps, an item goes from a pocket into the gift slot, and the give button hands them to
// an inmate. The step table is checked alone; the other tests share a fixture whose OpenGive must
// run before Offer or a money press. Stats are read before and after the button, and a gift that
// is not handed over must turn up in the player's pockets again.
TEST(GiveMoneySteps, FiveOnesThenFourFivesThenTwentyFives) {
    const int want[] = {1, 1, 1, 1, 1, 5, 5, 5, 5, 25, 25};
    for (int count = 1; count <= 11; ++count) EXPECT_EQ(GiveTab::StepOf(count), want[count - 1]) << count;
}

class Giving : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(level.Start());
        test::FavourLevel::Quiet();
        profile = dynamic_cast<ProfilePanelController*>(Player::GetInstance()->ProfilePanel.Get());
        ASSERT_NE(profile, nullptr);
        tab = profile->GetGameObject()->GetComponentInChildren<GiveTab>(true);
        ASSERT_NE(tab, nullptr) << "the profile has a give page";
        stats = StatSystem::TheInstance();
        // The stat system may already exist, so one is created only when none is found, and
        // counters are added only where missing. Tests therefore compare with a value read
        // beforehand and do not expect zero.
        if (!stats) {
            stats = engine::GameObject::Create("Stats")->AddComponent<StatSystem>();
            stats->InitStats(3, 0);
        }
        for (int id : {StatSystem::GiveItem, StatSystem::AShaveGivenToPelloc, StatSystem::RingGivenToVantle})
            if (!stats->FindStat(id)) stats->CreateStat(std::to_string(id), id, StatSystem::ST_COUNTER);
        me = Player::GetInstance()->character.Get();
        receiver = test::FavourLevel::Inmates().front();
        receiver->isAsleep = false;
    }
    // The profile is first shown for the receiver and given a frame, then switched to the give
    // page; the last check catches a switch that did not take.
    void OpenGive() {
        profile->Show(receiver->GetGameObject(), false);
        level.Frames(1);
        profile->SelectGive();
        level.Frames(1);
        ASSERT_TRUE(tab->IsShowing());
    }
    // Writes the id over the prefab's own, so one kind of item can play any gift id. A failed
    // instantiation is passed on as null.
    engine::GameObject* NewItem(const std::string& name, int id) {
        engine::GameObject* item = ItemManager::GetInstance()->InstantiateItemByName(name, false);
        if (item) item->GetComponent<ItemObject>()->itemId = id;
        return item;
    }
    // Puts the item in the player's chosen pocket and into the give slot.
    void Offer(engine::GameObject* item) {
        ItemInventory* pockets = me->item_inventory.Get();
        ASSERT_TRUE(pockets->AddItemToFirstAvailableSpot(item));
        pockets->SetCurrentIndex(0);
        // AddItem takes no argument: the gift is the pocket's selected item, so the index is
        // walked until that is the one just added, whatever slot it landed in.
        for (int i = 0; i < pockets->GetTotalItems(); ++i) {
            pockets->SetCurrentIndex(i);
            if (pockets->GetSelectedItem() == item) break;
        }
        tab->AddItem();
        ASSERT_EQ(tab->GiftItem(), item);
    }
    float Stat(int id) { return stats->GetStat(id); }
    test::FavourLevel level;
    ProfilePanelController* profile = nullptr;
    GiveTab* tab = nullptr;
    StatSystem* stats = nullptr;
    Character* me = nullptr;
    Character* receiver = nullptr;
};

// Six plus presses give 1+1+1+1+1+5 = 10, and the minus then takes 1, not 5, leaving 9. Nine more
// plus presses would pass 12 but stop there, and twelve minus presses are enough to reach 0 even
// at one coin each.
TEST_F(Giving, TheMoneyStaysWithinNothingAndThePlayersAndAMinusRestartsTheSteps) {
    me->stats->money = 12;
    OpenGive();
    for (int i = 0; i < 6; ++i) tab->AddMoney();
    EXPECT_EQ(tab->m_MoneyGift, 10) << "five ones and a five";
    tab->RemoveMoney();
    EXPECT_EQ(tab->m_MoneyGift, 9) << "a minus starts at 1";
    for (int i = 0; i < 9; ++i) tab->AddMoney();
    EXPECT_EQ(tab->m_MoneyGift, 12) << "never above the player's money";
    for (int i = 0; i < 12; ++i) tab->RemoveMoney();
    EXPECT_EQ(tab->m_MoneyGift, 0);
    // Counted, then spent elsewhere: the gift is the money he still has.
    for (int i = 0; i < 5; ++i) tab->AddMoney();
    // Five presses asked for 5 while he had 12; with 3 left, 3 change hands and he ends at 0, not
    // at -2.
    me->stats->money = 3;
    const int had = receiver->stats->money;
    const float gifts = Stat(StatSystem::GiveItem);
    tab->GiveButtonPressed();
    EXPECT_EQ(me->stats->money, 0);
    EXPECT_EQ(receiver->stats->money, had + 3);
    EXPECT_EQ(Stat(StatSystem::GiveItem), gifts) << "money alone counts no gift";
}

// The receiver's characterID and the item's itemId decide the cameo together: Trobe with 1017
// counts, Trobe with 1016 or Someone with 1017 does not. The general gift count rises by 1 each
// time, and the ring stat stays put.
TEST_F(Giving, AnItemCountsOnceAndTheCameoOnlyForItsPair) {
    struct Case {
        const char* who;
        int itemId;
        float cameo;
    };
    const Case cases[] = {{"Trobe", 1017, 1.0f}, {"Trobe", 1016, 0.0f}, {"Someone", 1017, 0.0f}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.who) + " " + std::to_string(k.itemId));
        receiver->characterID = k.who;
        receiver->item_inventory->GetItemContainer()->RemoveAllItems(true);
        OpenGive();
        Offer(NewItem("Comb", k.itemId));
        const float gifts = Stat(StatSystem::GiveItem);
        const float cameo = Stat(StatSystem::AShaveGivenToPelloc);
        const float ring = Stat(StatSystem::RingGivenToVantle);
        tab->GiveButtonPressed();
        EXPECT_EQ(tab->GiftItem(), nullptr);
        EXPECT_EQ(Stat(StatSystem::GiveItem), gifts + 1.0f);
        EXPECT_EQ(Stat(StatSystem::AShaveGivenToPelloc), cameo + k.cameo);
        EXPECT_EQ(Stat(StatSystem::RingGivenToVantle), ring);
        profile->OnCancel();
        level.Frames(1);
    }
}

TEST_F(Giving, FullPocketsRefuseAndClosingReturnsTheItem) {
    ItemInventory* theirs = receiver->item_inventory.Get();
    // The bound of 20 ends the loop even if the pockets never report full; the check after it then
    // fails the test.
    for (int i = 0; i < 20 && !theirs->IsFull(); ++i)
        ASSERT_TRUE(theirs->AddItemToFirstAvailableSpot(NewItem("Comb", 0)));
    ASSERT_TRUE(theirs->IsFull());
    OpenGive();
    engine::GameObject* gift = NewItem("Comb", 0);
    Offer(gift);
    const float gifts = Stat(StatSystem::GiveItem);
    tab->GiveButtonPressed();
    level.Frames(1);
    EXPECT_EQ(Stat(StatSystem::GiveItem), gifts);
    auto* box = dynamic_cast<MessageBox*>(UIPanelManager::Instance()->GetTopPanel());
    ASSERT_NE(box, nullptr) << "the refusal is said";
    EXPECT_EQ(box->m_label_message->GetText(), Localization::Get("Text.Message.NPCInventoryFull"));
    // The box covers the profile, which closes: the refused item is back in the player's pockets.
    EXPECT_EQ(tab->GiftItem(), nullptr);
    EXPECT_TRUE(me->item_inventory->GetItemContainer()->HasItemByName(gift->GetName()));
    box->YesButtonPressed();
    level.Frames(2);
}

// There is no give press here: closing alone has to empty the slot and hand the item back.
TEST_F(Giving, ClosingTheProfileReturnsTheSlotsItem) {
    OpenGive();
    engine::GameObject* gift = NewItem("Comb", 0);
    Offer(gift);
    profile->OnCancel();
    level.Frames(1);
    EXPECT_EQ(tab->GiftItem(), nullptr);
    EXPECT_TRUE(me->item_inventory->GetItemContainer()->HasItemByName(gift->GetName()));
}

}  // namespace
