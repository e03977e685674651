// The world floors manager: start, the per-frame step, floor changes, peeking, queries and the save hooks.
#include "world/GameWorldManager.h"

#include <cmath>

#include "characters/Character.h"
#include "characters/Player.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/UICamera.h"
#include "framework/ExtensionMethods.h"
#include "framework/SaveGame.h"
#include "input_ui/UICameraHelper.h"
#include "items/ItemContainer.h"
#include "platform/StatSystem.h"
#include "regime/ClimbableObject.h"
#include "regime/ElectricFenceManager.h"
#include "regime/GuardTowersManager.h"
#include "regime/SolitaryManager.h"
#include "regime/VentCover.h"
#include "regime/WorldDayNight.h"
#include "regime/WorldObjectHighlighter.h"
#include "regime/WorldTime.h"
#include "tutorial/RoofDayWarningTutorial.h"
#include "tutorial/RoofDayWarningTutorialNoSpotlight.h"
#include "tutorial/TutorialLevelMan.h"
#include "tutorial/TutorialManager.h"
#include "world/CameraFollowCharacter.h"
#include "world/GameFloor.h"
#include "world/LocationManager.h"
#include "world/MainCamera.h"
#include "world/MapMaterials.h"
#include "world/Pellan/Map.h"
#include "world/VedudevedaPhysics2D.h"

ENGINE_REGISTER_COMPONENT(GameWorldManager)

GameWorldManager* GameWorldManager::m_theInstance = nullptr;

namespace {
constexpr const char* kLog = "GameWorldManager";
// Statistic ids of the floor changes.
constexpr int kStatIntoVent = 1021;
}  // namespace

void GameWorldManager::Awake() {
    m_theInstance = this;
    GameFloorWorld::Set(this);
}

// Each pointer is cleared only if it still names this manager, so one that goes after its
// successor has woken leaves the successor in place.
void GameWorldManager::OnDestroy() {
    if (m_theInstance == this) m_theInstance = nullptr;
    if (GameFloorWorld::Get() == this) GameFloorWorld::Set(nullptr);
}

void GameWorldManager::DescribeFields(engine::FieldTable<GameWorldManager>& f) {
    ENGINE_FIELD(f, uStartFloorIndex);
    ENGINE_FIELD(f, DirectionalLight);
    ENGINE_FIELD(f, SpotLight);
    ENGINE_FIELD(f, TransitionSound);
    ENGINE_FIELD(f, ClimbUpArrowOffset);
    ENGINE_FIELD(f, m_HideOffscreenTiles);
    ENGINE_FIELD(f, m_VisibleTileExtents);
    ENGINE_FIELD(f, m_autoGenerateExtents);
}

// ---------------------------------------------------------------- manager hooks

void GameWorldManager::StartManager() {
    // A missing map is logged but does not stop the start; the uses of WorldMap below test it for
    // null.
    if (!WorldMap) engine::Log::Error("the world floors manager starts without a map", kLog);

    PlayerObj = engine::GameObject::FindWithTag("Player");
    Character::ClearItemGivenEventCallback();
    PlayerCharacter = PlayerObj ? PlayerObj->GetComponent<Character>() : nullptr;

    if (engine::Camera* main = MainCamera::TheCamera; main && WorldMap) {
        if (auto* follow = main->GetGameObject()->GetComponent<CameraFollowCharacter>()) {
            follow->SetupCameraBounds(
                {static_cast<float>(WorldMap->Width), static_cast<float>(WorldMap->Height)});
            // The player comes with the map, so the scene cannot name him as the camera's target.
            if (!follow->trackedCharacter && PlayerObj) follow->trackedCharacter = PlayerObj->GetTransform();
        }
    }

    // Both arrows start hidden, because ShowTransitionArrow takes an active arrow to be already in
    // place.
    ClimbUpArrow = engine::GameObject::Find("ClimbUpArrow");
    if (ClimbUpArrow) ClimbUpArrow->SetActive(false);
    ClimbDownArrow = engine::GameObject::Find("ClimbDownArrow");
    if (ClimbDownArrow) ClimbDownArrow->SetActive(false);

    if (m_autoGenerateExtents) GenerateVisibleTileExtents();

    // The underground light is on the level scene's camera, which this scene cannot name.
    if (!SpotLight) {
        if (engine::GameObject* go = engine::GameObject::Find(kUndergroundLightName))
            SpotLight = go->GetComponent<engine::Light>();
    }

    // Set before the call so that TransitionToFloor sees no difference between the floors and
    // takes the direction as None. With a start floor of 1 and a current index still at 0, the
    // step would count as Up and mark an underground escape. The false skips the transition point
    // check.
    uCurrentFloorIndex = uStartFloorIndex;
    TransitionToFloor(uStartFloorIndex, PlayerTilePoint2D(), false);

    if (engine::GameObject* light = engine::GameObject::Find("WorldLight"))
        dayNightCycle = light->GetComponent<WorldDayNight>();
    // The engine presents once per display refresh where the display allows it: nothing to set.
    if (engine::GameObject* ui = engine::GameObject::Find("UI Root"))
        uiCameraHelper = ui->GetComponent<UICameraHelper>();

    // Init needs the floor count and the map size first; the fences are switched on only after the
    // layers of all floors have been processed.
    if (ElectricFenceManager* fences = ElectricFenceManager::GetInstance()) {
        fences->Init(static_cast<int>(Floors.size()), WorldMap ? WorldMap->Width : 0,
                     WorldMap ? WorldMap->Height : 0);
        for (int i = 0; i < static_cast<int>(Floors.size()); ++i) {
            engine::GameObject* layer = Floors[static_cast<size_t>(i)]->ElectricFenceCollisonLayer();
            fences->ProcessElectricFenceLayer(layer, i);
            fences->CreateAnimationObjectsForLayer(layer, i);
        }
        fences->ToggleElectricFences(true);
    }

    Register();

    mVentLayer = nullptr;
    // The first floor whose layer name contains Vent becomes the vent layer. The match is
    // case-sensitive, and without one mVentLayer stays null and IsCurrentLayerVentLayer answers
    // false.
    for (const auto& floor : Floors) {
        if (floor->XTile && floor->XTile->Name.find("Vent") != std::string::npos) {
            mVentLayer = floor.get();
            break;
        }
    }
    m_ObjectHighlighter = GetGameObject()->GetComponentInChildren<WorldObjectHighlighter>(true);
}

void GameWorldManager::UpdateManager() {
    if (PlayerObj) {
        const engine::Vector2 p = PlayerTilePoint2D();
        const bool carrying = PlayerCharacter && PlayerCharacter->isCarryingObject;
        // Down is tried before Up, the same order as in TransitionPlayerBetweenLevels, so where
        // both are open the arrow shows the way the player will go. Carrying hides both, as
        // TransitionToFloor refuses a carrying player.
        if (!carrying && IsValidTransitionPosition(p, TransitionDirection::Down)) {
            ShowTransitionArrow(TransitionDirection::Down);
            m_CurrentTransitionDirection = TransitionDirection::Down;
        } else if (!carrying && IsValidTransitionPosition(p, TransitionDirection::Up)) {
            ShowTransitionArrow(TransitionDirection::Up);
            m_CurrentTransitionDirection = TransitionDirection::Up;
        } else if (m_CurrentTransitionDirection != TransitionDirection::None) {
            HideTransitonArrows();
            m_CurrentTransitionDirection = TransitionDirection::None;
        }
    }
    if (GameFloor* floor = GetCurrentFloor(); floor && PlayerObj) floor->UpdateFloor(PlayerTileIndex());
    MapMaterials::UpdateMaterials();
    if (m_autoGenerateExtents) {
        // The view follows the window's shape and the zoom: a wider view needs wider windows.
        const engine::Vector2 before = m_VisibleTileExtents;
        GenerateVisibleTileExtents();
        if (before.x != m_VisibleTileExtents.x || before.y != m_VisibleTileExtents.y)
            m_bInitVisibleAreas = true;
    }
    if (m_HideOffscreenTiles) {
        if (m_bInitVisibleAreas) {
            InitHideOffScreenObjects();
        } else {
            UpdateOffScreenObjects();
        }
    } else if (!m_bInitVisibleAreas) {
        ResetHiddenOffScreenObjects();
    }
}

// ---------------------------------------------------------------- save registration

void GameWorldManager::Register() {
    if (SaveGame* save = SaveGame::Instance()) save->Register(this, GetSID());
}

// ---------------------------------------------------------------- floors

GameFloor* GameWorldManager::GetFloor(int index) {
    // The sign is tested before the cast to size_t. An index out of range gives null, which lets
    // callers ask for the current index plus or minus one and test the result.
    return index >= 0 && index < static_cast<int>(Floors.size()) ? Floors[static_cast<size_t>(index)].get()
                                                                 : nullptr;
}

GameFloor* GameWorldManager::GetFloor(std::string_view layerName) {
    if (layerName.empty()) return nullptr;
    for (const auto& floor : Floors) {
        if (floor->XTile && floor->XTile->Name == layerName) return floor.get();
    }
    return nullptr;
}

GameFloor* GameWorldManager::GetCurrentFloor() {
    return GetFloor(uCurrentFloorIndex);
}

// Guards watch floor 1. If the level has no such floor, the current one stands in, with a warning,
// and the caller may still get null. With no floors at all nothing is logged.
ItemContainer* GameWorldManager::GetWatchedFloorContainer(const std::string& what, const char* logTag) {
    constexpr int kMainFloor = 1;
    GameFloor* floor = GetFloor(kMainFloor);
    if (!floor) {
        floor = GetCurrentFloor();
        if (floor)
            engine::Log::Warning("no main prison floor: guards watch the current floor for " + what, logTag);
    }
    ItemContainer* container = floor ? floor->GetFloorContainer() : nullptr;
    if (!container && !Floors.empty())
        engine::Log::Warning("no floor container to watch for " + what, logTag);
    return container;
}

bool GameWorldManager::IsCurrentLayerVentLayer() {
    const GameFloor* floor = GetCurrentFloor();
    // The null test is needed: without a current floor and without a vent layer the two pointers
    // would be equal.
    return floor && floor == mVentLayer;
}

// ---------------------------------------------------------------- floor changes

engine::Vector3 GameWorldManager::PlayerPosition() const {
    const engine::GameObject* player = PlayerObj.Get();
    return player ? player->GetTransform()->GetPosition() : engine::Vector3{};
}

engine::Vector2 GameWorldManager::PlayerTilePoint2D() const {
    const engine::Vector3 p = PlayerPosition();
    return {p.x, p.y};
}

engine::Vector2 GameWorldManager::PlayerTileIndex() const {
    return WorldPointToTileIndex(PlayerPosition());
}

// Three things must hold: the tile under p is a transition point in that direction, the
// neighbouring floor exists, and nothing solid stands on the arrival tile. It only tests and moves
// nobody, so UpdateManager can ask every frame.
bool GameWorldManager::IsValidTransitionPosition(engine::Vector2 p, TransitionDirection direction) {
    if (direction != TransitionDirection::Up && direction != TransitionDirection::Down) return false;
    GameFloor* current = GetCurrentFloor();
    if (!current || !current->IsValidTransitionPoint(WorldPointToTileIndex(p), direction)) return false;
    const bool down = direction == TransitionDirection::Down;
    const GameFloor* target = GetFloor(uCurrentFloorIndex + (down ? -1 : 1));
    if (!target) return false;
    engine::Vector2 arrival = p;
    // Crossing between a peekable floor and the one below it shifts y by one unit. Going down from
    // (10, 20) arrives at (10, 19), and going up from there comes back to (10, 20).
    // TransitionPlayerDown and TransitionPlayerUp shift by the same amount and must stay in step.
    if (down && current->m_bIsPeekable) arrival.y -= 1.0f;
    if (!down && target->m_bIsPeekable) arrival.y += 1.0f;
    // The query leaves its hits in the shared ColliderOverlapList; only the first n entries belong
    // to this call.
    const int n = GetCollidersOnTile({arrival.x, arrival.y, 0.0f}, target->GetLayerMask(false, true));
    for (int i = 0; i < n; ++i) {
        const engine::Collider2D* c = VedudevedaPhysics2D::ColliderOverlapList[static_cast<size_t>(i)];
        if (c->IsTrigger()) continue;
        // Something climbable below does not block the way down, since TransitionToFloor can stand
        // the player on it.
        if (down && c->GetComponent<ClimbableObject>()) continue;
        return false;
    }
    return true;
}

// Refusals come before anything is changed, so false means the player is where he was. Once
// SetPlayersFloor has run the result is true, even if the target has no tile to put him on.
bool GameWorldManager::TransitionToFloor(int FloorID, engine::Vector2 TranitionPoint,
                                         bool bValidTransitionCheck) {
    if (PlayerCharacter && PlayerCharacter->isCarryingObject) return false;
    GameFloor* target = GetFloor(FloorID);
    if (!target) return false;
    const engine::Vector2 t = WorldPointToTileIndex(TranitionPoint);
    // Taken before SetPlayersFloor overwrites uCurrentFloorIndex: from floor 1 to floor 2 gives 1
    // and so Up, from 1 to 0 gives -1 and so Down.
    const int d = FloorID - uCurrentFloorIndex;
    const TransitionDirection direction = d > 0   ? TransitionDirection::Up
                                          : d < 0 ? TransitionDirection::Down
                                                  : TransitionDirection::None;
    if (bValidTransitionCheck) {
        const GameFloor* current = GetCurrentFloor();
        if (!current || !current->IsValidTransitionPoint(t, direction)) return false;
    }
    Player* player = Player::GetInstance();
    if (player) player->RemoveAllMinions();
    if (PlayerCharacter) PlayerCharacter->ClearObjectInteractionHandler(nullptr);
    // Climbing out of floor 0 marks the escape as underground; it has to be tested while the index
    // still names the floor being left.
    if (direction == TransitionDirection::Up && uCurrentFloorIndex == 0 && player)
        player->ePlayerEscapeMethod = EscapeMethod::Underground;

    // Passing false keeps ShowFloor from activating the target, because ActivateFloor below does
    // that with the tile and direction of arrival.
    SetPlayersFloor(FloorID, false);

    const Pellan::Tile* tile = target->ActivateFloor(t, direction, bValidTransitionCheck);
    if (!tile) return true;
    if (engine::GameObject* go = PlayerObj.Get(); go && WorldMap) {
        const engine::Vector2 centre = WorldMap->TiledPositionToWorldCenterPosition(
            static_cast<int>(std::floor(t.x)), static_cast<int>(std::floor(t.y)));
        const engine::Vector3 was = go->GetTransform()->GetPosition();
        go->GetTransform()->SetPosition({centre.x, centre.y, was.z});
    }

    // After a way down the player may land on something climbable. The first one among the ray's
    // hits is used, and both sides are told: the character that he stands on something, the object
    // that he is on it. The cast follows the move, so it looks from the arrival tile.
    if (direction == TransitionDirection::Down && PlayerCharacter) {
        const int n = PlayerCharacter->CastRayInFacingDirection(0.25f, target->GetLayerMask(true, true));
        for (int i = 0; i < n; ++i) {
            const engine::RaycastHit2D& hit = VedudevedaPhysics2D::RaycastHitList[static_cast<size_t>(i)];
            ClimbableObject* climbable =
                hit.collider ? hit.collider->GetComponent<ClimbableObject>() : nullptr;
            if (!climbable) continue;
            PlayerCharacter->SetCharacterStandingOnSomething(true, true);
            climbable->SetCharacterAsOnMe(PlayerCharacter.Get(), false);
            break;
        }
    }
    return true;
}

void GameWorldManager::SetPlayersFloor(int FloorID, bool bActivateFloor) {
    // ShowFloor fails for a missing floor, so the index below is in range and the player's floor
    // stays unchanged on failure. UpdatePlayersLayer comes last, when uCurrentFloorIndex already
    // names the new floor.
    if (!ShowFloor(FloorID, bActivateFloor)) return;
    const GameFloor& floor = *Floors[static_cast<size_t>(FloorID)];
    uCurrentFloorIndex = FloorID;
    strCurrentFloor = floor.XTile ? floor.XTile->Name : std::string();
    if (Player* player = Player::GetInstance()) player->UpdatePlayersLayer();
}

// Leaves uCurrentFloorIndex alone, so GetCurrentFloor and the queries built on it still answer for
// the player's floor.
void GameWorldManager::ShowFloorWithoutPlayer(int FloorID) {
    ShowFloor(FloorID, true);
}

bool GameWorldManager::ShowFloor(int FloorID, bool bActivateFloor) {
    GameFloor* target = GetFloor(FloorID);
    if (!target) {
        engine::Log::Warning("no floor " + std::to_string(FloorID) + " to show", kLog);
        return false;
    }
    // Peeking has to end first: DonePeeking undoes it on the current floor, and SetPlayersFloor
    // changes the index as soon as this returns.
    if (isPeeking || isDarkening) DonePeeking();
    const bool peekable = target->m_bIsPeekable;
    for (int i = 0; i < static_cast<int>(Floors.size()); ++i) {
        GameFloor& floor = *Floors[static_cast<size_t>(i)];
        const std::string name = floor.GetLayerName();
        // Floors below are darkened only under a peekable one: showing a peekable floor 2 darkens
        // 0 and 1, and the other floors get the darkening taken off.
        MapMaterials::SetLayerToDarken(name, i < FloorID && peekable);
        if (i == FloorID) {
            MapMaterials::SetLayerToHidden(name, false);
            // Floors above 0 use the directional light whatever their setting; floor 0 goes by
            // LightSetting, and a value other than Directional or Spot leaves the lights as they
            // are. The day and night light is switched opposite to the spot light.
            if (FloorID != 0 || floor.LightSetting == "Directional") {
                if (engine::Light* l = DirectionalLight.Get()) l->SetEnabled(true);
                if (engine::Light* l = SpotLight.Get()) {
                    l->SetEnabled(false);
                    if (WorldDayNight* dn = dayNightCycle.Get()) dn->SetLightEnabled(true);
                }
            } else if (floor.LightSetting == "Spot") {
                if (engine::Light* l = DirectionalLight.Get()) l->SetEnabled(false);
                if (engine::Light* l = SpotLight.Get()) {
                    l->SetEnabled(true);
                    if (WorldDayNight* dn = dayNightCycle.Get()) dn->SetLightEnabled(false);
                }
            }
            if (bActivateFloor) floor.ActiveFloor();
        } else if (FloorID == 0 && i == 1) {
            // The main prison floor keeps running, unseen, while the player is underground.
            floor.ActiveFloor();
            MapMaterials::SetLayerToHidden(name, true);
        } else {
            // Takes back the hiding that a stay underground put on floor 1. Below the shown floor,
            // only floors that can be seen from above stay active; the others reaching this branch
            // are switched off.
            MapMaterials::SetLayerToHidden(name, false);
            if (i < FloorID && floor.m_bCanBeSeenFromAbove) {
                floor.ActiveFloor();
            } else {
                floor.DeactiveFloor();
            }
        }
    }
    return true;
}

void GameWorldManager::AfterPlayerFloorChange(bool /*wentDown*/) {
    if (TransitionSound && PlayerObj) {
        if (auto* source = PlayerObj->GetComponent<engine::AudioSource>())
            source->PlayOneShot(TransitionSound, 1.0f);
    }
    // Runs after the index has changed, so the current floor is the one arrived on; only entering
    // the vent layer counts, and not in a tutorial level.
    if (!TutorialLevelMan::IsTutorialLevel() && mVentLayer) {
        const GameFloor* current = GetCurrentFloor();
        if (current && current->GetLayerName() == mVentLayer->GetLayerName()) IncStat(kStatIntoVent);
    }
}

bool GameWorldManager::TransitionPlayerDown(bool checkValid) {
    if (uCurrentFloorIndex <= 0) return false;
    const engine::Vector3 pos = PlayerPosition();
    engine::Vector2 arrival{pos.x, pos.y};
    // Standing on a peekable floor, the player leaves through the cover at his own place. The
    // check is dropped because TransitionToFloor would test the shifted arrival tile, not the one
    // he stands on.
    if (const GameFloor* current = GetCurrentFloor(); current && current->m_bIsPeekable) {
        DamageFakeVentAtThisPoint(pos);
        checkValid = false;
        arrival.y -= 1.0f;
    }
    if (!TransitionToFloor(uCurrentFloorIndex - 1, arrival, checkValid)) return false;
    if (uCurrentFloorIndex == 0) {
        if (UICameraHelper* ui = uiCameraHelper.Get()) ui->OnEnterUndergroundLayer();
    }
    AfterPlayerFloorChange(true);
    return true;
}

bool GameWorldManager::TransitionPlayerUp(bool checkValid) {
    const GameFloor* above = GetFloor(uCurrentFloorIndex + 1);
    if (!above) return false;
    // Unless it is past bed time, a floor with Roof in its name may bring up a warning that stops
    // this climb. Which one depends on spotlights, and Show runs only for a pending warning; if it
    // returns false the climb goes on.
    if (!WorldTime::IsPastBedTime() && above->GetLayerName().find("Roof") != std::string::npos) {
        using T = TutorialManager::Tutorials;
        const TutorialManager* hints = TutorialManager::Instance();
        const GuardTowersManager* towers = GuardTowersManager::GetInstance();
        const bool spotlights = towers && towers->AreThereSpotlights();
        if (hints &&
            ((hints->GetTutorialPending(T::RoofDayWarning) && spotlights && RoofDayWarningTutorial::Show()) ||
             (hints->GetTutorialPending(T::RoofDayWarningNoSpotlight) && !spotlights &&
              RoofDayWarningTutorialNoSpotlight::Show()))) {
            return false;
        }
    }
    const engine::Vector3 pos = PlayerPosition();
    engine::Vector2 arrival{pos.x, pos.y};
    // The cover lies one unit up, at the arrival place, whereas TransitionPlayerDown finds it at
    // the player's own place: both ways hit the same spot.
    if (above->m_bIsPeekable) {
        arrival.y += 1.0f;
        DamageFakeVentAtThisPoint({arrival.x, arrival.y, pos.z});
        checkValid = false;
    }
    if (!TransitionToFloor(uCurrentFloorIndex + 1, arrival, checkValid)) return false;
    if (uCurrentFloorIndex == 1) {
        if (UICameraHelper* ui = uiCameraHelper.Get()) ui->OnEnterPrisonLayer();
    }
    AfterPlayerFloorChange(false);
    return true;
}

bool GameWorldManager::TransitionPlayer(TransitionDirection direction, bool checkValid) {
    if (direction == TransitionDirection::Up) return TransitionPlayerUp(checkValid);
    if (direction == TransitionDirection::Down) return TransitionPlayerDown(checkValid);
    return false;
}

bool GameWorldManager::TransitionPlayerBetweenLevels() {
    const engine::Vector2 p = PlayerTilePoint2D();
    if (IsValidTransitionPosition(p, TransitionDirection::Down)) return TransitionPlayerDown(true);
    if (IsValidTransitionPosition(p, TransitionDirection::Up)) return TransitionPlayerUp(true);
    return false;
}

// The arrow is placed for the interface camera, the point is seen by the main one. Viewport
// coordinates are common to both: a point in the middle of the main view, (0.5, 0.5), lands in the
// middle of the interface view. Without either camera the arrow stays where it was.
void GameWorldManager::PlaceArrow(engine::GameObject* arrow, engine::Vector3 worldPoint) {
    const engine::Camera* main = MainCamera::TheCamera;
    const UICameraHelper* ui = uiCameraHelper.Get();
    const engine::UICamera* uiCameraComponent = ui ? ui->GetCamera() : nullptr;
    const engine::Camera* uiCamera = uiCameraComponent ? uiCameraComponent->GetCamera() : nullptr;
    if (!main || !uiCamera) return;
    arrow->GetTransform()->SetPosition(
        uiCamera->ViewportToWorldPoint(main->WorldToViewportPoint(worldPoint)));
}

void GameWorldManager::ShowTransitionArrow(TransitionDirection direction) {
    const bool down = direction == TransitionDirection::Down;
    if (!down && direction != TransitionDirection::Up) return;
    engine::GameObject* shown = down ? ClimbDownArrow.Get() : ClimbUpArrow.Get();
    engine::GameObject* other = down ? ClimbUpArrow.Get() : ClimbDownArrow.Get();
    // UpdateManager can call this every frame; an arrow already showing is left alone and keeps
    // the place it was given when it came up.
    if (!shown || shown->ActiveSelf()) return;
    shown->SetActive(true);
    if (other) other->SetActive(false);
    PlaceArrow(shown, down ? PlayerPosition() : PlayerPosition() + ClimbUpArrowOffset);
}

void GameWorldManager::HideTransitonArrows() {
    if (engine::GameObject* a = ClimbUpArrow.Get()) a->SetActive(false);
    if (engine::GameObject* a = ClimbDownArrow.Get()) a->SetActive(false);
}

void GameWorldManager::DamageFakeVentAtThisPoint(engine::Vector3 pos) {
    const SolitaryManager* solitary = SolitaryManager::GetInstance();
    if (!solitary) return;
    for (const auto& ref : solitary->GetVentCovers()) {
        VentCover* cover = ref.Get();
        if (!cover || !cover->IsFake()) continue;
        const engine::Vector3 c = cover->GetTransform()->GetPosition();
        if (std::fabs(c.x - pos.x) < 1.0f && std::fabs(c.y - pos.y) < 1.0f) {
            cover->DamageFakeVent(kFakeVentDamage);
            return;
        }
    }
}

// ---------------------------------------------------------------- peeking, restoring

void GameWorldManager::PeekAbove() {
    if (isPeeking) return;
    GameFloor* current = GetCurrentFloor();
    if (!current) return;
    // PeekAbove can fail, and the current floor is darkened all the same. That is why isDarkening
    // is kept apart from isPeeking and DonePeeking tests each.
    isPeeking = current->PeekAbove();
    MapMaterials::SetLayerToDarken(current->GetLayerName(), true);
    isDarkening = true;
}

// Must run while the current index still names the floor that was peeked from. The flags drop even
// without a floor, so a later PeekAbove is not turned away.
void GameWorldManager::DonePeeking() {
    GameFloor* current = GetCurrentFloor();
    if (isPeeking) {
        if (current) current->UnpeekAbove();
        isPeeking = false;
    }
    if (isDarkening) {
        if (current) MapMaterials::SetLayerToDarken(current->GetLayerName(), false);
        isDarkening = false;
    }
}

void GameWorldManager::RestoreDamagedTiles(const GameFloor* notThisFloor) {
    for (const auto& floor : Floors) {
        if (floor.get() != notThisFloor) floor->RestoreTiles();
    }
}

// ---------------------------------------------------------------- tile and collider queries

engine::Vector2 GameWorldManager::WorldPointToTileIndex(engine::Vector2 p) const {
    // Without a map everything falls on tile (0, 0). The result is whole numbers held in floats,
    // so the casts to int further down lose nothing.
    if (!WorldMap) return {};
    const engine::Vector2Int t = WorldMap->WorldPointToTileIndex(p);
    return {static_cast<float>(t.x), static_cast<float>(t.y)};
}

engine::Vector2 GameWorldManager::WorldPointToTileIndex(engine::Vector3 p) const {
    return WorldPointToTileIndex(engine::Vector2{p.x, p.y});
}

engine::Vector2 GameWorldManager::TiledPositionToWorldPoint(float x, float y) const {
    return WorldMap ? WorldMap->TiledPositionToWorldPoint(x, y) : engine::Vector2{};
}

Pellan::Tile* GameWorldManager::GetTileAt(engine::Vector2 p) {
    GameFloor* floor = GetCurrentFloor();
    return floor ? floor->GetTile(WorldPointToTileIndex(p)) : nullptr;
}

// centre is zeroed at once, so a failure leaves the origin in it rather than an old value. It
// fails for a missing floor or map and for a cell without a tile. z is always 0; callers that need
// a depth set it themselves, as AlignObjectToTile does.
bool GameWorldManager::TileCentreOnFloor(GameFloor* floor, int x, int y, engine::Vector3& centre) const {
    centre = {};
    if (!floor || !WorldMap || !floor->GetTile({x, y})) return false;
    const engine::Vector2 c = WorldMap->TiledPositionToWorldCenterPosition(x, y);
    centre = {c.x, c.y, 0.0f};
    return true;
}

bool GameWorldManager::GetTileCentreAtWorldPos(int tileX, int tileY, engine::Vector3& centre) {
    return TileCentreOnFloor(GetCurrentFloor(), tileX, tileY, centre);
}

bool GameWorldManager::GetTileCentreAtWorldPos(engine::Vector3 p, engine::Vector3& centre) {
    const engine::Vector2 t = WorldPointToTileIndex(p);
    return TileCentreOnFloor(GetCurrentFloor(), static_cast<int>(t.x), static_cast<int>(t.y), centre);
}

bool GameWorldManager::GetTileCentreAtWorldPosOnFloorIndex(int tileX, int tileY, int floorIndex,
                                                           engine::Vector3& centre) {
    return TileCentreOnFloor(GetFloor(floorIndex), tileX, tileY, centre);
}

bool GameWorldManager::GetTileCentreAtWorldPosOnFloorIndex(engine::Vector3 p, int floorIndex,
                                                           engine::Vector3& centre) {
    const engine::Vector2 t = WorldPointToTileIndex(p);
    return TileCentreOnFloor(GetFloor(floorIndex), static_cast<int>(t.x), static_cast<int>(t.y), centre);
}

bool GameWorldManager::AlignObjectToTile(engine::Vector3 p, engine::GameObject* obj) {
    engine::Vector3 centre;
    if (!obj || !GetTileCentreAtWorldPos(p, centre)) return false;
    const float z = obj->GetTransform()->GetPosition().z;
    obj->GetTransform()->SetPosition({centre.x, centre.y, z});
    return true;
}

int GameWorldManager::CollidersOnTileOfFloor(GameFloor* floor, engine::Vector3 p, uint32_t mask) {
    engine::Vector3 c;
    // A null floor is passed as index -1, for which GetFloor gives null, so the result is 0. Past
    // this line WorldMap is known to exist, because the lookup fails without it.
    if (!GetTileCentreAtWorldPosOnFloorIndex(p, floor ? floor->m_GeneralLayerIndex : -1, c)) return 0;
    // Tile widths per world unit, a whole-number division of the map's two integers; a map that
    // never learnt its pixels per unit (no ground tileset with a material) has one unit a tile.
    const int units = WorldMap->PixelToUnits > 0 && WorldMap->TileWidth > 0
                          ? WorldMap->PixelToUnits / WorldMap->TileWidth
                          : 1;
    // Half the side of the search box: 64 pixels per unit and tiles 32 wide give 2 units, so h is
    // 1 less kTileBoxInset. The box then runs from its upper left to its lower right corner.
    const float h = static_cast<float>(units) * 0.5f - kTileBoxInset;
    return VedudevedaPhysics2D::OverlapAreaAll({c.x - h, c.y + h}, {c.x + h, c.y - h}, mask);
}

int GameWorldManager::GetCollidersOnTile(engine::Vector3 p, uint32_t LayerMask) {
    return CollidersOnTileOfFloor(GetCurrentFloor(), p, LayerMask);
}

// Uses the start floor as the main one, not the fixed index 1 of GetWatchedFloorContainer.
int GameWorldManager::GetCollidersOnTileMainPrisionFloor(engine::Vector3 p, uint32_t LayerMask) {
    return CollidersOnTileOfFloor(GetFloor(uStartFloorIndex), p, LayerMask);
}

// Goes from tile to world centre and back to the tile, so that a cell without a tile gives 0 like
// the other tile queries.
int GameWorldManager::GetCollidersOnTileOnCurrentLayer(int tileX, int tileY) {
    GameFloor* floor = GetCurrentFloor();
    if (!floor || !WorldMap) return 0;
    const engine::Vector2 c = WorldMap->TiledPositionToWorldCenterPosition(tileX, tileY);
    return CollidersOnTileOfFloor(floor, {c.x, c.y, 0.0f}, floor->GetLayerMask(false, true));
}

// Unlike the tile queries this needs no tile at p, only a current floor, and it searches a circle
// at any depth.
int GameWorldManager::GetCollidersOnCurrentLayer(engine::Vector3 p, float radius) {
    const GameFloor* floor = GetCurrentFloor();
    if (!floor) return 0;
    return VedudevedaPhysics2D::OverlapCircleAll({p.x, p.y}, radius, floor->GetLayerMask(false, true),
                                                 -engine::Mathf::Infinity, engine::Mathf::Infinity);
}

GameFloor* GameWorldManager::GetFloorObjectIsOn(const engine::GameObject* obj) {
    if (!obj) return nullptr;
    // The player is placed by the current floor, not by his layer. This goes by object name, while
    // IsOnSameFloor goes by tag.
    if (obj->GetName() == "Player") return GetCurrentFloor();
    for (const auto& floor : Floors) {
        if (floor->IsLayerPartOfFloor(obj->GetLayer())) return floor.get();
    }
    return nullptr;
}

// With obj2 null it answers whether obj1 is on a floor at all and gives that floor's mask. With
// two objects the mask is filled only when obj1 is found by its layer; for the player it stays 0.
bool GameWorldManager::IsOnSameFloor(const engine::GameObject* obj1, const engine::GameObject* obj2,
                                     uint32_t& obj1LayerMask) {
    obj1LayerMask = 0;
    if (!obj1) return false;
    auto byLayer = [this](const engine::GameObject* go) -> GameFloor* {
        for (const auto& floor : Floors) {
            if (floor->IsLayerPartOfFloor(go->GetLayer())) return floor.get();
        }
        return nullptr;
    };
    if (!obj2) {
        GameFloor* floor = obj1->CompareTag("Player") ? GetCurrentFloor() : byLayer(obj1);
        if (!floor) return false;
        obj1LayerMask = floor->GetLayerMask(true, true);
        return true;
    }
    GameFloor* first = nullptr;
    if (obj1->CompareTag("Player")) {
        first = GetCurrentFloor();
    } else if ((first = byLayer(obj1))) {
        obj1LayerMask = first->GetLayerMask(true, true);
    }
    GameFloor* second = obj2->CompareTag("Player") ? GetCurrentFloor() : byLayer(obj2);
    return first && second && first->m_GeneralLayerIndex == second->m_GeneralLayerIndex;
}

void GameWorldManager::HighlightTile(engine::Vector3 p, std::string_view sortingLayerName) {
    engine::Vector3 centre;
    WorldObjectHighlighter* highlighter = m_ObjectHighlighter.Get();
    // Where the current floor has no tile, nothing is shown and an earlier highlight stays as it
    // is.
    if (!highlighter || !GetTileCentreAtWorldPos(p, centre)) return;
    highlighter->Show(centre, sortingLayerName);
}

void GameWorldManager::ClearHighlight(bool bImmediately) {
    if (WorldObjectHighlighter* highlighter = m_ObjectHighlighter.Get()) highlighter->Hide(bImmediately);
}

// ---------------------------------------------------------------- the floors' questions

LocationTypeEnum GameWorldManager::GetLocationAtPos(engine::Vector2 position, int floorIndex) {
    // Without a location manager a place is UNKNOWN, the same answer floors get without a world.
    const LocationManager* locations = LocationManager::GetInstance();
    return locations ? locations->GetLocationAtPos(position, floorIndex) : LocationTypeEnum::UNKNOWN;
}

void GameWorldManager::RemoveAreaAt(engine::BoxCollider2D* box, engine::Vector2 split) {
    ExtensionMethods::RemoveAreaAt(box, split);
}

void GameWorldManager::IncStat(int id) {
    if (StatSystem* stats = StatSystem::TheInstance()) stats->IncStat(id, 1.0f);
}
