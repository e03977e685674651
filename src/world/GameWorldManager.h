// The level's world: the tiled map and its floors, the player's floor and floor changes, peeking, culling
// of off-screen tiles, and tile and collider queries by world position.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Light.h"
#include "framework/BaseManager.h"
#include "framework/Saveable.h"
#include "world/DigDirection.h"
#include "world/GameFloorWorld.h"
#include "world/TransitionDirection.h"
#include "world/VisibleAreaInfo.h"

class Character;
class GameFloor;
class ItemContainer;
class UICameraHelper;
class WorldDayNight;
class WorldObjectHighlighter;
namespace Pellan {
class Map;
class Tile;
class TileLayer;
}  // namespace Pellan

// One per level, on the map loader's object. Floors are numbered by their place in Floors (the
// map layers' "FloorID"): 0 the underground, 1 the main prison floor, higher floors the vents and
// roofs. The vent floor is the first whose tile layer's name contains "Vent", a roof floor one
// whose name contains "Roof" (both case-sensitive).
//
// The map loader fills WorldMap and Floors, then starts the managers; StartManager makes
// uStartFloorIndex the current floor. From then on the floor changes only through
// SetPlayersFloor. Floor indexes out of range give null floors, false transitions and empty
// queries; a tile index outside the current floor's grid, or an empty cell, gives no tile, a
// zero centre and 0 colliders.
//
// World space: one unit per tile, the map's top-left corner at the origin, y running down to
// minus the height. Tile indexes: x from the left, y from the top row.
//
// Culling keeps the tile objects (those with a renderer) outside the windows around the culling
// centres switched off, in every tile layer of the map: the player's window (centred on the main
// camera, which trails him, so that it covers the view) and one per extra centre registered with
// AddVisibleArea. A window is 2 ex + 1 by 2 ey + 1 tiles around the
// centre's tile index (ex, ey the whole parts of m_VisibleTileExtents), the index clamped per axis
// into [ex, width - ex] and [ey, height - ey] so that the window stays on the map as the camera
// does. A centre moving by one tile costs one column and/or one row per tile layer; when a centre
// jumps by two tiles or more, appears or disappears, only the tiles of the windows before and after
// are looked at. A pass over every tile runs only the first time and when culling is switched back
// on.
class GameWorldManager : public BaseManager, public Saveable, public GameFloorWorld {
public:
    static constexpr const char* kSaveID = "GameWorldManager";
    // The collider queries by tile use a box this far inside the tile's edges.
    static constexpr float kTileBoxInset = 0.05f;
    // The object of the level scene whose light is SpotLight when none is authored.
    static constexpr const char* kUndergroundLightName = "UndergroundLight";

    // The instance; set when the component is created, cleared when it is destroyed.
    static GameWorldManager* GetInstance() { return m_theInstance; }

    // ---- The world (filled by the map loader before the managers start).
    // The loaded tiled map; the loader hands it over with the floors.
    Pellan::Map* WorldMap = nullptr;
    std::vector<std::unique_ptr<GameFloor>> Floors;

    // ---- Authored.
    // The floor the player starts on; also the main prison floor of
    // GetCollidersOnTileMainPrisionFloor.
    int uStartFloorIndex = 0;
    // Either may be missing.
    engine::Ref<engine::Light> DirectionalLight;
    engine::Ref<engine::Light> SpotLight;
    // Played on every floor change of TransitionPlayerUp / TransitionPlayerDown; may be missing.
    engine::AudioClip* TransitionSound = nullptr;
    engine::Vector3 ClimbUpArrowOffset{0.0f, 0.7f, 0.0f};
    bool m_HideOffscreenTiles = true;
    // Half-width and half-height of the kept window, in tiles (whole parts are used).
    engine::Vector2 m_VisibleTileExtents{13.0f, 7.0f};
    // Compute the extents from the main camera (its size and aspect), at start and every frame.
    bool m_autoGenerateExtents = true;

    // ---- State.
    // -1 until the manager starts.
    int uCurrentFloorIndex = -1;
    // The tile layer name of the current floor (the player's sorting and physics layers).
    std::string strCurrentFloor;
    bool isPeeking = false;
    bool isDarkening = false;
    engine::Ref<engine::GameObject> PlayerObj;
    engine::Ref<Character> PlayerCharacter;
    engine::Ref<engine::GameObject> ClimbUpArrow;
    engine::Ref<engine::GameObject> ClimbDownArrow;
    engine::Ref<WorldDayNight> dayNightCycle;
    engine::Ref<UICameraHelper> uiCameraHelper;
    GameFloor* mVentLayer = nullptr;
    // The floor change offered where the player stands, refreshed every frame.
    TransitionDirection m_CurrentTransitionDirection = TransitionDirection::None;
    // A full culling pass is due.
    bool m_bInitVisibleAreas = true;
    // The culling centres, in registration order (stable addresses).
    std::vector<std::unique_ptr<VisibleAreaInfo>> m_VisibleAreas;
    engine::Ref<WorldObjectHighlighter> m_ObjectHighlighter;

    bool isPlayerAtFloorTransitionPoint() const {
        return m_CurrentTransitionDirection != TransitionDirection::None;
    }
    TransitionDirection CurrentTransitionDirection() const { return m_CurrentTransitionDirection; }

    // ---- Manager hooks.
    // Once after the map is loaded: map, player, camera bounds, arrows, extents, the start floor,
    // day/night, UI camera, electric fences, save registration, the vent floor, the highlighter.
    void StartManager() override;
    // Each frame after loading: the transition offer, the current floor's automatic colliders,
    // the map materials, then culling.
    void UpdateManager() override;

    // ---- Save record "GameWorldManager": each floor's part in floor order (GameFloor::DescribeContents),
    // applied on top of the freshly built map when loading. XML: the floor elements straight in
    // the record, each found by its name; an empty record changes nothing. Typed text: the array
    // "Floors" of nodes "Floor_" + index (floors without an element keep their state, extra
    // elements are ignored) and the Int "CurrentFloor", whose floor (uStartFloorIndex when
    // missing) is shown when it is not the current one; XML never changes the floor.
    std::string GetSID() override { return kSaveID; }
    void Register() override;
    void DescribeRecord(SaveArchive& record) override;

    // ---- Floors.
    GameFloor* GetFloor(int index) override;
    // The first floor whose tile layer's name equals the text exactly; null for none or "".
    GameFloor* GetFloor(std::string_view layerName);
    GameFloor* GetCurrentFloor();
    // The item container of the main prison floor (floor 1) that guards watch, or of the current
    // floor when there is none (warned under logTag, for what); null, warned, without either.
    ItemContainer* GetWatchedFloorContainer(const std::string& what, const char* logTag);
    int GetCurrentFloorIndex() override { return uCurrentFloorIndex; }
    Pellan::Map* GetWorldMap() const { return WorldMap; }
    bool IsCurrentLayerVentLayer();

    // ---- Floor changes.
    // Moves the player to the floor at a world point. Refused (false, nothing changed) while the
    // player carries an object, for a floor outside the list, and, with the check, when the
    // current floor has no usable transition point of that direction under the point. Otherwise
    // followers are released and the interaction ended, climbing out of floor 0 makes the escape
    // method Underground, the floor is shown (SetPlayersFloor) and activated at the point, and
    // the player is put on the arrival tile's centre (not moved when there is no tile). Going
    // down, a climbable object within 0.25 in the player's facing direction takes him on top.
    bool TransitionToFloor(int FloorID, engine::Vector2 TranitionPoint, bool bValidTransitionCheck);
    // Makes a floor the shown, current floor without moving the player: peeking ends; floors
    // below a peekable floor are darkened; the floor is shown, its lights set (floor 0 by its
    // LightSetting "Spot" or "Directional", other floors always directional) and, with
    // bActivateFloor, switched on; under floor 0, floor 1 stays active but hidden; other floors
    // stay active only below the current one and when seen from above. Ignored for a floor
    // outside the list.
    void SetPlayersFloor(int FloorID, bool bActivateFloor);
    // Shows and activates a floor as SetPlayersFloor does, but the player stays on his floor (a
    // look at another floor, for the runner's --floor); the next floor change of the player ends
    // the look. Ignored for a floor outside the list.
    void ShowFloorWithoutPlayer(int FloorID);
    // The player's own floor changes. The result is the floor change's: false, without the sound
    // and the floor's after-effects, when the move was refused. Going into a peekable floor (the
    // vents) the player arrives one unit higher, going down from one a unit lower; either way no
    // transition point is needed and a fake vent cover there takes damage. Going up onto a roof
    // by day stops at a pending roof warning hint.
    bool TransitionPlayerUp(bool checkValid);
    bool TransitionPlayerDown(bool checkValid);
    // Up or Down; None does nothing (false).
    bool TransitionPlayer(TransitionDirection direction, bool checkValid);
    // The player's action on a transition point: down when valid, else up when valid, else false.
    bool TransitionPlayerBetweenLevels();
    // The current floor has a usable point of that direction at p's tile, there is a floor that
    // way, and every collider of that floor's solid and walkable layers on the arrival tile is a
    // trigger or, going down, carries a ClimbableObject. Up and Down only.
    bool IsValidTransitionPosition(engine::Vector2 p, TransitionDirection direction);
    void ShowTransitionArrow(TransitionDirection direction);
    void HideTransitonArrows();
    // The first fake vent cover of the solitary manager strictly within 1 unit of pos on both
    // axes takes 20 damage (at most one); nothing without a solitary manager.
    void DamageFakeVentAtThisPoint(engine::Vector3 pos);
    static constexpr int kFakeVentDamage = 20;

    // ---- Peeking (standing on furniture, looking into the floor above).
    void PeekAbove();
    void DonePeeking();

    // Every floor but the given one restores its damaged tiles (the solitary reset).
    void RestoreDamagedTiles(const GameFloor* notThisFloor);

    // ---- Tile and collider queries by world position.
    // (0, 0) without a map.
    engine::Vector2 WorldPointToTileIndex(engine::Vector2 p) const;
    engine::Vector2 WorldPointToTileIndex(engine::Vector3 p) const;
    engine::Vector2 TiledPositionToWorldPoint(float x, float y) const;
    // The current floor's tile at p, or null.
    Pellan::Tile* GetTileAt(engine::Vector2 p);
    // The world centre of that tile of the current floor; false and (0, 0, 0) without a floor or
    // a tile there.
    bool GetTileCentreAtWorldPos(int tileX, int tileY, engine::Vector3& centre);
    bool GetTileCentreAtWorldPos(engine::Vector3 p, engine::Vector3& centre);
    bool GetTileCentreAtWorldPosOnFloorIndex(int tileX, int tileY, int floorIndex, engine::Vector3& centre);
    bool GetTileCentreAtWorldPosOnFloorIndex(engine::Vector3 p, int floorIndex, engine::Vector3& centre);
    // Moves the object to the centre of the current floor's tile at p, keeping its z.
    bool AlignObjectToTile(engine::Vector3 p, engine::GameObject* obj);
    // The colliders of the mask overlapping the tile box (kTileBoxInset inside the tile's edges)
    // of the current floor's tile at p; 0 when there is no tile. Results are in
    // VedudevedaPhysics2D::ColliderOverlapList until the next overlap query.
    int GetCollidersOnTile(engine::Vector3 p, uint32_t LayerMask);
    // The same on floor uStartFloorIndex.
    int GetCollidersOnTileMainPrisionFloor(engine::Vector3 p, uint32_t LayerMask);
    // That tile of the current floor with the current floor's solid and walkable layers.
    int GetCollidersOnTileOnCurrentLayer(int tileX, int tileY);
    // A circle with the current floor's solid and walkable layers, any depth.
    int GetCollidersOnCurrentLayer(engine::Vector3 p, float radius);
    // Null for none; the current floor for an object named "Player"; else the first floor whose
    // physics layers include the object's layer.
    GameFloor* GetFloorObjectIsOn(const engine::GameObject* obj);
    // Both objects' floors found (an object tagged "Player" is on the current floor) with the same
    // index. Without obj2: obj1's floor found, and the mask is that floor's solid, trigger and
    // walkable layers. With both, the mask comes only from a floor found by obj1's layer: it
    // stays 0 when obj1 is the player, even when the answer is true.
    bool IsOnSameFloor(const engine::GameObject* obj1, const engine::GameObject* obj2,
                       uint32_t& obj1LayerMask);
    // Shows the highlighter at the centre of the current floor's tile at p on that sorting layer;
    // nothing without a tile or a highlighter.
    void HighlightTile(engine::Vector3 p, std::string_view sortingLayerName);
    void ClearHighlight(bool bImmediately);

    // ---- Culling.
    // The entry of the object's, or a new one (prevActive false, prevTileIndex (0, 0)).
    VisibleAreaInfo* AddVisibleArea(engine::GameObject* theCentreObject, bool isPlayer);
    // ey = ceil(main camera's orthographic size), ex = ceil(aspect x ey); nothing without a main
    // camera.
    void GenerateVisibleTileExtents();
    // The full pass over every tile of every tile layer.
    void InitHideOffScreenObjects();
    // Shows an entry's window (never hides); a switched-off centre only records that.
    void InitVisibleObjects(VisibleAreaInfo& entry);
    // The incremental pass.
    void UpdateOffScreenObjects();
    // Culling off: every tile with a rendered object in every tile layer and every fence
    // animation is shown, and a full pass is due for when culling comes back.
    void ResetHiddenOffScreenObjects();

    // ---- Digging, chipping and cutting, at the tile of world point p on the player's floor.
    // Digs by the direction: Down on the main prison floor (floor 1) wears its tile down and,
    // through, opens the earth below into a tunnel with a hole (an up point on floor 0 and a down
    // point on floor 1, both Normal) or, over ground that is not earth, shows that it cannot be
    // dug through; Floor in the underground (floor 0) wears solid earth down at double damage
    // into its tunnel tile (health then taken from the prison tile above) or a rock, and wears a
    // tunnel's ceiling down together with the prison tile above until a hole opens. Each tile
    // dug out counts statistic 1017 (the tunnel opened from above, the earth turned to tunnel or
    // rock, the hole from below). Up digs nowhere; Down only on floor 1 and Floor only on
    // floor 0; on other floors neither. True when a tile was dug (a damage of 0 or less still
    // counts); false when refused (direction, no map or floor, CanDigAtPosition false, Floor on
    // a tile that is not earth, a tunnel under a dead or undiggable ceiling, no floor below) or
    // for a direction that digs nothing.
    bool DigAtPosition(engine::Vector2 p, int Damage, DigDirection direction);
    // DigAtPosition one unit in front of the player (Character::GetTilePositionInfrontOfCharacter);
    // false without a player.
    bool DigInFrontOfPlayer(int Damage, DigDirection direction);
    // Whether a dig can start: the tile has health and is diggable, and for Down (floor 1 only)
    // and Floor on floor 1 no collider of floor 1's solid or walkable layers stands on it; Floor
    // on floor 0 needs earth, and under a tunnel also a prison tile above with health, diggable
    // and free of such colliders; Floor above floor 1 is always true; NoDirectionJustDigIt asks
    // only health and diggable; Up never.
    bool CanDigAtPosition(engine::Vector2 p, DigDirection direction);
    // CanDigAtPosition, and the damage (doubled on floor-0 solid earth) leaves the tile with no
    // health.
    bool WillDestoryTile(engine::Vector2 p, int Damage, DigDirection direction);
    // Damage the tile of the player's floor (the caller has checked it is a fence or a wall):
    // its damage is shown and the cell goes on the changed tiles; true when it broke (health 0),
    // and the caller then opens the gap in the collider. No tile there, or one already broken:
    // nothing, false.
    bool CutFenceTile(engine::Vector2 p, int damage);
    bool ChipWallTile(engine::Vector2 p, int damage);
    // Statistic 1017 + 1 (a tile dug out).
    void ReportTileDugOutStat();

    // ---- The floors' questions about the level (GameFloorWorld).
    LocationTypeEnum GetLocationAtPos(engine::Vector2 position, int floorIndex) override;
    void RemoveAreaAt(engine::BoxCollider2D* box, engine::Vector2 split) override;

    void Awake() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldTable<GameWorldManager>& f);

private:
    // The player's position, its 2D part, and its tile index (whole numbers); zero without a player.
    engine::Vector3 PlayerPosition() const;
    engine::Vector2 PlayerTilePoint2D() const;
    engine::Vector2 PlayerTileIndex() const;
    // The tile box query around a floor's tile at p.
    int CollidersOnTileOfFloor(GameFloor* floor, engine::Vector3 p, uint32_t mask);
    bool TileCentreOnFloor(GameFloor* floor, int x, int y, engine::Vector3& centre) const;
    // SetPlayersFloor's showing part: materials, lights and floor activity; false for no floor.
    bool ShowFloor(int FloorID, bool bActivateFloor);
    void PlaceArrow(engine::GameObject* arrow, engine::Vector3 worldPoint);
    void AfterPlayerFloorChange(bool wentDown);
    void IncStat(int id);
    // Culling helpers.
    void CollectTileLayers();
    engine::Vector2 ClampedCentre(engine::Vector2 tileIndex) const;
    void SetTileVisible(Pellan::TileLayer& layer, int x, int y, bool visible);
    bool IsVisibleOnAnotherArea(int x, int y, const VisibleAreaInfo& entry) const;
    void UpdateColumnVisibility(Pellan::TileLayer& layer, const VisibleAreaInfo& entry, int hideColumn,
                                int showColumn, int firstRow);
    void UpdateRowVisibility(Pellan::TileLayer& layer, const VisibleAreaInfo& entry, int hideRow, int showRow,
                             int firstColumn);
    engine::Vector2 TileIndexOf(const engine::GameObject* go) const;
    // Where an entry's window is centred: the main camera's tile for the player's entry (his own
    // tile without a main camera), the centre object's tile for the others.
    engine::Vector2 CentreTileIndex(const VisibleAreaInfo& entry) const;

    static GameWorldManager* m_theInstance;
    // Every tile layer of the map (tile, shadow and light layers of all floors), found once.
    std::vector<Pellan::TileLayer*> m_TileLayers;
    bool m_TileLayersFound = false;

    // The windows shown now, inclusive tile ranges on the map; valid while m_ShownKnown (after a full
    // pass, until culling is switched off), so a later pass touches only the tiles that change.
    struct TileWindow {
        int x0, y0, x1, y1;
        bool Contains(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
    };
    TileWindow WindowAt(engine::Vector2 clampedCentre) const;
    void RecordShownWindows();
    void ChangeShownWindows(const std::vector<TileWindow>& before, const std::vector<TileWindow>& after);
    std::vector<TileWindow> m_ShownWindows;
    bool m_ShownKnown = false;
};
