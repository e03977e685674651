// The level's map loader: owns the parsed prison map and runs the routines that turn it into the level.
#pragma once

#include <memory>
#include <string>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "framework/EventDelegateSequenced.h"
#include "world/MapData.h"
#include "world/Pellan/Map.h"

class GameWorldManager;
namespace engine {
class Pathfinder;
}

// One per level scene, on the object that also carries the world floors manager and the step
// runner whose list names the load steps below (see data/Scenes/MainScene.xml for the order).
// When created it empties the save registry, sets the time scale to 1 and keeps its own object
// and the root object "Managers" alive through the single-mode load of "GameScene"; a later
// single-mode load of any other scene removes both.
//
// Failures that leave no playable level (no map selected, a map file that is missing or fails to
// parse, a scene that cannot be loaded, a save that cannot be read) stop the level: the error is
// logged, the runners of this loader stop, a message box says so when the panel stack exists,
// and the title scene is loaded (at once without a panel stack, else when the box is answered).
// Loading is then never marked finished.
class MapLoader : public engine::Component {
public:
    using EventDelegateReturn = EventDelegateSequenced::EventDelegateReturn;

    static constexpr const char* kManagersName = "Managers";
    static constexpr const char* kGameSceneName = "GameScene";
    static constexpr const char* kTitleSceneName = "TitleScene";
    static constexpr const char* kLoadFailedTextKey = "Text.UI.LevelLoadFailed";
    // Where the main camera waits while the map loads (off the map).
    static constexpr engine::Vector3 kParkedCameraPosition{80.0f, 300.0f, -25.0f};

    // The loader of the running level: the one kept, else the first found in the scene (then
    // kept); null when there is none.
    static MapLoader* GetInstance();

    // The world floors manager on the loader's object, taken by LoadMap_Step3.
    engine::Ref<GameWorldManager> GWManager;
    // The object named "Managers" that carries the level managers; the spawned map objects are
    // registered with the managers on it.
    engine::Ref<engine::GameObject> Managers;
    // The parsed map; null until the first load step creates it.
    std::unique_ptr<Pellan::Map> TiledMap;
    // Handed to the map parser: every tile of a tile layer gets its own tile record.
    bool MakeUniqueTiles = true;
    // Colliders are made as 2D physics colliders (the only kind the engine has).
    bool is2DCollider = true;
    // Handed to the map-object spawner, which does not use it.
    bool addTileNameToColliderName = true;
    // The path-finding scan has reported completion.
    bool m_bCompletedAStarPathScan = false;
    // The collider routine has run to its end.
    bool m_bGenerateCollidersCoroutineFinished = false;
    // The asynchronous load of "GameScene"; null until requested.
    std::shared_ptr<engine::AsyncOperation> MaploaderAsync;
    // The save has been read (or no save is to be read).
    bool m_DataLoaded = false;
    // The requested save load reported failure.
    bool m_bLoadFailed = false;
    // PreLoad has been raised (once, however often LoadMap_Load is retried).
    bool m_bPreLoadRaised = false;
    // The level was stopped by a failure.
    bool m_bAborted = false;

    // ---- Load steps (see the class comment; each returns a step result).
    // Finds "Managers", parks the main camera, creates and parses the map: Continue while
    // parsing, Finished when parsed, FAILED (and the level stops) when it cannot start or fails.
    EventDelegateReturn LoadMap_Start();
    // Unused assets would be released here; engine resources stay cached. WaitAFrame.
    EventDelegateReturn LoadMap_Step2();
    // Starts the collider routine and waits for it: Continue, then WaitAFrame.
    EventDelegateReturn LoadMap_Step3();
    // Loads "GameScene" asynchronously in single mode: Continue until done, then Finished.
    EventDelegateReturn LoadMap_LoadAsycLevel();
    // Floors, container sort, initial items, the six waypoint layers and the safe areas. Finished.
    EventDelegateReturn LoadMap_Step4();
    // Initialises and restocks the beds. Finished.
    EventDelegateReturn LoadMap_Step5();
    // Sizes the four grid graphs from the map settings and listens for their scan. The argument
    // is the level's path-finding object (the graphs are the path finder's). Finished.
    EventDelegateReturn LoadMap_Step6_AStar(engine::GameObject* pathfinding);
    EventDelegateReturn LoadMap_StartManagers();
    EventDelegateReturn LoadMap_RegisterSaveables();
    // Raises PreLoad (once); continuing a game, requests the save: Continue while the registry
    // refuses. A new game has its data at once. Finished.
    EventDelegateReturn LoadMap_Load();
    // Continue until the save data and the scan are in, then raises PostLoad: Finished. A failed
    // save load stops the level (FAILED).
    EventDelegateReturn LoadMap_LoadWait();
    // Activates the map's root object. Finished.
    EventDelegateReturn LoadMap_EnableWorld();
    // Switches on the disabled engine camera of every UI camera. Finished.
    EventDelegateReturn EnableUICamera();
    EventDelegateReturn LoadMap_SetAsLoadingFinished();

    // ---- Parts of the steps.
    // The save registry's answer to the load request.
    void DataHasBeenLoaded(bool bLoadedSuccess);
    // The post-scan listener: switches the vent and roof layers off again and marks the scan done.
    void OnPostAStarScan(engine::Pathfinder& pathfinder);
    // Floors from "TotalFloors" (0 or less: none) and the layers' "FloorID" (0 when absent) and
    // "FloorType" (any case). A layer of the wrong kind for its type, or with an unknown type,
    // attaches nothing (logged).
    void PopulateGameFloors();
    // Patrol points and standing places of an object layer; null does nothing. "AssignedTo" and
    // "BelongsTo" are matched exactly; an unknown text skips the object. Positions are the
    // bounds' centres with y made negative.
    void PopulateWaypoints(Pellan::MapObjectLayer* layer);
    // The layer's object bounds as safe areas (centre y made negative); nothing without a layer or
    // an illegal-activity monitor.
    void PopulateSafeAreas(Pellan::MapObjectLayer* layer);
    // Graph g from the map settings and the tile layer; a map without the tile layer loses the
    // graph. With updateWalkable, every tile whose "Walkable" is true is made walkable on graph g.
    void InitAStarGraph(engine::Pathfinder* pathfinder, int g, const std::string& tileLayerName,
                        const std::string& collisionLayerName, bool updateWalkable);
    // Stops the level (see the class comment); later calls do nothing.
    void AbortLevel(const std::string& reason);

    // Turns the objects of the map layers that settings.ColliderLayers lists, in list order, into
    // colliders and spawns the scene objects they name (Pellan::Map::GenerateCollider,
    // SpawnMapObjects), then sets m_bGenerateCollidersCoroutineFinished. Start it on the loader:
    //   StartCoroutine(GenerateCollidersCoroutine(*MapsConfiguration::GetInstance()->GetCurrentMapInfo()));
    // and poll the flag. It hands control back to the frame whenever more than
    // Pellan::Map::kCollidersPerFrame objects were processed since the last break, counting each
    // object and once more after each layer (the count runs on across layers): a layer of 450
    // objects takes slices of 201, 201 and 48. Per layer: sorting layer "SortingLayer" and
    // physics layer "PhysicsLayer"; with no sorting layer the physics layer stands for it, and
    // with neither both are "Prison". A listed layer that is missing or no object layer is
    // logged and skipped; without a map (or its root object) the routine logs, sets the flag and
    // ends.
    engine::Routine GenerateCollidersCoroutine(MapData settings);

    void Awake() override;
    void OnDestroy() override;

private:
    void LeaveLevel();

    static MapLoader* m_Instance;
    engine::RoutineHandle m_MapParse;
    engine::Ref<engine::GameObject> m_PersistentManagers;
    int m_SceneListener = 0;
    bool m_PostScanListening = false;
};
