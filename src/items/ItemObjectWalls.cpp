// Item use on walls and fences: chipping, cutting, and the fillers that hide the gaps. Until
// they come with the walls and fences these find nothing to act on (and only a tunnel brace can
// be put down), so the item's next function is tried.
#include "characters/Character.h"
#include "characters/Player.h"
#include "items/ItemObject.h"
#include "regime/TunnelBraceObject.h"
#include "world/GameWorldManager.h"

ItemObject::UseStep ItemObject::UseChip(const UseContext&) {
    return UseStep::NotFound;
}

ItemObject::UseStep ItemObject::UseWireCutters(const UseContext&) {
    return UseStep::NotFound;
}

ItemObject::UseStep ItemObject::UseFillGap(const UseContext&, ItemFunctionEnum) {
    return UseStep::NotFound;
}

ItemObject::UseStep ItemObject::UseWallBlock(const UseContext&) {
    return UseStep::NotFound;
}

bool ItemObject::CanPutDownInFront(ItemFunctionEnum function) const {
    if (function != ItemFunctionEnum::TunnelBrace) return false;
    const TunnelBraceObject* brace = GetComponent<TunnelBraceObject>();
    const Player* player = Player::GetInstance();
    const Character* user = player ? player->character.Get() : nullptr;
    GameWorldManager* world = GameWorldManager::GetInstance();
    return brace && user && world &&
           brace->IsValidPositionToUse(user->GetTilePositionInfrontOfCharacter(),
                                       world->GetCurrentFloorIndex());
}

void ItemObject::CompleteChip() {
    m_ChipCol = nullptr;
}
