// The player's worn slots.
#include "hud/UIPlayersInventoryPanel.h"

#include "characters/Character.h"
#include "characters/Player.h"
#include "engine/core/ComponentRegistry.h"
#include "hud/UIInventoryItem.h"
#include "items/ItemObject.h"

ENGINE_REGISTER_COMPONENT(UIPlayersInventoryPanel)

namespace {

const Character* PlayersCharacter() {
    const Player* player = Player::GetInstance();
    return player ? player->character.Get() : nullptr;
}

void ShowIn(UIInventoryItem* slot, const ItemObject* item) {
    if (slot) slot->SetItem(item ? item->GetGameObject() : nullptr);
}

}  // namespace

void UIPlayersInventoryPanel::RefreshWeaponSlot() {
    const Character* character = PlayersCharacter();
    ShowIn(WeaponSlot.Get(), character ? character->weapon() : nullptr);
}

void UIPlayersInventoryPanel::RefreshOutfitSlot() {
    const Character* character = PlayersCharacter();
    ShowIn(OutfitSlot.Get(), character ? character->outfit() : nullptr);
}

void UIPlayersInventoryPanel::SelectFist() {
    Player* player = Player::GetInstance();
    if (player) player->bFistSelected = true;
}
