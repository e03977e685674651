// Item use for digging: digging down, along a tunnel and up out of it, placing tunnel braces and
// filling dug holes; the dig's completion and the soil it leaves.
#include "characters/Character.h"
#include "characters/Player.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "input_ui/MessageBox.h"
#include "items/ItemInventory.h"
#include "items/ItemManager.h"
#include "items/ItemObject.h"
#include "items/ItemUseContext.h"
#include "regime/SolitaryManager.h"
#include "regime/TunnelBraceObject.h"
#include "world/DigDirection.h"
#include "world/GameFloor.h"
#include "world/GameWorldManager.h"
#include "world/Pellan/Tile.h"

namespace {

// A tunnel's target must have a brace within this many tiles (Manhattan distance).
constexpr int kBraceReach = 3;
constexpr const char* kSoil = "Soil";

// Both the check in UseDig and the damage in CompleteDig take their direction from here, so they
// agree as long as the floor is the same: index 0 gives Floor, and any other index, such as 1,
// gives Down.
DigDirection DigDirectionOn(int floorIndex) {
    return floorIndex == 0 ? DigDirection::Floor : DigDirection::Down;
}

engine::Vector2 Flat(engine::Vector3 v) {
    return {v.x, v.y};
}

}  // namespace

// The refusals come before StartTimedUse, so a refused dig costs no fatigue and leaves the
// player's input alone. NotFound lets UseFunctionality try the item's next function, while Done
// ends the use, as after a message about fatigue or missing supports.
ItemObject::UseStep ItemObject::UseDig(const UseContext& use) {
    GameWorldManager* world = use.world;
    if (use.onSomething || !world) return UseStep::NotFound;
    Character* user = use.user;
    const engine::Vector2 front = Flat(user->GetTilePositionInfrontOfCharacter());
    const GameFloor::TileIndex index = world->WorldPointToTileIndex(front);
    const int floorIndex = world->GetCurrentFloorIndex();
    const DigDirection direction = DigDirectionOn(floorIndex);
    if (user->isCarryingObject || !world->CanDigAtPosition(front, direction)) return UseStep::NotFound;
    if (!CheckFatigue()) return UseStep::Done;
    GameFloor* under = world->GetFloor(0);
    // Only a dig on floor 0 needs a brace. By Manhattan distance a brace 2 tiles across and 1 up
    // is 3 away and counts, while 2 across and 2 up is 4 and does not. A missing floor 0 counts as
    // unbraced.
    if (floorIndex == 0 && !(under && under->IsPointBracedWithinNTiles(index, kBraceReach, true))) {
        MessageBox::ShowSmall(MessageBoxButtons::Okay_Button, "Text.Message.TunnelSupports");
        return UseStep::Done;
    }
    // Reading under without a null test relies on the brace check above, which has already
    // returned when floor 0 is current but missing.
    const bool outOfTunnel = floorIndex == 0 && under->IsTileWalkable(index);
    // Soil comes from the dig that finishes the tile, so room in the pocket is asked for just in
    // that case. The answer is kept in bAddDirtAfterDig until CompleteTimedUse reads it, after the
    // dig has run its time.
    if (world->WillDestoryTile(front, static_cast<int>(eDigValue), direction)) {
        const ItemInventory* pocket = use.player->playersInventory.Get();
        if (!pocket || pocket->IsFull()) {
            MessageBox::ShowSmall(MessageBoxButtons::Okay_Button, "Text.Message.InventoryFull");
            return UseStep::NotFound;
        }
        bAddDirtAfterDig = true;
    } else {
        bAddDirtAfterDig = false;
    }
    StartTimedUse(TimedUse::Digging());
    m_bDigAddedHole = false;
    // Digging down from floor 1 leaves a hole in the prison floor, and so does digging at a tunnel
    // tile that is already walkable. Both count as an escape attempt as soon as the dig starts,
    // not when it completes.
    if (floorIndex == 1 || outOfTunnel) {
        RaiseEscapeAttempt();
        if (SolitaryManager* solitary = SolitaryManager::GetInstance()) {
            m_DigHole = user->GetFacingTileCords();
            // This has to be asked before AddHole, since afterwards the hole would be found in
            // either case. The flag lets DropDig take back a hole of this dig and spare one that
            // was there before.
            m_bDigAddedHole = !solitary->IsHoleAtPos(m_DigHole);
            solitary->AddHole(m_DigHole);
        }
    }
    return UseStep::Done;
}

// Forgetting m_bDigAddedHole first makes the hole permanent: a later DropDig then returns early
// and cannot remove it.
void ItemObject::CompleteDig() {
    m_bDigAddedHole = false;
    if (GameWorldManager* world = GameWorldManager::GetInstance())
        world->DigInFrontOfPlayer(static_cast<int>(eDigValue), DigDirectionOn(world->GetCurrentFloorIndex()));
}

// An interrupted dig yields no soil, and without a hole of its own there is nothing more to undo.
void ItemObject::DropDig() {
    bAddDirtAfterDig = false;
    if (!m_bDigAddedHole) return;
    m_bDigAddedHole = false;
    // A floor worn by the dig stays evidence; an untouched one takes its hole back.
    GameWorldManager* world = GameWorldManager::GetInstance();
    SolitaryManager* solitary = SolitaryManager::GetInstance();
    GameFloor* prison = world ? world->GetFloor(1) : nullptr;
    const Pellan::Tile* tile = prison ? prison->GetTile(world->WorldPointToTileIndex(m_DigHole)) : nullptr;
    // With a maximum health of 100, a tile at 100 loses its hole record and one at 80 keeps it. If
    // no tile can be read, the record is removed too.
    if (solitary && (!tile || tile->TileHealth() >= tile->MaxTileHealth())) solitary->RemoveHole(m_DigHole);
}

// The flag is cleared before anything can fail, so one dig gives at most one try at adding soil.
void ItemObject::AddSoilAfterDig() {
    bAddDirtAfterDig = false;
    const Player* player = Player::GetInstance();
    ItemInventory* pocket = player ? player->playersInventory.Get() : nullptr;
    ItemManager* registry = ItemManager::GetInstance();
    engine::GameObject* soil = registry ? registry->InstantiateItemByName(kSoil, false) : nullptr;
    if (!soil) {
        engine::Log::Error("no \"Soil\" item to put in the pocket after a dig", "ItemObject");
        return;
    }
    // The soil object already exists at this point and belongs to no container, so it must be
    // destroyed when the pocket is missing or refuses it, or it would be left over.
    if (!pocket || !pocket->AddItem(soil)) {
        engine::Log::Error("the dug soil found no room in the pocket", "ItemObject");
        engine::Destroy(soil);
    }
}

ItemObject::UseStep ItemObject::UseTunnelBrace(const UseContext& use) {
    TunnelBraceObject* brace = GetComponent<TunnelBraceObject>();
    if (use.onSomething || !brace) return UseStep::NotFound;
    if (!brace->PutDownItemAsMapObject(use.user->GetTilePositionInfrontOfCharacter(), use.user, false))
        return UseStep::Done;
    PlayUseSound();
    // The item itself becomes the object on the map, so it is unequipped rather than destroyed,
    // and switched on because an item in the pocket is switched off.
    use.player->UnequipItem(GetGameObject(), false);
    GetGameObject()->SetActive(true);
    return UseStep::Done;
}

ItemObject::UseStep ItemObject::UseFillDugHole(const UseContext& use) {
    GameWorldManager* world = use.world;
    // Without a world the index is -1, which fails the floor test below, so world can be used
    // freely after it.
    const int floorIndex = world ? world->GetCurrentFloorIndex() : -1;
    if (use.onSomething || (floorIndex != 0 && floorIndex != 1)) return UseStep::NotFound;
    const engine::Vector2 hole = use.user->GetFacingTileCords();
    const GameFloor::TileIndex index =
        world->WorldPointToTileIndex(Flat(use.user->GetTilePositionInfrontOfCharacter()));
    SolitaryManager* solitary = SolitaryManager::GetInstance();
    if (!solitary || !solitary->IsHoleAtPos(hole)) return UseStep::NotFound;
    GameFloor* prison = world->GetFloor(1);
    GameFloor* under = world->GetFloor(0);
    if (Pellan::Tile* ceiling = prison ? prison->GetTile(index) : nullptr) {
        if (floorIndex == 0 && !(under && under->IsPointBracedWithinNTiles(index, kBraceReach, false))) {
            MessageBox::ShowSmall(MessageBoxButtons::Okay_Button, "Text.Message.TunnelSupports");
            return UseStep::Done;
        }
        PlayUseSound();
        solitary->RemoveHole(hole);
        ceiling->RestoreTile(1.0f, prison);
        // The way between the floors is removed from the side the player stands on: the way down
        // on floor 1, or the way up on floor 0. The tiles of both floors are restored in either
        // case.
        if (floorIndex == 1) {
            prison->RemoveDownTransitionPoint(index, GameFloor::TransitionFlagsEnum::Normal);
        } else if (under) {
            under->RemoveUpTransitionPoint(index, GameFloor::TransitionFlagsEnum::Normal);
        }
        if (Pellan::Tile* tunnel = under ? under->GetTile(index) : nullptr) tunnel->RestoreTile(1.0f, under);
    }
    RemoveSelfFromContainer(true);
    return UseStep::Done;
}
