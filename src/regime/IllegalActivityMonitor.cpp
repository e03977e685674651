// The monitor's per-frame checks and its safe areas.
#include "regime/IllegalActivityMonitor.h"

#include "ai/AICharacter_Guards.h"
#include "ai/AIRollCall_Guard.h"
#include "characters/Character.h"
#include "characters/Combat.h"
#include "characters/Player.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/LoadingManager.h"
#include "items/ItemContainer.h"
#include "regime/RoutineLocationsManager.h"
#include "regime/RoutineManager.h"
#include "regime/SolitaryManager.h"
#include "regime/ToiletInteraction.h"
#include "regime/VentCover.h"
#include "tutorial/TutorialLevelMan.h"
#include "world/GameFloor.h"
#include "world/GameWorldManager.h"

ENGINE_REGISTER_COMPONENT(IllegalActivityMonitor)

IllegalActivityMonitor* IllegalActivityMonitor::m_Instance = nullptr;

namespace {
using Routines = RoutineManager::Routines;
constexpr float kClose = 2.0f;
constexpr float kLockdownView = 4.5f;
constexpr float kRoutineView = 6.0f;
constexpr const char* kLeftEvidence = "Text.Illegal.LeftEvidence";

engine::Vector2 Flat(const engine::GameObject* go) {
    const engine::Vector3 p = go->GetTransform()->GetPosition();
    return {p.x, p.y};
}
}  // namespace

IllegalActivityMonitor* IllegalActivityMonitor::GetInstance() {
    if (!m_Instance) {
        engine::Log::Error(
            "No singleton instance of IllegalActivityMonitor. Do not ask for it while the level's "
            "components are still being created.");
    }
    return m_Instance;
}

bool IllegalActivityMonitor::IsPositionInSafeArea(engine::Vector2 vPos) const {
    for (auto it = m_SafeAreas.rbegin(); it != m_SafeAreas.rend(); ++it) {
        if (it->Contains(vPos)) return true;
    }
    return false;
}

void IllegalActivityMonitor::SetMainEscapePoint(MainEscapePoint* mainEscapePoint) {
    if (!m_MainEscapePoint && mainEscapePoint) m_MainEscapePoint = mainEscapePoint;
}

void IllegalActivityMonitor::Awake() {
    m_Instance = this;
    m_IllegalActivityInfo.reset();
    m_ActivityCheckMethods = {
        [this] { return CheckForKeyTakenFromGuard(); },
        [this] { return CheckForPlayerDescBeingSearched(); },
        [this] { return CheckForBlockToilets(); },
        [this] { return CheckFailedToAttendRollCall(); },
        [this] { return CheckForGroundSoil(); },
        [this] { return CheckForWallBockOnFloor(); },
        [this] { return CheckGroundHoles(); },
        [this] { return CheckVents(); },
        [this] { return CheckWallHoles(); },
        [this] { return CheckFenceHoles(); },
        [this] { return CheckForLockdown(); },
        [this] { return CheckOutsideCellAtLightsOut(); },
        [this] { return CheckForPlayerCarryingNPC(); },
        [this] { return CheckForPlayerFighting(); },
    };
}

void IllegalActivityMonitor::Update() {
    if (!LoadingManager::IsLoadingFinished()) return;
    m_IllegalActivityInfo.reset();
    if (TutorialLevelMan::IsTutorialLevel()) return;
    for (const ActivityChecker& check : m_ActivityCheckMethods) {
        if (check()) return;
    }
}

void IllegalActivityMonitor::OnDestroy() {
    if (m_Instance == this) m_Instance = nullptr;
}

engine::Vector2 IllegalActivityMonitor::PlayerPosition() const {
    Player* player = Player::GetInstance();
    return player ? Flat(player->GetGameObject()) : engine::Vector2{};
}

engine::Vector2 IllegalActivityMonitor::RoutinePlace(int routine) const {
    const engine::GameObject* place =
        routine >= 0 && routine < RoutineLocationsManager::numRoutines
            ? RoutineLocationsManager::RoutineLocations[static_cast<size_t>(routine)].Get()
            : nullptr;
    return place ? Flat(place) : PlayerPosition();
}

bool IllegalActivityMonitor::Found(engine::Vector2 at, float size, const char* title, const char* remedy) {
    m_IllegalActivityInfo.emplace(at, size, title, remedy);
    return true;
}

bool IllegalActivityMonitor::Evidence(engine::Vector2 at, const char* remedy) {
    return Found(at, kClose, kLeftEvidence, remedy);
}

bool IllegalActivityMonitor::CheckForKeyTakenFromGuard() {
    const AICharacter_Guards* guard = AICharacter_Guards::GetGuardWithMissingKey();
    return guard && Found(Flat(guard->GetGameObject()), kClose, "Text.Illegal.KeyTakenTitle",
                          "Text.Illegal.KeyTakenDesc");
}

bool IllegalActivityMonitor::CheckForPlayerDescBeingSearched() {
    const ItemContainer* desk = AIRollCall_Guard::GetPlayersDeskContentsIfGoingToBeSearched();
    return desk && desk->HasContrabandNoWear() &&
           Found(Flat(desk->GetGameObject()), kClose, "Text.Illegal.ShakedownTitle",
                 "Text.Illegal.ShakedownDesc");
}

bool IllegalActivityMonitor::CheckForBlockToilets() {
    const SolitaryManager* solitary = SolitaryManager::GetInstance();
    const ToiletInteraction* toilet = solitary ? solitary->GetBlockedToilet() : nullptr;
    return toilet && Found(Flat(toilet->GetGameObject()), kClose, "Text.Illegal.ToiletFloodedTitle",
                           "Text.Illegal.ToiletFloodedDesc");
}

bool IllegalActivityMonitor::CheckFailedToAttendRollCall() {
    const Player* player = Player::GetInstance();
    if (!player || RoutineManager::ActiveRoutineType() != Routines::RollCall || player->WentToRollCall())
        return false;
    return Found(RoutinePlace(static_cast<int>(Routines::RollCall)), kRoutineView,
                 "Text.Illegal.RoleCallTitle", "Text.Illegal.RollCallDesc");
}

bool IllegalActivityMonitor::LooseItem(const char* name, const char* remedy) {
    GameWorldManager* world = GameWorldManager::GetInstance();
    const GameFloor* floor = world ? world->GetFloor(SolitaryManager::kMainFloor) : nullptr;
    const ItemContainer* lying = floor ? floor->GetFloorContainer() : nullptr;
    const engine::GameObject* item = lying ? lying->GetObjectByNameNotSafePosition(name) : nullptr;
    return item && Evidence(Flat(item), remedy);
}

bool IllegalActivityMonitor::CheckForGroundSoil() {
    return LooseItem(SolitaryManager::kSoilItem, "Text.Illegal.SoilDroppedDesc");
}

bool IllegalActivityMonitor::CheckForWallBockOnFloor() {
    return LooseItem(SolitaryManager::kWallBlockItem, "Text.Illegal.WallBlockDroppedDesc");
}

bool IllegalActivityMonitor::CheckGroundHoles() {
    const SolitaryManager* solitary = SolitaryManager::GetInstance();
    if (!solitary) return false;
    for (engine::Vector2 hole : solitary->GetHoles()) {
        if (!IsPositionInSafeArea(hole) && !solitary->IsHoleCoveredByDesk(hole))
            return Evidence(hole, "Text.Illegal.GroundHoleDesc");
    }
    return false;
}

bool IllegalActivityMonitor::CheckVents() {
    const SolitaryManager* solitary = SolitaryManager::GetInstance();
    if (!solitary) return false;
    const auto& covers = solitary->GetVentCovers();
    for (auto it = covers.rbegin(); it != covers.rend(); ++it) {
        const VentCover* cover = it->Get();
        if (!cover || !cover->IsRemoved()) continue;
        const engine::Vector2 at = Flat(cover->GetGameObject());
        if (!IsPositionInSafeArea(at)) return Evidence(at, "Text.Illegal.VentFiledDesc");
    }
    return false;
}

bool IllegalActivityMonitor::LastUnsafe(const std::vector<engine::Vector2>& list, const char* remedy) {
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (!IsPositionInSafeArea(*it)) return Evidence(*it, remedy);
    }
    return false;
}

bool IllegalActivityMonitor::CheckWallHoles() {
    const SolitaryManager* solitary = SolitaryManager::GetInstance();
    return solitary && LastUnsafe(solitary->GetWallHoles(), "Text.Illegal.WallChippedDesc");
}

bool IllegalActivityMonitor::CheckFenceHoles() {
    const SolitaryManager* solitary = SolitaryManager::GetInstance();
    return solitary && LastUnsafe(solitary->GetFenceHoles(), "Text.Illegal.FenceCutDesc");
}

bool IllegalActivityMonitor::CheckForLockdown() {
    if (RoutineManager::ActiveRoutineType() != Routines::Lockdown) return false;
    const MainEscapePoint* marker = m_MainEscapePoint.Get();
    return Found(marker ? Flat(marker->GetGameObject()) : PlayerPosition(), kLockdownView,
                 "Text.Illegal.LockdownTitle", "Text.Illegal.LockdownDesc");
}

bool IllegalActivityMonitor::CheckOutsideCellAtLightsOut() {
    const Player* player = Player::GetInstance();
    if (!player || RoutineManager::ActiveRoutineType() != Routines::LightsOut ||
        player->location == Player::eLocation::PlayerCell) {
        return false;
    }
    return Found(RoutinePlace(static_cast<int>(Routines::LightsOut)), kRoutineView,
                 "Text.Illegal.PlayerOutOfCellTitle", "Text.Illegal.PlayerOutOfCellDesc");
}

bool IllegalActivityMonitor::CheckForPlayerCarryingNPC() {
    const Player* player = Player::GetInstance();
    return player && player->IsCarryingAnNPC() &&
           Found(PlayerPosition(), kClose, "Text.Illegal.CarryNPCTitle", "Text.Illegal.CarryNPCDesc");
}

bool IllegalActivityMonitor::CheckForPlayerFighting() {
    const Player* player = Player::GetInstance();
    const Combat* combat = player ? player->GetComponent<Combat>() : nullptr;
    return combat && combat->HasCombatants() &&
           Found(PlayerPosition(), kClose, "Text.Illegal.PlayerFightingTitle",
                 "Text.Illegal.PlayerFightingDesc");
}
