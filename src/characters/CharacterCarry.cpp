// Character: carrying a movable map object or a body, and putting it down again.
#include "characters/Character.h"
#include "characters/Combat.h"
#include "characters/Player.h"
#include "regime/PickUpObject.h"
#include "world/GameFloor.h"
#include "world/GameWorldManager.h"

namespace {

// The objects layer of the floor, or none.
engine::GameObject* ObjectsLayerOf(const GameFloor* floor) {
    return floor ? floor->ObjectsLayer.Get() : nullptr;
}

}  // namespace

// The player's floor is the world's current one; for others the world searches by object. The
// result is null without a world, so callers must check it.
GameFloor* Character::GetCharactersFloor() const {
    GameWorldManager* world = GameWorldManager::GetInstance();
    if (!world) return nullptr;
    if (GetGameObject()->CompareTag("Player")) return world->GetCurrentFloor();
    return world->GetFloorObjectIsOn(GetGameObject());
}

void Character::PickUpMapObject(engine::GameObject* goCurrentObject) {
    // Refused during an interaction, with hands already full or, by the next test, in a fight.
    if (state || !goCurrentObject || isCarryingObject) return;
    if (const Combat* fight = combat.Get(); fight && fight->HasCombatants()) return;
    auto* carried = goCurrentObject->GetComponent<PickUpObject>();
    if (!carried) return;
    SetAnimationBools("isCarrying", true);
    carried->PickUp(GetGameObject());
    isCarryingObject = true;
    carriedObject = goCurrentObject;
    if (Player* player = GetComponent<Player>()) player->EnableNextTileHighlight();
}

// What can refuse comes before the carrying state changes, so after false the character still
// carries the object and MoveObject can try the forced way.
bool Character::PutDownMapObject(engine::GameObject* goObjectToPlace) {
    if (!goObjectToPlace || state || !isCarryingObject) return false;
    auto* carried = goObjectToPlace->GetComponent<PickUpObject>();
    if (!carried || !IsFacingTileEmpty()) return false;
    GameWorldManager* world = GameWorldManager::GetInstance();
    const engine::Vector3 p = GetTransform()->GetPosition();
    const engine::Vector2 ahead = GetNormalizedDirection();
    // One step ahead of the character at depth 0: from (4, 7) with a direction of (-1, 0) the
    // target is (3, 7).
    const engine::Vector3 target{p.x + ahead.x, p.y + ahead.y, 0.0f};
    if (!world || !world->AlignObjectToTile(target, goObjectToPlace)) return false;
    SetAnimationBools("isCarrying", false);
    carried->PutDown(ObjectsLayerOf(GetCharactersFloor()));
    isCarryingObject = false;
    carriedObject.Reset();
    // The handler for this object is dropped, as it is no longer in his hands.
    ClearObjectInteractionHandler(goObjectToPlace);
    if (Player* player = GetComponent<Player>()) player->DisableNextTileHighlight();
    return true;
}

// Places the object on the character's own tile, so the tile ahead need not be empty. An
// interaction or a failed alignment still refuses it, and he goes on carrying.
void Character::ForcePutDownObject(engine::GameObject* goCurrentObject) {
    if (!goCurrentObject || state || !isCarryingObject) return;
    auto* carried = goCurrentObject->GetComponent<PickUpObject>();
    GameWorldManager* world = GameWorldManager::GetInstance();
    if (!carried || !world || !world->AlignObjectToTile(GetTransform()->GetPosition(), goCurrentObject))
        return;
    carried->PutDown(ObjectsLayerOf(GetCharactersFloor()));
    SetAnimationBools("isCarrying", false);
    isCarryingObject = false;
    carriedObject.Reset();
    ClearObjectInteractionHandler(goCurrentObject);
    if (Player* player = GetComponent<Player>()) player->DisableNextTileHighlight();
}

// One action serves both ways: empty hands pick up the interaction target, full hands put down.
// With bAllowForce a refused placement in front falls back to the character's own tile, which a
// knock-out relies on.
void Character::MoveObject(bool bAllowForce) {
    if (GetIsUsingDoor()) return;
    if (!isCarryingObject) {
        PickUpMapObject(interactionTarget.Get());
        return;
    }
    engine::GameObject* carried = carriedObject.Get();
    if (!PutDownMapObject(carried) && bAllowForce) ForcePutDownObject(carried);
}
