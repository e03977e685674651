// Dropping an item from the item bar onto the floor of the first prison by dragging it away from
// the bar: the item lies at the player's feet and the cell's taken-from listeners hear of it; a
// refused drop leaves the item in its cell and tells no one. The Discard key obeys the same
// markers that forbid dropping.
#include <gtest/gtest.h>

#include "FirstPrisonLevel.h"
#include "characters/Character.h"
#include "characters/Player.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputModule.h"
#include "engine/ui/UI2DSprite.h"
#include "engine/ui/UICamera.h"
#include "hud/DragAndDropItem.h"
#include "hud/UIInventoryItem.h"
#include "hud/UIPlayersInventoryPanel.h"
#include "items/ItemInventory.h"
#include "items/ItemManager.h"
#include "items/ItemObject.h"
#include "items/PreventDropOnGround.h"

namespace {

class FloorDrop : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(level.Start(600));
        level.Frames(10);
        player = Player::GetInstance();
        ASSERT_NE(player, nullptr);
        bar = UIPlayersInventoryPanel::OfPlayer();
        ASSERT_NE(bar, nullptr);
        sock = ItemManager::GetInstance()->InstantiateItemByName("Sock", false);
        ASSERT_TRUE(player->playersInventory->AddItemToSlot(sock, 1));
        level.Frames(30);
        cell = bar->GetInventorySlotByIndex(1);
        drag = cell->GetTransform()->Find("Highlight")->GetGameObject()->GetComponent<DragAndDropItem>();
        drag->m_TakenFrom.Add([this] { ++taken; });
    }
    void Key(engine::InputEvent::Type type, int32_t code) {
        engine::InputEvent e;
        e.type = type;
        e.code = code;
        engine::InputModule::Get()->Queue(e);
    }
    // The item chosen on the bar as a player chooses it (E steps on from the fist, cell by cell),
    // then X.
    void Discard(int slot) {
        for (int i = 0; i < 600 && !player->IsInputEnabled(); ++i) level.Frames(1);
        for (int i = 0;
             i < 6 && (player->bFistSelected || player->playersInventory->GetCurrentIndex() != slot); ++i) {
            Key(engine::InputEvent::Type::KeyDown, 'e');
            level.Frames(1);
            Key(engine::InputEvent::Type::KeyUp, 'e');
            level.Frames(2);
        }
        Key(engine::InputEvent::Type::KeyDown, 'x');
        level.Frames(1);
        Key(engine::InputEvent::Type::KeyUp, 'x');
        level.Frames(3);
    }
    void Mouse(engine::InputEvent::Type type, engine::Vector2 at) {
        engine::InputEvent e;
        e.type = type;
        e.x = at.x;
        e.y = at.y;
        engine::InputModule::Get()->Queue(e);
    }
    // Drags the sock's cell up into the room and lets go there.
    void DragIntoTheRoom() {
        const engine::Vector2 at =
            engine::UICamera::GetAll().front()->WorldToScreenPoint(cell->GetTransform()->GetPosition());
        Mouse(engine::InputEvent::Type::MouseMove, at);
        Mouse(engine::InputEvent::Type::MouseDown, at);
        level.Frames(1);
        for (int i = 1; i <= 5; ++i) {
            Mouse(engine::InputEvent::Type::MouseMove,
                  at + engine::Vector2{0.0f, 40.0f * static_cast<float>(i)});
            level.Frames(1);
        }
        Mouse(engine::InputEvent::Type::MouseUp, at + engine::Vector2{0.0f, 200.0f});
        level.Frames(30);
    }

    test::FirstPrisonLevel level{1.0 / 60.0};
    Player* player = nullptr;
    UIPlayersInventoryPanel* bar = nullptr;
    engine::GameObject* sock = nullptr;
    UIInventoryItem* cell = nullptr;
    DragAndDropItem* drag = nullptr;
    int taken = 0;
};

TEST_F(FloorDrop, DraggedIntoTheRoomTheItemLiesAtThePlayersFeet) {
    DragIntoTheRoom();
    EXPECT_EQ(player->playersInventory->GetItemAtIndex(1), nullptr);
    EXPECT_TRUE(sock->GetComponent<ItemObject>()->IsDiscarded());
    EXPECT_TRUE(sock->ActiveSelf());
    EXPECT_EQ(taken, 1);
    EXPECT_FALSE(DragAndDropItem::c_CurrentDragItem);
    EXPECT_TRUE(cell->GetImage()->GetGameObject()->ActiveSelf());
}

TEST_F(FloorDrop, ARefusedDropKeepsTheItemAndRunsNoListener) {
    player->character->isStandingOnSomethingCount = 1;
    DragIntoTheRoom();
    EXPECT_EQ(player->playersInventory->GetItemAtIndex(1), sock);
    EXPECT_FALSE(sock->GetComponent<ItemObject>()->IsDiscarded());
    EXPECT_EQ(taken, 0);
    EXPECT_EQ(cell->GetItem(), sock);
    player->character->isStandingOnSomethingCount = 0;
}

// A refused discard equips the item again; a marker that forbids dropping refuses it.
TEST_F(FloorDrop, TheDiscardKeyIsRefusedWhileAMarkerForbidsDropping) {
    engine::GameObject* comb = ItemManager::GetInstance()->InstantiateItemByName("Comb", false);
    ASSERT_TRUE(player->playersInventory->AddItemToSlot(comb, 2));
    auto* marker = engine::GameObject::Create("NoDropping")->AddComponent<PreventDropOnGround>();
    level.Frames(1);
    ASSERT_FALSE(PreventDropOnGround::CanWeDropOnGround());
    Discard(2);
    EXPECT_EQ(player->playersInventory->GetItemAtIndex(2), comb) << "still in its cell";
    EXPECT_TRUE(comb->GetComponent<ItemObject>()->IsEquipped()) << "equipped again";
    EXPECT_FALSE(comb->GetComponent<ItemObject>()->IsDiscarded());

    marker->SetEnabled(false);
    level.Frames(1);
    ASSERT_TRUE(PreventDropOnGround::CanWeDropOnGround());
    Discard(2);
    EXPECT_EQ(player->playersInventory->GetItemAtIndex(2), nullptr);
    EXPECT_TRUE(comb->GetComponent<ItemObject>()->IsDiscarded()) << "dropped at his feet";
}

}  // namespace
