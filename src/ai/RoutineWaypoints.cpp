// The standing-place registry.
#include "ai/RoutineWaypoints.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "framework/AIWorldEventMan.h"

// Holds the standing places in a grid of cells and sends each call to one cell. Additions name
// their cell outright, while the calls that hand places out go through ActiveCell, which asks
// RoutineManager for the current period every time. A place is given back by explicit indices,
// because the active period may have changed since it was taken. Awake, OnDisable and OnDestroy
// all drop the grid, so places have to be added after the component has been created.
ENGINE_REGISTER_COMPONENT(RoutineWaypoints)

std::unique_ptr<RoutineWaypoints::Grid> RoutineWaypoints::routineWaypoints;

namespace {
// Valid indices run from 0 to 7. A value such as -1 or 8 is refused here because indexing a
// std::array does no bounds check of its own.
bool InGrid(int routine, int agent) {
    return routine >= 0 && routine < RoutineWaypoints::kGridSize && agent >= 0 &&
           agent < RoutineWaypoints::kGridSize;
}
}  // namespace

void RoutineWaypoints::AddRoutineWaypoint(RoutineManager::Routines belongsTo,
                                          RoutineManager::AgentTypes assignedTo, engine::Vector2 pos,
                                          bool isPriorityPoint) {
    const int r = static_cast<int>(belongsTo);
    const int a = static_cast<int>(assignedTo);
    if (!InGrid(r, a)) {
        engine::Log::Warning("AddRoutineWaypoint: no routine or agent type (" + std::to_string(r) + ", " +
                                 std::to_string(a) + "); the place is ignored",
                             "RoutineWaypoints");
        return;
    }
    // Grid and cell are created only when a place is about to go in, so a null cell tells the
    // readers that this pair was never filled.
    if (!routineWaypoints) routineWaypoints = std::make_unique<Grid>();
    auto& cell = (*routineWaypoints)[r][a];
    if (!cell) cell = std::make_unique<WaypointManager>();
    if (isPriorityPoint) {
        cell->AddPriorityWaypoint(pos);
    } else {
        cell->AddWaypoint(pos);
    }
}

const WaypointManager* RoutineWaypoints::GetWaypointManager(RoutineManager::Routines routine,
                                                            RoutineManager::AgentTypes agentType) {
    const int r = static_cast<int>(routine);
    const int a = static_cast<int>(agentType);
    if (!routineWaypoints || !InGrid(r, a)) return nullptr;
    return (*routineWaypoints)[r][a].get();
}

// Returns a changeable cell, unlike GetWaypointManager, because taking a place moves it between
// the cell's lists.
WaypointManager* RoutineWaypoints::ActiveCell(RoutineManager::AgentTypes agentType) {
    const int r = static_cast<int>(RoutineManager::ActiveRoutineType());
    const int a = static_cast<int>(agentType);
    if (!routineWaypoints || !InGrid(r, a)) return nullptr;
    return (*routineWaypoints)[r][a].get();
}

bool RoutineWaypoints::GetFreeWaypoint(RoutineManager::AgentTypes agentType, engine::Vector2& waypoint) {
    WaypointManager* cell = ActiveCell(agentType);
    return cell && cell->GetFreeWaypoint(waypoint);
}

bool RoutineWaypoints::GetRandomWaypoint(RoutineManager::AgentTypes agentType, engine::Vector2& waypoint) {
    const WaypointManager* cell = ActiveCell(agentType);
    return cell && cell->GetRandomWaypoint_NotExclusive(waypoint);
}

void RoutineWaypoints::FreeWaypoint(engine::Vector2 waypoint, int belongsTo, int assignedTo) {
    // Nothing is created here: without a grid or a cell there can be no taken place to give back.
    if (!routineWaypoints || !InGrid(belongsTo, assignedTo)) return;
    if (WaypointManager* cell = (*routineWaypoints)[belongsTo][assignedTo].get())
        cell->FreeWaypoint(waypoint);
}

std::vector<engine::Vector2> RoutineWaypoints::GetPriorityWaypoints(RoutineManager::AgentTypes agentType) {
    const WaypointManager* cell = ActiveCell(agentType);
    return cell ? cell->GetPriorityWaypoints() : std::vector<engine::Vector2>{};
}

void RoutineWaypoints::StartManager() {
    AIWorldEventMan::RoutineEnded.Subscribe(this, &RoutineWaypoints::RoutineEnded);
}

void RoutineWaypoints::RoutineEnded() {
    const int r = static_cast<int>(RoutineManager::ActiveRoutineType());
    // Only the routine index is in doubt, so 0 stands in for the agent type; the loop then covers
    // the whole row.
    if (!routineWaypoints || !InGrid(r, 0)) return;
    for (auto& cell : (*routineWaypoints)[r]) {
        if (cell) cell->MakeAllWaypointsAvailable();
    }
}

int RoutineWaypoints::CountAllWaypoints() {
    if (!routineWaypoints) return 0;
    size_t n = 0;
    for (const auto& row : *routineWaypoints) {
        for (const auto& cell : row) {
            // Taken places are counted too, so the total stays the same while places change hands.
            if (cell)
                n += cell->freeWaypoints.size() + cell->usedWaypoints.size() + cell->priorityWaypoints.size();
        }
    }
    return static_cast<int>(n);
}

void RoutineWaypoints::ClearAll() {
    routineWaypoints.reset();
}

void RoutineWaypoints::Awake() {
    ClearAll();
}
void RoutineWaypoints::OnDisable() {
    ClearAll();
}
void RoutineWaypoints::OnDestroy() {
    ClearAll();
}
