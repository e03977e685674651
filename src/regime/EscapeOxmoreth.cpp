// The raft zone.
#include "regime/EscapeOxmoreth.h"

#include "characters/Character.h"
#include "characters/Player.h"
#include "engine/core/ComponentRegistry.h"
#include "items/ItemContainer.h"

// Looks into the player's pockets on each physics step inside the zone, so a raft obtained while
// standing there counts too. A missing player, character or inventory simply means no escape.
ENGINE_REGISTER_COMPONENT(EscapeOxmoreth)

void EscapeOxmoreth::OnTriggerStay2D(engine::Collider2D* other) {
    if (!IsPlayersSolidColliderInLevel(other)) return;
    const Player* player = Player::GetInstance();
    const Character* character = player ? player->character.Get() : nullptr;
    const ItemContainer* pockets = character ? character->inventory.Get() : nullptr;
    if (pockets && pockets->HasItemByName(kRaftName)) Escaped();
}
