// The standing-place registry.
#include "ai/RoutineWaypoints.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"

ENGINE_REGISTER_COMPONENT(RoutineWaypoints)

std::unique_ptr<RoutineWaypoints::Grid> RoutineWaypoints::routineWaypoints;

namespace {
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

int RoutineWaypoints::CountAllWaypoints() {
    if (!routineWaypoints) return 0;
    size_t n = 0;
    for (const auto& row : *routineWaypoints) {
        for (const auto& cell : row) {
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
