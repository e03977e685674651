// The level's standing places for the AI, per routine period and agent type, filled by the map loader.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "ai/WaypointManager.h"
#include "engine/core/Math.h"
#include "framework/BaseManagerNoUpdate.h"
#include "regime/RoutineManager.h"

// All state is class-wide: an 8 x 8 grid indexed by RoutineManager::Routines and
// RoutineManager::AgentTypes, created on the first addition. The grid is dropped when the
// manager is disabled (or destroyed) and when a new one is created, so each level starts empty.
//
// Queries read the cell of the active routine period; with no active period (NumRoutines) or an
// empty cell they answer false or an empty list. Places are handed out one character at a time,
// first free first; when a period ends (RoutineEnded, raised while it is still the active one) all
// its taken places are free again, in the order they were taken.
class RoutineWaypoints : public BaseManagerNoUpdate {
public:
    static constexpr int kGridSize = 8;
    using Grid = std::array<std::array<std::unique_ptr<WaypointManager>, kGridSize>, kGridSize>;

    // Appends to the cell's priority or free places. Ignored (logged) for NumRoutines,
    // NumAgentTypes or a value outside the grid.
    static void AddRoutineWaypoint(RoutineManager::Routines belongsTo, RoutineManager::AgentTypes assignedTo,
                                   engine::Vector2 pos, bool isPriorityPoint);
    // Takes the first free place of [active routine][agentType] into waypoint.
    static bool GetFreeWaypoint(RoutineManager::AgentTypes agentType, engine::Vector2& waypoint);
    // A random place of the active routine's cell without taking it (see WaypointManager).
    static bool GetRandomWaypoint(RoutineManager::AgentTypes agentType, engine::Vector2& waypoint);
    // Gives a taken place of [belongsTo][assignedTo] back; nothing when it is not taken.
    static void FreeWaypoint(engine::Vector2 waypoint, int belongsTo, int assignedTo);
    // The priority places of the active routine's cell.
    static std::vector<engine::Vector2> GetPriorityWaypoints(RoutineManager::AgentTypes agentType);
    // The cell, or null when it was never filled or the value is outside the grid.
    static const WaypointManager* GetWaypointManager(RoutineManager::Routines routine,
                                                     RoutineManager::AgentTypes agentType);
    // Places in every cell, free and priority.
    static int CountAllWaypoints();
    static void ClearAll();

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Subscribes RoutineEnded.
    void StartManager() override;
    // Frees every taken place of the ending (still active) period, for all agent types.
    void RoutineEnded();

private:
    // The cell of the active routine for the agent type; null for none.
    static WaypointManager* ActiveCell(RoutineManager::AgentTypes agentType);

    static std::unique_ptr<Grid> routineWaypoints;
};
