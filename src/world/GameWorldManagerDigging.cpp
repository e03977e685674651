// The world floors manager's digging, chipping and cutting by world position.
#include <cmath>

#include "characters/Character.h"
#include "world/GameFloor.h"
#include "world/GameWorldManager.h"

using Flags = GameFloor::TransitionFlagsEnum;
using ATH = AlterTileHealthEnum;

namespace {
constexpr int kStatTileDugOut = 1017;

// Which directions dig on which floor: Down from the main prison floor, Floor in the underground,
// neither elsewhere; Up nowhere. Other values pass (and dig nothing).
bool IsDirectionAllowed(int floor, DigDirection direction) {
    if (direction == DigDirection::Up) return false;
    if (floor == 1) return direction != DigDirection::Floor;
    if (floor == 0) return direction != DigDirection::Down;
    return direction != DigDirection::Down && direction != DigDirection::Floor;
}

bool HasHealthAndDigs(const GameFloor& floor, GameFloor::TileIndex t) {
    return floor.GetTileHealth(t) > 0 && floor.IsTileDiggable(t);
}
}  // namespace

// Returns true when the dig took effect, even if the tile still holds. DigIntoTile returns the
// health left, and a negative result means it refused. Floor works from the underground on solid
// earth or on a tunnel's ceiling, Down works from the prison floor. Both keep the health of the
// floor tile and of the ceiling beneath it equal.
bool GameWorldManager::DigAtPosition(engine::Vector2 p, int Damage, DigDirection direction) {
    if (!WorldMap || uCurrentFloorIndex < 0 || uCurrentFloorIndex >= static_cast<int>(Floors.size()))
        return false;
    if (!IsDirectionAllowed(uCurrentFloorIndex, direction)) return false;
    if (!GetCurrentFloor() || !CanDigAtPosition(p, direction)) return false;
    const GameFloor::TileIndex t = WorldPointToTileIndex(p);
    bool rock = false;

    if (direction == DigDirection::Floor) {
        // IsDirectionAllowed lets Floor through only on floor 0, so this is the current floor,
        // already checked.
        GameFloor& under = *GetFloor(0);
        GameFloor* above = GetFloor(1);
        if (!under.IsTileEarth(t)) return false;
        const bool aboveDiggable = above && above->IsTileDiggable(t);
        // The -1 for a missing upper floor also fails the health test further down, which is why
        // above can be used there without another check.
        const int aboveHealth = above ? above->GetTileHealth(t) : -1;
        if (!under.IsTileWalkable(t)) {
            // Solid earth takes double damage.
            if (under.DigIntoTile(t, 2 * Damage, ATH::ATH_Adjust, DigDirection::Floor, true, rock) < 0)
                return false;
            // Walkability is read again because the dig may just have turned the earth into a
            // tunnel.
            if (under.IsTileWalkable(t)) {
                ReportTileDugOutStat();
                // The new tunnel's ceiling is the prison floor above it.
                if (aboveDiggable)
                    under.DigIntoTile(t, aboveHealth, ATH::ATH_Set, DigDirection::NoDirectionJustDigIt, false,
                                      rock);
            } else if (rock) {
                ReportTileDugOutStat();
            }
            return true;
        }
        if (aboveHealth <= 0 || !aboveDiggable) return false;
        // The ceiling is damaged from below and the result copied up: if 25 is left here, the
        // prison floor's tile is set to 25 too. At 0 the hole is open, and both floors get their
        // transition point, up from here and down from there.
        const int h = under.DigIntoTile(t, Damage, ATH::ATH_Adjust, DigDirection::Floor, false, rock);
        if (h < 0) return false;
        above->DigIntoTile(t, h, ATH::ATH_Set, DigDirection::NoDirectionJustDigIt, false, rock);
        if (h == 0) {
            under.AddUpTransitionPoint(t, Flags::Normal);
            above->AddDownTransitionPoint(t, Flags::Normal);
            ReportTileDugOutStat();
        }
        return true;
    }

    if (direction == DigDirection::Down) {
        GameFloor& floor = *GetFloor(1);
        GameFloor* below = GetFloor(0);
        if (!below) return false;
        // Both are read before digging, so they describe the tile below as it was.
        const bool belowWalkable = below->IsTileWalkable(t);
        const bool belowEarth = below->IsTileEarth(t);
        const int h = floor.DigIntoTile(t, Damage, ATH::ATH_Adjust, DigDirection::Down, false, rock);
        if (h < 0) return false;
        if (h > 0) {
            // Only an existing tunnel has a ceiling to keep in step. Solid earth below keeps its
            // own health.
            if (belowWalkable && belowEarth)
                below->DigIntoTile(t, h, ATH::ATH_Set, DigDirection::NoDirectionJustDigIt, false, rock);
            return true;
        }
        // Without earth below there can be no tunnel, so the floor tile breaks but no transition
        // points are added. The dig still counts as done.
        if (!belowEarth) {
            if (Pellan::Tile* tile = floor.GetTile(t)) tile->UpdateCantDigDownTile();
            return true;
        }
        if (!belowWalkable) {
            // The earth below is dug out into its tunnel tile.
            below->DigIntoTile(t, 0, ATH::ATH_Set, DigDirection::Floor, false, rock);
            ReportTileDugOutStat();
        }
        // The tunnel's ceiling is open.
        if (below->DigIntoTile(t, 0, ATH::ATH_Set, DigDirection::NoDirectionJustDigIt, false, rock) == 0) {
            below->AddUpTransitionPoint(t, Flags::Normal);
            floor.AddDownTransitionPoint(t, Flags::Normal);
        }
        return true;
    }
    return false;
}

bool GameWorldManager::DigInFrontOfPlayer(int Damage, DigDirection direction) {
    const Character* player = PlayerCharacter.Get();
    if (!player) return false;
    const engine::Vector3 p = player->GetTilePositionInfrontOfCharacter();
    return DigAtPosition({p.x, p.y}, Damage, direction);
}

// Checks only and changes nothing. DigAtPosition and WillDestoryTile both rely on it, so a rule
// changed here affects the dig and its forecast alike.
bool GameWorldManager::CanDigAtPosition(engine::Vector2 p, DigDirection direction) {
    GameFloor* current = GetCurrentFloor();
    if (!WorldMap || !current) return false;
    const GameFloor::TileIndex t = WorldPointToTileIndex(p);
    const engine::Vector3 at{p.x, p.y, 0.0f};
    GameFloor* prison = GetFloor(1);
    // Nothing of the prison floor's solid or walkable layers stands on the tile.
    auto prisonTileFree = [&] {
        return prison && GetCollidersOnTile(at, prison->GetLayerMask(false, true)) == 0;
    };
    switch (direction) {
        case DigDirection::NoDirectionJustDigIt:
            return HasHealthAndDigs(*current, t);
        case DigDirection::Floor:
            if (uCurrentFloorIndex > 1) return true;
            if (uCurrentFloorIndex == 0) {
                if (!HasHealthAndDigs(*current, t) || !current->IsTileEarth(t)) return false;
                // Solid earth can be dug whatever stands above. In a tunnel the dig goes into the
                // ceiling, so the prison floor's tile must be diggable, have health left and be
                // free.
                if (!current->IsTileWalkable(t)) return true;
                return prison && HasHealthAndDigs(*prison, t) && prisonTileFree();
            }
            return HasHealthAndDigs(*current, t) && prisonTileFree();
        case DigDirection::Down:
            return uCurrentFloorIndex == 1 && HasHealthAndDigs(*current, t) && prisonTileFree();
        default:
            return false;
    }
}

// Forecasts a dig without doing it, so the doubling for solid earth must match DigAtPosition. With
// health 30 and damage 15, underground earth breaks (30 - 30 = 0), while a tile elsewhere keeps
// 15. A tile already at 0 gives false.
bool GameWorldManager::WillDestoryTile(engine::Vector2 p, int Damage, DigDirection direction) {
    if (!CanDigAtPosition(p, direction)) return false;
    const GameFloor& current = *GetCurrentFloor();
    const GameFloor::TileIndex t = WorldPointToTileIndex(p);
    if (uCurrentFloorIndex == 0 && !current.IsTileWalkable(t)) Damage *= 2;
    const int h = current.GetTileHealth(t);
    return h != 0 && h - Damage <= 0;
}

namespace {
// Cutting and chipping: the caller has checked that the tile is a fence or a wall. True when the
// damage broke the tile; a missing or already broken tile is left alone (false).
bool DamageTile(GameFloor* floor, GameFloor::TileIndex t, int damage) {
    Pellan::Tile* tile = floor ? floor->GetTile(t) : nullptr;
    if (!tile || tile->TileHealth() <= 0) return false;
    const int h = tile->TileHealth();
    // Comparing first keeps health from going below 0: damage 35 on health 20 stores 0, not -15.
    const bool broken = damage >= h;
    tile->SetTileHealth(broken ? 0 : h - damage);
    tile->UpdateDamagedTile();
    // Listed after every hit, not only when the tile breaks, so partial damage is recorded too.
    floor->AddToSaveList(static_cast<int>(t.x), static_cast<int>(t.y));
    return broken;
}
}  // namespace

// Acts on the current floor only. Unlike digging, it touches no tile above or below and adds no
// transition points.
bool GameWorldManager::CutFenceTile(engine::Vector2 p, int damage) {
    if (!WorldMap) return false;
    return DamageTile(GetCurrentFloor(), WorldPointToTileIndex(p), damage);
}

bool GameWorldManager::ChipWallTile(engine::Vector2 p, int damage) {
    if (!WorldMap) return false;
    return DamageTile(GetCurrentFloor(), WorldPointToTileIndex(p), damage);
}

// Counts an opened ceiling as well as dug earth. Digging down into a tunnel that already exists
// isn't counted.
void GameWorldManager::ReportTileDugOutStat() {
    IncStat(kStatTileDugOut);
}
