// A floor's side of digging: wearing a tile down, swapping a dug-out tile for tunnel or rock, telling the
// path finder.
#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/pathfinding/Pathfinder.h"
#include "world/GameFloor.h"
#include "world/GameWorldManager.h"
#include "world/MapsConfiguration.h"
#include "world/Pellan/MapProperties.h"
#include "world/Pellan/TileSet.h"

namespace MP = Pellan::MapProperties;

namespace {
// The current map's chance that dug-out earth turns to rock; the map settings' default without one.
float ChanceOfRocks() {
    const MapData* map = MapsConfiguration::CurrentMapData();
    return map ? map->m_ChanceOfRocks : MapData{}.m_ChanceOfRocks;
}
}  // namespace

// Returns -1 when the cell holds nothing to dig, 0 when a dig other than Floor has worn the tile
// out, and otherwise the health of the tile record at the end. Only ReplaceFloorTile can raise
// bWasReplacedWithRock; on every other path it stays false.
int GameFloor::DigIntoTile(TileIndex t, int Damage, AlterTileHealthEnum action, DigDirection direction,
                           bool bPossibleRock, bool& bWasReplacedWithRock) {
    bWasReplacedWithRock = false;
    const TileIndex cell{std::floor(t.x), std::floor(t.y)};
    std::shared_ptr<Pellan::Tile> tile = GetTileRecord(cell);
    if (!tile || !tile->Diggable() || tile->TileHealth() <= 0) return -1;
    int health = tile->TileHealth();
    // Set takes Damage as the new health itself, Adjust subtracts it: 40 with Damage 15 leaves 25,
    // and 10 with Damage 25 gives -15, stored below as 0.
    if (action == AlterTileHealthEnum::ATH_Set) {
        health = Damage;
    } else if (action == AlterTileHealthEnum::ATH_Adjust) {
        health -= Damage;
    }
    tile->SetTileHealth(std::max(health, 0));
    AddToSaveList(static_cast<int>(cell.x), static_cast<int>(cell.y));
    if (tile->TileHealth() >= tile->MaxTileHealth()) return tile->TileHealth();
    tile->UpdateDamagedTile();
    if (health > 0) return tile->TileHealth();
    // Only DigDirection::Floor swaps the tile; other directions leave the worn-out record where it
    // is.
    if (direction != DigDirection::Floor) return 0;
    ReplaceFloorTile(tile, cell, bPossibleRock, bWasReplacedWithRock);
    return tile->TileHealth();
}

bool GameFloor::ReplaceFloorTile(std::shared_ptr<Pellan::Tile>& tile, TileIndex t, bool bPossibleRock,
                                 bool& bWasSwappedForRock) {
    bWasSwappedForRock = false;
    if (!tile) return false;
    int replacement = MP::TransTileId_Floor.Read(*tile);
    const int rock = tile->TileSet ? MP::DamagedTileRock.Read(*tile->TileSet) : 0;
    // Index 0 means no rock, and the index must lie inside the tileset: with a TileCount of 100, 1
    // to 99 pass.
    if (bPossibleRock && rock > 0 && rock < tile->TileSet->TileCount) {
        const float chance = ChanceOfRocks();
        // The first test matters because a draw of exactly 0 would pass the second even with a
        // chance of 0.
        if (chance > 0.0f && engine::Random::Value() <= chance) {
            bWasSwappedForRock = true;
            replacement = rock;
        }
    }
    const int x = static_cast<int>(std::floor(t.x)), y = static_cast<int>(std::floor(t.y));
    // tile goes in by reference; Walkable below and the health DigIntoTile returns are read from
    // whatever record it holds afterwards.
    const bool replaced = ReplaceTile(tile, x, y, replacement);
    // A rock, or a replacement that failed, leaves the cell blocked: the graph keeps it so.
    if (replaced && !bWasSwappedForRock && MP::Walkable.Read(*tile)) AddWalkableToAStar({x, y});
    return replaced;
}

void GameFloor::AddWalkableToAStar(TileIndex t) {
    GameWorldManager* world = GameWorldManager::GetInstance();
    engine::Pathfinder* paths = engine::Pathfinder::Get();
    engine::Vector3 centre;
    if (!world || !paths ||
        !world->GetTileCentreAtWorldPosOnFloorIndex(static_cast<int>(std::floor(t.x)),
                                                    static_cast<int>(std::floor(t.y)), m_GeneralLayerIndex,
                                                    centre)) {
        return;
    }
    const engine::GameObject* layer = TileLayer.Get();
    // The centre arrives with z 0, so the depth is taken from the floor's own tile layer.
    centre.z = layer ? layer->GetTransform()->GetPosition().z : 0.0f;
    paths->UpdateGraphs(engine::GraphUpdate::Walkable(centre, {1.0f, 1.0f, 0.0f}, true));
}
