/*
 * Brings a named item from the item manager through the pocket into the player's hands. The item
 * must be in the pocket before it can be selected by name, and what the player held is unequipped
 * first.
 */
#include "HeldItem.h"

#include <gtest/gtest.h>

#include "characters/Player.h"
#include "engine/core/GameObject.h"
#include "items/ItemInventory.h"
#include "items/ItemManager.h"
#include "items/ItemObject.h"

namespace test {

ItemObject* PocketAndEquip(Player& player, const char* name) {
    ItemInventory* pocket = player.playersInventory.Get();
    ItemManager* items = ItemManager::GetInstance();
    engine::GameObject* go = items ? items->InstantiateItemByName(name, false) : nullptr;
    EXPECT_NE(go, nullptr) << name;
    // The expectation above does not stop the function, so null is checked again here.
    if (!go || !pocket || !pocket->AddItemToFirstAvailableSpot(go)) return nullptr;
    player.UnequipCurrentlyEquippedItem();
    pocket->SetCurrentIndex(pocket->GetItemIndexFromName(name));
    player.bFistSelected = false;
    if (!player.EquipCurrentlySelectedItem()) {
        ADD_FAILURE() << name << " cannot be equipped";
        return nullptr;
    }
    return go->GetComponent<ItemObject>();
}

}  // namespace test
