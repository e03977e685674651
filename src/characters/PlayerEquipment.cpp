// The player's equipped item: equipping the selection, unequipping and using it.
#include "characters/Player.h"

#include <string>
#include <vector>

#include "characters/Combat.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "items/ItemContainer.h"
#include "items/ItemInventory.h"
#include "items/ItemObject.h"

namespace {

// Puts the inventory's selected item into use: equipped, used on the spot, or put on as outfit or
// weapon. EquippedItem and EquippedItem_ItemObject form a pair, set together on equipping and
// cleared together on unequipping, with the item told of both changes. Equipping refuses while
// something is equipped, so a swap needs an unequip first. Putting on an outfit or weapon trades
// the selected item for the one the character had, which then goes into the inventory.
ItemObject* ItemOf(engine::GameObject* go) {
    return go ? go->GetComponent<ItemObject>() : nullptr;
}

// The states of the two workout machines: no outfit is changed on them.
bool OnWorkoutMachine(const engine::GameObject* player) {
    std::vector<engine::Component*> components;
    player->GetComponents(components);
    for (const engine::Component* c : components) {
        // The states are recognised by class name, so renaming either class without changing these
        // strings would let outfits be changed on the machines.
        const std::string& name = c->GetClassName();
        if (name == "UsingTreadmillState" || name == "UsingWeightsState") return true;
    }
    return false;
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
        // The item hears of the change while the pair still points at it; the refs are cleared
        // only afterwards.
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
    // When either half of the pair is gone there is no item to tell, so both refs are simply
    // cleared.
    if (!EquippedItem || !item) {
        EquippedItem = nullptr;
        EquippedItem_ItemObject = nullptr;
        return;
    }
    // An item that left the pockets (into a desk, onto the floor) keeps its own active state.
    ItemInventory* pockets = playersInventory.Get();
    // An item still in the pockets gives keepActive false, one moved into a desk gives true.
    // Without an inventory the item counts as outside.
    const bool inPockets = pockets && item->GetParentContainer() == pockets->GetItemContainer();
    UnequipItem(EquippedItem.Get(), !inPockets);
}

bool Player::UseEquipedItem() {
    ItemInventory* inventory = playersInventory.Get();
    ItemObject* item = ItemOf(inventory ? inventory->GetSelectedItem() : nullptr);
    // An equippable item must be equipped before it can be used; any other item works straight
    // from the selection.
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

bool Player::CanChangeOutfitNow() const {
    const Character* c = character.Get();
    const Combat* fighting = combat.Get();
    return c && !isInShower() && !c->isAsleep && fighting && fighting->combatants.empty() &&
           !OnWorkoutMachine(GetGameObject()) && !c->IsAttackAnimPlaying();
}

Player::PutOnResult Player::PutOnSelectedItem(bool allowOutfit) {
    ItemInventory* inventory = playersInventory.Get();
    Character* c = character.Get();
    engine::GameObject* selected = inventory ? inventory->GetSelectedItem() : nullptr;
    ItemObject* item = ItemOf(selected);
    if (!c || !item) return PutOnResult::Nothing;

    ItemObject* takenOff = nullptr;
    PutOnResult result = PutOnResult::Nothing;
    // An outfit that cannot be changed now goes on to the weapon test, and ends as Nothing unless
    // it is a weapon too.
    if (item->IsOutFit() && allowOutfit && CanChangeOutfitNow()) {
        // The old outfit comes off first and is remembered, so a refusal can put it back. The
        // selected item is still in its slot at that point, so the inventory needs no repair.
        takenOff = c->TakeOutfit();
        if (!c->GiveOutfit(selected)) {
            engine::Log::Warning(
                "The outfit \"" + selected->GetName() + "\" was refused; the old one stays on", GetName());
            if (takenOff) c->GiveOutfit(takenOff->GetGameObject());
            return PutOnResult::Nothing;
        }
        result = PutOnResult::Outfit;
    } else if (item->IsWeapon()) {
        takenOff = c->TakeWeapon();
        if (!c->GiveWeapon(selected)) {
            engine::Log::Warning(
                "The weapon \"" + selected->GetName() + "\" was refused; the old one stays held", GetName());
            if (takenOff) c->GiveWeapon(takenOff->GetGameObject());
            return PutOnResult::Nothing;
        }
        result = PutOnResult::Weapon;
    } else {
        return PutOnResult::Nothing;
    }

    // The selected item leaves its slot before the old one is added, so even a full inventory has
    // a place for the exchange.
    inventory->RemoveSelectedItem();
    if (takenOff && !inventory->AddItemToFirstAvailableSpot(takenOff->GetGameObject()))
        engine::Log::Error("No room in the inventory for \"" + takenOff->GetGameObject()->GetName() + "\"",
                           GetName());
    return result;
}
