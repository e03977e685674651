// The record of one map tile: its GID, tileset, picture and properties, the object it draws with, and its
// health.
#pragma once

#include <climits>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "world/DynamicMapObject.h"
#include "world/Pellan/PropertyCollection.h"
#include "world/Pellan/PropertyReaders.h"
#include "world/Pellan/SpriteEffects.h"

class BasicJSon;
class GameFloor;
class SaveArchive;
namespace engine {
class SpriteRenderer;
class XmlReader;
class XmlWriter;
}  // namespace engine

namespace Pellan {

class TileSet;

// Tilesets make one record per tile; map cells share them or hold clones (see TileLayer). A
// record is what makes the prison breakable: health, whether it can be dug (ground), chipped
// (wall) or cut (fence), the pictures of its damage and of its destroyed state, and the posters
// and fake pieces that can hide a gap in it.
//
// Sprite indices name tiles of the record's own tileset: index i is the record with GID = first
// GID + i, valid when 0 < i < the tileset's tile count (0 means "none" in the map data). Health,
// the capabilities and the sprite indices are read from the properties on first use and kept.
class Tile : public PropertyReaders<Tile> {
public:
    using DynamicMapObjectType = DynamicMapObject::DynamicMapObjectType;

    // The GID the tile was made for (its own sprite); -1 until set.
    int m_TileIndex = -1;
    // Sprite index that replaced the tile (set by the floor); -1 for none.
    int m_ReplacedIndex = -1;
    int GID = 0;
    // The tileset that made the record; never null for records a tileset made.
    Pellan::TileSet* TileSet = nullptr;
    // The tile's frame in its picture, in texels from the picture's top-left corner.
    engine::Rect Source;
    // Never null: an empty collection when the tile has none. Shared by clones.
    std::shared_ptr<const PropertyCollection> Properties;
    engine::Color Color = engine::Color::white();
    Pellan::SpriteEffects SpriteEffects = Pellan::SpriteEffects::None;
    engine::Ref<engine::GameObject> TileObject;
    // Cut from the tileset picture (or the tile's own picture in a collection tileset) with pivot
    // (0, 0) and the tileset's tile width as pixels per unit, named after the GID; null when the
    // picture could not be loaded.
    std::shared_ptr<engine::Sprite> TileSprite;
    // The physics layer passed when the tile object was made.
    std::string PhysicsLayerName;

    // Every record alive in the program, in no particular order. Kept by the records themselves
    // (they join when made and leave when destroyed); read it, do not change it. Never destroyed,
    // so records that outlive the program's statics can still leave it.
    static std::vector<Tile*>& ALL_SPRITES;

    Tile();
    ~Tile();
    Tile(const Tile&) = delete;
    Tile& operator=(const Tile&) = delete;

    // Same tileset, source, GID, properties, tile index and sprite (the sprite is shared); no
    // object, fresh health. The flips are the clone's own.
    std::shared_ptr<Tile> Clone(Pellan::SpriteEffects effects) const;
    int GetTileIndex() const { return m_TileIndex; }

    // Makes the tile's object: a child of parent at the local position, tagged by the tileset's
    // "Type" ("Ground" GroundTile, "Wall" WallTile, "Fence" FenceTile; exact case), with a sprite
    // renderer on the sorting layer at order 21000 for "Lights", 20000 for "Shadow", else 0. Of
    // the materials, the last whose main texture is named like the tileset picture is used. The
    // physics layer is the tile's "PhysicsLayer", else physicsLayerName ("" leaves it). The flips
    // mirror or turn the picture within the same cell. Sets TileObject.
    engine::GameObject* CreateTileObject(std::string_view name, engine::Transform* parent,
                                         std::string_view sortingLayer, engine::Vector3 position,
                                         const std::vector<std::shared_ptr<engine::Material>>* materials,
                                         std::string_view physicsLayerName);

    // The world position of the bottom-left corner of the tile's cell: the tile object's position
    // without the shift its flips need; (0, 0, 0) without an object. The cell's centre is this +
    // (0.5, 0.5) with one world unit per tile.
    engine::Vector3 GetCellPosition() const;

    // ---- Health.
    // The tile's "TileHealth" on first read, or MaxTileHealth when that is 0. Set without a limit.
    int TileHealth() const;
    void SetTileHealth(int health);
    // The tile's "MaxTileHealth" on first read, or 100 when that is 0.
    int MaxTileHealth() const;
    // The damage leaves no health.
    bool IsFatalDamage(int damage) const { return damage >= TileHealth(); }

    // ---- Capabilities: the tileset's "Type" ignoring case ("ground" digs too) without the tile's
    // exception ("NotDiggable", "NotChippable", "NotCuttable"). Note that the tile object's tag
    // needs the exact "Ground", "Wall" or "Fence", so a lower-case type digs but draws no damage.
    bool Diggable() const;
    bool Chippable() const;
    bool Cuttable() const;

    // ---- Properties. The tile's int property, or the tileset's when the tile's is 0.
    int GetProperty(int32_t nameHash) const;

    // ---- Pictures.
    // The damage overlay: a child of the tile object named after it + "Damaged", with its tag,
    // at (0, 0, 0), a sprite renderer without sprite one sorting order above the tile's, on its
    // sorting layer with its material (and its flips), on its physics layer when the tile has a
    // "PhysicsLayer" or a physics layer name. Made on first request, only for diggable or
    // chippable tiles with an object; null otherwise.
    engine::GameObject* DamagedTileObject();
    // The overlay when it has been made (never makes it).
    engine::GameObject* GetDamagedTileObjectIfMade() const { return _DamagedTileObject.Get(); }
    // Hides and destroys the overlay when there is one.
    void RemoveDamagedTileObject();
    // Shows the current damage; true when it changed or chose a picture.
    //  - a tile object tagged "GroundTile": below full health its health label is shown; with
    //    "NoVisibleDamage" true; else the damage sprite (GetNearestSpriteToHealth) on the overlay
    //    when valid (true), false at full health or without one;
    //  - a cuttable or chippable tile: its health label; at health 0 or less the destroyed sprite
    //    (GetNoHealthSprite) on the tile itself (that result), else false. Walls and fences thus
    //    show no damage picture before they break;
    //  - other tiles: false.
    bool UpdateDamagedTile();
    // A ground tile below full health that cannot be dug through: the tileset's
    // "DamagedTileBlockedID" on the overlay when valid (true); else false.
    bool UpdateCantDigDownTile();
    // (threshold, sprite index) pairs ascending by threshold, from the tile's properties named
    // "DamagedTileID_" + a whole number (prefix in any case), or the tileset's when the tile has
    // none; names that do not split at "_" into that prefix and a number are skipped.
    const std::vector<std::pair<int, int>>& SpriteList() const;
    // The sprite of the first entry whose threshold is at least the damage (maximum - health); 0
    // when none.
    int GetNearestSpriteToHealth() const;
    // The destroyed tile's sprite index: GetProperty("ReplaceTileID"), read once.
    int GetNoHealthSprite() const;
    // Puts the sprite of that index on the tile object; false (nothing changed) when the index is
    // not valid, has no record, or the tile has no object.
    bool SetSpriteFromTileIndex(int index);
    // The sprite of a valid index; null otherwise.
    std::shared_ptr<engine::Sprite> GetSpriteFromTileIndex(int index) const;

    // ---- Posters and fake pieces. Side posters are named from the player's side of the wall:
    // the left poster is the tile's "PosterRight" and the right poster its "PosterLeft" (the map
    // data is written so); the top poster is "PosterUp"; fake wall blocks and fake fences read
    // "FakeH" and "FakeV". Each is read once.
    // FakeFence: a cuttable tile with FakeH or FakeV positive; FakeWallBlock: a chippable one with
    // either positive; Poster and any other kind: a chippable tile with both side posters or the
    // top poster positive.
    bool HasValidProperties(DynamicMapObjectType kind) const;
    // FakeWallBlock and FakeFence: the sprite of FakeV when positive, else of FakeH, else null.
    // Poster (and any other kind): the top poster when positive; else, with both side posters,
    // by the kinds of place one tile to the left and to the right on the player's floor: outdoors
    // left of indoors gives the left poster, indoors left of outdoors the right one, the same kind
    // on both sides the left poster when the player faces left (else the right), two other known
    // kinds the left poster, anything else (an unknown place) the right poster; else null.
    std::shared_ptr<engine::Sprite> GetReplacementSprite(DynamicMapObjectType kind) const;

    // ---- Repair.
    // Its own sprite back (also when it is tile 0 of its tileset); at fraction exactly 1 a broken wall or
    // fence tile (health 0 or less, tagged "WallTile" or "FenceTile") gets a 1 x 1 collider back at its
    // centre: "Replaced Wall Tile" tagged "Chippable" under its floor's chippable collision layer, or
    // "Replaced fence Tile" tagged "Cuttable" under its cuttable one, on that layer's physics layer; when the
    // electric fence manager rebuilds an electric fence there instead, that collider is destroyed
    // again. Health = fraction x maximum + 0.5, truncated (a fraction outside 0..1 restores fully).
    // From 1 on the overlay and the health label are removed. floor is the tile's own floor; null
    // looks it up in the world (the floor whose tile layer object holds the tile object).
    void RestoreTile(float fraction, GameFloor* floor = nullptr);

    // Destroys the sprite, overlay and tile object of every record and empties ALL_SPRITES.
    static void DestroyAllTiles();

    // ---- Save fields: one element or node "Tile" with "X", "Y", "spriteIndex", "replacedIndex"
    // and "HP", in this attribute order (XML readers take them by position; a missing or broken
    // number is 0 there, while typed text reads a missing place, picture or health as -1 and a
    // missing replacement as 0).
    struct SavedTile {
        int x = -1;
        int y = -1;
        int spriteIndex = -1;
        int replacedIndex = 0;
        int hp = 0;
    };
    // The place, picture and replacement; then the health.
    static void DescribeSavedPlace(SaveArchive& tile, SavedTile& saved);
    static void DescribeSavedHealth(SaveArchive& tile, SavedTile& saved);
    // The same as the entry's two halves through the XML writer (WriteTileElement opens the
    // element, WriteTileEndElement closes it) and typed text.
    static void WriteTileElement(int x, int y, int spriteIndex, int replacedIndex, engine::XmlWriter& writer);
    void SaveContents(engine::XmlWriter& writer) const;
    static void WriteTileEndElement(engine::XmlWriter& writer);
    static void WriteTileElement_BasicJSon(int x, int y, int spriteIndex, int replacedIndex, BasicJSon& node);
    void SaveContents_BasicJSon(BasicJSon& node) const;
    // Reads forward (within the reader's current parent) to the next element "Tile" and takes its
    // place, leaving the reader on it; when there is none: x = y = spriteIndex = -1 and
    // replacedIndex = 0.
    static void ReadTileElement(int& x, int& y, int& spriteIndex, int& replacedIndex,
                                engine::XmlReader& reader);
    static void ReadTileElement_BasicJSon(int& x, int& y, int& spriteIndex, int& replacedIndex,
                                          const BasicJSon& node);
    // The health of the element the reader stands on, or of the node, then ApplySavedHealth.
    void LoadContents(const engine::XmlReader& reader);
    void LoadContents_BasicJSon(const BasicJSon& node);
    // A saved health limited to 0 .. MaxTileHealth, then PostLoadContents.
    void ApplySavedHealth(int hp);
    // Brings a loaded tile's look in line with its health (UpdateDamagedTile) and, for a broken
    // fence, wall or electric fence tile, opens the gap again in the first box collider tagged
    // "Cuttable" or "Chippable" on the tile (any physics layer but 2).
    void PostLoadContents();

    // The shared empty collection of tiles without properties.
    static const std::shared_ptr<const PropertyCollection>& NoProperties();

private:
    engine::SpriteRenderer* Renderer() const;
    const Tile* RecordOf(int index) const;
    int CachedProperty(int& cache, int32_t nameHash) const;

    engine::Ref<engine::GameObject> _DamagedTileObject;
    // INT_MIN: not read yet.
    mutable int _TileHealth = INT_MIN;
    mutable int _MaxTileHealth = INT_MIN;
    mutable bool _Diggable = false;
    mutable bool _DiggableSet = false;
    mutable bool _Chippable = false;
    mutable bool _ChippableSet = false;
    mutable bool _Cuttable = false;
    mutable bool _CuttableSet = false;
    mutable std::optional<std::vector<std::pair<int, int>>> m_SpriteList;
    mutable int m_DestroyedSpriteIndex = -1;
    mutable int m_iLeftPosterIndex = -1;
    mutable int m_iRightPosterIndex = -1;
    mutable int m_iTopPosterIndex = -1;
    mutable int m_iFakeWallH = -1;
    mutable int m_FakeWallV = -1;
    mutable int m_FakeFenceH = -1;
    mutable int m_FakeFenceV = -1;
    // The shift CreateTileObject gave the object's local position for the flips.
    engine::Vector2 m_FlipOffset;
    // Position in ALL_SPRITES; npos once DestroyAllTiles emptied it.
    size_t m_AllSpritesIndex;

    friend class ::GameFloor;
};

}  // namespace Pellan
