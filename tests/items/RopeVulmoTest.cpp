// The rope on the first prison: it waits in the player's desk, and from the yard south of cell S1
// it takes him onto the roof and back down.
#include <gtest/gtest.h>

#include "FirstPrisonLevel.h"
#include "characters/Character.h"
#include "characters/Player.h"
#include "engine/core/Find.h"
#include "items/ItemContainer.h"
#include "items/ItemInventory.h"
#include "items/ItemManager.h"
#include "items/ItemObject.h"
#include "world/GameWorldManager.h"

namespace {

// Tile rows count downwards while world y grows upwards, so the row is negated, and the half steps
// land in the middle of the tile: Centre(8, 21) is (8.5, -21.5, 0).
engine::Vector3 Centre(int x, int y) {
    return {static_cast<float>(x) + 0.5f, -static_cast<float>(y) - 0.5f, 0.0f};
}

TEST(RopeOnVulmo, ThePlayersDeskHoldsARope) {
    test::FirstPrisonLevel level(0.02);
    ASSERT_TRUE(level.Start(500));
    int ropes = 0;
    for (const ItemContainer* container : engine::FindObjectsOfType<ItemContainer>(true)) {
        if (container->GetGameObject()->GetName() != "Desk" || !container->HasItemByName("Rope")) continue;
        ++ropes;
        EXPECT_EQ(container->GetOwnerID(), "Prisoner04") << "in the player's own cell";
    }
    // The owner is checked for each match inside the loop and the count only here, so together
    // they demand exactly one desk with a rope, owned by Prisoner04.
    EXPECT_EQ(ropes, 1);
}

TEST(RopeOnVulmo, TheRopeClimbsOntoTheRoofAndBackDown) {
    test::FirstPrisonLevel level(0.02);
    ASSERT_TRUE(level.Start(500));
    Player* player = Player::GetInstance();
    GameWorldManager* world = GameWorldManager::GetInstance();
    ASSERT_TRUE(player && world && ItemManager::GetInstance());
    Character* me = player->character.Get();
    engine::GameObject* rope = ItemManager::GetInstance()->InstantiateItemByName("Rope", true);
    ASSERT_NE(rope, nullptr);
    ItemInventory* pocket = player->playersInventory.Get();
    pocket->RemoveAllContraband();
    ASSERT_TRUE(pocket->AddItemToFirstAvailableSpot(rope));
    // The rope lands in whichever slot was free, so its index is looked up by name. The slot must
    // be selected and the fist put away before the equip call, which acts on the current
    // selection.
    pocket->SetCurrentIndex(pocket->GetItemIndexFromName("Rope"));
    player->bFistSelected = false;
    ASSERT_TRUE(player->EquipCurrentlySelectedItem());
    ItemObject* item = rope->GetComponent<ItemObject>();

    // In the yard below the edge, facing the wall.
    player->GetGameObject()->GetTransform()->SetPosition(Centre(8, 21) + engine::Vector3{0.0f, -0.3f, 0.0f});
    me->FaceDirection(Character::eDirection::Up);
    // Position and facing were set directly, so two frames run before the rope's offer is read.
    level.Frames(2);
    ASSERT_EQ(world->GetCurrentFloorIndex(), 1);
    ASSERT_TRUE(item->IsUseFunctionalityValid()) << "the rope is offered at the edge";
    EXPECT_EQ(item->contextIcon(), "Context_Climb");
    ASSERT_TRUE(player->UseEquipedItem());
    // No frame runs between the use and this check, so the floor has to change within the use call
    // itself, from 1 in the yard to 3 on the roof.
    EXPECT_EQ(world->GetCurrentFloorIndex(), 3) << "on the roof";
    const engine::Vector2 roofTile = world->WorldPointToTileIndex(me->GetTransform()->GetPosition());
    EXPECT_EQ(roofTile.x, 8.0f);
    // Smaller rows lie further north, so leaving row 21 for row 20 or less means the edge was
    // crossed.
    EXPECT_LE(roofTile.y, 20.0f) << "across the edge";
    // Forty frames of 0.02 make 0.8 seconds, within which the first climb must end before the rope
    // is used again.
    level.Frames(40);
    ASSERT_FALSE(item->IsItemInUse());

    // Back to the roof's edge and down.
    player->GetGameObject()->GetTransform()->SetPosition(Centre(8, 20));
    me->FaceDirection(Character::eDirection::Down);
    level.Frames(2);
    ASSERT_TRUE(item->IsUseFunctionalityValid()) << "the rope is offered at the roof's edge";
    EXPECT_EQ(item->contextIcon(), "Context_ClimbDown");
    ASSERT_TRUE(player->UseEquipedItem());
    EXPECT_EQ(world->GetCurrentFloorIndex(), 1) << "back in the yard";
    const engine::Vector2 yardTile = world->WorldPointToTileIndex(me->GetTransform()->GetPosition());
    EXPECT_EQ(yardTile.x, 8.0f);
    // The mirror of the climb up: row 21 or more is south of the edge, in the same column 8.
    EXPECT_GE(yardTile.y, 21.0f);
}

}  // namespace
