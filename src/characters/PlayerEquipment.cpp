// Player: equipping the item the item bar chose and putting it away again.
#include "characters/Player.h"
#include "items/ItemContainer.h"
#include "items/ItemInventory.h"
#include "items/ItemObject.h"

bool Player::EquipCurrentlySelectedItem() {
    if (EquippedItem || bFistSelected) return false;
    ItemInventory* pockets = playersInventory.Get();
    engine::GameObject* go = pockets ? pockets->GetSelectedItem() : nullptr;
    ItemObject* item = go ? go->GetComponent<ItemObject>() : nullptr;
    if (!item || !item->IsEquippable()) return false;
    item->OnItemEquipped();
    EquippedItem = go;
    EquippedItem_ItemObject = item;
    return true;
}

void Player::UnequipCurrentlyEquippedItem() {
    if (ItemObject* item = EquippedItem_ItemObject.Get()) {
        // An item that left the pockets (into a desk, onto the floor) keeps its own active state.
        ItemInventory* pockets = playersInventory.Get();
        const bool inPockets = pockets && item->GetParentContainer() == pockets->GetItemContainer();
        item->OnItemUnEquipped(!inPockets);
    }
    EquippedItem = nullptr;
    EquippedItem_ItemObject = nullptr;
}
