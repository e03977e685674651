// The level's standing places for the AI, per routine period and agent type, filled by the map loader.
#pragma once

#include <array>
#include <memory>

#include "ai/WaypointManager.h"
#include "engine/core/Math.h"
#include "framework/BaseManagerNoUpdate.h"
#include "regime/RoutineManager.h"

// All state is class-wide: an 8 x 8 grid indexed by RoutineManager::Routines and
// RoutineManager::AgentTypes, created on the first addition. The grid is dropped when the
// manager is disabled (or destroyed) and when a new one is created, so each level starts empty.
class RoutineWaypoints : public BaseManagerNoUpdate {
public:
    static constexpr int kGridSize = 8;
    using Grid = std::array<std::array<std::unique_ptr<WaypointManager>, kGridSize>, kGridSize>;

    // Appends to the cell's priority or free places. Ignored (logged) for NumRoutines,
    // NumAgentTypes or a value outside the grid.
    static void AddRoutineWaypoint(RoutineManager::Routines belongsTo, RoutineManager::AgentTypes assignedTo,
                                   engine::Vector2 pos, bool isPriorityPoint);
    // The cell, or null when it was never filled or the value is outside the grid.
    static const WaypointManager* GetWaypointManager(RoutineManager::Routines routine,
                                                     RoutineManager::AgentTypes agentType);
    // Places in every cell, free and priority.
    static int CountAllWaypoints();
    static void ClearAll();

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void StartManager() override {}

private:
    static std::unique_ptr<Grid> routineWaypoints;
};
