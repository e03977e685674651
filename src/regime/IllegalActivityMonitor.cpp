// The monitor's per-frame checks and its safe areas.
#include "regime/IllegalActivityMonitor.h"

#include "characters/Player.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/LoadingManager.h"
#include "regime/RoutineManager.h"
#include "tutorial/TutorialLevelMan.h"

// Looks once a frame for a punishable act by the player and keeps at most one finding. Awake sets
// up the list of checks; Update clears the old finding and runs them in order until one stores a
// new one and returns true. Each check asks for a different active routine, so the finding goes
// away by itself once the routine changes or the player complies.
ENGINE_REGISTER_COMPONENT(IllegalActivityMonitor)

IllegalActivityMonitor* IllegalActivityMonitor::m_Instance = nullptr;

IllegalActivityMonitor* IllegalActivityMonitor::GetInstance() {
    if (!m_Instance) {
        engine::Log::Error(
            "No singleton instance of IllegalActivityMonitor. Do not ask for it while the level's "
            "components are still being created.");
    }
    return m_Instance;
}

bool IllegalActivityMonitor::IsPositionInSafeArea(engine::Vector2 vPos) const {
    // Runs from the newest area to the oldest; the order can't change the answer, as one hit is
    // enough.
    for (auto it = m_SafeAreas.rbegin(); it != m_SafeAreas.rend(); ++it) {
        if (it->Contains(vPos)) return true;
    }
    return false;
}

void IllegalActivityMonitor::SetMainEscapePoint(MainEscapePoint* mainEscapePoint) {
    // Null must not count as the first marker, or a call without one would have to be told apart
    // from a real one later.
    if (!m_MainEscapePoint && mainEscapePoint) m_MainEscapePoint = mainEscapePoint;
}

void IllegalActivityMonitor::Awake() {
    m_Instance = this;
    m_IllegalActivityInfo.reset();
    // The order of this list is the priority. It is assigned as a whole, so running Awake again
    // doesn't double the checks. The lambdas hold this and are kept in the component itself.
    m_ActivityCheckMethods = {
        [this] { return CheckFailedToAttendRollCall(); },
        [this] { return CheckForLockdown(); },
        [this] { return CheckOutsideCellAtLightsOut(); },
    };
}

void IllegalActivityMonitor::Update() {
    if (!LoadingManager::IsLoadingFinished()) return;
    // Cleared before the tutorial test, so a finding can't stay behind there. While loading the
    // step above returns first, and the last finding remains.
    m_IllegalActivityInfo.reset();
    if (TutorialLevelMan::IsTutorialLevel()) return;
    for (const ActivityChecker& check : m_ActivityCheckMethods) {
        // Stopping matters because each check writes the same field: a later hit would replace the
        // finding of higher priority.
        if (check()) return;
    }
}

void IllegalActivityMonitor::OnDestroy() {
    if (m_Instance == this) m_Instance = nullptr;
}

engine::Vector2 IllegalActivityMonitor::PlayerPosition() const {
    Player* player = Player::GetInstance();
    if (!player) return {};
    const engine::Vector3 p = player->GetTransform()->GetPosition();
    return {p.x, p.y};
}

bool IllegalActivityMonitor::CheckFailedToAttendRollCall() {
    Player* player = Player::GetInstance();
    if (!player || RoutineManager::ActiveRoutineType() != RoutineManager::Routines::RollCall ||
        player->WentToRollCall()) {
        return false;
    }
    m_IllegalActivityInfo.emplace(PlayerPosition(), 6.0f, "Text.Illegal.RoleCallTitle",
                                  "Text.Illegal.RollCallDesc");
    return true;
}

bool IllegalActivityMonitor::CheckForLockdown() {
    // The routine alone decides: a lockdown is reported wherever the player is, and without a
    // player the position is (0, 0).
    if (RoutineManager::ActiveRoutineType() != RoutineManager::Routines::Lockdown) return false;
    m_IllegalActivityInfo.emplace(PlayerPosition(), 4.5f, "Text.Illegal.LockdownTitle",
                                  "Text.Illegal.LockdownDesc");
    return true;
}

bool IllegalActivityMonitor::CheckOutsideCellAtLightsOut() {
    Player* player = Player::GetInstance();
    if (!player || RoutineManager::ActiveRoutineType() != RoutineManager::Routines::LightsOut ||
        player->location == Player::eLocation::PlayerCell) {
        return false;
    }
    m_IllegalActivityInfo.emplace(PlayerPosition(), 6.0f, "Text.Illegal.PlayerOutOfCellTitle",
                                  "Text.Illegal.PlayerOutOfCellDesc");
    return true;
}
