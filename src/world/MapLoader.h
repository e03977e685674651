// The level's map loader: owns the parsed prison map and runs the routines that turn it into the level.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "world/MapData.h"
#include "world/Pellan/Map.h"

// One per level scene. So far the map it owns and the collider routine; the load steps the level
// scene's step runner calls come with the rest of the loader.
class MapLoader : public engine::Component {
public:
    // The loader of the running level: the one kept, else the first found in the scene (then
    // kept); null when there is none.
    static MapLoader* GetInstance();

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
    // The collider routine has run to its end.
    bool m_bGenerateCollidersCoroutineFinished = false;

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

    void OnDestroy() override;

private:
    static MapLoader* m_Instance;
};
