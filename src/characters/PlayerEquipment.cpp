// The player's equipped item: equipping the selection, unequipping and using it.
#include "characters/Player.h"
#include "engine/render/SpriteRenderer.h"
#include "items/ItemContainer.h"
#include "items/ItemInventory.h"
#include "items/ItemObject.h"

namespace {

ItemObject* ItemOf(engine::GameObject* go) {
    return go ? go->GetComponent<ItemObject>() : nullptr;
}

}  // namespace

bool Player::EquipCurrentlySelectedItem() {
    ItemInventory* inventory = playersInventory.Get();
    if (!inventory || EquippedItem || bFistSelected) return false;
    engine::GameObject* selected = inventory->GetSelectedItem();
    ItemObject* item = ItemOf(selected);
    if (!item || !item->IsEquippable()) return false;
    EquippedItem = selected;
    EquippedItem_ItemObject = item;
    item->OnItemEquipped();
    return true;
}

bool Player::UnequipItem(engine::GameObject* Item, bool keepActive) {
    if (Item && EquippedItem.Get() == Item) {
        if (ItemObject* item = EquippedItem_ItemObject.Get()) item->OnItemUnEquipped(keepActive);
        EquippedItem = nullptr;
        EquippedItem_ItemObject = nullptr;
        const Character* c = character.Get();
        if (c && c->isCarryingObject) m_bShowEqiupBox = true;
    }
    return true;
}

void Player::UnequipCurrentlyEquippedItem() {
    ItemObject* item = EquippedItem_ItemObject.Get();
    if (!EquippedItem || !item) {
        EquippedItem = nullptr;
        EquippedItem_ItemObject = nullptr;
        return;
    }
    // An item that left the pockets (into a desk, onto the floor) keeps its own active state.
    ItemInventory* pockets = playersInventory.Get();
    const bool inPockets = pockets && item->GetParentContainer() == pockets->GetItemContainer();
    UnequipItem(EquippedItem.Get(), !inPockets);
}

bool Player::UseEquipedItem() {
    ItemInventory* inventory = playersInventory.Get();
    ItemObject* item = ItemOf(inventory ? inventory->GetSelectedItem() : nullptr);
    if (!item || (item->IsEquippable() && !item->IsEquipped())) return false;
    item->UseFunctionality();
    return true;
}

std::shared_ptr<engine::Sprite> Player::GetSelectedItemIcon() const {
    const ItemInventory* inventory = playersInventory.Get();
    engine::GameObject* selected = inventory ? inventory->GetSelectedItem() : nullptr;
    const auto* renderer = selected ? selected->GetComponent<engine::SpriteRenderer>() : nullptr;
    return renderer ? renderer->GetSprite() : nullptr;
}
