// The map loader: its instance and the collider routine.
#include "world/MapLoader.h"

#include <string>
#include <unordered_set>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/pathfinding/Pathfinder.h"
#include "regime/RoofToFloorTraversal.h"
#include "world/MapMaterials.h"
#include "world/Pellan/MapProperties.h"

// Finds the running level's loader, releases what it holds at the end, and turns the listed object
// layers of the map into colliders and scene objects. The collider routine needs a parsed TiledMap
// and hands Managers on to the spawner, so both are set up before it starts. It spreads its work
// over several frames, which is why it takes its own copy of the settings, and it reports its end
// through a flag that the load step polls.
ENGINE_REGISTER_COMPONENT(MapLoader)

MapLoader* MapLoader::m_Instance = nullptr;

MapLoader* MapLoader::GetInstance() {
    // A search that finds nothing is not remembered, so the next call looks again.
    if (!m_Instance) m_Instance = engine::FindObjectOfType<MapLoader>();
    return m_Instance;
}

void MapLoader::OnDestroy() {
    if (m_SceneListener) engine::SceneManager::RemoveSceneLoadedListener(m_SceneListener);
    m_SceneListener = 0;
    // The post-scan callback is bound to this object and has to go before the loader does. The
    // path finder itself may already be gone at this point.
    if (m_PostScanListening) {
        if (engine::Pathfinder* pf = engine::Pathfinder::Get())
            pf->OnPostScan().Remove(this, &MapLoader::OnPostAStarScan);
        m_PostScanListening = false;
    }
    Pellan::Tile::DestroyAllTiles();
    if (m_Instance == this) m_Instance = nullptr;
}

engine::Routine MapLoader::GenerateCollidersCoroutine(MapData settings) {
    namespace MP = Pellan::MapProperties;
    // Cleared first, so that a second run is not taken for finished on the strength of an earlier
    // one.
    m_bGenerateCollidersCoroutineFinished = false;
    Pellan::Map* map = TiledMap.get();
    if (!map || !map->MapObject) {
        engine::Log::Error("GenerateCollidersCoroutine: no map has been loaded", GetName());
        m_bGenerateCollidersCoroutineFinished = true;
        co_return;
    }
    int processed = 0;
    std::unordered_set<std::string> built;
    for (const MapData::ColliderLayersInfo& entry : settings.ColliderLayers) {
        // A layer listed twice would spawn each of its objects twice: the first entry holds.
        if (!built.insert(entry.ColliderLayerName).second) {
            engine::Log::Warning("collider layer \"" + entry.ColliderLayerName + "\" of map \"" +
                                     settings.MapName + "\" is listed more than once; built once",
                                 GetName());
            continue;
        }
        Pellan::MapObjectLayer* layer = map->GetObjectLayer(entry.ColliderLayerName);
        if (!layer) {
            engine::Log::Warning("collider layer \"" + entry.ColliderLayerName + "\" of map \"" +
                                     settings.MapName + "\" is no object layer of the map; skipped",
                                 GetName());
            continue;
        }
        std::string sorting = MP::SortingLayer.Read(*layer);
        std::string physics = MP::PhysicsLayer.Read(*layer);
        if (sorting.empty()) {
            if (physics.empty()) physics = "Prison";
            sorting = physics;
        }
        const int materialSet = MapMaterials::GetLayerMaterialIndex(sorting, true, true);
        const int material = materialSet != -1 ? MapMaterials::GetMaterialIndexFromLayer(
                                                     materialSet, MaterialType::MT_TileOrGameObject)
                                               : -1;
        const bool chippable = MP::Chippable.Read(*layer);
        const bool cuttable = MP::Cuttable.Read(*layer);
        const bool jumpable = MP::Jumpable.Read(*layer);
        const bool roof = layer->Name == "RoofCollisionLayer";
        for (size_t i = 0; i < layer->Objects.size(); ++i) {
            const Pellan::MapObject& obj = *layer->Objects[i];
            engine::GameObject* collider = nullptr;
            // An object of this type gets no collider but still goes to SpawnMapObjects below,
            // with a null collider.
            if (obj.Type != MP::kNoColliderType) {
                collider =
                    map->GenerateCollider(obj, entry.LayerIsTrigger, is2DCollider, entry.CollidersZDepth,
                                          entry.CollidersWidth, entry.CollidersIsInner, false, true, physics);
            }
            if (collider) {
                if (materialSet != -1 && material != -1)
                    MapMaterials::SetObjectsMaterial(collider, materialSet, material, true);
                // One tag replaces another: Chippable wins over Cuttable, JumpLevels replaces
                // either of them, and RoofCollision further down replaces whatever was set before.
                if (chippable) {
                    collider->SetTag("Chippable");
                } else if (cuttable) {
                    collider->SetTag("Cuttable");
                }
                if (jumpable) {
                    collider->SetName(MP::Height.Read(obj));
                    collider->SetTag("JumpLevels");
                    // 0, or a name that is no number, is a roof edge.
                    if (obj.GetPropertyAsInt(MP::Height.Hash) == 0)
                        collider->AddComponent<RoofToFloorTraversal>();
                }
            }
            // With DetachParent the parent is null, so the spawner gets no parent and the collider
            // is not moved under the layer's object.
            engine::GameObject* parent = MP::DetachParent.Read(obj) ? nullptr : layer->LayerGameObject.Get();
            const bool detachPrefab = MP::DetachPrefab.Read(obj);
            map->SpawnMapObjects(obj, sorting, materialSet, material, detachPrefab ? nullptr : collider,
                                 is2DCollider, addTileNameToColliderName, parent, Managers.Get());
            // With DetachPrefab the spawner was not given the collider, which then also keeps its
            // place in the scene and skips the transfer and the roof tag.
            if (collider && !detachPrefab) {
                if (parent) collider->GetTransform()->SetParent(parent->GetTransform(), true);
                if (MP::TransferCollider.Read(obj)) {
                    // Destroyed only now, because SpawnMapObjects needed it as the collider to
                    // work from.
                    engine::Destroy(collider);
                } else if (roof) {
                    collider->SetTag("RoofCollision");
                }
            }
            if (++processed > Pellan::Map::kCollidersPerFrame) {
                processed = 0;
                co_await engine::NextFrame{};
            }
        }
        // Counting the layer itself lets a long run of empty layers give up the frame too.
        if (++processed > Pellan::Map::kCollidersPerFrame) {
            processed = 0;
            co_await engine::NextFrame{};
        }
    }
    m_bGenerateCollidersCoroutineFinished = true;
}
