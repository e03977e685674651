// The map loader's level-build steps, run one a frame by the level scene's step runner.
#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "ai/AIBedsheetRemoval.h"
#include "ai/AICharacter_Camera.h"
#include "ai/AICharacter_Inmates.h"
#include "ai/AIFetchWeapon_Guards.h"
#include "ai/AIItemsHandler.h"
#include "ai/AIRandomFights_Inmates.h"
#include "ai/AIRollCall_Guard.h"
#include "ai/AISnitch.h"
#include "ai/AISnitchResponse.h"
#include "ai/AITallowindDetection.h"
#include "ai/AIToiletHandler.h"
#include "ai/RoutinePatrols.h"
#include "ai/RoutineWaypoints.h"
#include "characters/Character.h"
#include "characters/Player.h"
#include "engine/core/Application.h"
#include "engine/core/AsciiCase.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/pathfinding/Pathfinder.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIModule.h"
#include "framework/AIWorldEventMan.h"
#include "framework/LevelItemContainerSaver.h"
#include "framework/LoadingManager.h"
#include "framework/SaveGame.h"
#include "framework/SequentialDelegates.h"
#include "framework/StepMethodRegistry.h"
#include "frontend/GameCustomisationData.h"
#include "input_ui/MessageBox.h"
#include "input_ui/UIPanelManager.h"
#include "items/GenericItemContainerManager.h"
#include "items/ItemContainer.h"
#include "items/ItemManager.h"
#include "items/ItemObject.h"
#include "regime/BedManager.h"
#include "regime/IllegalActivityMonitor.h"
#include "world/GameFloor.h"
#include "world/GameWorldManager.h"
#include "world/MainCamera.h"
#include "world/MapLoader.h"
#include "world/MapMaterials.h"
#include "world/MapsConfiguration.h"
#include "world/Pellan/MapProperties.h"

// Builds a playable level out of the selected map in small steps, whose return values tell the
// step runner to go on, to call again or to stop. Later steps read what earlier ones leave in
// TiledMap, Managers and GWManager, so their order matters: the parsed map feeds the colliders,
// the floors, the waypoints and the path-finding graphs. Work that spans frames is started by one
// call and polled by the next ones. A failure that rules out playing goes through AbortLevel,
// which stops the runners and leads back to the title scene.
REGISTER_STEP_METHOD(MapLoader, LoadMap_Start)
REGISTER_STEP_METHOD(MapLoader, LoadMap_Step2)
REGISTER_STEP_METHOD(MapLoader, LoadMap_Step3)
REGISTER_STEP_METHOD(MapLoader, LoadMap_LoadAsycLevel)
REGISTER_STEP_METHOD(MapLoader, LoadMap_Step4)
REGISTER_STEP_METHOD(MapLoader, LoadMap_Step5)
REGISTER_STEP_METHOD(MapLoader, LoadMap_Step6_AStar)
REGISTER_STEP_METHOD(MapLoader, LoadMap_StartManagers)
REGISTER_STEP_METHOD(MapLoader, LoadMap_RegisterSaveables)
REGISTER_STEP_METHOD(MapLoader, LoadMap_Load)
REGISTER_STEP_METHOD(MapLoader, LoadMap_LoadWait)
REGISTER_STEP_METHOD(MapLoader, LoadMap_EnableWorld)
REGISTER_STEP_METHOD(MapLoader, EnableUICamera)
REGISTER_STEP_METHOD(MapLoader, LoadMap_SetAsLoadingFinished)

namespace MP = Pellan::MapProperties;
using Return = EventDelegateSequenced::EventDelegateReturn;

namespace {
constexpr const char* kLog = "MapLoader";

// The waypoint texts, compared exactly.
const std::unordered_map<std::string, RoutineManager::AgentTypes>& AgentTypeTable() {
    using A = RoutineManager::AgentTypes;
    // Built on the first call and shared afterwards. PopulateWaypoints skips an object whose
    // AssignedTo text is not in this table.
    static const std::unordered_map<std::string, A> table = {
        {"Guard", A::Guard},   {"Inmate", A::Inmate},
        {"Medic", A::Medic},   {"JobOfficer", A::JobOfficer},
        {"Jeep", A::Jeep},     {"RoofSpotlight", A::RoofSpotlight},
        {"Zombie", A::Zombie}, {"ZombieGuard", A::ZombieGuard}};
    return table;
}
const std::unordered_map<std::string, RoutineManager::Routines>& RoutineTable() {
    using R = RoutineManager::Routines;
    // The map text "Gym" stands for Excercise. Lockdown is not listed because PopulateWaypoints
    // deals with it before it looks here.
    static const std::unordered_map<std::string, R> table = {
        {"RollCall", R::RollCall}, {"MealTime", R::MealTime}, {"JobTime", R::JobTime},
        {"Gym", R::Excercise},     {"FreeTime", R::FreeTime}, {"Shower", R::ShowerTime}};
    return table;
}
}  // namespace

// ---------------------------------------------------------------- lifecycle

void MapLoader::Awake() {
    // Taken over at once, even if the previous loader is still alive; that one's OnDestroy leaves
    // the pointer alone when it no longer points to itself.
    m_Instance = this;
    if (SaveGame* registry = SaveGame::Instance()) registry->Purge();
    // The level starts at normal speed, whatever scale was set before.
    engine::Time::SetTimeScale(1.0f);
    // The loader's object (it parents the map), "Managers" and the step runner on this object
    // live through the single-mode load of "GameScene"; leaving the level removes them.
    engine::Application& app = engine::Application::Current();
    // The load that brought the loader in reports its own scene too.
    engine::Scene* own = GetGameObject()->GetScene();
    // Has to be read before DontDestroyOnLoad moves the object out of this scene. The listener
    // below needs the original name to recognise the loader's own load.
    const std::string levelScene = own ? own->GetName() : "";
    // "Managers" of this level's scene (a previous level's may still be alive at this point).
    engine::GameObject* managers = nullptr;
    // The persistent scene is not searched, as the managers found there could belong to another
    // level. If several roots of the level's scene have the name, the last one is taken.
    if (own && own != app.GetDontDestroyOnLoadScene()) {
        for (engine::GameObject* root : own->GetRootGameObjects()) {
            if (root->GetName() == kManagersName && root != GetGameObject()) managers = root;
        }
    }
    app.DontDestroyOnLoad(GetGameObject());
    if (managers) {
        app.DontDestroyOnLoad(managers);
        // Remembered apart from Managers so that LeaveLevel can remove exactly the object that was
        // made persistent here.
        m_PersistentManagers = managers;
    }
    // The listener holds a Ref instead of a bare pointer, so a call that comes after the loader is
    // destroyed finds null and does nothing.
    engine::Ref<MapLoader> self(this);
    // Shared, because the flag has to outlast Awake and keep its value from one call of the
    // listener to the next.
    auto ownLoadSeen = std::make_shared<bool>(false);
    m_SceneListener = engine::SceneManager::AddSceneLoadedListener(
        [self, levelScene, ownLoadSeen](engine::Scene* scene, engine::LoadSceneMode mode) {
            MapLoader* loader = self.Get();
            if (!loader || mode != engine::LoadSceneMode::Single || !scene) return;
            // The loader brings in this scene itself in LoadMap_LoadAsycLevel, so its arrival does
            // not mean that the level is being left.
            if (scene->GetName() == kGameSceneName) return;
            // Only the first report of the level's own scene is swallowed. In the order own scene,
            // "GameScene", title scene, the first two are ignored and the third ends the level;
            // loading the level scene a second time ends it as well.
            if (!*ownLoadSeen && scene->GetName() == levelScene) {
                *ownLoadSeen = true;
                return;
            }
            loader->LeaveLevel();
        });
}

// Removes the two persistent objects that a single-mode load would leave alive. The managers go
// first, while the loader still exists to hold the reference to them.
void MapLoader::LeaveLevel() {
    // At once: the next level's managers and loading queues are being set up in this frame.
    if (engine::GameObject* managers = m_PersistentManagers.Get()) engine::DestroyImmediate(managers);
    // This destroys the loader itself, so nothing after it may use a member.
    engine::DestroyImmediate(GetGameObject());
}

// ---------------------------------------------------------------- failure

void MapLoader::AbortLevel(const std::string& reason) {
    // The first reason wins: a later failure neither logs again nor opens a second box.
    if (m_bAborted) return;
    m_bAborted = true;
    engine::Log::Error("the level cannot be started: " + reason, kLog);
    // Stop every runner that runs this loader's steps, so nothing after the failed step runs.
    for (SequentialDelegates* runner : engine::FindObjectsOfType<SequentialDelegates>(true)) {
        for (const auto& step : runner->Delegates) {
            // A runner is stopped if it has a usable step and either that step is bound to this
            // loader or the runner sits on the loader's object. One match settles it, so the
            // remaining steps are not looked at.
            if (step && (step->target() == this || runner->GetGameObject() == GetGameObject())) {
                runner->m_Run = false;
                break;
            }
        }
    }
    // Takes an int to fit the message box callback and ignores it, so the direct call below can
    // pass 0.
    auto toTitle = [](int) { engine::SceneManager::LoadScene(kTitleSceneName); };
    // Only a panel stack that can show a box: asking for the instance would make an empty one.
    UIPanelManager* panels = engine::FindObjectOfType<UIPanelManager>();
    if (panels && panels->m_MessageBoxTemplate) {
        // The steps that switch the UI on never run now; the box must be seen all the same.
        EnableUICamera();
        // The title scene is loaded only when the player answers the box, so the text can be read
        // first.
        MessageBox::Show(MessageBoxButtons::Okay_Button, kLoadFailedTextKey, toTitle);
    } else {
        toTitle(0);
    }
}

// ---------------------------------------------------------------- steps

Return MapLoader::LoadMap_Start() {
    // Set here for the collider, item, bed and world steps, which fetch the object through this
    // reference.
    Managers = engine::GameObject::Find(kManagersName);
    if (MainCamera::TheTransform) MainCamera::TheTransform->SetPosition(kParkedCameraPosition);
    // An existing TiledMap marks that parsing has begun. The first call creates it and starts the
    // parser; the calls after that end up in this block and only poll.
    if (TiledMap) {
        if (TiledMap->FinishedLoading()) return EventDelegateSequenced::Finished;
        if (TiledMap->HasFailed()) {
            AbortLevel("the map could not be read: " + TiledMap->GetError().ToString());
            return EventDelegateSequenced::FAILED;
        }
        // A parser that is neither finished nor failed but no longer runs would keep this step
        // polling for ever, so it counts as a failure. The test has to come after the one for a
        // finished map, whose parser has stopped too.
        if (!m_MapParse.IsRunning()) {
            AbortLevel("the map parser stopped before the map was complete");
            return EventDelegateSequenced::FAILED;
        }
        return EventDelegateSequenced::Continue;
    }
    MapData* settings = MapsConfiguration::CurrentMapData();
    if (!settings || !settings->IsSortingDataValid() || !settings->MapTMXFile) {
        // The reasons are tested in the same order as the condition above, so the text names the
        // first one that failed, and settings is read only when it is not null.
        AbortLevel(!settings ? "no map is selected"
                   : !settings->IsSortingDataValid()
                       ? "the sorting-layer settings of map \"" + settings->MapName + "\" are not valid"
                       : "map \"" + settings->MapName + "\" has no map file");
        return EventDelegateSequenced::FAILED;
    }
    // A separate list, because it is moved into the parser below and the map's own settings must
    // stay whole.
    std::vector<SortingLayerInfo> layers;
    for (const SortingLayerInfo& info : settings->m_SortingLayerMaterials) {
        if (info.IsDataValid()) layers.push_back(info);
    }
    // These classes keep static state that outlives a level. It is emptied before the parser
    // starts, so that nothing of the last level mixes with what the new map brings in.
    Character::ClearAllCharacters();
    AIRollCall_Guard::ResetStatics();
    AICharacter_Inmates::ResetStatics();
    AIRandomFights_Inmates::ResetStatics();
    AISnitch::ResetStatics();
    AISnitchResponse::ResetStatics();
    AIFetchWeapon_Guards::ResetStatics();
    AICharacter_Camera::ResetStatics();
    AITallowindDetection::ResetStatics();
    AIItemsHandler::ResetStatics();
    AIBedsheetRemoval::ResetStatics();
    AIToiletHandler::ResetStatics();
    // ClearAllCharacters has also dropped a player who already exists, so that one is put back
    // into the list.
    if (Player* player = Player::GetInstance()) {
        if (auto* c = player->GetGameObject()->GetComponent<Character>()) c->AddMySelf();
    }
    TiledMap = std::make_unique<Pellan::Map>();
    // The handle is kept so that later calls can tell a parser that is still working from one that
    // has stopped.
    m_MapParse = StartCoroutine(TiledMap->InitializeAsync(settings->MapTMXFile, MakeUniqueTiles,
                                                          settings->MapPath, GetGameObject(),
                                                          settings->DefaultSortingOrder, std::move(layers)));
    return EventDelegateSequenced::Continue;
}

Return MapLoader::LoadMap_Step2() {
    // Engine resources stay cached for the process (pointers to them must stay valid), so there
    // is nothing to release here; the step keeps its place and its frame break.
    return EventDelegateSequenced::WaitAFrame;
}

Return MapLoader::LoadMap_Step3() {
    // A null GWManager marks the first call, which starts the collider routine once. Later calls
    // go past this block and only read the flag, so the colliders are not built twice.
    if (!GWManager) {
        GWManager = GetGameObject()->GetComponent<GameWorldManager>();
        MapData* settings = MapsConfiguration::CurrentMapData();
        if (!GWManager || !settings) {
            AbortLevel(!GWManager ? "the loader's object has no GameWorldManager" : "no map is selected");
            return EventDelegateSequenced::FAILED;
        }
        StartCoroutine(GenerateCollidersCoroutine(*settings));
        // The flag can be set already if the routine reached its end without a frame break, for
        // instance because there was no map to work on.
        return m_bGenerateCollidersCoroutineFinished ? EventDelegateSequenced::WaitAFrame
                                                     : EventDelegateSequenced::Continue;
    }
    return m_bGenerateCollidersCoroutineFinished ? EventDelegateSequenced::WaitAFrame
                                                 : EventDelegateSequenced::Continue;
}

Return MapLoader::LoadMap_LoadAsycLevel() {
    if (!MaploaderAsync) {
        // A single-mode load clears the ordinary scenes; the loader and its managers stay because
        // Awake made them persistent. The handle also marks the load as started, so later calls
        // only ask whether it is done.
        MaploaderAsync = engine::SceneManager::LoadSceneAsync(kGameSceneName, engine::LoadSceneMode::Single);
        if (!MaploaderAsync) {
            AbortLevel("the scene \"" + std::string(kGameSceneName) + "\" could not be loaded");
            return EventDelegateSequenced::FAILED;
        }
        return EventDelegateSequenced::Continue;
    }
    return MaploaderAsync->IsDone() ? EventDelegateSequenced::Finished : EventDelegateSequenced::Continue;
}

Return MapLoader::LoadMap_Step4() {
    engine::GameObject* managers = Managers.Get();
    ItemManager* items = managers ? managers->GetComponent<ItemManager>() : nullptr;
    if (GWManager) {
        // Floors come first because PopulateGameFloors creates the item containers of the objects
        // layers, and these have to exist before the containers are sorted and the initial items
        // are spawned.
        PopulateGameFloors();
        if (managers) {
            if (auto* containers = managers->GetComponent<GenericItemContainerManager>()) containers->Sort();
        }
        if (items) {
            // The prefabs have to be loaded before the next line can spawn items from them.
            items->LoadItemPrefabs();
            items->SpawnInitialItems(managers);
        }
    }
    if (TiledMap) {
        // A map may lack some of these layers; PopulateWaypoints returns at once when it is handed
        // null.
        for (const char* name :
             {"PrisonGuardWaypointLayer", "PrisonPrisonerWaypointLayer", "PrisonNPCWaypointLayer",
              "RoofWaypointLayer", "PrisonZombieWaypointLayer", "PrisonZombieGuardWaypointLayer"}) {
            PopulateWaypoints(TiledMap->GetObjectLayer(name));
        }
        PopulateSafeAreas(TiledMap->GetObjectLayer("PrisonSafeAreas"));
        // The two large tile layers would be statically batched for drawing; the renderer draws
        // tiles from their sprites directly, so there is nothing to combine.
    }
    return EventDelegateSequenced::Finished;
}

namespace {

// Items the map places on a floor's objects layer lie there from the start: the floor's container
// holds them, visible, with their colliders on.
void TakeLooseItems(engine::GameObject& layer, ItemContainer& container) {
    // The items are collected before the first one is moved, since adding an item to the container
    // may change the list of children that is being walked.
    std::vector<engine::GameObject*> items;
    for (engine::Transform* child : layer.GetTransform()->GetChildren()) {
        engine::GameObject* go = child->GetGameObject();
        if (go->CompareTag("GameItem") && go->GetComponent<ItemObject>()) items.push_back(go);
    }
    for (engine::GameObject* go : items) {
        if (!container.AddItem(go, true, false, false)) {
            engine::Log::Warning("the floor \"" + layer.GetName() + "\" cannot hold the map's " +
                                     go->GetName() + "; it is left out",
                                 kLog);
            // An item the container refuses would otherwise lie on the floor without belonging to
            // it.
            engine::Destroy(go);
            continue;
        }
        // The item takes over the layer of the floor's object, so it is treated as part of that
        // floor.
        go->SetLayer(layer.GetLayer());
        if (auto* renderer = go->GetComponent<engine::Renderer>()) renderer->SetEnabled(true);
        // The component is known to be there, because the loop above took only objects that have
        // one.
        go->GetComponent<ItemObject>()->OnDiscardItem();
    }
}

}  // namespace

// Rebuilds the floor list from the properties of the map's layers: FloorID picks the floor and
// FloorType the part of it that the layer becomes. WorldMap and the floors point into TiledMap,
// which therefore has to stay alive as long as they are in use.
void MapLoader::PopulateGameFloors() {
    if (!GWManager || !TiledMap) return;
    // The map reader refuses more floors than a map may have; the bound is kept here as well.
    const int n = std::clamp(MP::TotalFloors.Read(*TiledMap), 0, Pellan::Map::kMaxFloors);
    GWManager->WorldMap = TiledMap.get();
    GWManager->Floors.clear();
    for (int i = 0; i < n; ++i) {
        auto floor = std::make_unique<GameFloor>();
        // The index equals the position in the list, which is also what a layer's FloorID refers
        // to.
        floor->m_GeneralLayerIndex = i;
        GWManager->Floors.push_back(std::move(floor));
    }
    for (const auto& layerPtr : TiledMap->Layers) {
        Pellan::Layer& layer = *layerPtr;
        const int f = MP::FloorID.Read(layer);
        // With three floors, only the values 0 to 2 name one. A layer with -1 or 3 is passed over
        // before its FloorType is read, so it gives no warning either.
        if (f < 0 || f >= n) continue;
        GameFloor& floor = *GWManager->Floors[static_cast<size_t>(f)];
        // One layer with the property is enough for the whole floor; a later layer without it does
        // not switch it off again. The next line works the same way.
        if (MP::Peekable.Read(layer)) floor.m_bIsPeekable = true;
        if (MP::CanBeSeenFromAbove.Read(layer)) floor.m_bCanBeSeenFromAbove = true;
        // Lower case lets "Tile" and "TILE" in the map data match the words compared below.
        const std::string type = engine::AsciiLower(MP::FloorType.Read(layer));
        auto* tiles =
            layer.Kind() == Pellan::LayerKind::Tile ? static_cast<Pellan::TileLayer*>(&layer) : nullptr;
        auto* objects = layer.Kind() == Pellan::LayerKind::Object
                            ? static_cast<Pellan::MapObjectLayer*>(&layer)
                            : nullptr;
        // The pointer is null unless the layer really is a tile layer, so a type word on the wrong
        // kind of layer falls through to the warning at the end. If two tile layers name the same
        // floor, the later one replaces the earlier.
        if (type == "tile" && tiles) {
            floor.XTile = tiles;
            floor.TileLayer = tiles->LayerGameObject;
            floor.AmbientLightColor = engine::Color{MP::AmbientR.Read(layer), MP::AmbientG.Read(layer),
                                                    MP::AmbientB.Read(layer), MP::AmbientA.Read(layer)};
            floor.LightSetting = MP::LightSetting.Read(layer);
            if (!layer.Name.empty())
                floor.MaterialLayerIndex = MapMaterials::GetLayerMaterialIndex(layer.Name, true, true);
            // Called last in this branch, when the tile layer, its light and its material index
            // are in place.
            floor.TileLayerAdded();
        } else if (type == "collision" && objects) {
            floor.AddXCollisionLayer(objects);
            floor.AddCollisionLayer(objects->LayerGameObject.Get());
        } else if (type == "objects" && objects) {
            floor.XObjects = objects;
            floor.ObjectsLayer = objects->LayerGameObject;
            if (engine::GameObject* go = objects->LayerGameObject.Get()) {
                // A container or saver that is already on the object is used again, so there are
                // never two of them for one layer.
                auto* container = go->GetComponent<ItemContainer>();
                if (!container) container = go->AddComponent<ItemContainer>();
                // The capacity has to be set before TakeLooseItems adds anything, because an item
                // that does not fit is destroyed there.
                container->iMaxNumItems = GameFloor::ItemContainerSize;
                auto* saver = go->GetComponent<LevelItemContainerSaver>();
                if (!saver) saver = go->AddComponent<LevelItemContainerSaver>();
                // The saver is given its container before it registers, so it is complete by then.
                saver->Items = container;
                saver->Register();
                TakeLooseItems(*go, *container);
            }
        } else if (type == "trigger" && objects) {
            floor.AddXTriggerLayer(objects);
            floor.AddTriggerLayer(objects->LayerGameObject.Get());
        } else if (type == "shadows" && tiles) {
            floor.XShadow = tiles;
            floor.ShadowLayer = tiles->LayerGameObject;
        } else if (type == "lights" && tiles) {
            floor.XLights = tiles;
            floor.LightsLayer = tiles->LayerGameObject;
        } else if (!type.empty()) {
            // Reached by a known word on the wrong kind of layer, such as "tile" on an object
            // layer, and by an unknown word. The two get different texts. A layer with an empty
            // FloorType is left out silently, since it does not claim to be part of a floor.
            const bool known = type == "tile" || type == "collision" || type == "objects" ||
                               type == "trigger" || type == "shadows" || type == "lights";
            engine::Log::Warning(
                "layer \"" + layer.Name + "\": FloorType \"" + MP::FloorType.Read(layer) + "\"" +
                    (known ? std::string(" does not fit a ") + Pellan::ToString(layer.Kind()) +
                                 " layer; it belongs to no floor part"
                           : " is unknown; the layer belongs to no floor part"),
                kLog);
        }
    }
}

// Sorts waypoint objects by their BelongsTo text. Patrol and Lockdown points are stored with a
// patrol id, a size and an order, other routines with a position and a priority. An object whose
// AssignedTo or BelongsTo text matches nothing is skipped without a message.
void MapLoader::PopulateWaypoints(Pellan::MapObjectLayer* layer) {
    if (!layer) return;
    for (const auto& objPtr : layer->Objects) {
        const Pellan::MapObject& obj = *objPtr;
        const std::string belongsTo = MP::BelongsTo.Read(obj);
        const std::string assignedTo = MP::AssignedTo.Read(obj);
        const bool priority = MP::Priority.Read(obj);
        // The waypoint is the centre of the object's rectangle: x 10, y 20, width 4 and height 2
        // give (12, 21), which the next line turns into (12, -21). A centre whose y is already
        // zero or below is kept.
        engine::Vector2 pos(obj.Bounds.x + obj.Bounds.width * 0.5f, obj.Bounds.y + obj.Bounds.height * 0.5f);
        if (pos.y > 0.0f) pos.y = -pos.y;
        const engine::Vector2 size(obj.Bounds.width, obj.Bounds.height);
        auto agent = AgentTypeTable().find(assignedTo);
        if (agent == AgentTypeTable().end()) continue;
        // Patrol and Lockdown have to be tested before the routine table, which holds neither and
        // would drop them.
        if (belongsTo == "Patrol") {
            RoutinePatrols::AddNonRoutinePatrolPoint(agent->second, MP::PatrolID.Read(obj), pos, size,
                                                     MP::PatrolOrder.Read(obj));
        } else if (belongsTo == "Lockdown") {
            RoutinePatrols::AddRoutinePatrolPoint(RoutineManager::Routines::Lockdown, agent->second,
                                                  MP::PatrolID.Read(obj), pos, size,
                                                  MP::PatrolOrder.Read(obj));
        } else {
            auto routine = RoutineTable().find(belongsTo);
            if (routine == RoutineTable().end()) continue;
            RoutineWaypoints::AddRoutineWaypoint(routine->second, agent->second, pos, priority);
        }
    }
}

void MapLoader::PopulateSafeAreas(Pellan::MapObjectLayer* layer) {
    // Without a monitor there is nobody to hold the areas, so the whole layer is passed over.
    IllegalActivityMonitor* monitor = IllegalActivityMonitor::Find();
    if (!layer || !monitor) return;
    for (const auto& objPtr : layer->Objects) {
        engine::Rect r = objPtr->Bounds;
        const float cy = r.y + r.height * 0.5f;
        // Mirrors the rectangle about y = 0 and keeps its height. With y 10 and height 4 the
        // centre is 12, so y becomes -12 - 2 = -14 and the area runs from -14 to -10. The change
        // is made to a copy; the map object keeps its bounds.
        if (cy > 0.0f) r.y = -cy - r.height * 0.5f;
        monitor->AddSafeArea(r);
    }
}

Return MapLoader::LoadMap_Step5() {
    engine::GameObject* managers = Managers.Get();
    // Without a BedManager the step still finishes, so the lack of one does not hold up the level.
    if (BedManager* beds = managers ? managers->GetComponent<BedManager>() : nullptr) {
        beds->InitAllBeds();
        beds->RestockAllBeds();
    }
    return EventDelegateSequenced::Finished;
}

Return MapLoader::LoadMap_Step6_AStar(engine::GameObject* pathfinding) {
    (void)pathfinding;
    engine::Pathfinder* pf = engine::Pathfinder::Get();
    MapData* settings = MapsConfiguration::CurrentMapData();
    if (!pf || !settings) {
        engine::Log::Error("LoadMap_Step6_AStar: no path finder or no map settings", kLog);
        return EventDelegateSequenced::Finished;
    }
    engine::GridGraph* main = pf->GetGridGraph(0);
    if (main && !settings->AStarNodeSize.empty() && !settings->AStarNodeCentre.empty()) {
        // The sizes are stored as floats but count nodes, so fractions are cut off: (94, 94) makes
        // a graph 94 nodes wide and 94 deep.
        main->SetWidth(static_cast<int>(settings->AStarNodeSize[0].x));
        main->SetDepth(static_cast<int>(settings->AStarNodeSize[0].y));
        main->SetCenter(
            engine::Vector3(settings->AStarNodeCentre[0].x, settings->AStarNodeCentre[0].y, 0.0f));
        main->RecomputeSize();
    } else {
        engine::Log::Error(
            "LoadMap_Step6_AStar: the map settings give no path-finding size and centre, or "
            "there is no main-floor graph",
            kLog);
    }
    // Vent and roof graphs come with a collision layer. The underground has none, shown by the
    // empty name, and marks its walkable tiles one by one instead, which is what the last argument
    // asks for.
    InitAStarGraph(pf, 1, "Vent", "VentCollisionLayer", false);
    InitAStarGraph(pf, 2, "Roof", "RoofCollisionLayer", false);
    InitAStarGraph(pf, 3, "Underground", "", true);
    // The flag keeps a repeated step from adding the callback twice and tells OnDestroy whether
    // there is one to remove.
    if (!m_PostScanListening) {
        pf->OnPostScan().Add(this, &MapLoader::OnPostAStarScan);
        m_PostScanListening = true;
    }
    // Cleared so that LoadMap_LoadWait waits for the coming scan and does not accept an earlier
    // one.
    m_bCompletedAStarPathScan = false;
    return EventDelegateSequenced::Finished;
}

// Fits graph g to the tile layer of that name, or removes the graph when the map has no such
// layer. The objects of the tile and collision layers are switched on for the scan;
// OnPostAStarScan switches those of the vents and the roof off again afterwards.
void MapLoader::InitAStarGraph(engine::Pathfinder* pf, int g, const std::string& tileLayerName,
                               const std::string& collisionLayerName, bool updateWalkable) {
    if (!pf) return;
    if (g >= pf->GetGraphCount()) {
        engine::Log::Warning("InitAStarGraph - graphIndex out of range. index=" + std::to_string(g), kLog);
        return;
    }
    MapData* settings = MapsConfiguration::CurrentMapData();
    if (!settings || settings->AStarNodeSize.empty() || settings->AStarNodeCentre.empty()) return;
    engine::GridGraph* graph = pf->GetGridGraph(g);
    if (!graph || !TiledMap) return;
    Pellan::TileLayer* tiles = TiledMap->GetTileLayer(tileLayerName);
    if (!tiles) {
        pf->RemoveGraph(g);
        return;
    }
    engine::GameObject* tileObject = tiles->LayerGameObject.Get();
    if (tileObject) tileObject->SetActive(true);
    if (!collisionLayerName.empty()) {
        if (Pellan::MapObjectLayer* collision = TiledMap->GetObjectLayer(collisionLayerName)) {
            if (engine::GameObject* go = collision->LayerGameObject.Get()) go->SetActive(true);
        }
    }
    const auto& sizes = settings->AStarNodeSize;
    // With the default list, graph 1 reads (-1, -1) and so takes entry 0, 94 by 94. Graph 3 lies
    // beyond the three entries and gets entry 0 directly.
    engine::Vector2 size = sizes[static_cast<size_t>(g) < sizes.size() ? static_cast<size_t>(g) : 0];
    if (size.x < 0.0f || size.y < 0.0f) size = sizes[0];
    const auto& centres = settings->AStarNodeCentre;
    engine::Vector2 centre = centres[static_cast<size_t>(g) < centres.size() ? static_cast<size_t>(g) : 0];
    // Only the exact pair (-1, -1) means "use entry 0". A single negative value is an ordinary
    // coordinate here, as in the default centre (47, -47), so the test used for sizes would not
    // do.
    if (centre.x == -1.0f && centre.y == -1.0f) centre = centres[0];
    graph->SetWidth(static_cast<int>(size.x));
    graph->SetDepth(static_cast<int>(size.y));
    // The tile layer's depth is used for the centre and for the updates below, so both lie in the
    // same plane.
    const float z = tileObject ? tileObject->GetTransform()->GetLocalPosition().z : 0.0f;
    graph->SetCenter(engine::Vector3(centre.x, centre.y, z));
    graph->RecomputeSize();
    if (!updateWalkable) return;
    for (int y = 0; y < tiles->Tiles.Height(); ++y) {
        for (int x = 0; x < tiles->Tiles.Width(); ++x) {
            const auto& tile = tiles->Tiles.At(x, y);
            // Empty cells and tiles without the Walkable property get no update and keep the state
            // the graph gives them.
            if (!tile || !MP::Walkable.Read(*tile)) continue;
            const engine::Vector2 c = TiledMap->TiledPositionToWorldCenterPosition(x, y);
            // One update per walkable tile, a box one unit wide and high around the tile's centre,
            // so neighbouring tiles are not touched beyond their shared edge.
            engine::GraphUpdate update = engine::GraphUpdate::Walkable(
                engine::Vector3(c.x, c.y, z), engine::Vector3(1.0f, 1.0f, 0.0f), true);
            // The graph by index: the tile layer's z need not be the nearest graph's.
            update.graphIndex = g;
            pf->UpdateGraphs(update);
        }
    }
}

void MapLoader::OnPostAStarScan(engine::Pathfinder& pf) {
    if (TiledMap) {
        // These layers were switched on by InitAStarGraph for the scan. The underground layer is
        // not in the list, so it stays as it is.
        for (const char* name : {"Vent", "Roof"}) {
            if (Pellan::TileLayer* l = TiledMap->GetTileLayer(name)) {
                if (engine::GameObject* go = l->LayerGameObject.Get()) go->SetActive(false);
            }
        }
        for (const char* name : {"VentCollisionLayer", "RoofCollisionLayer"}) {
            if (Pellan::MapObjectLayer* l = TiledMap->GetObjectLayer(name)) {
                if (engine::GameObject* go = l->LayerGameObject.Get()) go->SetActive(false);
            }
        }
    }
    if (m_PostScanListening) {
        // The loader listens for one scan only. A later scan during play must not hide the vent
        // and roof layers again.
        pf.OnPostScan().Remove(this, &MapLoader::OnPostAStarScan);
        m_PostScanListening = false;
    }
    // Set on every path through the callback, even without a map, because LoadMap_LoadWait does
    // not finish before it is true.
    m_bCompletedAStarPathScan = true;
}

Return MapLoader::LoadMap_StartManagers() {
    LoadingManager::StartManagers();
    return EventDelegateSequenced::Finished;
}

Return MapLoader::LoadMap_RegisterSaveables() {
    LoadingManager::StartRegisterSaveables();
    return EventDelegateSequenced::Finished;
}

Return MapLoader::LoadMap_Load() {
    // PreLoad once, however often the step is retried while the registry is busy.
    if (!m_bPreLoadRaised) {
        m_bPreLoadRaised = true;
        AIWorldEventMan::TriggerPreLoad();
    }
    if (GameCustomisationData::bLoadGame) {
        // Cleared before LOAD is called, so that a result which arrives during the call is not
        // overwritten.
        m_DataLoaded = false;
        SaveGame* registry = SaveGame::Instance();
        if (!registry) {
            AbortLevel("there is no save registry to load the game from");
            return EventDelegateSequenced::FAILED;
        }
        // The result may come after the level has been left; the Ref then gives null and the
        // result is dropped.
        engine::Ref<MapLoader> self(this);
        const bool accepted = registry->LOAD([self](bool ok) {
            if (MapLoader* loader = self.Get()) loader->DataHasBeenLoaded(ok);
        });
        // If the registry does not accept the request, the runner calls this step again and a new
        // request is made.
        return accepted ? EventDelegateSequenced::Finished : EventDelegateSequenced::Continue;
    }
    // A new game has nothing to load, so the wait step is left waiting for the path-finding scan
    // alone.
    m_DataLoaded = true;
    return EventDelegateSequenced::Finished;
}

void MapLoader::DataHasBeenLoaded(bool bLoadedSuccess) {
    // Set on failure too, since it says only that an answer has come; the line below says which
    // one.
    m_DataLoaded = true;
    m_bLoadFailed = !bLoadedSuccess;
}

Return MapLoader::LoadMap_LoadWait() {
    // Tested before m_DataLoaded, which a failed load sets as well; the other way round a failed
    // load could pass as a good one.
    if (m_bLoadFailed) {
        AbortLevel("the saved game could not be loaded");
        return EventDelegateSequenced::FAILED;
    }
    // The saved data and the path-finding scan finish independently and in either order, so the
    // step waits until both are in before it announces that loading is over.
    if (m_DataLoaded && m_bCompletedAStarPathScan) {
        AIWorldEventMan::TriggerPostLoad();
        return EventDelegateSequenced::Finished;
    }
    return EventDelegateSequenced::Continue;
}

Return MapLoader::LoadMap_EnableWorld() {
    // Comes before the items are handed out, as the people have to be awake to receive them.
    if (TiledMap && TiledMap->MapObject) TiledMap->MapObject->SetActive(true);
    // The people are awake now and start with the next frame: their pockets, keys and weapons
    // come first.
    engine::GameObject* managers = Managers.Get();
    if (ItemManager* items = managers ? managers->GetComponent<ItemManager>() : nullptr)
        items->SpawnInitialItemsOnPeople();
    return EventDelegateSequenced::Finished;
}

// AbortLevel calls this too, possibly before other steps have run, so it must not rely on anything
// they set up. Cameras that are already on are left alone, which makes a second call harmless.
Return MapLoader::EnableUICamera() {
    for (engine::UICamera* ui : engine::FindObjectsOfType<engine::UICamera>(true)) {
        if (auto* cam = ui->GetGameObject()->GetComponent<engine::Camera>()) {
            if (!cam->IsEnabled()) cam->SetEnabled(true);
        }
    }
    return EventDelegateSequenced::Finished;
}

Return MapLoader::LoadMap_SetAsLoadingFinished() {
    // A level that could not start never counts as loaded.
    if (m_bAborted) return EventDelegateSequenced::FAILED;
    LoadingManager::SetLoadingFinished();
    return EventDelegateSequenced::Finished;
}
