// One floor of the prison: its tile layer and the layers beside it, physics masks, light, transition points,
// braces and changed tiles.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "framework/Tuple.h"
#include "world/AlterTileHealthEnum.h"
#include "world/DigDirection.h"
#include "world/Pellan/MapObjectLayer.h"
#include "world/Pellan/Tile.h"
#include "world/Pellan/TileLayer.h"
#include "world/TransitionDirection.h"

class BasicJSon;
class SaveArchive;
namespace engine {
class XmlReader;
class XmlWriter;
}  // namespace engine

// Floor 0 is the underground, floor 1 the main prison floor, higher floors are vents and roofs.
// The map loader makes one per floor, attaches the map layers whose "FloorID" names it and calls
// TileLayerAdded once the tile layer is in; the world floors manager keeps them and answers the
// floor's questions about the others (GameFloorWorld). A floor refers to the map's layers, objects
// and tiles and owns only its lists and maps.
//
// Physics layers: a floor named N (its tile layer's name) uses the layers N (solid), N + "Triggers"
// and N + "NPCWalkable"; they must be in the game's layer table (PhysicsLayerTable).
//
// Tile indices: x from the left, y from the top row. Operations take a TileIndex (whole numbers
// or floats); an index is inside when 0 <= x < width and 0 <= y < height, and a float index then
// names the cell of its whole-number part (ActivateFloor and UpdateFloor round down first).
// Outside the grid or on an empty cell every question answers false, null, -1 or does nothing.
//
// Transition points and braces are keyed by the instance id of the tile object at (x, y) (unique
// while the game runs; a tile without an object carries none); the x and y kept beside each key
// are what is saved. They keep the order in which they were first added.
class ItemContainer;

class GameFloor {
public:
    // Bit flags of a transition point: how the player must stand to use it.
    enum class TransitionFlagsEnum : int32_t {
        Off = 0,
        // Standing on the floor.
        Normal = 1,
        // Standing on furniture.
        OnSomething = 2,
        Both = 3,
    };

    struct TileIndex {
        float x = 0.0f;
        float y = 0.0f;
        TileIndex() = default;
        TileIndex(float tx, float ty) : x(tx), y(ty) {}
        TileIndex(int tx, int ty) : x(static_cast<float>(tx)), y(static_cast<float>(ty)) {}
        TileIndex(engine::Vector2 v) : x(v.x), y(v.y) {}  // NOLINT: any 2D index converts
        TileIndex(engine::Vector2Int v) : x(static_cast<float>(v.x)), y(static_cast<float>(v.y)) {}  // NOLINT
    };

    // A map keyed by tile-object id that remembers the order in which keys were first added.
    // Entries are only ever cleared all at once.
    template <class V>
    class PointMap {
    public:
        bool Contains(int key) const { return m_Values.count(key) != 0; }
        const V* Find(int key) const {
            auto it = m_Values.find(key);
            return it == m_Values.end() ? nullptr : &it->second;
        }
        V* Find(int key) {
            auto it = m_Values.find(key);
            return it == m_Values.end() ? nullptr : &it->second;
        }
        // A new key is added last, with V{}.
        V& operator[](int key) {
            auto [it, added] = m_Values.try_emplace(key);
            if (added) m_Order.push_back(key);
            return it->second;
        }
        // Keys in the order first added.
        const std::vector<int>& Keys() const { return m_Order; }
        size_t size() const { return m_Order.size(); }
        bool empty() const { return m_Order.empty(); }
        void clear() {
            m_Values.clear();
            m_Order.clear();
        }

    private:
        std::unordered_map<int, V> m_Values;
        std::vector<int> m_Order;
    };

    // One point to be saved: its tile and, for transition points, its flags.
    struct SavedPoint {
        int x = 0;
        int y = 0;
        TransitionFlagsEnum flags = TransitionFlagsEnum::Off;
    };
    struct SavedPoints {
        std::vector<SavedPoint> braces;
        std::vector<SavedPoint> ups;
        std::vector<SavedPoint> downs;
        int Count() const { return static_cast<int>(braces.size() + ups.size() + downs.size()); }
    };

    // The capacity the map loader gives the floor's item container.
    static constexpr int ItemContainerSize = 300;

    // ---- Layers (filled by the map loader).
    engine::Ref<engine::GameObject> TileLayer;
    // Its name is the floor's name.
    Pellan::TileLayer* XTile = nullptr;
    // Index i of one list is index i of the other.
    std::vector<engine::Ref<engine::GameObject>> m_CollisionLayers;
    std::vector<Pellan::MapObjectLayer*> m_XCollisionLayers;
    std::vector<engine::Ref<engine::GameObject>> m_TriggerLayers;
    std::vector<Pellan::MapObjectLayer*> m_XTriggerLayers;
    engine::Ref<engine::GameObject> ObjectsLayer;
    // The container of the items lying on this floor (on the objects layer); null without one.
    ItemContainer* GetFloorContainer() const;
    Pellan::MapObjectLayer* XObjects = nullptr;
    engine::Ref<engine::GameObject> ShadowLayer;
    Pellan::TileLayer* XShadow = nullptr;
    engine::Ref<engine::GameObject> LightsLayer;
    Pellan::TileLayer* XLights = nullptr;
    // The floor's material set in the map materials.
    int MaterialLayerIndex = -1;
    // The floor's index; -1 until the loader sets it.
    int m_GeneralLayerIndex = -1;

    // ---- Look.
    bool m_bIsPeekable = false;
    bool m_bCanBeSeenFromAbove = false;
    bool m_IsPeeking = false;
    float fDefaultTileOpacity = 1.0f;
    // The scene's ambient light while the player is on the floor, in 0..255 per component as the
    // maps write it ("AmbientR" .. "AmbientA" of the tile layer, each 0 when absent); the scene
    // gets it scaled to 0..1.
    engine::Color AmbientLightColor{51.0f, 51.0f, 51.0f, 255.0f};
    // "Directional", "Spot" or other.
    std::string LightSetting;

    // ---- What changed.
    // Changed cells (x, y), each once, in the order they first changed.
    std::vector<Tuple<int, int>> TilesToSave;
    PointMap<TransitionFlagsEnum> UpTransitionPoints;
    PointMap<TransitionFlagsEnum> DownTransitionPoints;
    PointMap<int> UpTransitionPointsX, UpTransitionPointsY;
    PointMap<int> DownTransitionPointsX, DownTransitionPointsY;
    PointMap<bool> BracePoints;
    PointMap<int> BracePointsX, BracePointsY;
    bool bAutoCollidersGenerated = false;

    // ---- Physics layers (bit n for layer n).
    uint32_t m_PhysicsLayerMaskLayer = 0;
    uint32_t m_PhysicsLayerMaskTriggers = 0;
    uint32_t m_PhysicsLayerMaskWalkables = 0;
    // Physics layers whose name contains the floor's name, collected on first use.
    std::vector<int> m_LayerIndexsForThisFloor;

    // ---- Set-up. Null arguments are ignored.
    void AddCollisionLayer(engine::GameObject* layer);
    void AddXCollisionLayer(Pellan::MapObjectLayer* layer);
    void AddTriggerLayer(engine::GameObject* layer);
    void AddXTriggerLayer(Pellan::MapObjectLayer* layer);
    // The masks from the floor's name: the solid layer is assigned, the trigger and walkable
    // layers are added when the table has them. A floor whose solid layer is not in the table
    // gets an empty solid mask (logged).
    void TileLayerAdded();

    // ---- Names and masks.
    // The tile layer's name, or "NOLAYERNAME" without one.
    std::string GetLayerName() const;
    uint32_t GetLayerMask(bool bWantTriggers, bool bWantWalkables) const;
    bool IsLayerPartOfFloor(int physicsLayer);
    // The object of the first collision layer whose map layer has "Chippable" ("Cuttable",
    // "Electric") true; null when none.
    engine::GameObject* GetChippableCollisionLayer() const;
    engine::GameObject* GetCuttableCollisionLayer() const;
    engine::GameObject* ElectricFenceCollisonLayer() const;

    // ---- Switching and peeking.
    // Switch the tile, objects, collision, trigger, shadow and light layer objects on / off.
    void ActiveFloor();
    void DeactiveFloor();
    // The player arrives at t (rounded down): the floor is switched on, the scene's ambient light
    // set (AmbientLightColor / 255);
    // with the check, the tile there is swapped for its hole tile (UpdateTransitionTile) and the
    // swap written into the cell; on the first arrival the automatic colliders are made for the
    // collision layers with "AutoGenCollision". Returns the tile the player stands on, or null.
    Pellan::Tile* ActivateFloor(TileIndex t, TransitionDirection direction, bool bValidTransitionCheck);
    // The tile's hole tile for that direction: a copy of the tile named by its text property
    // "TransTileId_UP" (Up) or "TransTileId_Down" (Down) in its own tileset, taking the tile's
    // object (with the new sprite) and its damage overlay. The tile itself when the direction is
    // neither, the property is empty, not a number, or not in 1 .. tiles - 1. Not a changed tile.
    std::shared_ptr<Pellan::Tile> UpdateTransitionTile(std::shared_ptr<Pellan::Tile> tile,
                                                       TransitionDirection direction);
    // The floor above exists in the world and is peekable.
    bool IsFloorAbovePeekable() const;
    // Peek (0.6) into the floor above when it is peekable: true; else false.
    bool PeekAbove();
    void UnpeekAbove();
    // Shows the tile and objects layers at that opacity (nothing when already peeking at it).
    void Peek(float newOpacity);
    void Unpeek();
    void SetMaterialsAlpha(float alpha);

    // ---- Automatic colliders: four 1 x 1 boxes around the player that stand on the neighbours
    // he cannot walk onto.
    // Makes "AutoCollObjectLeft", "...Right", "...Top" and "...Bottom" under collision layer
    // object i, on the physics layer "Underground"; false when there is no such layer object.
    bool GenerateAutoColliders(int collisionLayerIndex, TileIndex t);
    // Each frame on the current floor: each automatic box below a collision layer with
    // "AutoGenCollision" is switched off over a walkable neighbour of p (Left x - 1, Right x + 1,
    // Top y + 1, Bottom y - 1), else on at its centre. A neighbour outside the grid or on an
    // empty cell is not walkable: the map's edge stops the player. Nothing unless both collision
    // layer lists are non-empty and of the same length.
    void UpdateFloor(TileIndex p);

    // ---- Transition points and braces.
    // Adds the flags to the point at t (OR), or adds the point. Nothing without a tile object.
    void AddUpTransitionPoint(TileIndex t, TransitionFlagsEnum flags);
    void AddDownTransitionPoint(TileIndex t, TransitionFlagsEnum flags);
    // Clears the flags of the point at t; the entry stays, possibly Off.
    void RemoveUpTransitionPoint(TileIndex t, TransitionFlagsEnum flags);
    void RemoveDownTransitionPoint(TileIndex t, TransitionFlagsEnum flags);
    void RemoveAllUpTransitionPoints();
    void RemoveAllDownTransitionPoints();
    // The point of that direction at t has a flag of the player's situation: OnSomething while
    // he stands on an object, else Normal. An Off point never is.
    bool IsValidTransitionPoint(TileIndex t, TransitionDirection direction) const;
    // Records a brace at t; nothing without a tile object or when a brace is recorded already.
    void AddBracePoint(TileIndex t);
    // A recorded brace, or an up transition point that is not Off (a hole up is a brace).
    bool IsPointBraced(TileIndex t) const;
    // A braced tile within Manhattan distance N of t (row by row from t.y - N); without
    // includeSelf t itself does not count. N below 0 finds nothing.
    bool IsPointBracedWithinNTiles(TileIndex t, int N, bool includeSelf) const;
    // The points the save writes: braces, up and down points whose flags are not Off, each in the
    // order first added.
    SavedPoints GetPointsToSave() const;

    // ---- Tiles.
    Pellan::Tile* GetTile(TileIndex t) const;
    // The cell's record itself (for ReplaceTile); null outside or empty.
    std::shared_ptr<Pellan::Tile> GetTileRecord(TileIndex t) const;
    // The tile's "Walkable" / "Earth"; false outside or empty.
    bool IsTileWalkable(TileIndex t) const;
    bool IsTileEarth(TileIndex t) const;
    bool IsTileDiggable(TileIndex t) const;
    // -1 outside or empty.
    int GetTileHealth(TileIndex t) const;
    // Replaces the tile at cell (x, y) by a copy of its tileset's tile r (m_ReplacedIndex = r),
    // which takes the tile's object (with the new sprite) and damage overlay; the copy goes into
    // the cell and the caller's tile, and (x, y) on the changed tiles. False and nothing changed
    // when r is not in 1 .. tiles - 1, (x, y) is outside the grid, or the tile has no object.
    bool ReplaceTile(std::shared_ptr<Pellan::Tile>& tile, int x, int y, int replacementTileIndex);

    // ---- Digging (t rounded down names the cell).
    // Changes the health of the tile at t: ATH_Adjust takes Damage away, ATH_Set sets it (any
    // other action keeps it); the health never goes below 0 and the cell goes on the changed
    // tiles. Returns the new health without showing damage when it is at or above the maximum;
    // else the damage is shown, and a tile dug out (0) by a Floor dig is swapped for its tunnel
    // or rock tile (ReplaceFloorTile), the result then being the health of the tile standing in
    // the cell. -1, nothing changed, for a tile that is not diggable, has no health left, or an
    // empty cell. bWasReplacedWithRock tells whether a rock took its place.
    int DigIntoTile(TileIndex t, int Damage, AlterTileHealthEnum action, DigDirection direction,
                    bool bPossibleRock, bool& bWasReplacedWithRock);
    // Swaps a dug-out tile for its tunnel tile (its own int "TransTileId_Floor") or, when a rock
    // is possible and its tileset's "DamagedTileRock" is in 1 .. tiles - 1, for that rock tile
    // with the current map's m_ChanceOfRocks (never at chance 0). The path-finding graph is
    // told only about a tile that was replaced by a walkable one. False when nothing was
    // replaced (an invalid index leaves the dug-out tile in place).
    bool ReplaceFloorTile(std::shared_ptr<Pellan::Tile>& tile, TileIndex t, bool bPossibleRock,
                          bool& bWasSwappedForRock);
    // Sets the path-finding nodes in a 1 x 1 box on the tile's centre walkable, at the z of the
    // floor's tile layer object (which picks the graph). Nothing without a tile there, a world
    // or a path finder.
    void AddWalkableToAStar(TileIndex t);

    // ---- Changed tiles.
    // Appends (x, y) unless listed.
    void AddToSaveList(int x, int y);
    // Every listed tile back to full health (walls and fences get their colliders back), then
    // the list is emptied (the floors above the underground after solitary).
    void RestoreTiles();
    // The tiles under the up transition points that are not Off are restored in full; the list
    // keeps them (the underground after solitary).
    void RestoreDamagedTileAtUpTransitionPoints();
    // Every listed tile: health 0, restored in full, and replaced again by its recorded
    // replacement when it has one; the list keeps them, so dug tunnels stay tunnels (the
    // underground after solitary).
    void RestoreUngroundTilesToNoneUpDamage();

    // ---- Save record: the floor's part of the world record, its element or node named
    // GetSaveName(). Tiles: each changed cell in list order with "X", "Y", "spriteIndex" (the
    // tile's own GID), "replacedIndex" (0 for none) and "HP"; then the points written by
    // GetPointsToSave. Readers replace the changed-tile list, the points and the braces by the
    // saved ones and apply each saved tile on top of the map's: the replacement made again, the
    // saved picture put back, the health (limited to 0 .. the tile's maximum) with its look and,
    // for a broken wall or fence, the gap in its collider. Entries naming no cell of the grid, an
    // empty cell or -1 values are skipped. Braces are made again from TunnelBraceObject's
    // template and placed on floor 0; the brace objects an earlier load of this floor made are
    // destroyed first, so loading twice leaves one object per brace.
    // "TileLayer_" + the floor's name, made a valid element and node name.
    std::string GetSaveName() const;
    // XML: <TileLayer_N><Tiles Num_Tiles="..">..<Tile X Y spriteIndex replacedIndex HP/>..</Tiles>
    // <Points Num_PointsKeys=".."><Brace X Y/>..<Up X Y Flags/>..<Down X Y Flags/>..</Points>
    // </TileLayer_N>, attributes in that order (they are read by position); a reader takes no
    // more entries than a count says (0 when it is not a number), and a floor element without
    // "Tiles" or "Points" keeps that part. Typed text: the node GetSaveName() with the arrays
    // "Tiles", "Braces", "Ups" and "Downs" of nodes "Tile", "Brace", "Up" and "Down" holding Ints;
    // missing Ints read as -1 (skipped), a missing "replacedIndex" as 0, a missing "Flags" as no
    // flags. A point whose flags are not 1 .. 3 is dropped. Nothing without this floor's element
    // or node. The description runs in the scope of the world's record (XML) or of the floor's
    // entry (typed text).
    void DescribeContents(SaveArchive& scope);
    // The same through the XML writer (in the element of the world's record) and reader (standing
    // on that element; it is left on the element's end), and typed text under the floor's node.
    void SaveContents(engine::XmlWriter& writer);
    void LoadContents(engine::XmlReader& reader);
    void SaveContents_BasicJSon(BasicJSon& floorNode);
    void LoadContents_BasicJSon(const BasicJSon& floorElement);

    // The floor (of the world) whose tile layer object holds the tile's object; null when none.
    static GameFloor* FindFloorOfTile(const Pellan::Tile& tile);

private:
    // One saved tile applied on top of the map's.
    void LoadSavedTile(const Pellan::Tile::SavedTile& saved);
    // A saved transition point; dropped unless its flags are 1 .. 3 (both formats).
    void LoadSavedPoint(bool up, int x, int y, int flags);
    // Makes the brace object and records the brace at (x, y).
    void LoadSavedBrace(int x, int y);
    // Forgets every point and brace and destroys m_LoadedBraces.
    void ForgetPointsAndBraces();

    // The cell a tile index names, when inside.
    bool Cell(TileIndex t, int& x, int& y) const;
    // The key of the tile at t: its object's instance id.
    bool KeyAt(TileIndex t, int& key) const;
    void AddPoint(PointMap<TransitionFlagsEnum>& flags, PointMap<int>& xs, PointMap<int>& ys, TileIndex t,
                  TransitionFlagsEnum add);
    void RemovePoint(PointMap<TransitionFlagsEnum>& flags, TileIndex t, TransitionFlagsEnum remove);
    // The copy of tileset tile `index` that takes over `from`'s object and overlay; null when the
    // tileset has no such record.
    static std::shared_ptr<Pellan::Tile> TakeOver(Pellan::Tile& from, int index);
    engine::GameObject* CollisionLayerWith(int32_t propertyHash) const;

    // The brace objects made by this floor's loads.
    std::vector<engine::Ref<engine::GameObject>> m_LoadedBraces;
    // The automatic boxes found below each collision layer (by layer index), searched once.
    std::vector<std::vector<engine::Ref<engine::GameObject>>> m_AutoColliders;
    bool m_AutoCollidersFound = false;
};

constexpr GameFloor::TransitionFlagsEnum operator|(GameFloor::TransitionFlagsEnum a,
                                                   GameFloor::TransitionFlagsEnum b) {
    return static_cast<GameFloor::TransitionFlagsEnum>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr GameFloor::TransitionFlagsEnum operator&(GameFloor::TransitionFlagsEnum a,
                                                   GameFloor::TransitionFlagsEnum b) {
    return static_cast<GameFloor::TransitionFlagsEnum>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
constexpr GameFloor::TransitionFlagsEnum operator~(GameFloor::TransitionFlagsEnum a) {
    return static_cast<GameFloor::TransitionFlagsEnum>(~static_cast<int32_t>(a));
}
