// The patrol-route registry.
#include "ai/RoutinePatrols.h"

#include "engine/core/ComponentRegistry.h"

// Stores patrol points in static data: a grid of managers by routine and agent type, and one
// manager for points tied to no routine. The add functions create storage on demand and raise a
// flag, and UpdateManager sorts what was flagged. Lookups prefer the active routine's cell and
// fall back to the non-routine manager. Awake, OnDisable and OnDestroy all empty the store.
ENGINE_REGISTER_COMPONENT(RoutinePatrols)

RoutinePatrols* RoutinePatrols::m_Instance = nullptr;
// Null until the first routine point arrives, and again after ClearAll.
std::unique_ptr<RoutinePatrols::Grid> RoutinePatrols::routinePatrols;
std::unique_ptr<PatrolManager> RoutinePatrols::nonRoutinePatrols;
bool RoutinePatrols::routineNeedsSorting = false;
bool RoutinePatrols::nonRoutineNeedsSorting = false;

namespace {
// The cast catches negative values; NumAgentTypes is the count and so is itself out of range.
bool AgentInRange(RoutineManager::AgentTypes a) {
    return static_cast<int>(a) >= 0 && a < RoutineManager::AgentTypes::NumAgentTypes;
}
bool RoutineInRange(RoutineManager::Routines r) {
    return static_cast<int>(r) >= 0 && r < RoutineManager::Routines::NumRoutines;
}
int CountPoints(const PatrolManager* m) {
    if (!m) return 0;
    size_t n = 0;
    for (const auto& routes : m->Patrols) {
        for (const Patrol& p : routes) n += p.PatrolPoints.size();
    }
    return static_cast<int>(n);
}
}  // namespace

void RoutinePatrols::AddRoutinePatrolPoint(RoutineManager::Routines belongsTo,
                                           RoutineManager::AgentTypes assignedTo, int patrolId,
                                           engine::Vector2 position, engine::Vector2 size, int order) {
    if (!RoutineInRange(belongsTo) || !AgentInRange(assignedTo)) return;
    if (!routinePatrols) routinePatrols = std::make_unique<Grid>();
    auto& cell = (*routinePatrols)[static_cast<size_t>(belongsTo)][static_cast<size_t>(assignedTo)];
    // A cell is made only together with its first point. An empty cell therefore means that this
    // routine has no route for the agent type, which GetPatrolManager relies on for its fallback.
    if (!cell) cell = std::make_unique<PatrolManager>();
    cell->AddPatrolPoint(patrolId, position, size, order, assignedTo);
    routineNeedsSorting = true;
}

void RoutinePatrols::AddNonRoutinePatrolPoint(RoutineManager::AgentTypes assignedTo, int patrolId,
                                              engine::Vector2 position, engine::Vector2 size, int order) {
    if (!AgentInRange(assignedTo)) return;
    if (!nonRoutinePatrols) nonRoutinePatrols = std::make_unique<PatrolManager>();
    nonRoutinePatrols->AddPatrolPoint(patrolId, position, size, order, assignedTo);
    nonRoutineNeedsSorting = true;
}

const PatrolManager* RoutinePatrols::GetRoutinePatrolManager(RoutineManager::Routines routine,
                                                             RoutineManager::AgentTypes agentType) {
    if (!routinePatrols || !RoutineInRange(routine) || !AgentInRange(agentType)) return nullptr;
    return (*routinePatrols)[static_cast<size_t>(routine)][static_cast<size_t>(agentType)].get();
}

// The choice is made afresh on each call, so the answer can change with the active routine. The
// pointer belongs to the registry and dies with ClearAll.
const PatrolManager* RoutinePatrols::GetPatrolManager(RoutineManager::AgentTypes agentType) {
    if (const PatrolManager* cell = GetRoutinePatrolManager(RoutineManager::ActiveRoutineType(), agentType))
        return cell;
    return nonRoutinePatrols.get();
}

const std::vector<Patrol>* RoutinePatrols::GetPatrols(RoutineManager::AgentTypes agentType) {
    if (!AgentInRange(agentType)) return nullptr;
    const PatrolManager* manager = GetPatrolManager(agentType);
    return manager ? manager->GetPatrols(agentType) : nullptr;
}

Patrol RoutinePatrols::GetRandomPatrol(RoutineManager::AgentTypes agentType) {
    if (!AgentInRange(agentType)) return Patrol{};
    const PatrolManager* manager = GetPatrolManager(agentType);
    // The route is a copy, unlike the list from GetPatrols, and so outlives a ClearAll.
    return manager ? manager->GetRandomPatrol(agentType) : Patrol{};
}

int RoutinePatrols::CountAllPatrolPoints() {
    int n = CountPoints(nonRoutinePatrols.get());
    if (routinePatrols) {
        for (const auto& row : *routinePatrols) {
            for (const auto& cell : row) n += CountPoints(cell.get());
        }
    }
    return n;
}

// Flags go down with the data, so the next update has nothing to sort.
void RoutinePatrols::ClearAll() {
    routinePatrols.reset();
    nonRoutinePatrols.reset();
    routineNeedsSorting = false;
    nonRoutineNeedsSorting = false;
}

void RoutinePatrols::Awake() {
    m_Instance = this;
    // Static data outlives the component, so routes of an earlier level are dropped here. Points
    // must be added after this call or they are lost.
    ClearAll();
}

void RoutinePatrols::OnDisable() {
    ClearAll();
}

void RoutinePatrols::OnDestroy() {
    ClearAll();
    // Leaves the pointer alone when another instance has already replaced it.
    if (m_Instance == this) m_Instance = nullptr;
}

// Points added since the last update stay unsorted until this runs.
void RoutinePatrols::UpdateManager() {
    if (nonRoutineNeedsSorting && nonRoutinePatrols) nonRoutinePatrols->SortPatrols();
    nonRoutineNeedsSorting = false;
    if (routineNeedsSorting && routinePatrols) {
        for (auto& row : *routinePatrols) {
            for (auto& cell : row) {
                // One flag covers the whole grid, so each existing cell is visited, but a route
                // with no new points returns at once from its own check.
                if (cell) cell->SortPatrols();
            }
        }
    }
    routineNeedsSorting = false;
}
