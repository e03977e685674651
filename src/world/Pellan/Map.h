// A loaded tiled map: its size, tilesets, tile records, layers and properties, and the objects built from it.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Resources.h"
#include "engine/core/Routine.h"
#include "engine/core/SourceError.h"
#include "engine/render/Material.h"
#include "world/Pellan/ImageLayer.h"
#include "world/Pellan/Layer.h"
#include "world/Pellan/MapAssets.h"
#include "world/Pellan/MapObjectLayer.h"
#include "world/Pellan/Orientation.h"
#include "world/Pellan/PropertyCollection.h"
#include "world/Pellan/PropertyReaders.h"
#include "world/Pellan/Tile.h"
#include "world/Pellan/TileLayer.h"
#include "world/Pellan/TileSet.h"
#include "world/SortingLayerInfo.h"

namespace Pellan {

class MapParser;

// What a load needs besides the map text.
struct MapLoadSettings {
    // _mapName, also the root object's name; "" gives "Map".
    std::string mapName;
    // _mapPath: the folder of the side files; a "/" is added when missing.
    std::string mapPath;
    // Every cell gets its own tile record (see TileLayer::FillRow).
    bool makeUnique = false;
    // The object the map is built under; null builds it at the root of the active scene.
    engine::GameObject* parent = nullptr;
    int defaultSortingOrder = 0;
    // False reads only the model (tools, fuzzing): no scene objects, no pictures, every object
    // layer read. True needs a running application.
    bool buildObjects = true;
    // Side files and pictures; must outlive the load.
    MapAssets* assets = nullptr;
    // How messages name the map file; "" names it after mapName.
    std::string sourceName;
    // The material sets of the map's sorting layers. When building, the material registry
    // (MapMaterials) is refilled from them before the first layer; with any given, an object
    // layer for which the registry holds no material set loses its objects (logged).
    std::vector<SortingLayerInfo> sortingLayers;
    // Turns the material names of sortingLayers into materials; empty: MapMaterialsFile::Load.
    std::function<std::shared_ptr<engine::Material>(const std::string& name)> loadMaterial;
};

// Names in the file are read as written. A text that is not XML is taken as scrambled and
// unscrambled (Encryption::XOR) first; when that is no XML either, the first error is reported. A map is read
// by one parser, as a routine that hands control back to the frame after every kPassesPerFrame passes (a pass
// is one top-level element, one row of a tile layer being built or one object of an object layer being
// built), or all at once with Load. A parse that fails stops with an error (HasFailed, GetError; also
// logged), FinishedLoading never turns true and the objects built so far are destroyed.
//
// Side files: an external tileset is looked up by the file name of its "source" (its folder is
// dropped) in the map's folder; a picture by its path, reduced to its file name when it begins
// with ".."; either must then be a safe relative path (no absolute path, no ".." part), or it is
// refused. A missing or refused tileset file stops the parse; a missing picture is logged and its
// tiles have no sprite.
//
// World coordinates (orthogonal maps): one unit per tile, the map's top-left corner at the
// origin, tile (x, y) covering x..x+1 and -(y+1)..-y. Isometric and staggered maps follow the
// editor's geometry, with one unit per tile width across and per tile height down.
class Map : public PropertyReaders<Map> {
public:
    static constexpr int kPassesPerFrame = 100;
    // Maps larger than this on either side are refused.
    static constexpr int kMaxSide = 4096;
    // What one map may hold, well above any prison's (the first prison has 4 floors, 28 layers,
    // 454 objects, 19 people and 15,000 cells). A map beyond one is refused as it is read, with
    // the file, the line and what is over the limit named, so neither the game nor the tools
    // build anything of it. People are objects with a "CharacterID" or a spawn entry whose
    // template lies under kCharacterTemplates.
    static constexpr int kMaxFloors = 8;  // "TotalFloors"
    static constexpr size_t kMaxLayers = 256;
    static constexpr size_t kMaxObjects = 65'536;
    static constexpr size_t kMaxCharacters = 256;
    static constexpr int64_t kMaxTileCells = int64_t{1} << 20;  // over all tile layers
    static constexpr size_t kMaxTileRecords = size_t{1} << 18;  // over all tilesets
    static constexpr std::string_view kCharacterTemplates = "Prefabs/Characters/";

    std::map<std::string, Layer*, std::less<>> namedLayers;
    std::string Version;
    Pellan::Orientation Orientation = Pellan::Orientation::Orthogonal;
    int Width = 0;
    int Height = 0;
    int TileWidth = 0;
    int TileHeight = 0;
    // Staggered maps: the axis that is staggered (x or y) and which rows or columns are shifted.
    bool StaggerAxisX = false;
    bool StaggerIndexEven = false;
    // Absent when the map has no <properties>.
    std::unique_ptr<PropertyCollection> Properties;
    std::unordered_map<int, std::shared_ptr<Tile>> Tiles;
    std::vector<std::unique_ptr<Layer>> Layers;
    std::vector<std::unique_ptr<TileSet>> TileSets;
    engine::Ref<engine::GameObject> Parent;
    // The map's root object, named after the map, inactive until the loader activates it.
    engine::Ref<engine::GameObject> MapObject;
    int PixelToUnits = 0;
    int DefaultSortingOrder = 0;
    bool m_bFinishedLoading = false;
    std::string _mapName;
    std::string _mapPath;
    int m_DefaultLayerNumber = -1;
    int m_DefaultNPCWalkableLayerNumber = -1;

    Map();
    ~Map();
    Map(const Map&) = delete;
    Map& operator=(const Map&) = delete;

    // The level's parser as a routine on the map loader: the text of the map's text asset (its
    // name is the map's name), its side files and pictures through the map list
    // (MapsConfiguration::Load) from mapPath.
    engine::Routine InitializeAsync(const engine::TextAsset* mapText, bool makeUnique, std::string mapPath,
                                    engine::GameObject* parent, int defaultSortingOrder,
                                    std::vector<SortingLayerInfo> sortingLayers);
    // The parser as a routine with any settings; start it on the component that owns the map.
    engine::Routine LoadAsync(std::string text, MapLoadSettings settings);
    // The whole parse at once; false when it failed.
    bool Load(std::string text, MapLoadSettings settings);

    bool FinishedLoading() const { return m_bFinishedLoading; }
    bool HasFailed() const { return m_Error.has_value(); }
    // Valid when HasFailed.
    const engine::SourceError& GetError() const { return *m_Error; }

    // The layer of that exact name, or null; the kind-checked forms are null for another kind.
    Layer* GetLayer(std::string_view name) const;
    TileLayer* GetTileLayer(std::string_view name) const;
    MapObjectLayer* GetObjectLayer(std::string_view name) const;
    // All objects of all object layers.
    size_t ObjectCount() const;

    // Tile coordinates (x from the left, y from the top row, fractions inside a tile) to world
    // points: the tile's top-left corner (orthogonal, staggered: of its bounding box) or its top
    // corner (isometric).
    engine::Vector2 TiledPositionToWorldPoint(float x, float y) const;
    engine::Vector2 TiledPositionToWorldCenterPosition(int x, int y) const;
    // The inverse of TiledPositionToWorldPoint (staggered maps: the tile holding the point).
    engine::Vector2 WorldPointToTiledPosition(engine::Vector2 world) const;
    // The tile holding the point: (floor(x), floor(-y)) on orthogonal maps. Points off the map
    // give indices outside 0..Width-1, 0..Height-1.
    engine::Vector2Int WorldPointToTileIndex(engine::Vector2 world) const;
    engine::Vector2Int WorldPointToTileIndex(engine::Vector3 world) const {
        return WorldPointToTileIndex(engine::Vector2(world.x, world.y));
    }
    engine::Vector2Int WorldPointToTileIndex(float x, float y) const {
        return WorldPointToTileIndex(engine::Vector2(x, y));
    }
    // Where a tile's picture (pivot at its bottom-left corner) is placed for cell (x, y).
    engine::Vector2 TileDrawOrigin(int x, int y) const;

    // Map size, tile size, orientation and version, one per line.
    std::string ToString() const;

    // ---------------------------------------------------------------- colliders (MapColliders.cpp)
    // Objects per frame of the collider routine: a frame break comes once more than this many
    // map objects (plus one count after each layer) were processed.
    static constexpr int kCollidersPerFrame = 200;

    // A new object named after the map object under the root object (MapObject), at the object's
    // world position and local z zDepth, with a 2D collider in map units: a box of the bounds (a
    // four-point polygon on isometric maps), a circle for an ellipse of equal sides on an
    // orthogonal map and a 16-point polygon for other ellipses, a polygon, or a chain through a
    // polyline's points. The shape lies over the object's area (a box's offset is half its size
    // right and down). A trigger when isTrigger or the object's type is "Trigger"; static unless
    // withRigidbody (kinematic or dynamic); active only when the object is visible; turned by
    // the object's rotation; on the physics layer of the object's "PhysicsLayer", else
    // physicsLayer, else left on "Default" (an unknown name is logged and ignored). Null for
    // tile and point objects and when the map has no root object. The engine has only 2D
    // physics: with is2D false the same 2D colliders are made (logged once); width and inner
    // apply to 3D colliders only.
    engine::GameObject* GenerateCollider(const Pellan::MapObject& obj, bool isTrigger, bool is2D,
                                         float zDepth, float width, bool inner, bool withRigidbody,
                                         bool rigidbodyKinematic, const std::string& physicsLayer);
    // Adds to target a collider of the same kind and trigger flag as colliderObject's, covering
    // the same area of the world whatever the two objects' positions, turns and mirrors (a box
    // that no longer lines up with the target's axes becomes a polygon). Nothing for tile
    // objects, a missing object or a collider object without a collider.
    static void CopyCollider(const Pellan::MapObject& obj, engine::GameObject* colliderObject,
                             engine::GameObject* target, bool is2D);

    // ---------------------------------------------------------------- spawning (MapSpawner.cpp)
    // Creates the scene objects that a map object's spawn entries ask for ("0-prefab",
    // "0-prefab path"... up to the first entry without a template name), places them and hands
    // them to the level managers on `managers` (see MapSpawner.cpp for the order of the steps).
    // Map data chooses paths and message names, so a template, sprite or animator path that is
    // not a safe path inside the data folders is logged and skipped, and a message that no
    // component of the spawned objects registered (engine Messages) is logged and not sent. A
    // missing template skips its entry; a character template without a Character skips (and
    // destroys) that spawned object; both are logged naming the map object.
    void SpawnMapObjects(const Pellan::MapObject& obj, const std::string& sortingLayer, int materialSetIndex,
                         int materialIndex, engine::GameObject* colliderObject, bool is2D, bool addTileName,
                         engine::GameObject* parentLayerObject, engine::GameObject* managers);

    // Registration hooks, run by SpawnMapObjects on each spawned object; each does nothing when
    // an object or component it needs is missing.
    static void AddOwnerID(engine::GameObject* go, const Pellan::MapObject& obj,
                           engine::GameObject* managers);
    static void AddToRoomManager(engine::GameObject* go, const Pellan::MapObject& obj,
                                 engine::GameObject* managers);
    static void AddToDoorManager(engine::GameObject* go, const Pellan::MapObject& obj,
                                 engine::GameObject* managers);
    static void SetupGuardTower(engine::GameObject* go, const Pellan::MapObject& obj,
                                engine::GameObject* managers);
    static void SetupMine(engine::GameObject* go, const Pellan::MapObject& obj, engine::GameObject* managers);
    static void SetupZipWire(engine::GameObject* go, const Pellan::MapObject& obj);
    static void SetupTutorialObjects(engine::GameObject* go, const Pellan::MapObject& obj);
    static void AddCharacterInfo(engine::GameObject* go, const Pellan::MapObject& obj);
    // False (logged) when an animation is to be set and the object has no Character.
    static bool AddCharacterAnimations(engine::GameObject* go, const Pellan::MapObject& obj);
    static void SetupItemInventory(engine::GameObject* go, const Pellan::MapObject& obj,
                                   engine::GameObject* managers);
    // "up" 0, "down" 180, "right" 270, "left" 90 degrees (any case; anything else 0), added to
    // the object's own rotation.
    static void TurnSpawnedObject(engine::GameObject* go, const std::string& direction);
    // Local scale (1, 1, 1), then y -1 for "vertical" or x -1 for "horizontal" (any case).
    static void MirrorSpawnedObject(engine::GameObject* go, const std::string& flip);
    // The sprite at an atlas path and sprite name ("Atlases/MapObjects/Door") on the object's
    // sprite renderer; nothing (logged) for an unsafe path or a missing sprite.
    static void SetSpawnedSprite(engine::GameObject* go, const std::string& path);

private:
    friend class MapParser;
    std::optional<engine::SourceError> m_Error;
};

}  // namespace Pellan
