// Inventory: moving items between HUD slots, the worn weapon and outfit slots included.
#include "characters/BaseCharacterState.h"
#include "characters/Character.h"
#include "characters/Combat.h"
#include "characters/Player.h"
#include "hud/UIInventoryItem.h"
#include "hud/UIInventoryView.h"
#include "hud/UIPlayersInventoryPanel.h"
#include "items/ItemContainer.h"
#include "items/ItemInventory.h"
#include "items/ItemObject.h"
#include "jobs/QuestManager.h"

namespace {

// Moves an item from one HUD slot to another, where either may be a numbered inventory slot or a
// worn weapon or outfit slot. MoveItem resolves both slots into a Side, checks the move, then
// takes items out with RemoveFromInventory and puts them in with AddToInventory. Those two choose
// by index between the character's worn gear and the container. The checks come before the first
// removal, so a move they refuse leaves both sides as they were.
constexpr int kWeapon = UIInventoryView::c_WeaponSlotID;
constexpr int kOutfit = UIInventoryView::c_OutfitSlotID;

// One side of a move: the slot, its view (may be none), its inventory and its index.
struct Side {
    UIInventoryItem* slot = nullptr;
    UIInventoryView* view = nullptr;
    ItemInventory* inventory = nullptr;
    int index = -1;

    bool Players() const { return view && view->IsPlayersInventory; }
    bool Worn() const { return index == kWeapon || index == kOutfit; }
};

bool Resolve(UIInventoryItem* slot, Side& side) {
    if (!slot) return false;
    side.slot = slot;
    side.view = slot->GetInventoryView();
    if (!side.view && !slot->m_ItemInventory) return false;
    side.inventory = side.view ? side.view->GetItemInventory() : slot->m_ItemInventory.Get();
    if (!side.inventory) return false;
    // A slot without a view keeps index -1, which AddToInventory reads as slot 0. With a view, -1
    // means the slot was not found there, while the negative worn indices pass the last test
    // because they lie below the slot total.
    if (!side.view) return true;
    side.index = side.view->GetIndexByInventorySlot(slot);
    return side.index != -1 && side.index < side.inventory->GetTotalItems();
}

Character* PlayersCharacter() {
    Player* player = Player::GetInstance();
    return player ? player->character.Get() : nullptr;
}

// In the shower, asleep, fighting, on the treadmill or the weights, or swinging.
bool PlayerIsBusy() {
    Player* player = Player::GetInstance();
    Character* character = PlayersCharacter();
    if (!player || !character) return false;
    if (player->isInShower() || character->isAsleep || character->IsAttackAnimPlaying()) return true;
    if (const Combat* combat = character->combat.Get(); combat && combat->HasCombatants()) return true;
    const BaseCharacterState* state = character->state.Get();
    if (!state) return false;
    // States are told apart by their class name as text, so renaming either class means changing
    // it here too. A character without a state is not busy.
    const std::string& kind = state->GetClassName();
    return kind == "UsingTreadmillState" || kind == "UsingWeightsState";
}

// Whether the item may go into that side's slot (the worn-slot rules and the capacity).
bool MayReceive(const Side& side, engine::GameObject* item) {
    const auto* object = item ? item->GetComponent<ItemObject>() : nullptr;
    if (side.Worn()) {
        if (!side.Players()) return false;
        if (side.index == kWeapon) return object && object->IsWeapon();
        return object && object->IsOutFit() && object->GetOutfit() != OutfitEnum::None;
    }
    ItemContainer* container = side.inventory->GetItemContainer();
    return container && container->CanItemBeAdded(item);
}

}  // namespace

bool ItemInventory::RemoveFromInventory(int inventoryIndex, UIInventoryItem* inventoryObject,
                                        ItemInventory* inventory, UIInventoryView* view,
                                        engine::GameObject* item) {
    if (inventoryIndex == kWeapon || inventoryIndex == kOutfit) {
        Character* character =
            view && view->IsPlayersInventory ? PlayersCharacter() : (view ? view->GetCharacter() : nullptr);
        if (!character) return false;
        const ItemObject* taken =
            inventoryIndex == kWeapon ? character->TakeWeapon() : character->TakeOutfit();
        // view cannot be null here, since without one no character would have been found.
        if (!view->IsPlayersInventory && inventoryObject) inventoryObject->SetEmpty();
        return taken != nullptr;
    }
    // Not destroyed, because the same object is about to be added on the other side.
    return inventory && inventory->RemoveItem(item, false);
}

bool ItemInventory::AddToInventory(int inventoryIndex, UIInventoryItem* /*inventoryObject*/,
                                   ItemInventory* inventory, UIInventoryView* view,
                                   engine::GameObject* item) {
    if (inventoryIndex == kWeapon || inventoryIndex == kOutfit) {
        Character* character = view && view->IsPlayersInventory ? PlayersCharacter() : nullptr;
        if (!character) return false;
        const bool given =
            inventoryIndex == kWeapon ? character->GiveWeapon(item) : character->GiveOutfit(item);
        const Player* player = Player::GetInstance();
        if (given && player && player->OutfitEquipSound)
            UIPlayersInventoryPanel::PlayUISound(player->OutfitEquipSound);
        return given;
    }
    if (!inventory || !item) return false;
    // The container is used directly rather than AddItemToSlot, which would refuse a taken slot
    // and report a pick-up even for an item that only changes place within the player's inventory.
    ItemContainer* container = inventory->GetItemContainer();
    if (!container || !container->AddItem(item, false, true, true)) return false;
    const int slot = inventoryIndex < 0 ? 0 : inventoryIndex;
    // An index of -1 has become 0 by now. If that slot is taken, the item is already in the
    // container, and UpdateInventory gives it the first empty slot.
    if (inventory->SlotEmpty(slot)) {
        (*inventory->m_Slots)[static_cast<size_t>(slot)] = item;
    } else {
        inventory->UpdateInventory();
    }
    return true;
}

bool ItemInventory::MoveItem(UIInventoryItem* from, UIInventoryItem* to, bool allowSwap) {
    Side source, target;
    if (!Resolve(from, source) || !Resolve(to, target)) return false;
    engine::GameObject* moved = from->GetItem();
    engine::GameObject* occupant = to->GetItem();
    if (!moved || (occupant && !allowSwap)) return false;

    // A target outfit slot needs no Players test: one in another view is refused by MayReceive
    // anyway.
    const bool playersOutfitInvolved =
        (source.index == kOutfit && source.Players()) || target.index == kOutfit;
    if (playersOutfitInvolved && PlayerIsBusy()) return false;
    if (!MayReceive(target, moved)) return false;
    // Only a worn source is tested for the occupant; a numbered one gets a place free when the
    // moved item leaves.
    if (occupant && source.Worn() && !MayReceive(source, occupant)) return false;

    Character* player = PlayersCharacter();
    // Kept to tell afterwards whether the move changed what the player wears.
    const ItemObject* weaponBefore = player ? player->weapon() : nullptr;
    const ItemObject* outfitBefore = player ? player->outfit() : nullptr;

    if (!RemoveFromInventory(source.index, from, source.inventory, source.view, moved)) return false;
    if (occupant) {
        // The occupant leaves before the moved item goes in, so the target slot is empty by then.
        // Swapping slots 1 and 4: 1 is emptied, 4 is emptied, the moved item takes 4, the occupant
        // takes 1.
        RemoveFromInventory(target.index, to, target.inventory, target.view, occupant);
        AddToInventory(target.index, to, target.inventory, target.view, moved);
        AddToInventory(source.index, from, source.inventory, source.view, occupant);
    } else {
        AddToInventory(target.index, to, target.inventory, target.view, moved);
    }

    // Reported here, once, and only when the moved item comes from an inventory that is not the
    // player's.
    if (target.inventory->m_isPlayersInventory && !source.inventory->m_isPlayersInventory)
        QuestManager::ItemWasPickedUpByPlayer(player, moved);

    for (UIInventoryView* view : {source.view, target.view}) {
        if (view) view->Refresh();
    }
    const bool wornChanged = player && (player->weapon() != weaponBefore || player->outfit() != outfitBefore);
    const bool swapWithPlayer =
        occupant && (source.inventory->m_isPlayersInventory || target.inventory->m_isPlayersInventory);
    const Player* controller = Player::GetInstance();
    if ((wornChanged || swapWithPlayer) && controller) {
        if (auto* panel = dynamic_cast<UIPlayersInventoryPanel*>(controller->InventoryPanel())) {
            panel->RefreshWeaponSlot();
            panel->RefreshOutfitSlot();
        }
    }
    return true;
}
